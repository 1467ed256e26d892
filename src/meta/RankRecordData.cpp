#include "meta/RankRecordData.h"

#include "data/JsonFields.h"

namespace qorn {

namespace {

using JsonFields::Field;

constexpr auto kRankRecordFields =
    std::tuple{Field<RankRecordData>("lastRecordSeasonName", &RankRecordData::lastRecordSeasonName),
               Field<RankRecordData>("prevRecordSeasonName", &RankRecordData::prevRecordSeasonName),
               Field<RankRecordData>("lastRewardSeasonName", &RankRecordData::lastRewardSeasonName),
               Field<RankRecordData>("refreshSeasonName", &RankRecordData::refreshSeasonName)};

} // namespace

void RankRecordData::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kRankRecordFields);
}

Json RankRecordData::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kRankRecordFields);
}

} // namespace qorn

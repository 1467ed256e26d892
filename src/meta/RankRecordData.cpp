/*
 * Copies, resets and serializes the season names of a ranking and the key of a record's owner.
 * Each class has one field table, and its load and save methods go through it, so reading and
 * writing agree on the keys.
 */
#include "meta/RankRecordData.h"

#include "data/JsonFields.h"

namespace qorn {

namespace {

using JsonFields::Field;

// Serves both the Json and the text pair of methods. A name added to the class must be added here
// too, or it is neither saved nor loaded.
constexpr auto kRankRecordFields =
    std::tuple{Field<RankRecordData>("lastRecordSeasonName", &RankRecordData::lastRecordSeasonName),
               Field<RankRecordData>("prevRecordSeasonName", &RankRecordData::prevRecordSeasonName),
               Field<RankRecordData>("lastRewardSeasonName", &RankRecordData::lastRewardSeasonName),
               Field<RankRecordData>("refreshSeasonName", &RankRecordData::refreshSeasonName)};

constexpr auto kRankRecordKeyFields =
    std::tuple{Field<RankRecordKeyData>("userID", &RankRecordKeyData::userID),
               Field<RankRecordKeyData>("name", &RankRecordKeyData::name)};

} // namespace

void RankRecordData::Copy(const RankRecordData& other) {
    *this = other;
}

void RankRecordData::BackupToPrev() {
    // The last name stays as it is: with last "B" and prev "A", both are "B" afterwards.
    prevRecordSeasonName = lastRecordSeasonName;
}

void RankRecordData::LoadToDefault() {
    *this = RankRecordData();
}

void RankRecordKeyData::Reset() {
    *this = RankRecordKeyData();
}

void RankRecordKeyData::Copy(const RankRecordKeyData& other) {
    *this = other;
}

void RankRecordKeyData::LoadFromJsonData(const Json& json) {
    // An absent key leaves its member unchanged, so call Reset first when old values must not
    // survive.
    JsonFields::ReadFields(json, *this, kRankRecordKeyFields);
}

Json RankRecordKeyData::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kRankRecordKeyFields);
}

void RankRecordData::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kRankRecordFields);
}

Json RankRecordData::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kRankRecordFields);
}

void RankRecordData::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kRankRecordFields);
}

void RankRecordData::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kRankRecordFields);
}

} // namespace qorn

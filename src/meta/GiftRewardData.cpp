/*
 * Reads and writes a gift as JSON through one table of keys and members, shared by both directions
 * so that a key cannot differ between load and save.
 */
#include "meta/GiftRewardData.h"

#include "data/JsonFields.h"

namespace qorn {

namespace {

using JsonFields::Field;

constexpr auto kGiftRewardFields =
    std::tuple{Field<GiftRewardData>("rewardType", &GiftRewardData::rewardType),
               Field<GiftRewardData>("rewardItemList", &GiftRewardData::rewardItemList)};

} // namespace

void GiftRewardData::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kGiftRewardFields);
}

Json GiftRewardData::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kGiftRewardFields);
}

} // namespace qorn

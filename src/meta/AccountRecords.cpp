#include "meta/AccountRecords.h"

#include "data/JsonFields.h"

namespace qorn {

namespace {

using JsonFields::Field;
using JsonFields::kLenientDate;
using JsonFields::kReplace;
using JsonFields::kRequired;

constexpr auto kAdvertisementFields =
    std::tuple{Field<AdvertisementSaveData>("productId", &AdvertisementSaveData::productId),
               Field<AdvertisementSaveData>("viewEnableTime", &AdvertisementSaveData::viewEnableTime)};
constexpr auto kProductFields = std::tuple{Field<ProductInfo>("id", &ProductInfo::id),
                                           Field<ProductInfo>("buyCount", &ProductInfo::buyCount),
                                           Field<ProductInfo>("purchaselimit", &ProductInfo::purchaselimit),
                                           Field<ProductInfo>("endTime", &ProductInfo::endTime)};
constexpr auto kFreeRewardFields = std::tuple{Field<FreeRewardInfo>("phase", &FreeRewardInfo::phase),
                                              Field<FreeRewardInfo>("isReward", &FreeRewardInfo::isReward),
                                              Field<FreeRewardInfo>("isClear", &FreeRewardInfo::isClear)};
constexpr auto kPushRewardFields = std::tuple{
    Field<PushRewardInfo>("itemData", &PushRewardInfo::itemData, kRequired | kReplace),
    Field<PushRewardInfo>("lastRewardTime", &PushRewardInfo::lastRewardTime, kRequired | kLenientDate)};

} // namespace

void AdvertisementSaveData::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kAdvertisementFields);
}

Json AdvertisementSaveData::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kAdvertisementFields);
}

void ProductInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kProductFields);
}

Json ProductInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kProductFields);
}

void FreeRewardInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kFreeRewardFields);
}

Json FreeRewardInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kFreeRewardFields);
}

void PushRewardInfo::Clear() {
    itemData = std::make_shared<ItemData>();
    lastRewardTime = kMinDateTime;
    rewardId = conditionMin = conditionMax = 0;
}

void PushRewardInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kPushRewardFields);
}

Json PushRewardInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kPushRewardFields);
}

} // namespace qorn

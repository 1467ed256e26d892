/*
 * Moves saved account records to and from JSON and works out when a timed reward is open. Each
 * record has one field table that its four load and save methods share, so a key added there
 * reaches both the Json object form and the streamed text form, and the two cannot drift apart.
 * The push reward also rolls an item and computes its hours; those methods rely on Setup having
 * stored the window and the reward list first.
 */
#include "meta/AccountRecords.h"

#include "state/CreateSystem.h"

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

void AdvertisementSaveData::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kAdvertisementFields);
}

void AdvertisementSaveData::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kAdvertisementFields);
}

void ProductInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kProductFields);
}

Json ProductInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kProductFields);
}

void ProductInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kProductFields);
}

void ProductInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kProductFields);
}

void FreeRewardInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kFreeRewardFields);
}

Json FreeRewardInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kFreeRewardFields);
}

void FreeRewardInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kFreeRewardFields);
}

void FreeRewardInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kFreeRewardFields);
}

// The last two characters are the closing hour and whatever precedes them is the opening hour, so
// "914" gives 9 to 14.
void PushRewardInfo::Setup(std::string_view condition, int32_t rewardListId) {
    rewardId = rewardListId;
    auto number = [](std::string_view digits) {
        int32_t value = 0;
        for (char c : digits) {
            // One character that is no digit turns the whole number into 0; empty text gives 0 as
            // well.
            if (c < '0' || c > '9')
                return 0;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    // Text shorter than two characters has no opening part: "8" gives 0 to 8.
    const std::size_t split = condition.size() >= 2 ? condition.size() - 2 : 0;
    conditionMin = number(condition.substr(0, split));
    conditionMax = number(condition.substr(split));
    // Comes after rewardId is set, because the roll reads it.
    ResetupRewardItemData();
}

void PushRewardInfo::ResetupRewardItemData() {
    // An item that is already held, for instance one loaded from the save, survives a repeated
    // Setup without a new roll.
    if (itemData && itemData->itemId > 0) {
        return;
    }
    std::vector<ItemDataPtr> rolled = CreateSystem::GetRandomItemDataList(rewardId);
    if (!rolled.empty() && rolled.front()) {
        // The record gets its own copy, so later changes to it do not reach the rolled object.
        itemData = std::make_shared<ItemData>(*rolled.front());
    }
}

// Compares whole hours, so 12 to 14 accepts 12:00 up to 13:59. The window has to lie within one
// day: 22 to 2 matches no hour.
bool PushRewardInfo::IsRewardable(DateTime now) const {
    const int hour = HourOfDay(now);
    return conditionMin <= hour && hour < conditionMax;
}

// With a window of 12 to 14, 9:00 gives today at 12:00, while 13:00 gives tomorrow at 12:00
// although the window is still open.
DateTime PushRewardInfo::GetNextTime(DateTime now) const {
    const DateTime day = HourOfDay(now) < conditionMin ? LocalMidnight(now) : NextDay(now);
    return day + std::chrono::hours{conditionMin};
}

void PushRewardInfo::Clear() {
    // Replaces the item object and does not empty it, so a holder of the old pointer keeps its
    // contents.
    itemData = std::make_shared<ItemData>();
    lastRewardTime = kMinDateTime;
    // With both bounds at 0 IsRewardable is false for every hour until Setup runs again.
    rewardId = conditionMin = conditionMax = 0;
}

void PushRewardInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kPushRewardFields);
}

Json PushRewardInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kPushRewardFields);
}

void PushRewardInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kPushRewardFields);
}

void PushRewardInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kPushRewardFields);
}

} // namespace qorn

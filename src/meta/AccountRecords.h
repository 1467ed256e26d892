#pragma once

#include "data/DateTime.h"
#include "data/Json.h"
#include "state/ItemData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// The records the meta systems keep in their sections of the saved account. Each reads and writes its
// JSON object through one field table (see data/JsonFields.h).

// When an advert product may be viewed again.
class AdvertisementSaveData {
public:
    int32_t productId = 0;
    std::string viewEnableTime; // date text

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
};

// A store product's purchases against its limit, and its end date as the design table gives it.
class ProductInfo {
public:
    int32_t id = 0;
    int32_t buyCount = 0;
    int32_t purchaselimit = 0; // the key is spelled so
    std::string endTime;

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
};

// One phase of the free reward: whether it is cleared and whether its reward was taken.
class FreeRewardInfo {
public:
    int32_t phase = 0;
    bool isReward = false;
    bool isClear = false;

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
};

// A time-window reward: its rolled item and when it was last taken. The window and the reward row
// are set again by the time-window system after each load and are not saved.
class PushRewardInfo {
public:
    std::shared_ptr<ItemData> itemData = std::make_shared<ItemData>();
    DateTime lastRewardTime = kMinDateTime;
    int32_t rewardId = 0;
    int32_t conditionMin = 0;
    int32_t conditionMax = 0;

    // The reward list and the window: "1214" is 12 (inclusive) to 14 (exclusive); then the item roll.
    void Setup(std::string_view condition, int32_t rewardListId);
    // Rolls the reward list while no item is held; a roll without entries leaves the record empty.
    void ResetupRewardItemData();
    bool IsRewardable(DateTime now) const;
    // The next opening of the window: today at its first hour while that is still ahead, else tomorrow.
    DateTime GetNextTime(DateTime now) const;

    const std::shared_ptr<ItemData>& rewardItemData() const { return itemData; }
    DateTime lastSaveTime() const { return lastRewardTime; }
    int32_t rewardID() const { return rewardId; }

    void Clear();
    // Both saved keys are required; a "lastRewardTime" that is no date reads as the minimum.
    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
};

template <typename Record>
using RecordList = std::vector<std::shared_ptr<Record>>;
template <typename Record>
using SharedRecordList = std::shared_ptr<RecordList<Record>>;

template <typename Record>
SharedRecordList<Record> MakeRecordList() {
    return std::make_shared<RecordList<Record>>();
}

} // namespace qorn

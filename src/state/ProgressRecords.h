#pragma once

#include "data/Enums.h"
#include "data/Json.h"

#include <memory>
#include <vector>

namespace qorn {

// Saved progress records. Each reads and writes its JSON object through one field table (see
// data/JsonFields.h): keys in a fixed order, a key taken only when present, JsonReadError for a value
// of the wrong kind.

// The best result of one cleared dungeon; conditionFlag holds ClearRewardConditionType bits (its stars).
class DungeonClearInfo {
public:
    int32_t id = 0;
    int32_t score = 0;
    int32_t conditionFlag = 0;

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
};

// The field star rewards already claimed, as FieldClearType bits.
class FieldRewardInfo {
public:
    int32_t id = 0;
    int32_t rewardFlag = 0;

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
};

// The best run of the endless challenge.
class ChallengeClearInfo {
public:
    int32_t depth = 0;
    int32_t score = 0;

    void Clear() {
        depth = 0;
        score = 0;
    }
    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
};

// A repeating mission's counter; the mission system keeps the list.
class MissionInfo {
public:
    int32_t id = 0;
    MissionType missionType = MissionType::None;
    int32_t value = 0;
    bool isReward = false;

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
};

// An achievement's counter and reached phase; the mission system keeps the list.
class AchievementInfo {
public:
    int32_t id = 0;
    CompleteType completeType = CompleteType::None;
    int32_t value = 0;
    int32_t phase = 0;
    bool isReward = false;

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
};

// Figures of the dungeon run in progress, for the result screen.
class DungeonResultInfo {
public:
    int32_t totalDamage = 0;
    int32_t monsterKill = 0;
    float hpScore = 0.0f;
    float time = 0.0f;
    // The running duel's seconds already in `time` (added at its defeat; a revival goes on with the same
    // duel), so that the battle clock does not count them twice.
    float duelTimeCounted = 0.0f;

    void Clear() {
        totalDamage = 0;
        monsterKill = 0;
        hpScore = 0.0f;
        time = 0.0f;
        duelTimeCounted = 0.0f;
    }
};

enum class ClearType : int32_t { None = 0, Clear = 1, Fail = 2 };

class ClearResultInfo {
public:
    ClearType clearType = ClearType::None;
    int32_t monsterKillCount = 0;
    int32_t totalDamage = 0;
    int32_t remainPlayerHP = 0;
};

using DungeonClearList = std::vector<std::shared_ptr<DungeonClearInfo>>;
using FieldRewardList = std::vector<std::shared_ptr<FieldRewardInfo>>;

} // namespace qorn

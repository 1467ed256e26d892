#include "state/ProgressRecords.h"

namespace qorn {

void DungeonClearInfo::LoadFromJsonData(const Json& json) {
    if (!json.is_object()) {
        return;
    }
    JsonField::ReadInt(json, "id", id);
    JsonField::ReadInt(json, "score", score);
    JsonField::ReadInt(json, "conditionFlag", conditionFlag);
}

Json DungeonClearInfo::SaveToJsonData() const {
    Json json = Json::object();
    json["id"] = id;
    json["score"] = score;
    json["conditionFlag"] = conditionFlag;
    return json;
}

void FieldRewardInfo::LoadFromJsonData(const Json& json) {
    if (!json.is_object()) {
        return;
    }
    JsonField::ReadInt(json, "id", id);
    JsonField::ReadInt(json, "rewardFlag", rewardFlag);
}

Json FieldRewardInfo::SaveToJsonData() const {
    Json json = Json::object();
    json["id"] = id;
    json["rewardFlag"] = rewardFlag;
    return json;
}

void ChallengeClearInfo::LoadFromJsonData(const Json& json) {
    if (!json.is_object()) {
        return;
    }
    JsonField::ReadInt(json, "depth", depth);
    JsonField::ReadInt(json, "score", score);
}

Json ChallengeClearInfo::SaveToJsonData() const {
    Json json = Json::object();
    json["depth"] = depth;
    json["score"] = score;
    return json;
}

void MissionInfo::LoadFromJsonData(const Json& json) {
    if (!json.is_object()) {
        return;
    }
    JsonField::ReadInt(json, "id", id);
    JsonField::ReadEnum(json, "missionType", missionType);
    JsonField::ReadInt(json, "value", value);
    JsonField::ReadBool(json, "isReward", isReward);
}

Json MissionInfo::SaveToJsonData() const {
    Json json = Json::object();
    json["id"] = id;
    json["missionType"] = JsonField::WriteEnum(missionType);
    json["value"] = value;
    json["isReward"] = isReward;
    return json;
}

void AchievementInfo::LoadFromJsonData(const Json& json) {
    if (!json.is_object()) {
        return;
    }
    JsonField::ReadInt(json, "id", id);
    JsonField::ReadEnum(json, "completeType", completeType);
    JsonField::ReadInt(json, "value", value);
    JsonField::ReadInt(json, "phase", phase);
    JsonField::ReadBool(json, "isReward", isReward);
}

Json AchievementInfo::SaveToJsonData() const {
    Json json = Json::object();
    json["id"] = id;
    json["completeType"] = JsonField::WriteEnum(completeType);
    json["value"] = value;
    json["phase"] = phase;
    json["isReward"] = isReward;
    return json;
}

} // namespace qorn

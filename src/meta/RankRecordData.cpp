#include "meta/RankRecordData.h"

namespace qorn {

void RankRecordData::LoadFromJsonData(const Json& json) {
    if (!json.is_object()) {
        return;
    }
    JsonField::ReadString(json, "lastRecordSeasonName", lastRecordSeasonName);
    JsonField::ReadString(json, "prevRecordSeasonName", prevRecordSeasonName);
    JsonField::ReadString(json, "lastRewardSeasonName", lastRewardSeasonName);
    JsonField::ReadString(json, "refreshSeasonName", refreshSeasonName);
}

Json RankRecordData::SaveToJsonData() const {
    Json json = Json::object();
    json["lastRecordSeasonName"] = lastRecordSeasonName;
    json["prevRecordSeasonName"] = prevRecordSeasonName;
    json["lastRewardSeasonName"] = lastRewardSeasonName;
    json["refreshSeasonName"] = refreshSeasonName;
    return json;
}

} // namespace qorn

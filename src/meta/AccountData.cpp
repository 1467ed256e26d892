#include "meta/AccountData.h"

#include "state/GameInfo.h"

#include <cstdint>

namespace qorn::Common {

namespace {

bool IsPresent(const Json& json) {
    return json.is_object();
}

const Json& Member(const Json& object, const char* key) {
    static const Json absent;
    if (!object.is_object()) {
        return absent;
    }
    auto it = object.find(key);
    return it == object.end() ? absent : *it;
}

template <typename Record>
void ReadList(const Json& object, const char* key, std::vector<std::shared_ptr<Record>>& list) {
    list.clear();
    LoadRecordList(object, key, list);
}

void ReadIntList(const Json& object, const char* key, std::vector<int32_t>& list) {
    const Json& array = Member(object, key);
    if (array.is_null()) {
        return;
    }
    if (!array.is_array()) {
        throw JsonReadError(std::string("\"") + key + "\" is not an array");
    }
    for (const Json& element : array) {
        if (!element.is_number_integer() || element.get<int64_t>() < INT32_MIN ||
            element.get<int64_t>() > INT32_MAX) {
            throw JsonReadError(std::string("\"") + key + "\" holds a value that is not a 32-bit integer");
        }
        list.push_back(static_cast<int32_t>(element.get<int64_t>()));
    }
}

} // namespace

void Currency::LoadFromJsonData(const Json& json) {
    if (!IsPresent(json)) {
        return;
    }
    JsonField::ReadInt(json, "coin", coin);
    JsonField::ReadInt(json, "cash", cash);
    JsonField::ReadInt(json, "point", point);
    JsonField::ReadInt(json, "ap", ap);
}

Json Currency::SaveToJsonData() const {
    Json json = Json::object();
    json["coin"] = coin;
    json["cash"] = cash;
    json["point"] = point;
    json["ap"] = ap;
    return json;
}

void RechargeData::LoadToDefault() {
    expandCount = 0;
    nextChargeTimeString.clear();
    maxChargeTimeString.clear();
}

void RechargeData::LoadFromJsonData(const Json& json) {
    if (!IsPresent(json)) {
        return;
    }
    JsonField::ReadInt(json, "expandCount", expandCount);
    JsonField::ReadString(json, "nextChargeTimeString", nextChargeTimeString);
    JsonField::ReadString(json, "maxChargeTimeString", maxChargeTimeString);
}

Json RechargeData::SaveToJsonData() const {
    Json json = Json::object();
    json["expandCount"] = expandCount;
    json["nextChargeTimeString"] = nextChargeTimeString;
    json["maxChargeTimeString"] = maxChargeTimeString;
    return json;
}

void EquipSlots::LoadToDefault() {
    equipWeaponUID = kEmptyUID;
    equipAvatarUID = kEmptyUID;
    equipArmorUIDList.clear();
}

void EquipSlots::LoadFromJsonData(const Json& json) {
    equipArmorUIDList.clear();
    if (!IsPresent(json)) {
        return;
    }
    JsonField::ReadInt(json, "equipWeaponUID", equipWeaponUID);
    JsonField::ReadInt(json, "equipAvatarUID", equipAvatarUID);
    ReadIntList(json, "equipArmorUIDList", equipArmorUIDList);
}

Json EquipSlots::SaveToJsonData() const {
    Json json = Json::object();
    json["equipWeaponUID"] = equipWeaponUID;
    json["equipAvatarUID"] = equipAvatarUID;
    if (!equipArmorUIDList.empty()) {
        json["equipArmorUIDList"] = equipArmorUIDList;
    }
    return json;
}

void ItemInventory::LoadToDefault() {
    weaponList->clear();
    armorList->clear();
    avatarList->clear();
    combinableList->clear();
    consumableList->clear();
    abilityList->clear();
}

void ItemInventory::LoadFromJsonData(const Json& json) {
    LoadToDefault();
    if (!IsPresent(json)) {
        return;
    }
    ReadList(json, "weaponList", *weaponList);
    ReadList(json, "armorList", *armorList);
    ReadList(json, "avatarList", *avatarList);
    ReadList(json, "combinableList", *combinableList);
    ReadList(json, "consumableList", *consumableList);
    ReadList(json, "abilityList", *abilityList);
}

Json ItemInventory::SaveToJsonData() const {
    Json json = Json::object();
    SaveRecordList(json, "weaponList", *weaponList);
    SaveRecordList(json, "armorList", *armorList);
    SaveRecordList(json, "avatarList", *avatarList);
    SaveRecordList(json, "combinableList", *combinableList);
    SaveRecordList(json, "consumableList", *consumableList);
    SaveRecordList(json, "abilityList", *abilityList);
    return json;
}

void RankRecordInventory::LoadToDefault() {
    *rankKeyAreaRecord = RankRecordData{};
    *rankKeyChallenge = RankRecordData{};
    *rankKeyChampionMode = RankRecordData{};
}

void RankRecordInventory::LoadFromJsonData(const Json& json) {
    if (!IsPresent(json)) {
        return;
    }
    rankKeyAreaRecord->LoadFromJsonData(Member(json, "rankKeyAreaRecord"));
    rankKeyChallenge->LoadFromJsonData(Member(json, "rankKeyChallenge"));
    rankKeyChampionMode->LoadFromJsonData(Member(json, "rankKeyChampionMode"));
}

Json RankRecordInventory::SaveToJsonData() const {
    Json json = Json::object();
    json["rankKeyAreaRecord"] = rankKeyAreaRecord->SaveToJsonData();
    json["rankKeyChallenge"] = rankKeyChallenge->SaveToJsonData();
    json["rankKeyChampionMode"] = rankKeyChampionMode->SaveToJsonData();
    return json;
}

void MissionInventory::LoadToDefault() {
    lastUpdateTime.clear();
    missionList->clear();
    achievementList->clear();
}

void MissionInventory::LoadFromJsonData(const Json& json) {
    missionList->clear();
    achievementList->clear();
    if (!IsPresent(json)) {
        return;
    }
    JsonField::ReadString(json, "lastUpdateTime", lastUpdateTime);
    ReadList(json, "missionList", *missionList);
    ReadList(json, "achievementList", *achievementList);
}

Json MissionInventory::SaveToJsonData() const {
    Json json = Json::object();
    json["lastUpdateTime"] = lastUpdateTime;
    SaveRecordList(json, "missionList", *missionList);
    SaveRecordList(json, "achievementList", *achievementList);
    return json;
}

void DungeonClearInventory::LoadToDefault() {
    challengeClearInfo->Clear();
    championModeInfo->Clear();
    dungeonClearList->clear();
    fieldRewardList->clear();
}

void DungeonClearInventory::LoadFromJsonData(const Json& json) {
    dungeonClearList->clear();
    fieldRewardList->clear();
    if (!IsPresent(json)) {
        return;
    }
    challengeClearInfo->LoadFromJsonData(Member(json, "challengeClearInfo"));
    if (json.contains("championModeInfo")) {
        championModeInfo->LoadFromJsonData(json.at("championModeInfo"));
    }
    ReadList(json, "dungeonClearList", *dungeonClearList);
    ReadList(json, "fieldRewardList", *fieldRewardList);
}

Json DungeonClearInventory::SaveToJsonData() const {
    Json json = Json::object();
    json["challengeClearInfo"] = challengeClearInfo->SaveToJsonData();
    json["championModeInfo"] = championModeInfo->SaveToJsonData();
    SaveRecordList(json, "dungeonClearList", *dungeonClearList);
    SaveRecordList(json, "fieldRewardList", *fieldRewardList);
    return json;
}

void AccountData::LoadFromJsonText(const std::string& json_text) {
    Json json = Json::parse(json_text);
    if (!json.is_object()) {
        throw JsonReadError("the account is not a JSON object");
    }
    JsonField::ReadBool(json, "tutorialClear", tutorialClear);
    JsonField::ReadInt(json, "userID", userID);
    JsonField::ReadString(json, "userName", userName);
    JsonField::ReadInt(json, "level", level);
    JsonField::ReadInt(json, "exp", exp);
    JsonField::ReadInt(json, "dungeonId", dungeonId);
    JsonField::ReadInt(json, "acquireTicketCount", acquireTicketCount);
    JsonField::ReadInt(json, "serialNumberCount", serialNumberCount);
    JsonField::ReadInt(json, "billingCount", billingCount);
    geoip->LoadFromJsonData(Member(json, "geoip"));
    currency.LoadFromJsonData(Member(json, "currency"));
    rechargeData.LoadFromJsonData(Member(json, "rechargeData"));
    equipSlot.LoadFromJsonData(Member(json, "equipSlot"));
    itemInventory.LoadFromJsonData(Member(json, "itemInventory"));
    rankRecordInventory.LoadFromJsonData(Member(json, "rankRecordInventory"));
    missionInventory.LoadFromJsonData(Member(json, "missionInventory"));
    dungeonClearInventory.LoadFromJsonData(Member(json, "dungeonClearInventory"));
}

std::string AccountData::SaveToJsonText() const {
    Json json = Json::object();
    json["tutorialClear"] = tutorialClear;
    json["userID"] = userID;
    json["userName"] = userName;
    json["level"] = level;
    json["exp"] = exp;
    json["dungeonId"] = dungeonId;
    json["acquireTicketCount"] = acquireTicketCount;
    json["serialNumberCount"] = serialNumberCount;
    json["billingCount"] = billingCount;
    json["geoip"] = geoip ? geoip->SaveToJsonData() : GeoIP{}.SaveToJsonData();
    json["currency"] = currency.SaveToJsonData();
    json["rechargeData"] = rechargeData.SaveToJsonData();
    json["equipSlot"] = equipSlot.SaveToJsonData();
    json["itemInventory"] = itemInventory.SaveToJsonData();
    json["rankRecordInventory"] = rankRecordInventory.SaveToJsonData();
    json["missionInventory"] = missionInventory.SaveToJsonData();
    json["dungeonClearInventory"] = dungeonClearInventory.SaveToJsonData();
    return json.dump();
}

void AccountData::LoadToDefault() {
    tutorialClear = false;
    userID = 0;
    userName.clear();
    level = exp = dungeonId = acquireTicketCount = serialNumberCount = billingCount = 0;
    currency.LoadToDefault();
    rechargeData.LoadToDefault();
    equipSlot.LoadToDefault();
    itemInventory.LoadToDefault();
    rankRecordInventory.LoadToDefault();
    missionInventory.LoadToDefault();
    dungeonClearInventory.LoadToDefault();
}

void AccountData::ResetInfo() {
    GameInfo::ResetInfo();
}

} // namespace qorn::Common

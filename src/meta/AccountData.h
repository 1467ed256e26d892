#pragma once

#include "data/Json.h"
#include "flow/GeoIP.h"
#include "foundation/MonoSingleton.h"
#include "meta/RankRecordData.h"
#include "state/ChampionModeInfo.h"
#include "state/ItemInfo.h"
#include "state/ProgressRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace qorn::Common {

// The sections of the saved account. Lists are held by shared pointer: after a load or a save they are
// the live lists of the player state and of the meta systems (the same objects).

class Currency {
public:
    int32_t coin = 0;  // Gold
    int32_t cash = 0;  // Cube
    int32_t point = 0; // AdvancedTicket
    int32_t ap = 0;    // the natural stamina count

    void LoadToDefault() { coin = cash = point = ap = 0; }
    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

class RechargeData {
public:
    int32_t expandCount = 0;
    std::string nextChargeTimeString;
    std::string maxChargeTimeString;

    void LoadToDefault();
    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

class EquipSlots {
public:
    // No piece equipped in a slot.
    static constexpr int32_t kEmptyUID = -1;

    int32_t equipWeaponUID = kEmptyUID;
    int32_t equipAvatarUID = kEmptyUID;
    std::vector<int32_t> equipArmorUIDList; // one uid per armour slot, in ArmorType order

    void LoadToDefault();
    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

class ItemInventory {
public:
    std::shared_ptr<std::vector<WeaponInfoPtr>> weaponList = std::make_shared<std::vector<WeaponInfoPtr>>();
    std::shared_ptr<std::vector<ArmorInfoPtr>> armorList = std::make_shared<std::vector<ArmorInfoPtr>>();
    std::shared_ptr<std::vector<AvatarInfoPtr>> avatarList = std::make_shared<std::vector<AvatarInfoPtr>>();
    std::shared_ptr<std::vector<CombinableInfoPtr>> combinableList =
        std::make_shared<std::vector<CombinableInfoPtr>>();
    std::shared_ptr<std::vector<ConsumableInfoPtr>> consumableList =
        std::make_shared<std::vector<ConsumableInfoPtr>>();
    std::shared_ptr<std::vector<AbilityInfoPtr>> abilityList =
        std::make_shared<std::vector<AbilityInfoPtr>>();

    void LoadToDefault();
    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

class RankRecordInventory {
public:
    std::shared_ptr<RankRecordData> rankKeyAreaRecord = std::make_shared<RankRecordData>();
    std::shared_ptr<RankRecordData> rankKeyChallenge = std::make_shared<RankRecordData>();
    std::shared_ptr<RankRecordData> rankKeyChampionMode = std::make_shared<RankRecordData>();

    void LoadToDefault();
    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

class MissionInventory {
public:
    std::string lastUpdateTime;
    std::shared_ptr<std::vector<std::shared_ptr<MissionInfo>>> missionList =
        std::make_shared<std::vector<std::shared_ptr<MissionInfo>>>();
    std::shared_ptr<std::vector<std::shared_ptr<AchievementInfo>>> achievementList =
        std::make_shared<std::vector<std::shared_ptr<AchievementInfo>>>();

    void LoadToDefault();
    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

class DungeonClearInventory {
public:
    std::shared_ptr<ChallengeClearInfo> challengeClearInfo = std::make_shared<ChallengeClearInfo>();
    std::shared_ptr<ChampionModeInfo> championModeInfo = std::make_shared<ChampionModeInfo>();
    std::shared_ptr<DungeonClearList> dungeonClearList = std::make_shared<DungeonClearList>();
    std::shared_ptr<FieldRewardList> fieldRewardList = std::make_shared<FieldRewardList>();

    void LoadToDefault();
    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

// The saved account: the profile's scalar fields and one object per section. The player state and the
// meta systems copy their state in just before a save and take it out right after a load.
class AccountData : public Util::MonoSingleton<AccountData> {
public:
    bool tutorialClear = false;
    int32_t userID = 0;
    std::string userName;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t dungeonId = 0;
    int32_t acquireTicketCount = 0;
    int32_t serialNumberCount = 0;
    int32_t billingCount = 0;
    std::shared_ptr<GeoIP> geoip = std::make_shared<GeoIP>();

    Currency currency;
    RechargeData rechargeData;
    EquipSlots equipSlot;
    ItemInventory itemInventory;
    RankRecordInventory rankRecordInventory;
    MissionInventory missionInventory;
    DungeonClearInventory dungeonClearInventory;

    // Throws on text that is not JSON or on a value of the wrong kind; fields read before the fault
    // keep their new values.
    void LoadFromJsonText(const std::string& json_text);
    std::string SaveToJsonText() const;
    void LoadToDefault();
    // The soft restart: the player state is reset; the account keeps its content.
    void ResetInfo() override;
};

} // namespace qorn::Common

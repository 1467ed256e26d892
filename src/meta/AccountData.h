#pragma once

#include "data/DateTime.h"
#include "data/Json.h"
#include "flow/GeoIP.h"
#include "foundation/MonoSingleton.h"
#include "meta/AccountRecords.h"
#include "meta/RankRecordData.h"
#include "state/ChampionModeInfo.h"
#include "state/ItemInfo.h"
#include "state/ProgressRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qorn::Common {

// The sections of the saved account, one object each. Lists are held by shared pointer: after a load
// or a save they are the live lists of the player state and of the meta systems (the same objects).
//
// Every section reads its object through LoadFromJsonData (nullptr: the section is absent; its lists
// are emptied all the same) and writes it through SaveToJsonData, both by one field table. A section
// is published in its class's static Instance while the log-in scene has initialised the account.
template <typename Section>
class PublishedSection {
public:
    static inline Section* Instance = nullptr;

    void Init() { Instance = static_cast<Section*>(this); }
    void UnInit() { Instance = nullptr; }
};

class Currency : public PublishedSection<Currency> {
public:
    int32_t coin = 0;  // Gold
    int32_t cash = 0;  // Cube
    int32_t point = 0; // AdvancedTicket
    int32_t ap = 0;    // the natural stamina count

    void LoadToDefault() { coin = cash = point = ap = 0; }
    void LoadFromJsonData(const Json* json);
    Json SaveToJsonData() const;
};

class RechargeData : public PublishedSection<RechargeData> {
public:
    int32_t expandCount = 0;
    std::string nextChargeTimeString; // date text; empty: unset
    std::string maxChargeTimeString;

    void LoadToDefault();
    void LoadFromJsonData(const Json* json);
    Json SaveToJsonData() const;
};

class EquipSlots : public PublishedSection<EquipSlots> {
public:
    // No piece equipped in a slot.
    static constexpr int32_t kEmptyUID = -1;

    int32_t equipWeaponUID = kEmptyUID;
    int32_t equipAvatarUID = kEmptyUID;
    std::vector<int32_t> equipArmorUIDList; // one uid per armour slot, in ArmorType order

    void LoadToDefault();
    void LoadFromJsonData(const Json* json);
    Json SaveToJsonData() const;
};

class ItemInventory : public PublishedSection<ItemInventory> {
public:
    SharedRecordList<WeaponInfo> weaponList = MakeRecordList<WeaponInfo>();
    SharedRecordList<ArmorInfo> armorList = MakeRecordList<ArmorInfo>();
    SharedRecordList<AvatarInfo> avatarList = MakeRecordList<AvatarInfo>();
    SharedRecordList<CombinableInfo> combinableList = MakeRecordList<CombinableInfo>();
    SharedRecordList<ConsumableInfo> consumableList = MakeRecordList<ConsumableInfo>();
    SharedRecordList<AbilityInfo> abilityList = MakeRecordList<AbilityInfo>();

    void LoadToDefault();
    void LoadFromJsonData(const Json* json);
    Json SaveToJsonData() const;
    ItemInventory ScratchCopy() const;
    void Adopt(ItemInventory& scratch);
};

class RankRecordInventory : public PublishedSection<RankRecordInventory> {
public:
    std::shared_ptr<RankRecordData> rankKeyAreaRecord = std::make_shared<RankRecordData>();
    std::shared_ptr<RankRecordData> rankKeyChallenge = std::make_shared<RankRecordData>();
    std::shared_ptr<RankRecordData> rankKeyChampionMode = std::make_shared<RankRecordData>();

    void LoadToDefault();
    void LoadFromJsonData(const Json* json);
    Json SaveToJsonData() const;
    RankRecordInventory ScratchCopy() const;
    void Adopt(RankRecordInventory& scratch);
};

class MissionInventory : public PublishedSection<MissionInventory> {
public:
    std::string lastUpdateTime; // date text
    SharedRecordList<MissionInfo> missionList = MakeRecordList<MissionInfo>();
    SharedRecordList<AchievementInfo> achievementList = MakeRecordList<AchievementInfo>();

    void LoadToDefault();
    void LoadFromJsonData(const Json* json);
    Json SaveToJsonData() const;
    MissionInventory ScratchCopy() const;
    void Adopt(MissionInventory& scratch);
};

class DungeonClearInventory : public PublishedSection<DungeonClearInventory> {
public:
    std::shared_ptr<ChallengeClearInfo> challengeClearInfo = std::make_shared<ChallengeClearInfo>();
    std::shared_ptr<ChampionModeInfo> championModeInfo = std::make_shared<ChampionModeInfo>();
    std::shared_ptr<DungeonClearList> dungeonClearList = std::make_shared<DungeonClearList>();
    std::shared_ptr<FieldRewardList> fieldRewardList = std::make_shared<FieldRewardList>();

    void LoadToDefault();
    void LoadFromJsonData(const Json* json);
    Json SaveToJsonData() const;
    DungeonClearInventory ScratchCopy() const;
    void Adopt(DungeonClearInventory& scratch);
};

// The key is spelled so.
class AdvertisementInvnetory : public PublishedSection<AdvertisementInvnetory> {
public:
    SharedRecordList<AdvertisementSaveData> advertisementSaveList = MakeRecordList<AdvertisementSaveData>();

    void LoadToDefault();
    void LoadFromJsonData(const Json* json);
    // Nothing while there are no records: the section is left out.
    std::optional<Json> SaveToJsonData() const;
    AdvertisementInvnetory ScratchCopy() const;
    void Adopt(AdvertisementInvnetory& scratch);
};

class ProductInventory : public PublishedSection<ProductInventory> {
public:
    std::string weeklyFlatEndTime; // date text
    std::string monthFlatEndTime;
    SharedRecordList<ProductInfo> productInfoList = MakeRecordList<ProductInfo>();

    void LoadToDefault();
    void LoadFromJsonData(const Json* json);
    // Always written, so the pass end times survive while no product record exists.
    Json SaveToJsonData() const;
    ProductInventory ScratchCopy() const;
    void Adopt(ProductInventory& scratch);
};

class FreeRewardInventory : public PublishedSection<FreeRewardInventory> {
public:
    SharedRecordList<FreeRewardInfo> infoList = MakeRecordList<FreeRewardInfo>();
    int32_t currentPhase = 0;
    DateTime endTime = kMinDateTime; // read strictly: a text that is no date makes the account unreadable

    void LoadToDefault();
    void LoadFromJsonData(const Json* json);
    Json SaveToJsonData() const;
    FreeRewardInventory ScratchCopy() const;
    void Adopt(FreeRewardInventory& scratch);
};

class RewardInventory : public PublishedSection<RewardInventory> {
public:
    std::shared_ptr<PushRewardInfo> pushRewardInfo1 = std::make_shared<PushRewardInfo>();
    std::shared_ptr<PushRewardInfo> pushRewardInfo2 = std::make_shared<PushRewardInfo>();
    int32_t currentRewardIndex = 0;
    DateTime nextResetTime = kMinDateTime; // read leniently

    void LoadToDefault();
    void LoadFromJsonData(const Json* json);
    Json SaveToJsonData() const;
    RewardInventory ScratchCopy() const;
    void Adopt(RewardInventory& scratch);
};

// What the saved account document holds: the profile's scalar fields and one object per section.
class AccountContent {
public:
    bool tutorialClear = false;
    int32_t userID = 0; // carried through unchanged
    std::string userName;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t dungeonId = 0;
    int32_t acquireTicketCount = 0;
    int32_t serialNumberCount = 0;
    int32_t billingCount = 0;
    DateTime lastSaveTime = kMinDateTime; // exact in memory; saved to the second
    std::shared_ptr<GeoIP> geoip = std::make_shared<GeoIP>();

    Currency currency;
    RechargeData rechargeData;
    EquipSlots equipSlot;
    ItemInventory itemInventory;
    RankRecordInventory rankRecordInventory;
    MissionInventory missionInventory;
    DungeonClearInventory dungeonClearInventory;
    AdvertisementInvnetory advertisementInvnetory;
    ProductInventory productInventory;
    FreeRewardInventory freeRewardInventory;
    RewardInventory rewardInventory;

    // A copy that shares no object with this one, for a load to fill before it is taken over.
    AccountContent ScratchCopy() const;
    // Takes over a filled scratch copy: values move into the objects held (the live lists and records
    // stay the same objects), so the player state sees the load as one change.
    void Adopt(AccountContent& scratch);
    void ReadDocument(const Json& document);
    // ReadDocument straight from the text at the cursor; throws JsonFields::NotPlainText (or the fault)
    // where it leaves the document to ReadDocument.
    void ReadDocumentText(JsonFields::TextReader& in);

    // Calls `visit` with each section, in the order of the document.
    template <typename Visit>
    void ForEachSection(Visit visit) {
        visit(currency);
        visit(rechargeData);
        visit(equipSlot);
        visit(itemInventory);
        visit(rankRecordInventory);
        visit(missionInventory);
        visit(dungeonClearInventory);
        visit(advertisementInvnetory);
        visit(productInventory);
        visit(freeRewardInventory);
        visit(rewardInventory);
    }
};

// The saved account (a scene-persistent singleton). The player state and the meta systems copy their
// state in just before a save and take it out right after a load.
class AccountData : public Util::MonoSingleton<AccountData>, public AccountContent {
public:
    // Reads a document into the account, all or nothing: it is read whole into a scratch copy first and
    // taken over only when every value was readable. Throws on text that is not a JSON object, on a
    // value of the wrong kind (JsonReadError names where) and on a "lastSaveTime" that is no date; the
    // account is then unchanged. A document older than the account held (by "lastSaveTime"; an absent
    // one counts as the minimum date-time) changes nothing and answers false.
    bool LoadFromJsonText(const std::string& json_text);
    // Stamps lastSaveTime with the current local time and writes the document (compact JSON).
    std::string SaveToJsonText();
    // The document as it stands, without stamping.
    std::string WriteJsonText() const;
    void LoadToDefault();

    // Publishes each section in its class's Instance; UnInit takes them back.
    void Init();
    void UnInit();
    // The soft restart: the sections are unpublished and the player state is reset; the account keeps
    // its content and its lastSaveTime.
    void ResetInfo() override;
};

} // namespace qorn::Common

#pragma once

#include "battle/SkillInfo.h"
#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "data/OrderedMap.h"
#include "engine/base/Callback.h"
#include "engine/core/Object.h"
#include "flow/GeoIP.h"
#include "meta/GiftRewardData.h"
#include "meta/RankRecordData.h"
#include "state/ChampionModeInfo.h"
#include "state/ItemInfo.h"
#include "state/ProgressRecords.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qorn {

struct SkillData;
struct ProductData;
class ClientActor;
class ServerActor;

using WeaponList = std::vector<WeaponInfoPtr>;
using ArmorList = std::vector<ArmorInfoPtr>;
using AvatarList = std::vector<AvatarInfoPtr>;
using CombinableList = std::vector<CombinableInfoPtr>;
using ConsumableList = std::vector<ConsumableInfoPtr>;
using AbilityList = std::vector<AbilityInfoPtr>;
using CurrencyList = std::vector<CurrencyInfoPtr>;
using SkillList = std::vector<SkillInfoPtr>;

// The player's live state for the whole process: profile, equipment and stats, owned items and
// currencies, skills, progress records and the run in progress. Static only; the subsystems read the
// fields directly. The owned lists, the clear records and the rank records are shared with the saved
// account once it has been loaded or saved (the same objects), so a change here is a change there.
class GameInfo {
public:
    GameInfo() = delete;

    // ---- profile ----
    static inline bool tutorialClear = false;
    static inline std::string guestID;
    static inline int32_t userID = 0;
    static inline std::string userName; // empty: no hero exists
    static inline int32_t level = 1;
    static inline int32_t exp = 0;
    static inline int32_t acquireTicketCount = 0;
    static inline int32_t serialNumberCount = 0; // the next equipment uid
    static inline std::shared_ptr<GeoIP> geoIp = std::make_shared<GeoIP>();

    // ---- flags handed between screens (not saved) ----
    static inline bool firstLogin = false;
    static inline bool showReview = false;
    static inline bool showCashPackage = true;
    static inline bool showDailyRewardPopup = false;
    static inline bool refreshSeasonInfo = false;
    static inline std::chrono::system_clock::time_point lastRankingListUpdateTime =
        std::chrono::system_clock::time_point::min();
    static inline bool isAutoActivity = false;
    static inline int32_t lobbyTabType = 0; // the lobby menu's tab (None 0)
    static inline engine::Callback<> onLobbyEnter;
    static inline bool newWeapon = false;
    static inline bool newAvatar = false;
    static inline std::vector<GiftRewardDataPtr> rewardItemList;

    // ---- rank records ----
    static inline std::shared_ptr<RankRecordData> rankKeyAreaRecord = std::make_shared<RankRecordData>();
    static inline std::shared_ptr<RankRecordData> rankKeyChallenge = std::make_shared<RankRecordData>();
    static inline std::shared_ptr<RankRecordData> rankKeyChampionMode = std::make_shared<RankRecordData>();

    // ---- equipment and stats ----
    static inline engine::Handle<ClientActor> currentPlayer; // the hero on screen in the hub or lobby
    static inline WeaponInfoPtr equipWeapon;
    static inline AvatarInfoPtr equipAvatar;
    static inline std::array<ArmorInfoPtr, 8> equippedArmors{}; // by ArmorType; null: empty slot
    static inline std::shared_ptr<CharacterStats> currentStats = std::make_shared<CharacterStats>();
    static inline OrderedMap<WeaponType, std::shared_ptr<SkillList>> skillListTable;

    // ---- owned items ----
    static inline std::shared_ptr<WeaponList> weaponList = std::make_shared<WeaponList>();
    static inline std::shared_ptr<ArmorList> armorList = std::make_shared<ArmorList>();
    static inline std::shared_ptr<AvatarList> avatarList = std::make_shared<AvatarList>();
    static inline std::shared_ptr<CombinableList> combinableList = std::make_shared<CombinableList>();
    static inline std::shared_ptr<ConsumableList> consumableList = std::make_shared<ConsumableList>();
    static inline std::shared_ptr<AbilityList> abilityList = std::make_shared<AbilityList>();
    static inline CurrencyList currencyList; // Gold, Cube, AdvancedTicket; Stamina lives in Rechargeable

    // ---- progress and the run in progress ----
    static inline std::shared_ptr<ChallengeClearInfo> challengeClearInfo =
        std::make_shared<ChallengeClearInfo>();
    static inline std::shared_ptr<ChampionModeInfo> championModeInfo = std::make_shared<ChampionModeInfo>();
    static inline std::shared_ptr<DungeonClearList> dungeonClearList = std::make_shared<DungeonClearList>();
    static inline std::shared_ptr<FieldRewardList> fieldRewardList = std::make_shared<FieldRewardList>();
    static inline int32_t dungeonId = 0;
    static inline int32_t dungeonRoomId = 0;
    static inline int32_t dungeonDepth = 0;
    static inline bool isAdvanced = false;
    static inline int32_t dungeonPlayCount = 0;
    static inline int32_t arenaDepth = 0;
    static inline int32_t championID = 0;
    static inline int32_t reviveCount = 0;
    static inline std::vector<int32_t> buyConsumableList;
    static inline std::vector<int32_t> usedConsumableList;
    static inline std::vector<ItemInfoPtr> treasureList;
    static inline std::shared_ptr<DungeonResultInfo> dungeonResultInfo =
        std::make_shared<DungeonResultInfo>();

    // ---- player state, level and exp ----
    static bool isExistInfo() { return !userName.empty(); }
    static void Setup();
    // The soft restart: forgets the hero, the owned items and the derived tables.
    static void ResetInfo();
    static void UpdateStats();
    // exp := the sum of the six minor stats; level := the Level rows that exp reaches.
    static void UpdateLevel();
    // Answers the level before the update.
    static int32_t UpdateLevelUp();

    // ---- owned items and currencies: grants ----
    static void IncreaseItem(const ItemInfoPtr& item);
    static void IncreaseItemList(const std::vector<ItemInfoPtr>& list);
    static void IncreaseItems(const std::vector<ItemInfoPtr>& items) { IncreaseItemList(items); }
    static void IncreaseWeapon(const WeaponInfoPtr& weapon);
    static void IncreaseAvatar(const AvatarInfoPtr& avatar);
    static void IncreaseArmor(const ArmorInfoPtr& armor);
    static void IncreaseCombinable(const CombinableInfoPtr& combinable);
    static void IncreaseConsumable(const ConsumableInfoPtr& consumable);
    static void IncreaseCurrency(const CurrencyInfoPtr& currency);
    static void IncreaseCurrency(CurrencyType type, int32_t value);
    static void IncreaseCombinableList(const std::vector<CombinableInfoPtr>& list);
    static void IncreaseConsumableList(const std::vector<ConsumableInfoPtr>& list);
    static void IncreaseCurrencyList(const std::vector<CurrencyInfoPtr>& list);

    // ---- costs and removals (callers check that the player can pay) ----
    static void DecreaseCurrency(CurrencyType type, int32_t value);
    static void DecreaseCurrency(const CurrencyInfoPtr& currency);
    static void DecreaseCurrencyList(const std::vector<CurrencyInfoPtr>& list);
    static void DecreaseCombinable(int32_t id, int32_t count);
    static void DecreaseConsumable(int32_t id);
    static void DecreaseConsumableList(const std::vector<int32_t>& ids);
    static void DecreaseWeapon(const WeaponInfoPtr& weapon);
    static void DecreaseAvatar(const AvatarInfoPtr& avatar);
    // Removes up to `count` sub copies of the id; the main copy stays.
    static void DecreaseWeapon(int32_t id, int32_t count);
    static void DecreaseAvatar(int32_t id, int32_t count);
    static void RemoveWeapon(int64_t uid);
    static void RemoveWeapon(const WeaponInfoPtr& weapon);
    static void RemoveArmor(int64_t uid);
    static void RemoveArmor(const ArmorInfoPtr& armor);
    static void RemoveAvatar(int64_t uid);
    static void RemoveAvatar(const AvatarInfoPtr& avatar);

    // ---- queries ----
    static int32_t GetCurrencyCount(CurrencyType type);
    static int32_t GetCurrencyCount(int32_t id);
    static CombinableInfoPtr FindCombinable(int32_t id);
    static ConsumableInfoPtr FindConsumable(int32_t id);
    static int32_t GetCombinableCount(int32_t id);
    static int32_t GetConsumableCount(int32_t id);
    static int32_t GetConsumableCount(ConsumableType type);
    // The main copy of a design id is the one with the smallest uid; the others are sub copies.
    static WeaponInfoPtr GetMainWeapon(int32_t id);
    static AvatarInfoPtr GetMainAvatar(int32_t id);
    static WeaponInfoPtr GetSubWeapon(int32_t id);
    static AvatarInfoPtr GetSubAvatar(int32_t id);
    static int32_t GetSubWeaponCount(int32_t id);
    static int32_t GetSubAvatarCount(int32_t id);
    static int32_t GetSubEquipmentCount(ItemType type, int32_t id);
    static int32_t GetTotalWeaponCount(int32_t id);
    static int32_t GetTotalAvatarCount(int32_t id);
    static int32_t GetTotalArmorCount(int32_t id);
    static bool IsExistItem(const ItemInfoPtr& item);
    static bool IsExistWeapon(const WeaponInfoPtr& weapon);
    static bool IsExistArmor(const ArmorInfoPtr& armor);
    static bool IsExistAvatar(const AvatarInfoPtr& avatar);
    static bool IsExistCombinable(const CombinableInfoPtr& combinable);
    static bool IsExistConsumable(const ConsumableInfoPtr& consumable);
    static bool IsExistCurrency(const CurrencyInfoPtr& currency);

    // ---- setting values ----
    static void UpdateItem(const ItemInfoPtr& item);
    static void UpdateItems(const std::vector<ItemInfoPtr>& items) { UpdateItemList(items); }
    static void UpdateItemList(const std::vector<ItemInfoPtr>& list);
    static void UpdateWeapon(const WeaponInfoPtr& weapon);
    static void UpdateArmor(const ArmorInfoPtr& armor);
    static void UpdateAvatar(const AvatarInfoPtr& avatar);
    static void UpdateCombinable(const CombinableInfoPtr& combinable);
    static void UpdateConsumable(const ConsumableInfoPtr& consumable);
    static void UpdateConsumable(ConsumableType type, int32_t count);
    static void UpdateCurrency(const CurrencyInfoPtr& currency);
    static void UpdateCombinableList(const std::vector<CombinableInfoPtr>& list);
    static void UpdateConsumableList(const std::vector<ConsumableInfoPtr>& list);
    static void UpdateCurrencyList(const std::vector<CurrencyInfoPtr>& list);

    // Saves the account, then broadcasts "UpdateItem" and "UpdateAssetInfo".
    static void UpdateItemBroadCast();

    // ---- the hero's presented actor ----
    // A new player actor with no presentation side, the owned abilities and the tag "Player"; it
    // becomes currentPlayer. Nothing without an equipped weapon and avatar.
    static ClientActor* CreatePlayers();
    static bool ChangeActorAvatar(int32_t avatarId, int32_t weaponId);
    static bool ChangeActorWeapon(int32_t weaponId);

    // ---- skills ----
    static void SetupSkill();
    static void AddSkill(const SkillInfoPtr& skill);
    // Null when the equipped weapon's kind has no list.
    static std::shared_ptr<SkillList> GetCurrentSkillList();
    static SkillInfoPtr FindSkill(int32_t id);
    static SkillInfoPtr FindSkill(const SkillData& data);
    // Mean level of the current skills, rounded half away from zero; 0 without skills.
    static int32_t GetSkillLevelEverage();

    // ---- abilities ----
    // A first grant adds the ability with count 0; a further grant adds its count to the owned entry.
    static void IncreaseAbility(const AbilityInfoPtr& ability);
    static void UpdateAbility(const AbilityInfoPtr& ability);
    static void DecreaseAbility(int32_t id, int32_t count);
    static void DecreaseAbility(const AbilityInfoPtr& ability);
    static AbilityInfoPtr GetAbilityInfo(int32_t id);
    static int32_t GetAbilityCount(int32_t id);

    // ---- rebirth estimate ----
    static float GetExpectedRebornPoint();
    static int32_t GetRebornPointToRebornGrade();

    // ---- dungeons and fields ----
    static void SetupDungeon();
    static int32_t GetLastDungeonId();
    static int32_t fieldId();
    static std::shared_ptr<DungeonClearInfo> GetDungeonClearInfo(int32_t dungeonId);
    static std::shared_ptr<DungeonClearInfo> GetLastDungeonClearInfo();
    static int32_t GetDungeonStarConditionFlag(int32_t dungeonId);
    static int32_t GetDungeonStarCount(int32_t dungeonId);
    static int32_t GetFieldStarCount(int32_t fieldId);
    static std::shared_ptr<FieldRewardInfo> GetFieldRewardInfo(int32_t fieldId);
    static float GetDungeonBestScore(int32_t dungeonId);
    static float GetFieldBestScore(int32_t fieldId);
    // Saturates at the 32-bit limits.
    static int32_t GetScoreSum();
    static int32_t GetAverageDungeonScore();
    static void UpdateDungeonClear(int32_t id, int32_t time, float hpPercent, int32_t score, bool isAdvanced);
    static std::string GetNoticeBannerURLKey(int32_t id);

    // ---- challenge and champion arena ----
    static void UpdateChallengeClear(int32_t depth, int32_t score);
    static void ResetChallengeClearInfo();
    static void ResetChampionModeScore();
    static void SetupChallenge() {}
    static void SetupChampionMode();
    static void UpdateChampionModeClear(int32_t id, bool isWin, int32_t score);

    // After a won room battle: a Healing consumable picked for the run heals both sides of the player.
    static void SetupConsumableBattleEnd(ClientActor* clientActor, ServerActor* serverActor);

    // ---- rankings ----
    static std::shared_ptr<RankRecordData> GetRankRecordData(RankType type);
    static bool IsExistRankReward(RankType type);
    static bool IsExistRankRewardList();

    // ---- copy to and from the saved account ----
    static void LoadFromAccountData();
    static void SaveToAccountData();
};

} // namespace qorn

#pragma once

#include "data/CharacterData.h"
#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "data/EquipmentData.h"
#include "data/OrderedMap.h"
#include "data/StoreData.h"
#include "data/WorldData.h"
#include "state/ItemData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qorn {

// Owned items (state/ItemInfo.h): the store only takes them by pointer.
class EquipmentInfo;
class WeaponInfo;
class ArmorInfo;
class AvatarInfo;

// Where a load stopped: the table, the 1-based row of the file (the header is row 1) and the 1-based
// cell of that row (0 when the fault is of the whole table), and why.
struct TableError {
    std::string table;
    int row = 0;
    int cell = 0;
    std::string reason;

    // "Monster: row 5, cell 9: 'x' is no integer".
    std::string ToString() const;
};

// The bytes of a design table by name ("Level", "Weapon/SwordGrade"); nothing when there is no such table.
// A source may throw for a table that is there but may not be read; the load stops with its message.
using TableSource = std::function<std::optional<std::string>(std::string_view name)>;

// The store of all design tables, loaded once on first use and read-only afterwards.
class GameData {
public:
    // The store, made and loaded (from ResourceSystem::LoadCSV) on first use. A load that stopped early is
    // reported once on standard error; the store stays in use with what it holds.
    static const GameData& instance();
    // Puts a store of one's own in place of the process-wide one (tests and tools). Null drops it, so the
    // next instance() loads again.
    static void ReplaceInstance(std::shared_ptr<const GameData> store);

    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Reads every table in the fixed order. The first fault stops the load; what was added before stays,
    // and the fault is kept in firstError. Answers whether every table loaded.
    bool Initialize();
    bool Initialize(const TableSource& source);

    // The bytes of the design table at the path (ResourceSystem::LoadCSV); nothing when there is none.
    static std::optional<std::string> GetStringReader(std::string_view path);

    const std::optional<TableError>& GetFirstError() const { return firstError; }
    // Rows stored per table, in loading order (one entry per table read, the failing one included).
    const std::vector<std::pair<std::string, int>>& GetTableRowCounts() const { return tableRowCounts; }
    // The column names each table's reader declares, in load order ("Level" -> "level,exp,..."). The
    // load reads by position; the pack test holds these against the shipped headers.
    const std::vector<std::pair<std::string, std::string_view>>& GetTableColumns() const {
        return tableColumns;
    }

    // The value of E named exactly by text. When none: nothing if returnNull, else the value 0.
    template <NamedEnum E>
    static std::optional<E> EnumParse(std::string_view text, bool returnNull) {
        std::optional<E> value = EnumFromName<E>(text);
        if (!value && !returnNull) {
            return static_cast<E>(0);
        }
        return value;
    }

    // ---- character and combat tables ----
    LevelDataPtr GetLevelData(int32_t level) const;
    int32_t GetExp(int32_t level) const;
    LevelDataPtr GetFirstLevelData() const;
    LevelDataPtr GetLastLevelData() const;
    MonsterDataPtr GetMonsterData(int32_t id) const;
    ChampionMonsterDataPtr GetChampionMonsterData(int32_t id) const;
    const std::vector<int32_t>& GetChampionMonsterIDList() const { return championMonsterIDList; }
    SkillDataPtr GetSkillData(int32_t id) const;
    std::vector<SkillDataPtr> GetSkillList(WeaponType type) const;
    void SetSkillList(WeaponType type, int32_t slot, std::vector<SkillDataPtr>& list) const;
    EffectDataPtr GetEffectData(int32_t id) const;
    EffectDataPtr GetEffectDataByName(std::string_view name) const;
    AbilityDataPtr GetAbilityData(int32_t id) const;
    AbilityDataPtr GetAbilityData(ItemType itemType, int32_t id) const;
    AbilityDataPtr GetAbilityDataFromWeaponID(int32_t id) const;
    AbilityDataPtr GetAbilityDataFromAvatarID(int32_t id) const;
    std::vector<AbilityDataPtr> GetAbilityDataList() const;

    // ---- world tables ----
    StageDataPtr GetStageData(int32_t id) const;
    FieldDataPtr GetFieldData(int32_t id) const;
    std::vector<FieldDataPtr> GetFieldDataList() const;
    DungeonDataPtr GetDungeonData(int32_t id) const;
    DungeonDataPtr GetNextDungeonData(int32_t id) const;
    // The id of GetNextDungeonData; 0 when either record is missing.
    int32_t GetNextDungeonId(int32_t id) const;
    std::vector<DungeonDataPtr> GetDungeonDataList() const;
    DungeonRoomDataPtr GetDungeonRoomData(int32_t id) const;
    std::vector<DungeonRoomDataPtr> GetDungeonRoomDataList() const;
    DungeonRoomDataPtr GetChallengeRoomData(int32_t id) const;
    std::vector<DungeonRoomDataPtr> GetChallengeRoomDataList() const;

    // ---- equipment tables ----
    AvatarDataPtr GetAvatarData(int32_t id) const;
    std::vector<AvatarDataPtr> GetAvatarDataList() const;
    std::vector<int32_t> GetAvatarIdList() const;
    ArmorDataPtr GetArmorData(int32_t id) const;
    const std::vector<int32_t>* GetArmorIdList(ArmorType type) const; // stored; null when the type has none
    int32_t GetArmorId(ArmorType type, int index) const;
    WeaponDataPtr GetWeaponData(int32_t id) const;
    const std::vector<int32_t>* GetWeaponIdList(WeaponType type) const; // stored; null when none
    int32_t GetWeaponId(WeaponType type, int index) const;
    std::vector<WeaponDataPtr> GetWeaponDataList() const;
    CombinableDataPtr GetCombinableData(int32_t id) const;
    ConsumableDataPtr GetConsumableData(ConsumableType type) const;
    ConsumableDataPtr GetConsumableData(int32_t id) const;
    // The id of the consumable record of that type; 0 when there is none.
    int32_t GetConsumableId(ConsumableType type) const;
    EquipmentGradeDataPtr GetWeaponGradeData(WeaponType type, int32_t grade) const;
    EquipmentLevelDataPtr GetWeaponLevelData(WeaponType type, int32_t level) const;
    EquipmentEnhanceDataPtr GetWeaponEnhanceData(WeaponType type, int32_t enhance) const;
    EquipmentGradeDataPtr GetArmorGradeData(ArmorType type, int32_t grade) const;
    EquipmentLevelDataPtr GetArmorLevelData(ArmorType type, int32_t level) const;
    EquipmentEnhanceDataPtr GetArmorEnhanceData(ArmorType type, int32_t enhance) const;
    EquipmentGradeDataPtr GetAvatarGradeData(int32_t grade) const;
    EquipmentLevelDataPtr GetAvatarLevelData(int32_t level) const;
    EquipmentEnhanceDataPtr GetAvatarEnhanceData(int32_t enhance) const;
    // By the owned item's parts type: Avatar the avatar tables, Weapon its weapon type's, others its armour
    // type's. Null item: nothing.
    EquipmentGradeDataPtr GetEquipmentGradeData(const EquipmentInfo* item, int32_t grade) const;
    EquipmentLevelDataPtr GetEquipmentLevelData(const EquipmentInfo* item, int32_t level) const;
    EquipmentEnhanceDataPtr GetEquipmentEnhanceData(const EquipmentInfo* item, int32_t enhance) const;
    // The enhance row at the item's own enhance, by the item's class.
    EquipmentEnhanceDataPtr GetEquipmentEnhanceData(const EquipmentInfo* item) const;
    EquipmentDataPtr GetEquipmentData(const EquipmentInfo* item, UpgradeType upgradeType) const;
    static void AddEquipmentDataStats(const EquipmentData* row, CharacterStats& stats);

    // ---- store, mission and reward tables ----
    FreeRewardDataPtr GetFreeRewardData(int32_t phase) const;
    std::vector<FreeRewardDataPtr> GetFreeRewardDataList() const;
    const std::vector<ProductDataPtr>& GetProductDatas() const { return productDatas; }
    ProductDataPtr GetProductData(int32_t id) const;
    const std::vector<ProductDataPtr>* GetProductDataList(ProductType type) const; // stored; null when none
    ProductDataPtr GetProductData(AcquireCashType cashType) const;
    ProductDataPtr GetProductDataFromAvatarID(int32_t id) const;
    MissionDataPtr GetMissionData(int32_t id) const;
    std::vector<MissionDataPtr> GetMissionDataList() const;
    const std::vector<MissionDataPtr>* GetMissionDataList(CompleteType type) const; // stored; null when none
    AchievementDataPtr GetAchievementData(int32_t id, int32_t phase) const;
    AchievementDataPtr GetAchievementData(CompleteType type, int32_t phase) const;
    const std::vector<AchievementDataPtr>* GetAchievementDataList(int32_t id) const;
    const std::vector<AchievementDataPtr>* GetAchievementDataList(CompleteType type) const;
    std::vector<int32_t> GetAchievementIdList() const;
    int32_t GetAchievementMaxPhase(int32_t id) const;        // -1 when none
    int32_t GetAchievementMaxPhase(CompleteType type) const; // -1 when none
    StaminaPriceDataPtr GetStaminaPriceData(int32_t purchaseCount) const;
    const std::vector<RewardDataPtr>* GetRewardDataList(int32_t id) const; // stored; null when none
    // The one change a stored list takes after the load: the reward roll puts the list's rows in slot order
    // (a stable sort, so rows of one slot keep their table order and a seed always draws the same row).
    void SortRewardDataListBySlot(int32_t id) const;
    RebornDataPtr GetRebornData(int32_t grade) const;
    const std::vector<RankRewardDataPtr>* GetRankRewardDataList(RankType type) const;
    RankRewardDataPtr GetRankRewardData(RankType type, int32_t grade) const;
    // The reward row for a final place (1 is best) among count ranked players.
    RankRewardDataPtr GetRankRewardData(RankType type, int32_t rank, int32_t count) const;
    DecomposeDataPtr GetDecomposeData(ItemType itemType, int32_t id) const;

    // ---- stat and level formulas ----
    CharacterStats GetWeaponStats(WeaponType type, int32_t id, int32_t level, int32_t grade,
                                  int32_t enhance) const;
    CharacterStats GetAvatarStats(int32_t id, int32_t level, int32_t grade, int32_t enhance) const;
    // weapon and avatar may be null; empty armour entries are skipped.
    CharacterStats CalculateStats(int32_t level, const WeaponInfo* weapon, const AvatarInfo* avatar,
                                  std::span<const std::shared_ptr<ArmorInfo>> armorList) const;
    CharacterStats CalculateTutorialStats(int32_t level, WeaponType weaponType, int32_t weaponId,
                                          int32_t avatarId) const;
    // The hero's equipment the mode formulas take off: the hero level, weapon, avatar and the eight
    // armour slots (null for an empty one).
    struct Equipment {
        int32_t level = 0;
        const WeaponInfo* weapon = nullptr;
        const AvatarInfo* avatar = nullptr;
        std::span<const std::shared_ptr<ArmorInfo>> armorSlots;
    };
    CharacterStats CalculateChallengeModeStats(const CharacterStats& originStats,
                                               const Equipment& hero) const;
    CharacterStats CalculateChampionModeStats(const CharacterStats& originStats, const Equipment& hero) const;
    int32_t CalculateLevel(int32_t exp) const;
    int32_t CalculateRebornGrade(float point) const;

    // ---- shared column groups (pos is advanced past the cells read) ----
    static CharacterStats ReadCharacterStat(std::span<const std::string_view> columns, int& pos);
    static ItemDataConstPtr ReadItemData(std::span<const std::string_view> columns, int& pos);
    static UpgradeRequirement ReadUpgradeRequirement(std::span<const std::string_view> columns, int& pos,
                                                     CurrencyType priceCurrency);
    static EquipmentGradeDataPtr ReadEquipmentGradeData(std::span<const std::string_view> columns, int& pos);
    static EquipmentLevelDataPtr ReadEquipmentLevelData(std::span<const std::string_view> columns, int& pos);
    static EquipmentEnhanceDataPtr ReadEquipmentEnhanceData(std::span<const std::string_view> columns,
                                                            int& pos);

    // ---- collections, in loading order (filled only by Initialize) ----
    OrderedMap<int32_t, LevelDataPtr> levelDatas;
    OrderedMap<int32_t, AvatarDataPtr> avatarDatas;
    OrderedMap<int32_t, MonsterDataPtr> monsterDatas;
    std::vector<int32_t> championMonsterIDList;
    OrderedMap<int32_t, ChampionMonsterDataPtr> championMonsterDatas;
    OrderedMap<int32_t, SkillDataPtr> skillDatas;
    OrderedMap<int32_t, EffectDataPtr> effectDatas;
    OrderedMap<std::string, EffectDataPtr> effectDatasByName;
    OrderedMap<int32_t, AbilityDataPtr> abilityDatas;
    OrderedMap<int32_t, StageDataPtr> stageDatas;
    OrderedMap<int32_t, FieldDataPtr> fieldDatas;
    OrderedMap<int32_t, DungeonDataPtr> dungeonDatas;
    OrderedMap<int32_t, DungeonRoomDataPtr> dungeonRoomDatas; // "DungeonRoom", then "AdvanceDungeonRoom"
    OrderedMap<int32_t, DungeonRoomDataPtr> challengeRoomDatas;
    OrderedMap<int32_t, ArmorDataPtr> armorDatas;
    OrderedMap<ArmorType, std::vector<int32_t>> armorIdDatas;
    OrderedMap<int32_t, WeaponDataPtr> weaponDatas;
    OrderedMap<WeaponType, std::vector<int32_t>> weaponIdDatas;
    OrderedMap<int32_t, CombinableDataPtr> combinableDatas;
    OrderedMap<int32_t, ConsumableDataPtr> consumableDatas;
    OrderedMap<ConsumableType, ConsumableDataPtr> consumableDatasByType;
    OrderedMap<WeaponType, OrderedMap<int32_t, EquipmentGradeDataPtr>> weaponGradeDatas;
    OrderedMap<WeaponType, OrderedMap<int32_t, EquipmentLevelDataPtr>> weaponLevelDatas;
    OrderedMap<WeaponType, OrderedMap<int32_t, EquipmentEnhanceDataPtr>> weaponEnhanceDatas;
    OrderedMap<ArmorType, OrderedMap<int32_t, EquipmentGradeDataPtr>> armorGradeDatas;
    OrderedMap<ArmorType, OrderedMap<int32_t, EquipmentLevelDataPtr>> armorLevelDatas;
    OrderedMap<ArmorType, OrderedMap<int32_t, EquipmentEnhanceDataPtr>> armorEnhanceDatas;
    OrderedMap<int32_t, EquipmentGradeDataPtr> avatarGradeDatas;
    OrderedMap<int32_t, EquipmentLevelDataPtr> avatarLevelDatas;
    OrderedMap<int32_t, EquipmentEnhanceDataPtr> avatarEnhanceDatas;
    OrderedMap<int32_t, FreeRewardDataPtr> freeRewardDatas;
    std::vector<ProductDataPtr> productDatas;
    OrderedMap<ProductType, std::vector<ProductDataPtr>> productDatasByType;
    OrderedMap<int32_t, MissionDataPtr> missionDatas;
    OrderedMap<CompleteType, std::vector<MissionDataPtr>> missionDatasByType;
    // One list per achievement id, also registered under the completeType of its first row.
    OrderedMap<int32_t, std::shared_ptr<std::vector<AchievementDataPtr>>> achievementDatas;
    OrderedMap<CompleteType, std::shared_ptr<std::vector<AchievementDataPtr>>> achievementDatasByType;
    std::vector<StaminaPriceDataPtr> staminaPriceDatas;
    mutable OrderedMap<int32_t, std::vector<RewardDataPtr>> rewardDatas; // sorted by the reward roll
    OrderedMap<int32_t, RebornDataPtr> rebornDatas;
    OrderedMap<RankType, std::vector<RankRewardDataPtr>> rankRewardDatas;
    OrderedMap<std::pair<ItemType, int32_t>, DecomposeDataPtr> decomposeDatas;

private:
    class Loader;

    std::optional<TableError> firstError;
    std::vector<std::pair<std::string, int>> tableRowCounts;
    std::vector<std::pair<std::string, std::string_view>> tableColumns;
};

} // namespace qorn

// Lookups of the design store. None fails: a missing key answers nothing, 0 or -1.
#include "data/GameData.h"

#include "state/ItemInfo.h"

#include <algorithm>
#include <cmath>

namespace qorn {
namespace {

// Looks a key up and copies the value out, or gives a value-initialized V, which for the pointer
// tables is a null pointer. Q is deduced apart from K, so a caller may pass a key that is not
// exactly K; with one shared parameter such a call would fail deduction.
template <typename K, typename V, typename Q>
V FindOrNull(const OrderedMap<K, V>& map, const Q& key) {
    const V* value = map.Find(key);
    return value ? *value : V{};
}

// Copies the values out in the map's own iteration order. The caller owns the vector and may sort
// or trim it without touching the table, though pointer elements still refer to the same rows.
template <typename K, typename V>
std::vector<V> Values(const OrderedMap<K, V>& map) {
    std::vector<V> values;
    values.reserve(map.size());
    for (const auto& [key, value] : map) {
        values.push_back(value);
    }
    return values;
}

// A row of a per-type upgrade table.
template <typename E, typename Row>
Row FindStep(const OrderedMap<E, OrderedMap<int32_t, Row>>& tables, E type, int32_t step) {
    // Two misses are possible, no table for the type or no such step inside it, and both give the
    // same empty Row, so callers cannot tell them apart.
    const OrderedMap<int32_t, Row>* table = tables.Find(type);
    return table ? FindOrNull(*table, step) : Row{};
}

// count / maxCount x 100, to the nearest integer with halves to the even one; 0 when either is 0 or less.
int32_t PercentInt(int32_t count, int32_t maxCount) {
    // This also keeps a zero maxCount away from the division below.
    if (count <= 0 || maxCount <= 0) {
        return 0;
    }
    // The casts come before the division because integer division would drop the fraction: 3 of 8
    // must give 37.5 here, not 0.
    float percent = static_cast<float>(count) / static_cast<float>(maxCount) * 100.0f;
    // nearbyint follows the current rounding mode, by default halves to even: 1 of 8 is 12.5 and
    // gives 12, while 3 of 8 is 37.5 and gives 38.
    return static_cast<int32_t>(std::nearbyint(percent));
}

} // namespace

// ---- character and combat tables ----

LevelDataPtr GameData::GetLevelData(int32_t level) const {
    return FindOrNull(levelDatas, level);
}

// A missing level and a row whose exp is 0 both answer 0; call GetLevelData when the difference
// matters.
int32_t GameData::GetExp(int32_t level) const {
    LevelDataPtr row = GetLevelData(level);
    return row ? row->exp : 0;
}

// First means first in the map's order. No level numbers are compared, so this and
// GetLastLevelData rely on how levelDatas is ordered.
LevelDataPtr GameData::GetFirstLevelData() const {
    return levelDatas.empty() ? nullptr : levelDatas.front().second;
}

LevelDataPtr GameData::GetLastLevelData() const {
    return levelDatas.empty() ? nullptr : levelDatas.back().second;
}

MonsterDataPtr GameData::GetMonsterData(int32_t id) const {
    return FindOrNull(monsterDatas, id);
}

ChampionMonsterDataPtr GameData::GetChampionMonsterData(int32_t id) const {
    return FindOrNull(championMonsterDatas, id);
}

SkillDataPtr GameData::GetSkillData(int32_t id) const {
    return FindOrNull(skillDatas, id);
}

// Scans the whole skill table on each call and keeps its order. No match gives an empty vector.
std::vector<SkillDataPtr> GameData::GetSkillList(WeaponType type) const {
    std::vector<SkillDataPtr> list;
    for (const auto& [id, skill] : skillDatas) {
        if (skill->type == type) {
            list.push_back(skill);
        }
    }
    return list;
}

// Refills the caller's vector instead of returning a new one. It is cleared first, so the results
// of an earlier call never mix with the new ones, and it ends up empty when nothing matches.
void GameData::SetSkillList(WeaponType type, int32_t slot, std::vector<SkillDataPtr>& list) const {
    list.clear();
    for (const auto& [id, skill] : skillDatas) {
        // Skill slots are folded by 5 before the comparison, so skills with slot 2 and slot 7 both
        // match a slot argument of 2. The argument itself is not folded: passing 7 matches
        // nothing.
        if (skill->type == type && skill->slot % 5 == slot) {
            list.push_back(skill);
        }
    }
}

EffectDataPtr GameData::GetEffectData(int32_t id) const {
    return FindOrNull(effectDatas, id);
}

EffectDataPtr GameData::GetEffectDataByName(std::string_view name) const {
    return FindOrNull(effectDatasByName, name);
}

AbilityDataPtr GameData::GetAbilityData(int32_t id) const {
    return FindOrNull(abilityDatas, id);
}

// The id belongs to the item, not to the ability: it is first resolved to a weapon or avatar row,
// whose own ability id is then looked up. Other item types answer null.
AbilityDataPtr GameData::GetAbilityData(ItemType itemType, int32_t id) const {
    switch (itemType) {
    case ItemType::Weapon:
        return GetAbilityDataFromWeaponID(id);
    case ItemType::Avatar:
        return GetAbilityDataFromAvatarID(id);
    default:
        return nullptr;
    }
}

// Null can mean either that the weapon is unknown or that its ability id has no row.
AbilityDataPtr GameData::GetAbilityDataFromWeaponID(int32_t id) const {
    WeaponDataPtr weapon = GetWeaponData(id);
    return weapon ? GetAbilityData(weapon->abillityId) : nullptr;
}

AbilityDataPtr GameData::GetAbilityDataFromAvatarID(int32_t id) const {
    AvatarDataPtr avatar = GetAvatarData(id);
    return avatar ? GetAbilityData(avatar->abillityId) : nullptr;
}

std::vector<AbilityDataPtr> GameData::GetAbilityDataList() const {
    return Values(abilityDatas);
}

// ---- world tables ----

StageDataPtr GameData::GetStageData(int32_t id) const {
    return FindOrNull(stageDatas, id);
}

FieldDataPtr GameData::GetFieldData(int32_t id) const {
    return FindOrNull(fieldDatas, id);
}

std::vector<FieldDataPtr> GameData::GetFieldDataList() const {
    return Values(fieldDatas);
}

DungeonDataPtr GameData::GetDungeonData(int32_t id) const {
    return FindOrNull(dungeonDatas, id);
}

// Follows nextId by one step. Null comes back both for an unknown id and for a nextId that matches
// no dungeon, which is how a walk along the chain ends.
DungeonDataPtr GameData::GetNextDungeonData(int32_t id) const {
    DungeonDataPtr dungeon = GetDungeonData(id);
    return dungeon ? GetDungeonData(dungeon->nextId) : nullptr;
}

int32_t GameData::GetConsumableId(ConsumableType type) const {
    ConsumableDataPtr row = GetConsumableData(type);
    return row ? row->id : 0;
}

// Reads the id from the row that was found rather than returning nextId directly, so a nextId
// without a dungeon row answers 0.
int32_t GameData::GetNextDungeonId(int32_t id) const {
    DungeonDataPtr next = GetNextDungeonData(id);
    return next ? next->id : 0;
}

std::vector<DungeonDataPtr> GameData::GetDungeonDataList() const {
    return Values(dungeonDatas);
}

DungeonRoomDataPtr GameData::GetDungeonRoomData(int32_t id) const {
    return FindOrNull(dungeonRoomDatas, id);
}

std::vector<DungeonRoomDataPtr> GameData::GetDungeonRoomDataList() const {
    return Values(dungeonRoomDatas);
}

// Challenge rooms share the row type of dungeon rooms but sit in their own table, so an id must go
// to the getter of the table it came from.
DungeonRoomDataPtr GameData::GetChallengeRoomData(int32_t id) const {
    return FindOrNull(challengeRoomDatas, id);
}

std::vector<DungeonRoomDataPtr> GameData::GetChallengeRoomDataList() const {
    return Values(challengeRoomDatas);
}

// ---- equipment tables ----

AvatarDataPtr GameData::GetAvatarData(int32_t id) const {
    return FindOrNull(avatarDatas, id);
}

std::vector<AvatarDataPtr> GameData::GetAvatarDataList() const {
    return Values(avatarDatas);
}

std::vector<int32_t> GameData::GetAvatarIdList() const {
    std::vector<int32_t> ids;
    ids.reserve(avatarDatas.size());
    for (const auto& [id, avatar] : avatarDatas) {
        ids.push_back(id);
    }
    return ids;
}

ArmorDataPtr GameData::GetArmorData(int32_t id) const {
    return FindOrNull(armorDatas, id);
}

// Hands out a pointer into the store rather than a copy: the caller must not delete it. Null means
// that the type has no entry, which differs from an entry with an empty list.
const std::vector<int32_t>* GameData::GetArmorIdList(ArmorType type) const {
    return armorIdDatas.Find(type);
}

// The index counts from 0 within the type's list: with three ids, 2 gives the last one and 3 gives
// 0. A type without a list also gives 0.
int32_t GameData::GetArmorId(ArmorType type, int index) const {
    const std::vector<int32_t>* ids = GetArmorIdList(type);
    if (!ids || index < 0 || static_cast<std::size_t>(index) >= ids->size()) {
        return 0;
    }
    return (*ids)[static_cast<std::size_t>(index)];
}

WeaponDataPtr GameData::GetWeaponData(int32_t id) const {
    return FindOrNull(weaponDatas, id);
}

const std::vector<int32_t>* GameData::GetWeaponIdList(WeaponType type) const {
    return weaponIdDatas.Find(type);
}

int32_t GameData::GetWeaponId(WeaponType type, int index) const {
    const std::vector<int32_t>* ids = GetWeaponIdList(type);
    if (!ids || index < 0 || static_cast<std::size_t>(index) >= ids->size()) {
        return 0;
    }
    return (*ids)[static_cast<std::size_t>(index)];
}

std::vector<WeaponDataPtr> GameData::GetWeaponDataList() const {
    return Values(weaponDatas);
}

CombinableDataPtr GameData::GetCombinableData(int32_t id) const {
    return FindOrNull(combinableDatas, id);
}

// This overload searches the table keyed by type, the one below the table keyed by id. The
// argument's type alone picks between them, so casting a ConsumableType to an integer would search
// the wrong table.
ConsumableDataPtr GameData::GetConsumableData(ConsumableType type) const {
    return FindOrNull(consumableDatasByType, type);
}

ConsumableDataPtr GameData::GetConsumableData(int32_t id) const {
    return FindOrNull(consumableDatas, id);
}

EquipmentGradeDataPtr GameData::GetWeaponGradeData(WeaponType type, int32_t grade) const {
    return FindStep(weaponGradeDatas, type, grade);
}

EquipmentLevelDataPtr GameData::GetWeaponLevelData(WeaponType type, int32_t level) const {
    return FindStep(weaponLevelDatas, type, level);
}

EquipmentEnhanceDataPtr GameData::GetWeaponEnhanceData(WeaponType type, int32_t enhance) const {
    return FindStep(weaponEnhanceDatas, type, enhance);
}

EquipmentGradeDataPtr GameData::GetArmorGradeData(ArmorType type, int32_t grade) const {
    return FindStep(armorGradeDatas, type, grade);
}

EquipmentLevelDataPtr GameData::GetArmorLevelData(ArmorType type, int32_t level) const {
    return FindStep(armorLevelDatas, type, level);
}

EquipmentEnhanceDataPtr GameData::GetArmorEnhanceData(ArmorType type, int32_t enhance) const {
    return FindStep(armorEnhanceDatas, type, enhance);
}

EquipmentGradeDataPtr GameData::GetAvatarGradeData(int32_t grade) const {
    return FindOrNull(avatarGradeDatas, grade);
}

EquipmentLevelDataPtr GameData::GetAvatarLevelData(int32_t level) const {
    return FindOrNull(avatarLevelDatas, level);
}

EquipmentEnhanceDataPtr GameData::GetAvatarEnhanceData(int32_t enhance) const {
    return FindOrNull(avatarEnhanceDatas, enhance);
}

// Picks the grade table from the item's parts type, while the grade comes from the caller. That
// lets a caller ask for a step other than the item's current one, such as grade + 1; a step
// without a row answers null.
EquipmentGradeDataPtr GameData::GetEquipmentGradeData(const EquipmentInfo* item, int32_t grade) const {
    if (!item) {
        return nullptr;
    }
    switch (item->GetPartsType()) {
    case PartsType::Avatar:
        return GetAvatarGradeData(grade);
    case PartsType::Weapon: {
        // The cast is needed to reach the weapon's type, and it is checked: an item that reports
        // Weapon but is not a WeaponInfo answers null.
        auto* weapon = dynamic_cast<const WeaponInfo*>(item);
        return weapon ? GetWeaponGradeData(weapon->type, grade) : nullptr;
    }
    // Every parts type other than Avatar and Weapon is treated as armor, so a new parts type lands
    // here and answers null unless its class derives from ArmorInfo.
    default: {
        auto* armor = dynamic_cast<const ArmorInfo*>(item);
        return armor ? GetArmorGradeData(armor->type, grade) : nullptr;
    }
    }
}

// Same choice of table as GetEquipmentGradeData, over the level tables; a change to how parts
// types are mapped has to be made in all three of these methods.
EquipmentLevelDataPtr GameData::GetEquipmentLevelData(const EquipmentInfo* item, int32_t level) const {
    if (!item) {
        return nullptr;
    }
    switch (item->GetPartsType()) {
    case PartsType::Avatar:
        return GetAvatarLevelData(level);
    case PartsType::Weapon: {
        auto* weapon = dynamic_cast<const WeaponInfo*>(item);
        return weapon ? GetWeaponLevelData(weapon->type, level) : nullptr;
    }
    default: {
        auto* armor = dynamic_cast<const ArmorInfo*>(item);
        return armor ? GetArmorLevelData(armor->type, level) : nullptr;
    }
    }
}

EquipmentEnhanceDataPtr GameData::GetEquipmentEnhanceData(const EquipmentInfo* item, int32_t enhance) const {
    if (!item) {
        return nullptr;
    }
    switch (item->GetPartsType()) {
    case PartsType::Avatar:
        return GetAvatarEnhanceData(enhance);
    case PartsType::Weapon: {
        auto* weapon = dynamic_cast<const WeaponInfo*>(item);
        return weapon ? GetWeaponEnhanceData(weapon->type, enhance) : nullptr;
    }
    default: {
        auto* armor = dynamic_cast<const ArmorInfo*>(item);
        return armor ? GetArmorEnhanceData(armor->type, enhance) : nullptr;
    }
    }
}

// Uses the item's own enhance value and goes by its class, not by GetPartsType as the two-argument
// overload does. A null item needs no check of its own, since dynamic_cast of null gives null and
// every branch is skipped.
EquipmentEnhanceDataPtr GameData::GetEquipmentEnhanceData(const EquipmentInfo* item) const {
    if (auto* weapon = dynamic_cast<const WeaponInfo*>(item)) {
        return GetWeaponEnhanceData(weapon->type, weapon->enhance);
    }
    if (auto* armor = dynamic_cast<const ArmorInfo*>(item)) {
        return GetArmorEnhanceData(armor->type, armor->enhance);
    }
    if (auto* avatar = dynamic_cast<const AvatarInfo*>(item)) {
        return GetAvatarEnhanceData(avatar->enhance);
    }
    return nullptr;
}

// Reads the item's current step for the chosen upgrade and returns the row as the common
// EquipmentDataPtr, so callers can handle grade, level and enhance alike.
EquipmentDataPtr GameData::GetEquipmentData(const EquipmentInfo* item, UpgradeType upgradeType) const {
    if (!item) {
        return nullptr;
    }
    switch (upgradeType) {
    case UpgradeType::Grade:
        return GetEquipmentGradeData(item, item->grade);
    case UpgradeType::Level:
        return GetEquipmentLevelData(item, item->level);
    case UpgradeType::Enhance:
        return GetEquipmentEnhanceData(item, item->enhance);
    default:
        return nullptr;
    }
}

// A null row leaves stats unchanged, so the result of a failed lookup can be passed in without a
// check.
void GameData::AddEquipmentDataStats(const EquipmentData* row, CharacterStats& stats) {
    if (row) {
        stats = stats + row->stats;
    }
}

// ---- store, mission and reward tables ----

FreeRewardDataPtr GameData::GetFreeRewardData(int32_t phase) const {
    return FindOrNull(freeRewardDatas, phase);
}

std::vector<FreeRewardDataPtr> GameData::GetFreeRewardDataList() const {
    return Values(freeRewardDatas);
}

// Products are kept in a list, not a map, so this is a linear scan; should two share an id, the
// earlier one wins.
ProductDataPtr GameData::GetProductData(int32_t id) const {
    for (const ProductDataPtr& product : productDatas) {
        if (product->id == id) {
            return product;
        }
    }
    return nullptr;
}

const std::vector<ProductDataPtr>* GameData::GetProductDataList(ProductType type) const {
    return productDatasByType.Find(type);
}

ProductDataPtr GameData::GetProductData(AcquireCashType cashType) const {
    // Without this check, None would match the first product whose cashType is None.
    if (cashType == AcquireCashType::None) {
        return nullptr;
    }
    for (const ProductDataPtr& product : productDatas) {
        if (product->cashType == cashType) {
            return product;
        }
    }
    return nullptr;
}

// Searches avatar products first, then weapon products, so the result may be a weapon product
// despite the method's name. If both lists hold an item with this id, the avatar product wins.
ProductDataPtr GameData::GetProductDataFromAvatarID(int32_t id) const {
    for (ProductType type : {ProductType::Avatar, ProductType::Weapon}) {
        if (const std::vector<ProductDataPtr>* products = GetProductDataList(type)) {
            for (const ProductDataPtr& product : *products) {
                // Products without an item are skipped, as there is no itemId to compare.
                if (product->item && product->item->itemId == id) {
                    return product;
                }
            }
        }
    }
    return nullptr;
}

MissionDataPtr GameData::GetMissionData(int32_t id) const {
    return FindOrNull(missionDatas, id);
}

std::vector<MissionDataPtr> GameData::GetMissionDataList() const {
    return Values(missionDatas);
}

// Unlike the overload without arguments, which copies, this returns a pointer into the store, or
// null when no mission has an entry for the type.
const std::vector<MissionDataPtr>* GameData::GetMissionDataList(CompleteType type) const {
    return missionDatasByType.Find(type);
}

namespace {

// Phases count from 1 and are found by position, not by a field in the row, so each list must be
// stored in phase order. With three phases, 1 reads index 0, 3 reads index 2, and 0 or 4 answers
// null.
AchievementDataPtr PhaseOf(const std::vector<AchievementDataPtr>* phases, int32_t phase) {
    if (!phases || phase < 1 || static_cast<std::size_t>(phase) > phases->size()) {
        return nullptr;
    }
    return (*phases)[static_cast<std::size_t>(phase) - 1];
}

} // namespace

AchievementDataPtr GameData::GetAchievementData(int32_t id, int32_t phase) const {
    return PhaseOf(GetAchievementDataList(id), phase);
}

AchievementDataPtr GameData::GetAchievementData(CompleteType type, int32_t phase) const {
    return PhaseOf(GetAchievementDataList(type), phase);
}

// The map's value is itself a pointer to the list, hence the get(). The raw pointer returned owns
// nothing, and it is null both for an unknown id and for an entry that holds an empty pointer.
const std::vector<AchievementDataPtr>* GameData::GetAchievementDataList(int32_t id) const {
    const auto* list = achievementDatas.Find(id);
    return list ? list->get() : nullptr;
}

const std::vector<AchievementDataPtr>* GameData::GetAchievementDataList(CompleteType type) const {
    const auto* list = achievementDatasByType.Find(type);
    return list ? list->get() : nullptr;
}

std::vector<int32_t> GameData::GetAchievementIdList() const {
    std::vector<int32_t> ids;
    ids.reserve(achievementDatas.size());
    for (const auto& [id, phases] : achievementDatas) {
        ids.push_back(id);
    }
    return ids;
}

// The list's size is also the highest phase GetAchievementData accepts for this id. An unknown id
// gives -1, whereas a list that exists but is empty gives 0.
int32_t GameData::GetAchievementMaxPhase(int32_t id) const {
    const std::vector<AchievementDataPtr>* phases = GetAchievementDataList(id);
    return phases ? static_cast<int32_t>(phases->size()) : -1;
}

int32_t GameData::GetAchievementMaxPhase(CompleteType type) const {
    const std::vector<AchievementDataPtr>* phases = GetAchievementDataList(type);
    return phases ? static_cast<int32_t>(phases->size()) : -1;
}

// The count must match exactly: a purchase count that no row lists answers null rather than the
// nearest price.
StaminaPriceDataPtr GameData::GetStaminaPriceData(int32_t purchaseCount) const {
    for (const StaminaPriceDataPtr& price : staminaPriceDatas) {
        if (price->staminaPurchaseCount == purchaseCount) {
            return price;
        }
    }
    return nullptr;
}

const std::vector<RewardDataPtr>* GameData::GetRewardDataList(int32_t id) const {
    return rewardDatas.Find(id);
}

// Reorders the stored list itself although the method is const, so a pointer obtained from
// GetRewardDataList sees the new order, and iterators held across the call may point at other
// rows. Rows with equal slots keep their relative order. An unknown id does nothing.
void GameData::SortRewardDataListBySlot(int32_t id) const {
    std::vector<RewardDataPtr>* rows = rewardDatas.Find(id);
    if (!rows)
        return;
    // Empty rows go last, so the draw never meets one among the slots.
    std::stable_sort(rows->begin(), rows->end(), [](const RewardDataPtr& a, const RewardDataPtr& b) {
        return a && (!b || a->slot < b->slot);
    });
}

RebornDataPtr GameData::GetRebornData(int32_t grade) const {
    return FindOrNull(rebornDatas, grade);
}

const std::vector<RankRewardDataPtr>* GameData::GetRankRewardDataList(RankType type) const {
    return rankRewardDatas.Find(type);
}

// Matches the row's grade exactly. The three-argument overload instead works out the row from a
// rank, so the number of arguments changes what the second one means.
RankRewardDataPtr GameData::GetRankRewardData(RankType type, int32_t grade) const {
    if (const std::vector<RankRewardDataPtr>* rows = GetRankRewardDataList(type)) {
        for (const RankRewardDataPtr& row : *rows) {
            if (row->grade == grade) {
                return row;
            }
        }
    }
    return nullptr;
}

// Rows are tried in stored order and the first that fits wins, so tighter conditions must come
// before wider ones. With rows Ranking 1, Ranking 10 and Percent 10, rank 7 of 200 takes the
// second row, and rank 12 of 200 is 6 percent and takes the third.
RankRewardDataPtr GameData::GetRankRewardData(RankType type, int32_t rank, int32_t count) const {
    const std::vector<RankRewardDataPtr>* rows = GetRankRewardDataList(type);
    if (count < 1 || rank < 1 || !rows || rows->empty()) {
        return nullptr;
    }
    for (const RankRewardDataPtr& row : *rows) {
        switch (row->conditionType) {
        case RankConditionType::Ranking:
            if (rank <= row->conditionValue) {
                return row;
            }
            break;
        case RankConditionType::Percent:
            // The percentage is rounded before it is compared, so rank 1 of 300 counts as 0 and
            // rank 3 of 8 as 38.
            if (PercentInt(rank, count) <= row->conditionValue) {
                return row;
            }
            break;
        }
    }
    // When no condition fits, the last row serves as the fallback, whatever its own condition
    // says. The check for an empty list above is what makes back() valid here.
    return rows->back();
}

// The key is the pair of item type and id, so the same id under two item types names two separate
// rows.
DecomposeDataPtr GameData::GetDecomposeData(ItemType itemType, int32_t id) const {
    return FindOrNull(decomposeDatas, std::pair(itemType, id));
}

} // namespace qorn

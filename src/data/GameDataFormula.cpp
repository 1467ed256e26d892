// The stat and level formulas over the design tables. Each starts from zero and makes a new record.
#include "data/GameData.h"

#include "state/ItemInfo.h"

namespace qorn {
namespace {

// Callers pass the raw pointer of a lookup's temporary result. That temporary lives until the end
// of the calling statement, so the row may be read here but its pointer must not be kept.
void Add(CharacterStats& sum, const EquipmentData* row) {
    GameData::AddEquipmentDataStats(row, sum);
}

// A null row leaves the stats as they are, so a level without a table row takes nothing off.
void Subtract(CharacterStats& stats, const EquipmentData* row) {
    if (row) {
        stats = stats - row->stats;
    }
}

// The weights are percentages: (sum + add) x weight x 0.01, each field rounded halves to even.
CharacterStats Weighted(const CharacterStats& sum, const CharacterStats& add, const CharacterStats& weight) {
    // The flat addition comes before the weight and is weighted too: a field of 200 with add 50
    // and weight 120 gives 250 x 120 x 0.01 = 300. A weight of 100 changes nothing, and a weight
    // of 0 clears the field.
    return ((sum + add) * weight) * 0.01f;
}

// The first and fifth factors are 1, so those two stats pass unchanged while the other six are
// multiplied.
CharacterStats ScaleMinorStats(const CharacterStats& stats, int32_t factor) {
    CharacterStats scaled = stats * CharacterStats(1, factor, factor, factor, 1, factor, factor, factor);
    return scaled;
}

} // namespace

// The type picks the upgrade tables and the id picks the weight row. The two are not compared
// here, so the caller must pass a type that belongs to the id.
CharacterStats GameData::GetWeaponStats(WeaponType type, int32_t id, int32_t level, int32_t grade,
                                        int32_t enhance) const {
    CharacterStats sum;
    Add(sum, GetWeaponGradeData(type, grade).get());
    Add(sum, GetWeaponLevelData(type, level).get());
    Add(sum, GetWeaponEnhanceData(type, enhance).get());
    // An id without a weapon row falls through to the plain, unweighted sum.
    if (WeaponDataPtr weapon = GetWeaponData(id)) {
        return Weighted(sum, weapon->addWeightStats, weapon->multipleWeightStats);
    }
    return sum;
}

// Works like GetWeaponStats, but avatars share one set of upgrade tables, so no type is needed.
CharacterStats GameData::GetAvatarStats(int32_t id, int32_t level, int32_t grade, int32_t enhance) const {
    CharacterStats sum;
    Add(sum, GetAvatarEnhanceData(enhance).get());
    Add(sum, GetAvatarGradeData(grade).get());
    Add(sum, GetAvatarLevelData(level).get());
    if (AvatarDataPtr avatar = GetAvatarData(id)) {
        return Weighted(sum, avatar->addWeightStats, avatar->multipleWeightStats);
    }
    return sum;
}

// Weapon and avatar weights are applied inside their own sums, before the total, so they never
// touch the level row or the armour. A null weapon or avatar adds nothing.
CharacterStats GameData::CalculateStats(int32_t level, const WeaponInfo* weapon, const AvatarInfo* avatar,
                                        std::span<const ArmorInfoPtr> armorList) const {
    CharacterStats stats;
    if (LevelDataPtr row = GetLevelData(level)) {
        stats = stats + row->stats;
    }
    if (weapon) {
        stats =
            stats + GetWeaponStats(weapon->type, weapon->id, weapon->level, weapon->grade, weapon->enhance);
    }
    for (const ArmorInfoPtr& armor : armorList) {
        if (!armor) {
            continue; // an empty slot
        }
        // Armour has no weight row, so its three table rows go into the total as they stand.
        Add(stats, GetArmorGradeData(armor->type, armor->grade).get());
        Add(stats, GetArmorLevelData(armor->type, armor->level).get());
        Add(stats, GetArmorEnhanceData(armor->type, armor->enhance).get());
    }
    if (avatar) {
        stats = stats + GetAvatarStats(avatar->id, avatar->level, avatar->grade, avatar->enhance);
    }
    return stats;
}

CharacterStats GameData::CalculateTutorialStats(int32_t level, WeaponType weaponType, int32_t weaponId,
                                                int32_t avatarId) const {
    CharacterStats stats;
    if (LevelDataPtr row = GetLevelData(level)) {
        stats = stats + row->stats;
    }
    // The tutorial hero wears everything at grade 1, level 1 and enhance 0, with one piece of each
    // type in kArmorTypes.
    stats = stats + GetWeaponStats(weaponType, weaponId, 1, 1, 0);
    for (ArmorType type : kArmorTypes) {
        Add(stats, GetArmorGradeData(type, 1).get());
        Add(stats, GetArmorLevelData(type, 1).get());
        Add(stats, GetArmorEnhanceData(type, 0).get());
    }
    stats = stats + GetAvatarStats(avatarId, 1, 1, 0);
    return stats;
}

namespace {

// The hero's stats without the level rows of the hero and of the equipment, minor stats scaled.
CharacterStats ModeStats(const GameData& data, const CharacterStats& originStats,
                         const GameData::Equipment& hero, int32_t minorFactor) {
    CharacterStats stats = originStats;
    if (LevelDataPtr row = data.GetLevelData(hero.level)) {
        stats = stats - row->stats;
    }
    if (hero.weapon) {
        Subtract(stats, data.GetWeaponLevelData(hero.weapon->type, hero.weapon->level).get());
    }
    if (hero.avatar) {
        Subtract(stats, data.GetAvatarLevelData(hero.avatar->level).get());
    }
    for (const ArmorInfoPtr& armor : hero.armorSlots) {
        if (armor) {
            Subtract(stats, data.GetArmorLevelData(armor->type, armor->level).get());
        }
    }
    // Scaling must come last: a minor stat of 50 with a level share of 10 gives (50 - 10) x 5 =
    // 200, while scaling first would give 240.
    return ScaleMinorStats(stats, minorFactor);
}

} // namespace

CharacterStats GameData::CalculateChallengeModeStats(const CharacterStats& originStats,
                                                     const Equipment& hero) const {
    return ModeStats(*this, originStats, hero, 5);
}

CharacterStats GameData::CalculateChampionModeStats(const CharacterStats& originStats,
                                                    const Equipment& hero) const {
    return ModeStats(*this, originStats, hero, 3);
}

// Counts the leading rows whose exp is reached and stops at the first that is not. With rows at 0,
// 100 and 250, an exp of 120 gives 2. The answer is a row count, so it equals the level only while
// the table lists levels 1, 2, 3 with rising exp. An exp below the first row gives 0.
int32_t GameData::CalculateLevel(int32_t exp) const {
    int32_t count = 0;
    for (const auto& [level, row] : levelDatas) {
        if (row->exp > exp) {
            break;
        }
        ++count;
    }
    return count;
}

int32_t GameData::CalculateRebornGrade(float point) const {
    // The grade of the last row reached in table order, which need not be the highest grade.
    int32_t grade = 1;
    // There is no early exit, so a later row that is reached overrides an earlier one. A point
    // equal to the row's counts as reached, and grade 1 stands if no row is.
    for (const auto& [key, row] : rebornDatas) {
        if (static_cast<float>(row->point) <= point) {
            grade = row->grade;
        }
    }
    return grade;
}

} // namespace qorn

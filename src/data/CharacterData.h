#pragma once

#include "data/CharacterStats.h"
#include "data/Enums.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qorn {

// Records of the character and combat tables. Read-only once loaded; shared, never copied.

// Table "Level": 0 level (key), 1 exp, 2-9 stats.
struct LevelData {
    int32_t level = 0;
    int32_t exp = 0; // the exp total from which this level counts as reached
    CharacterStats stats;
};

// Table "Monster": 0 id, 1 name, 2 prefab, 3 weaponType, 4 weaponResorceName, 5 script, 6 hasAppearance
// (flag), 7 level, 8 difficulty, 9 type, 10-17 stats.
struct MonsterData {
    int32_t id = 0;
    std::string name;
    std::string prefab; // actor template under "Character/"
    WeaponType weaponType = WeaponType::None;
    std::string weaponResorceName;
    std::string script; // "Battle.Monster." + cell + ".actor"
    bool hasAppearance = false;
    int32_t level = 0;
    int32_t difficulty = 0;
    int32_t type = 0; // the pattern number the monster AI reads
    CharacterStats stats;
};

// Table "ChampionMonster": 0 id, 1-2 hintKeys, 3 rewardId, 4 pointRevision (double).
struct ChampionMonsterData {
    int32_t id = 0;
    std::array<std::string, 2> hintKeys;
    int32_t rewardId = 0;
    double pointRevision = 0.0; // factor on every change of the arena score
};

// Table "Skill": 0 id, 1 name, 2 type, 3 slot, 4 requireLevel, 5 learnPrice, 6 upgradePrice,
// 7-15 three (itemId, baseCount, upgradeCount) triples, 16-18 effects.
struct SkillData {
    int32_t id = 0;
    std::string name; // state key and last part of the skill's script name
    WeaponType type = WeaponType::None;
    int32_t slot = 0;
    int32_t requireLevel = 0;
    int32_t learnPrice = 0;
    int32_t upgradePrice = 0;
    std::array<int32_t, 3> itemIds{};
    std::array<int32_t, 3> itemBaseCount{};
    std::array<int32_t, 3> itemUpgradeCount{};
    std::array<int32_t, 3> effects{};
};

// Table "Effect": 0 id, 1 name (second key), 2 type, 3 isVisible (flag).
struct EffectData {
    int32_t id = 0;
    std::string name; // "Battle.Effect." + name is the effect's script
    EffectType type = EffectType::None;
    bool isVisible = false;
};

// Table "Ability": 0 id, 1 visible (truth value), 2 combinableId, 3 combinableCount, 4 basePrice,
// 5 upgradePrice, 6 gradeValue, 7 gradeUpValue.
struct AbilityData {
    int32_t id = 0;
    bool visible = false;
    int32_t combinableId = 0;
    int32_t combinableCount = 0;
    int32_t basePrice = 0;    // price of a level raise at level 0
    int32_t upgradePrice = 0; // added per level
    int32_t gradeValue = 0;   // copies a grade raise needs at grade 0
    int32_t gradeUpValue = 0; // added per grade
};

using LevelDataPtr = std::shared_ptr<const LevelData>;
using MonsterDataPtr = std::shared_ptr<const MonsterData>;
using ChampionMonsterDataPtr = std::shared_ptr<const ChampionMonsterData>;
using SkillDataPtr = std::shared_ptr<const SkillData>;
using EffectDataPtr = std::shared_ptr<const EffectData>;
using AbilityDataPtr = std::shared_ptr<const AbilityData>;

} // namespace qorn

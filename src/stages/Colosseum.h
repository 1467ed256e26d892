#pragma once

// The test arena: one duel built from the values set on the stage object and from the "colosseum_"
// preference keys, without an account run. The player's kit is made by BuildColosseumLoadout, which the
// scene-less duel of the benchmarks and HUD tests shares.

#include "battle/SkillInfo.h"
#include "data/CharacterData.h"
#include "data/Enums.h"
#include "stages/GameStage.h"
#include "state/ItemInfo.h"

#include <array>
#include <string>
#include <vector>

namespace qorn {

// The player's side of a test-arena duel, as the stage object sets it.
struct ColosseumPlayer {
    int playerLevel = 1;
    int avatarId = 0;
    int addHp = 0, addAttack = 0;
    WeaponType weaponType = WeaponType::Sword;
    int weaponIdIndex = 0;
    int weaponGrade = 1, weaponLevel = 1, weaponEnhance = 1;
};

inline constexpr int kColosseumArmorSlots = 8;
using ColosseumArmors = std::array<ArmorInfoPtr, kColosseumArmorSlots>;

struct ColosseumLoadout {
    WeaponInfoPtr weapon;
    AvatarInfoPtr avatar;
    std::vector<SkillInfoPtr> skills;
    std::vector<AbilityInfoPtr> abilities;
    CharacterStats stats;
};

// The kit of the current design tables: every skill of the weapon kind, the weapon, the eight armour
// slots (each given its slot's type; an empty slot is made), the avatar and every ability, with the
// levels and grades the "colosseum_" keys hold (1 when unset), and the stats they give plus the extras.
ColosseumLoadout BuildColosseumLoadout(const ColosseumPlayer& player, ColosseumArmors& armors);

// The preference keys the loadout reads.
std::string ColosseumSkillKey(int skillId);
std::string ColosseumArmorKey(ArmorType type, std::string_view figure);  // figure: grade, level, enhance
std::string ColosseumAbilityKey(std::string_view figure, int abilityId); // figure: grade, level

class Colosseum : public GameStage {
public:
    Colosseum();
    ~Colosseum() override;

    int playerLevel = 1;
    int avatarId = 0;
    bool isBot = false; // handed on to the battle, which does not read it
    int addHp = 0, addAttack = 0;
    WeaponType weaponType = WeaponType::Sword;
    int weaponIdIndex = 0;
    int weaponGrade = 1, weaponLevel = 1, weaponEnhance = 1;
    int monsterId = 0;
    ColosseumArmors armors;
    MonsterDataPtr monsterData;
    AbilityInfoPtr abilityStats;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Setup();
    // The player placed in front of the opponent, facing it, with room for the charge.
    void PlaceFacing();
};

void RegisterColosseum();

} // namespace qorn

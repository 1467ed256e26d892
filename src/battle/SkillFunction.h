#pragma once

#include "data/Enums.h"

#include <optional>
#include <string_view>

namespace qorn::Battle {

// A skill's cost row: its cooldown in seconds and its damage factor.
struct SkillCost {
    double cooldown = 0.0;
    double factor = 0.0;
    friend bool operator==(const SkillCost&, const SkillCost&) = default;
};

// The cooldown and damage factor of every skill, and the raw amount of the plain attacks of the
// non-defending monsters. The rows read neither the actor nor (for the four weapon kinds) the weapon
// type, so one lookup by row name serves both battle sides.
class SkillFunction {
public:
    SkillFunction() = delete;

    static constexpr double attackCooltime = 1.3;
    static constexpr double blockCooltime = 1.2;
    static constexpr double strongAttackCooltime = 10.0;
    static constexpr double evadeAttackCooltime = 10.0;
    static constexpr double swordRevision = 300.0 / 519.0;
    static constexpr double onehandSwordRevision = 300.0 / 519.0;
    static constexpr double axeRevision = 300.0 / 519.0;
    static constexpr double polearmRevision = 300.0 / 519.0;

    // The row of that name ("attack_left", "sword_evade_attack", "onehand_sword_block_up", ...), or
    // nothing for a name the table lacks.
    static std::optional<SkillCost> Row(std::string_view rowName);
    // The generic rows take the weapon type, which changes nothing for the four weapon kinds.
    static std::optional<SkillCost> Row(std::string_view rowName, WeaponType weaponType) {
        return Row(rowName);
    }

    // The raw amount of one blow of a non-defending monster's attack ending at endFrame (60 a second)
    // with Hit blows.
    static double takeMonsterValue(double attackPower, double endFrame, double Hit);
};

} // namespace qorn::Battle

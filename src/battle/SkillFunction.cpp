/*
 * Serves skill costs from a compile-time table and computes the raw damage of a monster's blow.
 * Row returns its own copy of a row's cooldown and factor, and takeMonsterValue works from its
 * arguments alone. Neither keeps state, so calls need no order.
 */
#include "battle/SkillFunction.h"

namespace qorn::Battle {

namespace {

struct Row {
    std::string_view name;
    double cooldown;
    double factor;
};

constexpr double R(double numerator) {
    return numerator / 519.0;
}

// Rows take their cooldowns from the header's constants, so a change there reaches each row using
// that constant.
constexpr double kAttack = SkillFunction::attackCooltime;
constexpr double kBlock = SkillFunction::blockCooltime;
constexpr double kStrong = SkillFunction::strongAttackCooltime;
constexpr double kEvade = SkillFunction::evadeAttackCooltime;

constexpr Row kRows[] = {
    {"attack_left", kAttack, R(520)},
    {"attack_up", kAttack, R(520)},
    {"attack_right", kAttack, R(520)},
    {"sword_attack_left", kAttack, R(520)},
    {"sword_attack_up", kAttack, R(520)},
    {"sword_attack_right", kAttack, R(520)},
    {"counter_left", kAttack, R(570)},
    {"counter_up", kAttack, R(640)},
    {"counter_right", kAttack, R(510)},
    {"block_left", kBlock, R(550)},
    {"block_up", kBlock, R(630)},
    {"block_right", kBlock, R(550)},
    {"strong_attack_up", kStrong, R(1380)},
    {"evade_attack", kEvade, 1.0},
    {"sword_evade_attack", kEvade, 1.0},
    {"sword_counter_left", kAttack, R(570)},
    {"sword_counter_up", kAttack, R(640)},
    {"sword_counter_right", kAttack, R(510)},
    {"sword_block_left", kBlock, R(550)},
    {"sword_block_up", kBlock, R(630)},
    {"sword_block_right", kBlock, R(550)},
    {"sword_strong_attack_up", kStrong, R(1380)},
    {"onehand_sword_attack_left", kAttack, R(520)},
    {"onehand_sword_attack_up", kAttack, R(520)},
    {"onehand_sword_attack_right", kAttack, R(520)},
    {"onehand_sword_counter_left", kAttack, R(550)},
    {"onehand_sword_counter_up", kAttack, R(600)},
    {"onehand_sword_counter_right", kAttack, R(550)},
    {"onehand_sword_block_left", kBlock, R(550)},
    {"onehand_sword_block_up", kBlock, R(630)},
    {"onehand_sword_block_right", kBlock, R(550)},
    {"onehand_sword_evade_attack", kEvade, R(300)},
    {"onehand_sword_strong_attack_up", kStrong, R(1380)},
};

} // namespace

std::optional<SkillCost> SkillFunction::Row(std::string_view rowName) {
    // Exact, case-sensitive match. Inside this member the name Row means the function, so auto
    // avoids spelling the struct.
    for (const auto& row : kRows) {
        if (row.name == rowName)
            return SkillCost{row.cooldown, row.factor};
    }
    return std::nullopt;
}

double SkillFunction::takeMonsterValue(double attackPower, double endFrame, double Hit) {
    // Zero blows would divide by zero below, so this case returns early and ignores endFrame.
    if (Hit == 0.0)
        return attackPower * (300.0 / 519.0);
    // T counts seconds in full up to 2, at half rate up to 3 and at a third beyond, and the pieces
    // meet at frames 120 and 240. Frame 180 gives 60 * 0.5 / 60 + 2 = 2.5.
    double T = 0.0;
    if (endFrame <= 120.0)
        T = endFrame / 60.0;
    else if (endFrame <= 240.0)
        T = (endFrame - 120.0) * 0.5 / 60.0 + 2.0;
    else
        T = (endFrame - 240.0) / 3.0 / 60.0 + 3.0;
    // The total grows by a tenth per extra blow, then is split among them: Hit 2 gives a = 1.1, so
    // attackPower 519 with T 2.5 yields 412.5 a blow.
    const double a = Hit / 10.0 + 0.9;
    return a * T * attackPower / Hit * (300.0 / 519.0);
}

} // namespace qorn::Battle

#pragma once

#include "data/GameData.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// The rules between the design tables that the loader cannot see row by row: a pack that loads may
// still be unplayable (an empty monster table, a dungeon naming a missing room, a reward list naming a
// missing item). "qorn data check" and the pack tests run the same rules.

// One broken rule: the table and row it was found in, what is wrong and the rule it breaks.
struct PackFault {
    std::string table; // "Dungeon", "Weapon/SwordGrade"
    std::string row;   // the row's id ("103", "grade 2"); empty for the table as a whole
    std::string fault;
    std::string rule;

    // "Dungeon, row 103: the entry room reaches no exit (rule: ...)".
    std::string ToString() const;
};

// Every fault of every rule, in a fixed order (empty for a playable pack).
std::vector<PackFault> CheckPackRules(const GameData& data);

// The fourteen skills of every weapon kind, and the rage each one's script asks before its slot shows.
inline constexpr std::array<std::string_view, 14> kPackSkillNames = {
    "attack_left",    "attack_right",     "attack_up",     "fast_attack_left", "fast_attack_right",
    "fast_attack_up", "strong_attack_up", "evade_attack",  "block_left",       "block_right",
    "block_up",       "counter_left",     "counter_right", "counter_up"};
int SkillRageCost(std::string_view name);

// The monster pattern numbers of champions (999, and 1001 to 1024); others name a pattern table row.
constexpr bool IsChampionPattern(int type) {
    return type == 999 || (type >= 1001 && type <= 1024);
}

} // namespace qorn

#pragma once

#include "ai/ReactionTable.h"
#include "battle/BattleRandom.h"
#include "battle/ScriptParams.h"
#include "battle/ServerActor.h"

#include <cstdint>
#include <limits>

// Helpers shared by the decision machines (not part of their interface).
namespace qorn::Battle::FsmSupport {

inline const InternedName& DelayKey() {
    static const InternedName key("delay");
    return key;
}
inline const InternedName& StanceKey() {
    static const InternedName key("stance");
    return key;
}
inline const InternedName& CounterDelayKey() {
    static const InternedName key("counterDelay");
    return key;
}
// Every state change of the AI passes this one empty list.
inline const ScriptParams& NoParameters() {
    static const ScriptParams none;
    return none;
}

// A step counter only ever grows by one: it stops at the largest value rather than wrapping, which a
// band that never resets its counter (a random band, a dead monster's ticks) would otherwise reach.
inline void Advance(std::int32_t& counter) {
    if (counter < std::numeric_limits<std::int32_t>::max())
        ++counter;
}

// hp / maxHp in single precision; 0 for an actor without hit points at all.
inline float HealthRatio(const ServerActor& owner) {
    if (owner.maxHp() <= 0)
        return 0.0f;
    return static_cast<float>(owner.hp()) / static_cast<float>(owner.maxHp());
}

// r in 1 to 100 against the row's percentage of the kind; no draw for a kind the row does not list.
inline bool Roll(BattleRandom& random, const ReactionRow& row, int kind) {
    const int percent = row.Percent(kind);
    if (percent <= 0)
        return false;
    return random.Range(1, 101) <= percent;
}

} // namespace qorn::Battle::FsmSupport

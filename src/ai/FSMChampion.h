#pragma once

#include "ai/ReactionTable.h"

#include <array>
#include <cstdint>

namespace qorn {
class ServerActor;
}

namespace qorn::Battle {

class FSM;

// The champions' attack habits; a champion number 1000 + 4 a + g takes habit a, and 999 is Counter.
enum class ChampionHabit : std::uint8_t { Right, Left, Up, Strong, Evade, Counter };

// The champion machine: a randomised cycle of ten steps with short random waits, strong attacks at
// steps 1 and 7 and an evade attack at step 4; the other steps play the habit's fast attacks. Its guard
// habits are the champions' reaction rows. Initialised lazily by whichever operation comes first.
class FSM_champion {
public:
    static constexpr int kCycleSteps = 10;

    std::array<std::int32_t, 5> sequence{};
    std::int32_t phase = 0;
    double delay = 1.0;
    bool is_inited_ = false;

    // Draws the five counters (0 to 9) and the wait (0.0 to 0.5 s).
    void Initialize(FSM& fsm, ServerActor& owner);

    // One decision tick of an attack habit.
    void Tick(FSM& fsm, ServerActor& owner, ChampionHabit habit);
    void Fsm_RightDelay(FSM& fsm, ServerActor& owner) { Tick(fsm, owner, ChampionHabit::Right); }
    void Fsm_LeftDelay(FSM& fsm, ServerActor& owner) { Tick(fsm, owner, ChampionHabit::Left); }
    void Fsm_UpDelay(FSM& fsm, ServerActor& owner) { Tick(fsm, owner, ChampionHabit::Up); }
    void Fsm_StrongDelay(FSM& fsm, ServerActor& owner) { Tick(fsm, owner, ChampionHabit::Strong); }
    void Fsm_EvadeDelay(FSM& fsm, ServerActor& owner) { Tick(fsm, owner, ChampionHabit::Evade); }
    void Fsm_CounterDelay(FSM& fsm, ServerActor& owner) { Tick(fsm, owner, ChampionHabit::Counter); }

    // The reaction roll of a guard habit.
    bool Guard(FSM& fsm, ServerActor& owner, ChampionGuard habit, int type);
    bool Fsm_defence_Right(FSM& fsm, ServerActor& owner, int type) {
        return Guard(fsm, owner, ChampionGuard::Right, type);
    }
    bool Fsm_defence_Left(FSM& fsm, ServerActor& owner, int type) {
        return Guard(fsm, owner, ChampionGuard::Left, type);
    }
    bool Fsm_defence_Up(FSM& fsm, ServerActor& owner, int type) {
        return Guard(fsm, owner, ChampionGuard::Up, type);
    }
    bool Fsm_defence_Strong(FSM& fsm, ServerActor& owner, int type) {
        return Guard(fsm, owner, ChampionGuard::Strong, type);
    }

    // Initialises the machine if it is not yet, then sets "delay" to 2 s.
    void Fsm_counterDelaySetting(FSM& fsm, ServerActor& owner);
};

} // namespace qorn::Battle

#pragma once

#include "ai/AiTables.h"
#include "ai/FSMChampion.h"

#include <array>
#include <cstdint>
#include <memory>

namespace qorn {
class ServerActor;
}

namespace qorn::Battle {

class BattleRandom;

// The runner state of one pattern tier: a step counter per slot and the slot of the previous tick.
struct PatternTier {
    std::array<std::int32_t, PatternTable::kSlots> sequence{};
    std::int32_t phase = 0;
};

// The tiers are named by the highest pattern number they hold (FSM_010 holds 0 to 10, FSM_020 11 to 20,
// ...). Numbers 21 to 30 run other patterns, so FSM_030 holds nothing.
using FSM_010 = PatternTier;
using FSM_020 = PatternTier;
struct FSM_030 {};
using FSM_040 = PatternTier;
using FSM_050 = PatternTier;
using FSM_060 = PatternTier;
using FSM_070 = PatternTier;
using FSM_080 = PatternTier;
using FSM_090 = PatternTier;
using FSM_100 = PatternTier;
using FSM_110 = PatternTier;
using FSM_120 = PatternTier;
using FSM_130 = PatternTier;
using FSM_140 = PatternTier;
using FSM_150 = PatternTier;

// What a pattern number runs.
struct FsmRoute {
    enum class Kind : std::uint8_t { Pattern, Champion };
    Kind kind = Kind::Pattern;
    int pattern = 1; // the pattern run (Kind::Pattern)
    int tier = 1;    // the tier whose runner state it uses: 1 for FSM_010 ... 15 for FSM_150
    ChampionHabit habit = ChampionHabit::Right; // the attack habit (Kind::Champion)

    friend bool operator==(const FsmRoute&, const FsmRoute&) = default;
};

// The decision state of one simulated actor: which attack a monster makes next, by its pattern number
// and health, and its answers to the reaction questions. It has no clock; the monster idles ask for one
// decision tick per simulation step once their wait is over. Everything it does to the actor goes
// through the actor's ChangeState, ChangeStance and SetNumber, and it allocates nothing per tick.
class FSM {
public:
    // With the current tables (AiTables::Current()).
    FSM();
    explicit FSM(std::shared_ptr<const AiTables> tables);

    FSM_010 fsm_010;
    FSM_020 fsm_020;
    FSM_030 fsm_030;
    FSM_040 fsm_040;
    FSM_050 fsm_050;
    FSM_060 fsm_060;
    FSM_070 fsm_070;
    FSM_080 fsm_080;
    FSM_090 fsm_090;
    FSM_100 fsm_100;
    FSM_110 fsm_110;
    FSM_120 fsm_120;
    FSM_130 fsm_130;
    FSM_140 fsm_140;
    FSM_150 fsm_150;
    FSM_champion fsm_champion;

    // One decision tick for the owner: its pattern, or its champion attack habit.
    void Fsm(ServerActor& owner);
    // The action decoder: writes "delay" from the delay code, then acts on the action code.
    void Attack(ServerActor& owner, int stance, double delay);
    void Attack(ServerActor& owner, int stance) { Attack(owner, stance, 0.0); }
    // The reaction roll of a kind (1 to 6) for the owner's pattern number.
    bool Fsm_defence(ServerActor& owner, int type);
    // Before a countering champion's counter: "delay" 2 s.
    void Fsm_counterDelaySetting(ServerActor& owner);

    // What a pattern number runs.
    FsmRoute Dispatch(int number) const;
    // The runner state of a tier (1 to 15); nothing for 3, which holds no pattern, or another number.
    PatternTier* Tier(int tier);
    // The wait of delay code 2: 3.5 s up to pattern number 500, 2.0 s above.
    static double LongDelay(int type) { return type <= 500 ? 3.5 : 2.0; }
    // The action of a code without the decoder's "delay" write (a "c/=S" step does its own).
    void Act(ServerActor& owner, int code);

    const AiTables& tables() const { return *tables_; }

private:
    void RunPattern(ServerActor& owner, const FsmRoute& route);
    void PerformStep(ServerActor& owner, const PatternStep& step);
    void PerformAction(ServerActor& owner, const PatternAction& action);

    std::shared_ptr<const AiTables> tables_;
};

// The random draws of an actor's AI: its simulation's stream, else the engine's simulation stream.
BattleRandom& RandomOf(ServerActor& owner);

// Makes every new simulated actor own a decision state (idempotent; also done when the program starts).
void InstallMonsterAI();

} // namespace qorn::Battle

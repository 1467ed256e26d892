/*
 * Decides what a monster does on each tick. Fsm turns the actor's type into a route: champion
 * numbers go to fsm_champion, the others to RunPattern, which picks a band by health and then a
 * step. The step passes through PerformStep and PerformAction to Act, which changes the actor's
 * state or stance. Progress between ticks lives in the tier counters of this object, so each actor
 * needs its own FSM, while the tables are shared and only read.
 */
#include "ai/FSM.h"

#include "ai/FsmSupport.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "engine/base/Random.h"

#include <string_view>

namespace qorn::Battle {
namespace {

using namespace FsmSupport;

constexpr std::string_view kIdle = "idle";

// The states of action codes 1 to 5 and 11 to 13 (1 and 11 are the right-hand states).
std::string_view StateOfCode(int code) {
    switch (code) {
    case 1:
        return "attack_right";
    case 2:
        return "attack_up";
    case 3:
        return "attack_left";
    case 4:
        return "evade_attack";
    case 5:
        return "strong_attack_up";
    case 11:
        return "fast_attack_right";
    case 12:
        return "fast_attack_up";
    case 13:
        return "fast_attack_left";
    default:
        return {};
    }
}

// The simulation's stream for an actor made outside a battle.
class EngineStream final : public BattleRandom {
public:
    int Range(int minInclusive, int maxExclusive) override {
        return engine::GetRandom(engine::RandomStream::Simulation).Range(minInclusive, maxExclusive);
    }
    float Range(float minInclusive, float maxInclusive) override {
        return engine::GetRandom(engine::RandomStream::Simulation).Range(minInclusive, maxInclusive);
    }
};

std::shared_ptr<FSM> MakeFsm() {
    return std::make_shared<FSM>();
}

// The 24 champion numbers combine two habits: the offset divided by 4 gives the attack habit and
// its remainder the guard habit. For 1006 the offset is 5, so both are 1.
constexpr int kFirstChampion = 1001;
constexpr int kLastChampion = 1024;
constexpr int kCounterChampion = 999;

} // namespace

BattleRandom& RandomOf(ServerActor& owner) {
    // Actors of one simulation draw from the same stream, so the order of their draws affects the
    // results.
    if (owner.simulator)
        return owner.simulator->random();
    static EngineStream stream;
    return stream;
}

void InstallMonsterAI() {
    ServerActor::fsmMaker = &MakeFsm;
}

FSM::FSM()
    : FSM(AiTables::Current()) {}

FSM::FSM(std::shared_ptr<const AiTables> tables)
    : tables_(std::move(tables)) {}

// There is no tier 3, because 21 to 30 borrow other patterns and count on the tier of the pattern
// they run. RunPattern does nothing on a null tier.
PatternTier* FSM::Tier(int tier) {
    switch (tier) {
    case 1:
        return &fsm_010;
    case 2:
        return &fsm_020;
    case 4:
        return &fsm_040;
    case 5:
        return &fsm_050;
    case 6:
        return &fsm_060;
    case 7:
        return &fsm_070;
    case 8:
        return &fsm_080;
    case 9:
        return &fsm_090;
    case 10:
        return &fsm_100;
    case 11:
        return &fsm_110;
    case 12:
        return &fsm_120;
    case 13:
        return &fsm_130;
    case 14:
        return &fsm_140;
    case 15:
        return &fsm_150;
    default:
        return nullptr;
    }
}

FsmRoute FSM::Dispatch(int number) const {
    FsmRoute route;
    if (number == kCounterChampion || (number >= kFirstChampion && number <= kLastChampion)) {
        route.kind = FsmRoute::Kind::Champion;
        route.habit = number == kCounterChampion ? ChampionHabit::Counter
                                                 : static_cast<ChampionHabit>((number - kFirstChampion) / 4);
        return route;
    }
    if (number < 0 || number >= PatternTable::kCount)
        return route; // pattern 1
    int run = number;
    // 21 to 30 run the pattern their entry names, on that pattern's tier; without an entry, pattern 1.
    if (number >= 21 && number <= 30) {
        const PatternTable& patterns = *tables_->patterns;
        run = 1;
        // The hop limit ends a ring of aliases, and a ring or an undefined entry leaves run at 1.
        // If 21 names 35 and 35 has its own steps, run becomes 35.
        for (int hops = 0, next = number; hops < PatternTable::kCount; ++hops) {
            const Pattern& entry = patterns.pattern(next);
            if (!entry.defined)
                break;
            if (entry.alias < 0) {
                run = next;
                break;
            }
            next = entry.alias;
        }
    }
    route.pattern = run;
    // Tiers hold ten numbers each: 1 to 10 give 1, 11 gives 2 and 35 gives 4. Pattern 0 would come
    // out as tier 0, so it is put on tier 1.
    route.tier = run == 0 ? 1 : (run + 9) / 10;
    return route;
}

void FSM::Fsm(ServerActor& owner) {
    const FsmRoute route = Dispatch(owner.type);
    if (route.kind == FsmRoute::Kind::Champion) {
        fsm_champion.Tick(*this, owner, route.habit);
        return;
    }
    RunPattern(owner, route);
}

void FSM::RunPattern(ServerActor& owner, const FsmRoute& route) {
    PatternTier* tier = Tier(route.tier);
    const PatternTable& patterns = *tables_->patterns;
    const Pattern& pattern = patterns.pattern(route.pattern);
    if (!tier || !pattern.defined)
        return;

    // A runner advances the counter of the phase stored by an earlier tick, before health is
    // looked at. On the tick where health moves it to another band, the old band's counter
    // advances and the new one is used as it stands.
    if (pattern.shape == PatternShape::Runner)
        Advance(tier->sequence[static_cast<std::size_t>(tier->phase)]);

    const float ratio = HealthRatio(owner);
    const PatternBand* band = nullptr;
    // The first band that fits wins, so their order matters. The test is strict: at a threshold of
    // 0.5, a ratio of exactly 0.5 falls through to the next band.
    for (const PatternBand& candidate : patterns.Bands(pattern)) {
        if (!candidate.healthTest || ratio > candidate.threshold) {
            band = &candidate;
            break;
        }
    }
    if (!band)
        return;

    std::span<const PatternStep> steps = patterns.Steps(*band);
    if (band->slot >= 0 && pattern.shape == PatternShape::Runner)
        tier->phase = band->slot;
    if (band->random) {
        // The upper bound is exclusive, hence the added 1: four steps draw 1 to 4. A random band
        // leaves the sequence counters alone.
        const int pick = RandomOf(owner).Range(1, static_cast<int>(steps.size()) + 1);
        if (pick >= 1 && pick <= static_cast<int>(steps.size()))
            PerformStep(owner, steps[static_cast<std::size_t>(pick - 1)]);
        return;
    }

    // A band that is not random must have a slot of 0 or more, since it is the index here.
    std::int32_t& counter = tier->sequence[static_cast<std::size_t>(band->slot)];
    if (pattern.shape == PatternShape::SelfAdvance)
        Advance(counter);
    // Counters are 1-based. In a band of three steps, a counter of 4 performs nothing this tick
    // and goes back to 0.
    if (counter >= 1 && counter <= static_cast<std::int32_t>(steps.size()))
        PerformStep(owner, steps[static_cast<std::size_t>(counter - 1)]);
    else
        counter = 0;
}

void FSM::PerformStep(ServerActor& owner, const PatternStep& step) {
    std::span<const PatternAction> actions = tables_->patterns->Actions(step);
    switch (step.kind) {
    case PatternStep::Kind::Nothing:
        return;
    case PatternStep::Kind::Act:
        // An Act step must hold at least one action.
        PerformAction(owner, actions.front());
        return;
    case PatternStep::Kind::Draw: {
        const int pick = RandomOf(owner).Range(1, static_cast<int>(actions.size()) + 1);
        if (pick >= 1 && pick <= static_cast<int>(actions.size()))
            PerformAction(owner, actions[static_cast<std::size_t>(pick - 1)]);
        return;
    }
    }
}

void FSM::PerformAction(ServerActor& owner, const PatternAction& action) {
    // A wait in seconds is written after the action, so it replaces any delay that Act sets.
    // Attack writes its delay first, so there a long delay set by Act stands.
    if (action.seconds) {
        Act(owner, action.code);
        owner.SetNumber(DelayKey(), action.wait);
        return;
    }
    Attack(owner, action.code, action.wait);
}

void FSM::Attack(ServerActor& owner, int stance, double delay) {
    // A delay of 2.0 is a marker for the long delay of this actor's type, not two seconds; other
    // values pass unchanged.
    double seconds = delay;
    if (delay == 1.0)
        seconds = 1.0;
    else if (delay == 2.0)
        seconds = LongDelay(owner.type);
    owner.SetNumber(DelayKey(), seconds);
    Act(owner, stance);
}

void FSM::Act(ServerActor& owner, int code) {
    auto enter = [&owner](std::string_view state) {
        if (!state.empty())
            owner.ChangeState(state, NoParameters());
    };
    auto turn = [&owner](int stance) {
        owner.ChangeStance(stance);
        owner.ChangeState(kIdle, NoParameters());
    };
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 11:
    case 12:
    case 13:
        enter(StateOfCode(code));
        return;
    // Draws one of the codes 1 to 3, and 19 below draws 11 to 13. None of these draw again, so the
    // recursion is one level deep.
    case 9: {
        const int pick = RandomOf(owner).Range(1, 4);
        if (pick >= 1 && pick <= 3)
            Act(owner, pick);
        return;
    }
    case 19: {
        const int pick = RandomOf(owner).Range(1, 4);
        if (pick >= 1 && pick <= 3)
            Act(owner, 10 + pick);
        return;
    }
    case 21:
        turn(3);
        return;
    case 22:
        turn(2);
        return;
    case 23:
        turn(1);
        return;
    // Answers the opponent's stance: 1 gives 3, 2 gives 2, and everything else gives 1, including
    // having no target.
    case 24: {
        std::shared_ptr<ServerActor> opponent = owner.GetTarget();
        const double stance = opponent ? opponent->GetNumber(StanceKey()) : 0.0;
        turn(stance == 1.0 ? 3 : stance == 2.0 ? 2 : 1);
        return;
    }
    case 29: {
        const int pick = RandomOf(owner).Range(1, 4);
        if (pick >= 1 && pick <= 3)
            turn(4 - pick);
        return;
    }
    case 91:
    case 92:
    case 93:
    case 191:
    case 192:
    case 193: {
        const int pick = RandomOf(owner).Range(1, 4);
        if (pick < 1 || pick > 3)
            return;
        // The last digit names the draw that earns the long delay, and codes above 100 use the
        // fast states. For 192, a draw of 2 enters fast_attack_up with the long delay, while 1 or
        // 3 leaves the delay as it was.
        const bool fast = code > 100;
        enter(StateOfCode(fast ? 10 + pick : pick));
        if (pick == code % 10)
            owner.SetNumber(DelayKey(), LongDelay(owner.type));
        return;
    }
    default:
        return;
    }
}

bool FSM::Fsm_defence(ServerActor& owner, int type) {
    const int number = owner.type;
    if (number == kCounterChampion || (number >= kFirstChampion && number <= kLastChampion)) {
        const auto habit = number == kCounterChampion
                               ? ChampionGuard::Right
                               : static_cast<ChampionGuard>((number - kFirstChampion) % 4);
        return fsm_champion.Guard(*this, owner, habit, type);
    }
    // A number without a row answers false before Roll is called, so it takes nothing from the
    // random stream.
    const ReactionRow* row = tables_->reactions->Row(number);
    return row && Roll(RandomOf(owner), *row, type);
}

void FSM::Fsm_counterDelaySetting(ServerActor& owner) {
    fsm_champion.Fsm_counterDelaySetting(*this, owner);
}

} // namespace qorn::Battle

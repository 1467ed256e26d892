/*
 * Picks a champion's next attack and rolls its guard reactions. Each tick advances a counter kept
 * in the machine, redraws a short wait and turns a counter value from 1 to 10 into an attack code
 * for FSM::Attack. Tick, Guard and the counter delay setter share one lazy initialisation, which
 * takes six draws from the owner's random stream.
 */
#include "ai/FSMChampion.h"

#include "ai/FSM.h"
#include "ai/FsmSupport.h"

namespace qorn::Battle {
namespace {

using namespace FsmSupport;

constexpr int kStrongAttack = 5;
constexpr int kEvadeAttack = 4;
constexpr double kLongDelayCode = 2.0;

// The fast-attack code of the habit's other steps: 191 to 193 give the long delay to one direction.
int HabitCode(ChampionHabit habit) {
    switch (habit) {
    case ChampionHabit::Right:
        return 193;
    case ChampionHabit::Left:
        return 191;
    case ChampionHabit::Up:
        return 192;
    default:
        return 19;
    }
}

} // namespace

void FSM_champion::Initialize(FSM&, ServerActor& owner) {
    BattleRandom& random = RandomOf(owner);
    for (std::int32_t& counter : sequence)
        counter = random.Range(0, 10);
    delay = random.Range(0, 6) / 10.0;
    is_inited_ = true;
}

void FSM_champion::Tick(FSM& fsm, ServerActor& owner, ChampionHabit habit) {
    if (!is_inited_)
        Initialize(fsm, owner);
    // phase starts at 0, so the first tick with health left advances slot 0 and reads slot 4 as
    // drawn; later ticks advance the slot they read.
    Advance(sequence[static_cast<std::size_t>(phase)]);
    BattleRandom& random = RandomOf(owner);
    delay = random.Range(0, 6) / 10.0;
    if (habit == ChampionHabit::Counter)
        owner.SetNumber(CounterDelayKey(), 1.0);
    if (HealthRatio(owner) <= 0.0f)
        return;

    phase = 4;
    const std::int32_t step = sequence[4];
    // Past step 10 the cycle restarts at a drawn 0 to 9 and this tick makes no attack; a drawn 0
    // plays step 1 on the next tick, a drawn 7 plays step 8.
    if (step < 1 || step > kCycleSteps) {
        sequence[4] = random.Range(0, 10);
        return;
    }
    switch (step) {
    case 1:
    case 7:
        fsm.Attack(owner, kStrongAttack, habit == ChampionHabit::Strong ? kLongDelayCode : delay);
        return;
    case 4:
        fsm.Attack(owner, kEvadeAttack, habit == ChampionHabit::Evade ? kLongDelayCode : delay);
        return;
    default:
        fsm.Attack(owner, HabitCode(habit), delay);
        return;
    }
}

bool FSM_champion::Guard(FSM& fsm, ServerActor& owner, ChampionGuard habit, int type) {
    if (!is_inited_)
        Initialize(fsm, owner);
    const ReactionRow* row = fsm.tables().reactions->Champion(habit);
    return row && Roll(RandomOf(owner), *row, type);
}

void FSM_champion::Fsm_counterDelaySetting(FSM& fsm, ServerActor& owner) {
    // Only a first call initialises: a running cycle is not restarted by a counter.
    if (!is_inited_)
        Initialize(fsm, owner);
    owner.SetNumber(DelayKey(), 2.0);
}

} // namespace qorn::Battle

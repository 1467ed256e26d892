/*
 * Checks how a monster answers an opponent's action and how the champion machine cycles through
 * its steps. Fsm_defence looks up a chance by monster number and kind and rolls against it, while
 * a tick of a champion draws a wait, reads a slot counter and hands a code to the decoder. Both
 * use the champion state, which is initialised once, by whichever operation needs it first, and
 * takes six draws for that. Expected results therefore depend on the exact order of the queued
 * draws: initialisation first, then each tick's own.
 */
#include "AiFixture.h"

#include <algorithm>

namespace qorn::test {
namespace {

class ReactionTest : public AiTest {
protected:
    // The answer to one question under one draw, and whether a draw from 1 to 100 was made.
    std::pair<bool, bool> Ask(int number, int kind, int draw) {
        // Only the number is changed, so the machine and its champion state carry over from one
        // question to the next.
        monster->type = number;
        draws->integers = {draw};
        draws->ranges.clear();
        const bool answer = fsm->Fsm_defence(*monster, kind);
        bool rolled = false;
        // The bounds 1 and 101 with an exclusive end stand for a roll from 1 to 100; draws with
        // other bounds do not count as a roll.
        for (const auto& range : draws->ranges)
            rolled = rolled || range == std::make_pair(1, 101);
        // A question without a chance leaves its draw unused, and it must not reach a later
        // caller.
        draws->integers.clear();
        return {answer, rolled};
    }
};

TEST_F(ReactionTest, EachNumberAnswersByItsRow) {
    struct Case {
        int number;
        std::array<int, 6> percent; // kinds 1 to 6
    };
    const std::array<int, 6> none{};
    // Initialisation would take six draws, while Ask queues a single one for the roll.
    fsm->fsm_champion.is_inited_ = true; // its lazy start is tested on its own
    const Case cases[] = {
        {0, none},
        {1, none},
        {22, none},
        {30, none},
        {-1, none},
        {151, none},
        {998, none},
        {1000, none},
        {1025, none},
        {31, {0, 0, 0, 0, 50, 0}},
        {50, {0, 0, 0, 0, 50, 0}},
        {51, {0, 0, 100, 0, 90, 0}},
        {52, {100, 0, 0, 0, 90, 0}},
        {53, {0, 100, 0, 0, 90, 0}},
        {57, {0, 0, 0, 0, 50, 90}},
        {58, {0, 0, 0, 90, 50, 0}},
        {74, {0, 0, 100, 0, 50, 0}},
        {75, {100, 0, 0, 0, 50, 0}},
        {136, {0, 100, 0, 0, 50, 0}},
        {150, {0, 0, 0, 90, 50, 0}},
        {999, {0, 0, 100, 0, 90, 0}},
        {1001, {0, 0, 100, 0, 90, 0}},
        {1002, {100, 0, 0, 0, 90, 0}},
        {1007, {0, 100, 0, 0, 90, 0}},
        {1004, {0, 0, 0, 100, 50, 0}},
        {1021, {0, 0, 100, 0, 90, 0}},
        {1024, {0, 0, 0, 100, 50, 0}},
    };
    for (const Case& c : cases) {
        // Kinds 0 and 7 lie just outside the table and must answer no without a roll.
        for (int kind = 0; kind <= 7; ++kind) {
            const int percent = kind >= 1 && kind <= 6 ? c.percent[static_cast<std::size_t>(kind - 1)] : 0;
            const auto [yesAtOne, rolled] = Ask(c.number, kind, 1);
            EXPECT_EQ(yesAtOne, percent > 0) << c.number << " kind " << kind;
            EXPECT_EQ(rolled, percent > 0) << c.number << " kind " << kind << ": a draw only for a chance";
            if (percent > 0) {
                // The answer is yes while the draw is at most the percentage: at 50, a draw of 50
                // passes and 51 fails. For a chance of 100 the next line queues 101, which a real
                // roll cannot give, and still expects a no.
                EXPECT_TRUE(Ask(c.number, kind, percent).first) << c.number << " kind " << kind;
                EXPECT_EQ(Ask(c.number, kind, percent + 1).first, false) << c.number << " kind " << kind;
                EXPECT_EQ(Ask(c.number, kind, 100).first, percent == 100) << c.number << " kind " << kind;
            }
        }
    }
}

TEST_F(ReactionTest, ThePlayerNeverReacts) {
    player->type = 0;
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_FALSE(player->FSM()->Fsm_defence(*player, kind));
}

TEST_F(ReactionTest, AChampionGuardHabitInitialisesTheMachineOnce) {
    monster->type = 1004;
    draws->integers = {0, 0, 0, 0, 5, 0}; // slot 4 at step 5, so no tick redraws a counter
    EXPECT_FALSE(fsm->fsm_champion.is_inited_);
    fsm->Fsm_defence(*monster, 4);
    EXPECT_TRUE(fsm->fsm_champion.is_inited_);
    // Counts draws from 0 to 9, the bounds used for slot counters; initialisation makes five of
    // them, one per slot.
    auto counterDraws = [this] {
        return std::count(draws->ranges.begin(), draws->ranges.end(), std::make_pair(0, 10));
    };
    EXPECT_EQ(counterDraws(), 5);
    // A tick, a question of another kind and the delay setting could each start the machine, so
    // all three are called before the second count.
    fsm->Fsm(*monster);
    fsm->Fsm_defence(*monster, 5);
    fsm->Fsm_counterDelaySetting(*monster);
    EXPECT_EQ(counterDraws(), 5) << "only the first operation initialises";
}

TEST_F(ReactionTest, ACounteringChampionWaitsTwoSecondsAfterItsCounter) {
    // The parry's protocol: a yes to kind 5, then the setting when "counterDelay" is above 0.
    auto parry = [this] {
        if (!fsm->Fsm_defence(*monster, 5))
            return false;
        if (monster->GetNumber("counterDelay") > 0)
            fsm->Fsm_counterDelaySetting(*monster);
        return true;
    };
    SetMonster(999);
    // Six zeros cover initialisation: five counters and the wait.
    draws->integers = {0, 0, 0, 0, 0, 0};
    fsm->Fsm(*monster);
    EXPECT_EQ(monster->GetNumber("counterDelay"), 1.0);
    // Stands in for the wait left by an attack, so the jump to 2.0 can only come from the setting.
    monster->SetNumber("delay", 0.3);
    ASSERT_TRUE(parry());
    EXPECT_EQ(monster->GetNumber("delay"), 2.0);

    SetMonster(51);
    fsm = std::make_shared<Battle::FSM>(ShippedTables());
    // Puts the number back to 0, so the value from the first half cannot make parry call the
    // setting.
    monster->SetNumber("counterDelay", 0);
    monster->SetNumber("delay", 0.3);
    ASSERT_TRUE(parry());
    EXPECT_EQ(monster->GetNumber("delay"), 0.3) << "without \"counterDelay\" the wait is untouched";
}

// The champion machine's draws, in order: Initialize (five counters 0 to 9, the wait 0 to 5), then per
// tick the new wait and, for the fast-attack steps, the decoder's pick.
class ChampionTest : public AiTest {};

TEST_F(ChampionTest, TheTenStepCycleRunsToStepTenAndRestartsAtADrawnStep) {
    SetMonster(1013); // Strong habit: its strong attacks wait the long delay, 2.0 s for a champion
    draws->integers = {0, 0, 0, 0, 6, 0, // Initialize: slot 4 starts at step 6
                       3, 1,             // step 6: wait 0.3, pick 1
                       0,                // step 7
                       0, 2,             // step 8
                       0, 3,             // step 9
                       0, 1,             // step 10
                       0, 3,             // counter 11: redrawn to 3
                       0,                // step 4
                       0, 1,             // step 5
                       0, 1,             // step 6
                       0};               // step 7
    // The first tick moves from slot 0 to slot 4 and reads it without an increment, so it performs
    // step 6. On the sixth tick the counter reaches 11, past the ten steps: nothing is performed
    // and 3 is drawn, so the seventh tick performs step 4, the evade attack. Waits are the draw
    // divided by ten, 3 giving 0.3.
    EXPECT_EQ(Ticks(10), (std::vector<std::string>{
                             "fast_attack_right d=0.3", "strong_attack_up d=2", "fast_attack_up d=0",
                             "fast_attack_left d=0", "fast_attack_right d=0", "", "evade_attack d=0",
                             "fast_attack_right d=0", "fast_attack_right d=0", "strong_attack_up d=2"}));
    // An empty queue confirms that only the fast-attack steps take a second draw; steps 4 and 7
    // take the wait alone.
    EXPECT_TRUE(draws->integers.empty());
    EXPECT_EQ(fsm->fsm_champion.phase, 4);
    EXPECT_EQ(fsm->fsm_champion.sequence[0], 1) << "only the first tick advanced slot 0";
}

TEST_F(ChampionTest, EachHabitHasItsCodeAndItsLongWaits) {
    struct Case {
        int number;
        int startStep;
        std::vector<int> draws; // after Initialize
        std::string seen;
    };
    // Steps 1 and 7 are strong attacks, step 4 is the evade attack and the other steps listed are
    // fast attacks. A habit puts the long 2.0 seconds on its own kind of attack and leaves the
    // drawn wait on the rest: at step 4, 1017 waits 2 while 1013 waits 4 / 10 = 0.4.
    const Case cases[] = {
        {1001, 2, {5, 3}, "fast_attack_left d=2"},   // Right: code 193 gives the long delay to left
        {1001, 2, {5, 2}, "fast_attack_up d=0.5"},   //
        {1005, 3, {1, 1}, "fast_attack_right d=2"},  // Left: code 191
        {1009, 5, {1, 2}, "fast_attack_up d=2"},     // Up: code 192
        {1013, 1, {4}, "strong_attack_up d=2"},      // Strong
        {1013, 4, {4}, "evade_attack d=0.4"},        //
        {1017, 4, {4}, "evade_attack d=2"},          // Evade
        {1017, 7, {4}, "strong_attack_up d=0.4"},    //
        {1024, 8, {2, 3}, "fast_attack_left d=0.2"}, // Counter: code 19
        {999, 1, {2}, "strong_attack_up d=0.2"},     //
    };
    for (const Case& c : cases) {
        SetMonster(c.number);
        // Each row needs a new machine, since one that is already initialised would not take the
        // six draws below.
        fsm = std::make_shared<Battle::FSM>(ShippedTables());
        // The fifth draw fills slot 4, the slot used at full health, and so sets the first step
        // performed.
        draws->integers = {0, 0, 0, 0, c.startStep, 0};
        draws->integers.insert(draws->integers.end(), c.draws.begin(), c.draws.end());
        EXPECT_EQ(Tick(), c.seen) << c.number << " step " << c.startStep;
        EXPECT_TRUE(draws->integers.empty()) << c.number;
    }
}

TEST_F(ChampionTest, ASlotThatDrewZeroWaitsOneTickThenStartsAtADrawnStep) {
    SetMonster(1005);
    // With the counter at 0 the first tick takes its wait, performs nothing and draws 4; the
    // second advances to step 5, where pick 1 under code 191 gets the long delay.
    draws->integers = {0, 0, 0, 0, 0, 0, /* tick 1 */ 0, 4, /* tick 2: step 5 */ 0, 1};
    EXPECT_EQ(Ticks(2), (std::vector<std::string>{"", "fast_attack_right d=2"}));
}

TEST_F(ChampionTest, ADeadChampionStillRedrawsItsWaitAndAdvancesItsSlot) {
    SetMonster(999, 0);
    // The counters start at 1 to 5; slot 0 then goes from 1 to 2, and the tick's draw of 5 becomes
    // a wait of 0.5 seconds.
    draws->integers = {1, 2, 3, 4, 5, 0, /* tick */ 5};
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(monster->GetNumber("counterDelay"), 1.0) << "set before the health test";
    EXPECT_EQ(fsm->fsm_champion.delay, 0.5);
    EXPECT_EQ(fsm->fsm_champion.sequence[0], 2);
    // No slot is chosen without health, so the phase keeps its starting value.
    EXPECT_EQ(fsm->fsm_champion.phase, 0);
}

} // namespace
} // namespace qorn::test

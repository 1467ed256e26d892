/*
 * Runs the monster decision machine against written-out expectations: Dispatch turns a pattern
 * number into a route, a tick picks a health band and one of its steps, and Attack decodes that
 * step into a state change and a "delay" number. The tests share the fixture's monster, player,
 * fsm and draws. Counters and phase live in the fsm and survive SetMonster, so a test that needs a
 * clean start builds a new FSM. Random results are queued in draws->integers in the order they
 * will be taken, and the bounds asked for are logged in draws->ranges with an exclusive upper end.
 */
#include "AiFixture.h"

#include <limits>

namespace qorn::test {
namespace {

using Battle::ChampionHabit;
using Battle::FsmRoute;

// The habit is a filler here: the routing test compares habits only for routes that are not of the
// Pattern kind.
FsmRoute RunsPattern(int pattern, int tier) {
    return FsmRoute{FsmRoute::Kind::Pattern, pattern, tier, ChampionHabit::Right};
}
// Pattern 1 and tier 1 are fillers, since a champion route is compared by its habit alone.
FsmRoute RunsHabit(ChampionHabit habit) {
    return FsmRoute{FsmRoute::Kind::Champion, 1, 1, habit};
}

class DecisionMachineTest : public AiTest {};

TEST_F(DecisionMachineTest, EveryActorOwnsADecisionState) {
    EXPECT_NE(monster->FSM(), nullptr);
    EXPECT_NE(player->FSM(), nullptr);
}

TEST_F(DecisionMachineTest, PatternNumbersRouteToTheirPatternOrChampionHabit) {
    struct Case {
        int number;
        FsmRoute route;
    };
    // A tier spans ten pattern numbers: 31 gives (31 - 1) / 10 + 1 = 4 and 150 gives 15. From 21
    // to 30 the odd numbers run the pattern 20 below and the even ones the pattern 10 below, so 23
    // becomes 3 and 22 becomes 12, with the tier of the pattern that runs. The listed numbers
    // outside the known ranges, negative ones included, fall back to pattern 1.
    std::vector<Case> cases = {
        {-1, RunsPattern(1, 1)},
        {0, RunsPattern(0, 1)},
        {1, RunsPattern(1, 1)},
        {21, RunsPattern(1, 1)},
        {22, RunsPattern(12, 2)},
        {23, RunsPattern(3, 1)},
        {24, RunsPattern(14, 2)},
        {25, RunsPattern(5, 1)},
        {26, RunsPattern(16, 2)},
        {27, RunsPattern(7, 1)},
        {28, RunsPattern(18, 2)},
        {29, RunsPattern(9, 1)},
        {30, RunsPattern(20, 2)},
        {31, RunsPattern(31, 4)},
        {111, RunsPattern(111, 12)},
        {150, RunsPattern(150, 15)},
        {151, RunsPattern(1, 1)},
        {998, RunsPattern(1, 1)},
        {999, RunsHabit(ChampionHabit::Counter)},
        {1000, RunsPattern(1, 1)},
        {1025, RunsPattern(1, 1)},
        {std::numeric_limits<int>::min(), RunsPattern(1, 1)},
    };
    // The order matters, because the loop below indexes this array by blocks of four numbers.
    const ChampionHabit habits[] = {ChampionHabit::Right,  ChampionHabit::Left,  ChampionHabit::Up,
                                    ChampionHabit::Strong, ChampionHabit::Evade, ChampionHabit::Counter};
    // Integer division maps 1001 to 1004 onto index 0 (Right), 1005 onto index 1 (Left), and 1024
    // onto 23 / 4 = 5 (Counter).
    for (int number = 1001; number <= 1024; ++number)
        cases.push_back({number, RunsHabit(habits[(number - 1001) / 4])});
    for (const Case& c : cases) {
        const FsmRoute route = fsm->Dispatch(c.number);
        EXPECT_EQ(route.kind, c.route.kind) << c.number;
        // Branches on the route that came back, so a wrong kind is reported above and the fields
        // compared are those that this kind uses.
        if (route.kind == FsmRoute::Kind::Pattern) {
            EXPECT_EQ(route.pattern, c.route.pattern) << c.number;
            EXPECT_EQ(route.tier, c.route.tier) << c.number;
        } else {
            EXPECT_EQ(route.habit, c.route.habit) << c.number;
        }
    }
}

TEST_F(DecisionMachineTest, ARoutedNumberRunsOnTheRunnerStateOfThePatternItRuns) {
    SetMonster(22);
    Ticks(3);
    // Some counter of the second tier must have moved; three ticks are enough for that whichever
    // slot the band uses.
    EXPECT_NE(fsm->fsm_020.sequence, (std::array<std::int32_t, 5>{})) << "22 runs pattern 12 on FSM_020";
    // Tier 3 would hold patterns 21 to 30, all of which run a pattern of tier 1 or 2, so there is
    // no runner state for it.
    EXPECT_EQ(fsm->Tier(3), nullptr);

    // 1000 runs pattern 1: its band above 0.5 uses slot 1, so the first tick does nothing.
    SetMonster(1000);
    // A new machine drops the counters and phase left by number 22, which would otherwise be free
    // to affect the first tick.
    fsm = std::make_shared<Battle::FSM>(ShippedTables());
    EXPECT_EQ(Ticks(3), (std::vector<std::string>{"", "attack_right d=1", "attack_up d=1"}));
}

TEST_F(DecisionMachineTest, TheDecoderActsOnEachCodeUnderItsDraws) {
    struct Case {
        int code;
        double delayCode;
        std::vector<int> draws;
        std::string seen;
        int opponentStance = 0; // 0: no "stance" number
    };
    // Codes 1 to 3 and 11 to 13 name one attack, while 9 and 19 draw among three. Codes 91 to 93
    // and 191 to 193 draw too, but give the long delay to the one pick that matches their last
    // digit and the row's own delay to the others: 92 with delay code 1 waits 3.5 on pick 2 and 1
    // on pick 3. Code 24 answers the opponent's stance, 1 with 3, 2 with 2, and 3 or none with 1.
    // Codes without a meaning still write the delay.
    const Case cases[] = {
        {1, 0, {}, "attack_right d=0"},
        {2, 1, {}, "attack_up d=1"},
        {3, 0.5, {}, "attack_left d=0.5"},
        {4, 2, {}, "evade_attack d=3.5"},
        {5, 3, {}, "strong_attack_up d=3"},
        {9, 1, {1}, "attack_right d=1"},
        {9, 1, {2}, "attack_up d=1"},
        {9, 1, {3}, "attack_left d=1"},
        {11, 0, {}, "fast_attack_right d=0"},
        {12, 0, {}, "fast_attack_up d=0"},
        {13, 0, {}, "fast_attack_left d=0"},
        {19, 2, {1}, "fast_attack_right d=3.5"},
        {19, 0, {3}, "fast_attack_left d=0"},
        {21, 1, {}, "stance 3 idle d=1"},
        {22, 0, {}, "stance 2 idle d=0"},
        {23, 0.5, {}, "stance 1 idle d=0.5"},
        {24, 0, {}, "stance 1 idle d=0", 0},
        {24, 0, {}, "stance 3 idle d=0", 1},
        {24, 0, {}, "stance 2 idle d=0", 2},
        {24, 0, {}, "stance 1 idle d=0", 3},
        {29, 1, {1}, "stance 3 idle d=1"},
        {29, 1, {2}, "stance 2 idle d=1"},
        {29, 1, {3}, "stance 1 idle d=1"},
        {91, 0, {1}, "attack_right d=3.5"},
        {91, 0, {2}, "attack_up d=0"},
        {92, 1, {1}, "attack_right d=1"},
        {92, 1, {2}, "attack_up d=3.5"},
        {92, 1, {3}, "attack_left d=1"},
        {93, 0, {3}, "attack_left d=3.5"},
        {191, 1, {1}, "fast_attack_right d=3.5"},
        {191, 1, {2}, "fast_attack_up d=1"},
        {192, 0, {2}, "fast_attack_up d=3.5"},
        {193, 0, {3}, "fast_attack_left d=3.5"},
        {193, 0, {1}, "fast_attack_right d=0"},
        {0, 1, {}, "d=1"},
        {6, 0.5, {}, "d=0.5"},
        {10, 2, {}, "d=3.5"},
        {-3, 0, {}, "d=0"},
    };
    // Number 150 fixes the long delay at 3.5 seconds, which the expected strings for delay code 2
    // rely on.
    SetMonster(150);
    for (const Case& c : cases) {
        // The queue and the log start afresh for each row, so the count below covers this row's
        // draws only.
        draws->integers.assign(c.draws.begin(), c.draws.end());
        draws->ranges.clear();
        player->SetNumber("stance", c.opponentStance);
        EXPECT_EQ(Observe([&] { fsm->Attack(*monster, c.code, c.delayCode); }), c.seen)
            << "code " << c.code << " delay " << c.delayCode;
        // The bounds 1 and 4 with an exclusive end give picks 1 to 3.
        for (const auto& range : draws->ranges)
            EXPECT_EQ(range, std::make_pair(1, 4)) << "code " << c.code;
        // Equal counts also prove that a code with a fixed attack asks for no draw at all.
        EXPECT_EQ(draws->ranges.size(), c.draws.size()) << "code " << c.code;
    }
}

TEST_F(DecisionMachineTest, TheLongDelayDependsOnThePatternNumber) {
    // The change lies between 500 and 501: delay code 2 means 3.5 seconds up to 500 and 2.0 above
    // it, which is why champion numbers wait 2.0.
    for (auto [type, seconds] : {std::pair{150, 3.5}, {500, 3.5}, {501, 2.0}, {1001, 2.0}, {0, 3.5}}) {
        SetMonster(type);
        fsm->Attack(*monster, 2, 2);
        EXPECT_EQ(monster->GetNumber("delay"), seconds) << type;
    }
    // Without a third argument the delay code is 0, so the delay of the previous attack is
    // overwritten with 0.0.
    fsm->Attack(*monster, 3);
    EXPECT_EQ(monster->GetNumber("delay"), 0.0);
}

TEST_F(DecisionMachineTest, TheDecoderEntersStatesWithNoParametersThroughTheStateMachine) {
    SetMonster(5);
    fsm->Attack(*monster, 2, 1);
    // ASSERT rather than EXPECT, because the next line dereferences the pending state.
    ASSERT_TRUE(monster->stateMachine.hasNextState());
    EXPECT_EQ(monster->stateMachine.pendingState()->name, "attack_up");
    EXPECT_TRUE(monster->stateMachine.nextParameters().empty());

    // A state the monster lacks is not entered: only "delay" is written and the pending change drops.
    monster->UnregisterState("fast_attack_up");
    // The change to "attack_up" is still pending from the first call, so this shows that a missing
    // state clears it instead of leaving it to run.
    fsm->Attack(*monster, 12, 1);
    EXPECT_FALSE(monster->stateMachine.hasNextState());
    EXPECT_EQ(monster->GetNumber("delay"), 1.0);
}

// Tick sequences of fresh monsters: the pattern number, the health, the draws queued, what each tick did.
struct Sequence {
    // Also becomes the suffix of the test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    int pattern;
    int hp;
    // Taken in order over all ticks; the list must match the number of draws exactly, as the test
    // requires the queue to end empty.
    std::vector<int> draws;
    std::vector<std::string> ticks;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Sequence; without it a failure would print the raw bytes of the struct.
void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

class PatternSequenceTest : public AiTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(PatternSequenceTest, TicksFollowTheBandsAndSteps) {
    const Sequence& sequence = GetParam();
    SetMonster(sequence.pattern, sequence.hp);
    draws->integers.assign(sequence.draws.begin(), sequence.draws.end());
    // The length of the expected list sets how many ticks run, so adding an entry to a row
    // lengthens its run.
    EXPECT_EQ(Ticks(static_cast<int>(sequence.ticks.size())), sequence.ticks);
    EXPECT_TRUE(draws->integers.empty()) << "every queued draw is used";
}

// Marks a tick that neither entered a state nor wrote a delay; a delay alone would read like
// "d=1".
const std::string kNothing;

// A fresh machine stands on slot 0 with its counters at 0. A stepped band on another slot spends
// the first tick changing slots and reads a counter of 0, hence the leading kNothing; pattern 7 at
// full health uses slot 0 and performs step 1 at once. After the last step one tick resets the
// counter and does nothing: pattern 0 at full health performs steps 1 to 3, pauses, then starts
// again. Purely random bands such as pattern 31 at 400 act from the first tick.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternSequenceTest,
    ::testing::Values(
        Sequence{"Pattern0FullHealth",
                 0,
                 1000,
                 {},
                 {kNothing, "attack_right d=3.5", "attack_up d=1", "attack_left d=1", kNothing,
                  "attack_right d=3.5"}},
        Sequence{"Pattern0LowHealth",
                 0,
                 500,
                 {},
                 {kNothing, "attack_left d=0", "attack_left d=0", "attack_left d=3.5", "attack_right d=1",
                  "attack_up d=1", kNothing, "attack_left d=0"}},
        Sequence{"Pattern7FirstBandUsesSlot0",
                 7,
                 1000,
                 {},
                 {"attack_left d=1", "attack_right d=3.5", kNothing, "attack_left d=1"}},
        Sequence{"Pattern31TurnsAboveHalf",
                 31,
                 1000,
                 {},
                 {kNothing, "stance 3 idle d=1", "stance 2 idle d=1", "stance 1 idle d=1", kNothing,
                  "stance 3 idle d=1"}},
        Sequence{"Pattern31RandomBand",
                 31,
                 400,
                 {1, 2, 3, 3},
                 {"attack_right d=1", "attack_up d=1", "attack_left d=3.5", "attack_left d=3.5"}},
        Sequence{
            "Pattern51Drawn", 51, 400, {3, 1}, {kNothing, "attack_left d=2", kNothing, "attack_right d=1"}},
        Sequence{"Pattern52Drawn", 52, 400, {1}, {kNothing, "attack_right d=2"}},
        Sequence{"Pattern51Lowest",
                 51,
                 200,
                 {},
                 {kNothing, "fast_attack_up d=0", "fast_attack_right d=0", "fast_attack_left d=2", kNothing}},
        Sequence{"Pattern55TurnsEveryTick",
                 55,
                 1000,
                 {1, 2, 3},
                 {"stance 1 idle d=1", "stance 2 idle d=1", "stance 3 idle d=1"}},
        Sequence{"Pattern58FullHealth", 58, 1000, {}, {"fast_attack_right d=2", "strong_attack_up d=1"}},
        Sequence{"Pattern58DelayCodeBand", 58, 300, {}, {kNothing, "fast_attack_up d=3.5"}},
        Sequence{"Pattern63StancesThenDraw",
                 63,
                 1000,
                 {2},
                 {kNothing, "stance 3 idle d=0.5", "stance 1 idle d=0.5", "stance 2 idle d=0.5",
                  "stance 3 idle d=0.5", "stance 1 idle d=0.5", "stance 2 idle d=0.5", "attack_up d=3.5",
                  kNothing}},
        Sequence{"Pattern75", 75, 600, {3, 1}, {kNothing, "attack_left d=3.5", kNothing, "attack_right d=1"}},
        Sequence{"Pattern81",
                 81,
                 100,
                 {},
                 {kNothing, "fast_attack_right d=0", "fast_attack_up d=0", "fast_attack_left d=3.5",
                  "attack_up d=0", "attack_left d=0", "attack_right d=1", "evade_attack d=1",
                  "fast_attack_left d=3.5", "strong_attack_up d=1", kNothing, "fast_attack_right d=0"}},
        Sequence{"Pattern94TurnsEverySecondTick",
                 94,
                 1000,
                 {1, 3},
                 {kNothing, "stance 3 idle d=1", kNothing, "stance 1 idle d=1"}},
        Sequence{
            "Pattern99Code191LongDelay",
            99,
            200,
            {1},
            {kNothing, "attack_left d=0", "attack_right d=0", "attack_up d=1", "fast_attack_right d=3.5"}},
        Sequence{"Pattern99Code191OtherPick",
                 99,
                 200,
                 {2},
                 {kNothing, "attack_left d=0", "attack_right d=0", "attack_up d=1", "fast_attack_up d=1"}},
        Sequence{"Pattern101",
                 101,
                 1000,
                 {},
                 {"attack_up d=1", "attack_right d=1", "attack_left d=3.5", kNothing, "attack_up d=1"}},
        Sequence{"Pattern101AtHp0",
                 101,
                 0,
                 {},
                 {"attack_up d=1", "attack_right d=1", "attack_left d=3.5", kNothing, "attack_up d=1"}},
        Sequence{"Pattern103", 103, 1000, {1, 2}, {"attack_up d=3.5", kNothing, "attack_right d=1"}},
        Sequence{"Pattern105AtAQuarter", 105, 250, {1, 3}, {"attack_up d=0", "attack_left d=0"}},
        Sequence{"Pattern105AtHp0", 105, 0, {}, {kNothing, kNothing}},
        Sequence{"Pattern105FullHealth", 105, 1000, {3}, {"attack_left d=3.5"}},
        Sequence{"Pattern106FullHealth", 106, 1000, {2}, {"attack_right d=3.5"}},
        Sequence{"Pattern107",
                 107,
                 1000,
                 {},
                 {kNothing, "attack_right d=1", "attack_up d=1", "attack_left d=1", "strong_attack_up d=3.5",
                  kNothing}},
        Sequence{"Pattern109DrawsFromFour",
                 109,
                 1000,
                 {4, 4, 2},
                 {kNothing, "strong_attack_up d=1", "evade_attack d=1", kNothing, "attack_up d=3.5"}},
        Sequence{"Pattern110SecondStepDrawsFromTwo",
                 110,
                 1000,
                 {3, 1},
                 {kNothing, "attack_left d=1", "evade_attack d=3.5"}},
        Sequence{"Pattern120DiffersFrom40", 120, 1000, {}, {kNothing, "attack_up d=0", "attack_right d=0"}},
        Sequence{"Pattern40", 40, 1000, {}, {kNothing, "attack_up d=0", "attack_right d=3.5"}},
        Sequence{"Pattern134WaitsTwentyOneSeconds",
                 134,
                 200,
                 {},
                 {kNothing, "fast_attack_left d=0", "fast_attack_right d=0", "fast_attack_up d=1",
                  "strong_attack_up d=2", "stance 1 idle d=1", "stance 3 idle d=1", "stance 2 idle d=21"}},
        Sequence{"Pattern143DrawOne",
                 143,
                 1000,
                 {1, 3},
                 {kNothing, "stance 3 idle d=0.5", "stance 1 idle d=0.5", "stance 2 idle d=0.5",
                  "stance 3 idle d=0.5", "stance 1 idle d=0.5", "stance 2 idle d=0.5", "attack_up d=1",
                  kNothing, "stance 3 idle d=0.5", "stance 1 idle d=0.5", "stance 2 idle d=0.5",
                  "stance 3 idle d=0.5", "stance 1 idle d=0.5", "stance 2 idle d=0.5", "attack_left d=1"}}),
    [](const ::testing::TestParamInfo<Sequence>& param) { return std::string(param.param.name); });

TEST_F(DecisionMachineTest, TheNotationsRarerFormsRunAsWritten) {
    // "-" does nothing and keeps its counter; any[p] needs no health; a random band may hold a drawn step.
    auto tables = std::make_shared<Battle::AiTables>();
    // A step is written as code/delay code, and "=" gives the seconds directly: 2/=0.5 is
    // attack_up with a delay of 0.5. The number in brackets is the slot.
    tables->patterns =
        Battle::PatternTable::Parse("0: >0.5[1] 1/1 - 2/=0.5 | any[2] rnd(3/0 {11/1 12/2})").table;
    tables->reactions = Battle::ReactionTable::Parse("").table;
    // Ends the test when the text does not parse, before a machine is built on the result.
    ASSERT_TRUE(tables->patterns);
    fsm = std::make_shared<Battle::FSM>(tables);
    SetMonster(0);
    EXPECT_EQ(Ticks(6), (std::vector<std::string>{"", "attack_right d=1", "", "attack_up d=0.5", "",
                                                  "attack_right d=1"}));
    // Health 0 fails the >0.5 band and falls through to any[2], which still acts.
    SetMonster(0, 0);
    // The first tick takes two draws: 2 chooses the braces, then 2 chooses 12/2 inside them. The
    // second tick takes one, and 1 chooses 3/0.
    draws->integers = {2, 2, 1};
    EXPECT_EQ(Ticks(2), (std::vector<std::string>{"fast_attack_up d=3.5", "attack_left d=0"}));
}

TEST_F(DecisionMachineTest, ABandChangeAdvancesTheBandLeftAndReadsTheNewOneWithoutAnIncrement) {
    // 87 at 0.8 performs step 1 at once (slot 0); exactly 0.75 is the band above 0.5, whose counter is 0.
    SetMonster(87, 800);
    EXPECT_EQ(Tick(), "attack_left d=0");
    SetMonster(87, 750);
    // This tick changes slots: slot 0 goes from 1 to 2, slot 1 is read as it stands, at 0, and
    // nothing is performed.
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(fsm->fsm_090.sequence[0], 2) << "the band left was advanced";
    EXPECT_EQ(fsm->fsm_090.phase, 1);
    EXPECT_EQ(Tick(), "fast_attack_left d=0");
    // Back above 0.75 the upper band continues after the step it last performed.
    SetMonster(87, 900);
    // Slot 0 was already moved to 2 when its band was left, and re-entry reads it without another
    // increment, so step 2 follows step 1 with nothing skipped.
    EXPECT_EQ(Tick(), "attack_right d=0");
    EXPECT_EQ(Tick(), "attack_up d=1");
}

TEST_F(DecisionMachineTest, AtHp0ATickOnlyAdvancesThePreviousSlot) {
    SetMonster(0);
    Ticks(2);
    // A copy, so that the next tick cannot change the values it is compared with.
    const Battle::PatternTier before = fsm->fsm_010;
    SetMonster(0, 0);
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(fsm->fsm_010.phase, before.phase);
    // No band applies at health 0, but the slot of the last phase, 1 after the two ticks above, is
    // still advanced, here from 1 to 2.
    EXPECT_EQ(fsm->fsm_010.sequence[1], before.sequence[1] + 1);
    for (std::size_t slot : {0u, 2u, 3u, 4u})
        EXPECT_EQ(fsm->fsm_010.sequence[slot], before.sequence[slot]);
}

TEST_F(DecisionMachineTest, PatternsWithoutCountersLeaveTheRunnerStateAlone) {
    SetMonster(105, 250);
    // Five different values and a phase other than 0 make any write to the runner state visible.
    // Patterns 101 to 110 share this state.
    fsm->fsm_110.sequence = {3, 4, 5, 6, 7};
    fsm->fsm_110.phase = 2;
    Ticks(4);
    EXPECT_EQ(fsm->fsm_110.sequence, (std::array<std::int32_t, 5>{3, 4, 5, 6, 7}));
    EXPECT_EQ(fsm->fsm_110.phase, 2);

    // 101 advances slot 1 itself and never stores a slot.
    SetMonster(101);
    // Only the counters are cleared; the phase stays at 2, so the last check can tell that 101
    // does not store one.
    fsm->fsm_110.sequence = {};
    Ticks(2);
    EXPECT_EQ(fsm->fsm_110.sequence, (std::array<std::int32_t, 5>{0, 2, 0, 0, 0}));
    EXPECT_EQ(fsm->fsm_110.phase, 2);
}

TEST_F(DecisionMachineTest, CountersThatGrowInRandomBandsStopAtTheLargestValue) {
    // 31 at 0.4 takes its random band on slot 2, which only ever grows.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    SetMonster(31, 400);
    // Standing on slot 2 already keeps the first tick from being a change of band.
    fsm->fsm_040.phase = 2;
    fsm->fsm_040.sequence[2] = kMax - 1;
    // The first tick reaches the largest value and the next two must hold it, since going past it
    // would be signed overflow, which C++ leaves undefined. The expected attack is the one a draw
    // of 1 selects.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Tick(), "attack_right d=1");
    EXPECT_EQ(fsm->fsm_040.sequence[2], kMax);

    // Back above half health the stepped band of slot 1 still runs from its own counter.
    SetMonster(31, 1000);
    // Leaving slot 2 advances it once more, so the limit has to hold on a change of band as well.
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(Tick(), "stance 3 idle d=1");
    EXPECT_EQ(fsm->fsm_040.sequence[2], kMax);

    // A stepped band whose counter sits at the largest value resets it rather than wrapping.
    SetMonster(0);
    fsm->fsm_010.phase = 1;
    fsm->fsm_010.sequence[1] = kMax;
    // The largest value lies past the last step, so this tick takes the ordinary reset to 0 and
    // does nothing; the next one performs step 1.
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(fsm->fsm_010.sequence[1], 0);
    EXPECT_EQ(Tick(), "attack_right d=3.5");
}

TEST_F(DecisionMachineTest, ChampionCountersStopAtTheLargestValueToo) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    SetMonster(1001, 0);
    // Marking the machine as initialised keeps the first tick from replacing the counter set below
    // with a drawn one. At health 0 the champion still advances slot 0, which is the path under
    // test.
    fsm->fsm_champion.is_inited_ = true;
    fsm->fsm_champion.sequence[0] = kMax;
    Ticks(3);
    EXPECT_EQ(fsm->fsm_champion.sequence[0], kMax);
}

} // namespace
} // namespace qorn::test

/*
 * Checks a stamina counter that refills one point every six minutes up to 50, and holds any
 * surplus in a second count that is spent first. The tests write the four public fields straight
 * into the singleton, run one spend, grant or update at a chosen moment, and compare the fields
 * afterwards. Times are passed in as arguments, so results do not depend on the machine's clock.
 * The singleton and the account data are shared by the whole program, so the fixture resets both
 * before and after each test.
 */
#include "meta/Rechargeable.h"
#include "meta/AccountData.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

using std::chrono::minutes;

// The fixed "now" of these tests. Expected times are written as offsets from it, so a step reads
// directly as T + 6 minutes.
const DateTime T = *ParseDateTime("2026-12-27 10:00:00");

// One snapshot of the counter, used both as the state to start from and as the state to expect.
struct Stamina {
    // The part that refills with time, up to 50.
    int32_t natural;
    // The surplus above the cap. Time does not add to it, and a spend takes from it first.
    int32_t expand;
    // When the next single point arrives.
    DateTime next;
    // When the natural count is full again. A spend moves it by six minutes for each natural point
    // actually taken.
    DateTime max;
};

class RechargeableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is cleared first and the account set to defaults before the load, because
        // the load reads the account.
        stamina.ResetInfo();
        Common::AccountData::Instance().LoadToDefault();
        stamina.LoadFromAccountData(); // the recharge runs only on a loaded state
    }
    void TearDown() override {
        stamina.ResetInfo();
        Common::AccountData::Instance().LoadToDefault();
    }
    // Writes the fields directly and leaves the loaded state alone, which is what lets a later
    // test set values on a counter that has not been loaded.
    void Set(const Stamina& s) {
        stamina.defaultCount = s.natural;
        stamina.expandCount = s.expand;
        stamina.nextChargeTime = s.next;
        stamina.maxChargeTime = s.max;
    }
    void Expect(const Stamina& s) const {
        EXPECT_EQ(stamina.defaultCount, s.natural);
        EXPECT_EQ(stamina.expandCount, s.expand);
        EXPECT_EQ(stamina.nextChargeTime, s.next);
        EXPECT_EQ(stamina.maxChargeTime, s.max);
    }

    Rechargeable& stamina = Rechargeable::Instance();
};

TEST_F(RechargeableTest, SpendsAndGrants) {
    // A full counter has both times behind it. A spend then starts a new step at T instead of
    // continuing from these old times.
    const DateTime past = T - minutes{30};
    // A point already on its way, two minutes from arriving. Spending must keep this moment, or
    // each spend would throw away the waiting already done.
    const DateTime running = T + minutes{2};
    struct Case {
        const char* name;
        Stamina before;
        int32_t spend; // negative: a grant
        Stamina after;
    };
    // A full counter spending 10 gets its next point at 6 minutes and is full at 10 x 6 = 60. With
    // 3 surplus points, spending 10 takes 7 natural ones, so 7 x 6 = 42. Overdrawing stops at zero
    // and charges time only for points held: 80 against 50 + 3 gives 50 x 6 = 300, and 5 against 3
    // adds 18 minutes to 20. A grant of 5 at 48 fills 2 and puts 3 in the surplus, leaving the
    // times alone.
    const Case cases[] = {
        {"full natural", {50, 0, past, past}, 10, {40, 0, T + minutes{6}, T + minutes{60}}},
        {"while recharging", {40, 0, running, T + minutes{50}}, 5, {35, 0, running, T + minutes{80}}},
        {"expand pays first", {50, 3, past, past}, 2, {50, 1, past, past}},
        {"expand overdrawn", {50, 3, past, past}, 10, {43, 0, T + minutes{6}, T + minutes{42}}},
        {"overdraw beyond the natural count",
         {50, 3, past, past},
         80,
         {0, 0, T + minutes{6}, T + minutes{300}}},
        {"more than held", {3, 0, running, T + minutes{20}}, 5, {0, 0, running, T + minutes{38}}},
        {"grant over the cap", {48, 0, running, T + minutes{12}}, -5, {50, 3, running, T + minutes{12}}},
        {"grant when full", {50, 2, past, past}, -4, {50, 6, past, past}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.before);
        // The sign picks the call. A grant takes no time argument, because it does not move either
        // charge time.
        if (c.spend >= 0)
            stamina.DecreaseValue(c.spend, T);
        else
            stamina.IncreaseValue(-c.spend);
        Expect(c.after);
    }
}

TEST_F(RechargeableTest, RechargesOnePointPerStepAndFillsAtTheMaxTime) {
    Set({50, 0, T - minutes{1}, T - minutes{1}});
    stamina.DecreaseValue(10, T);
    // One minute before the step nothing arrives; at exactly six minutes the point is there, so
    // the boundary counts as reached.
    stamina.Update(T + minutes{5});
    EXPECT_EQ(stamina.defaultCount, 40);
    stamina.Update(T + minutes{6});
    EXPECT_EQ(stamina.defaultCount, 41);
    EXPECT_EQ(stamina.nextChargeTime, T + minutes{12});
    stamina.Update(T + minutes{60});
    EXPECT_EQ(stamina.defaultCount, 50);

    // Back after two hours with 20 and the max time three hours ahead: 20 steps in one frame.
    Set({20, 0, T, T + minutes{180}});
    // Points fall due at T, T + 6 and so on to T + 114, which makes 20. The next time must advance
    // with each of them, ending at T + 120, so no part of a step is lost.
    stamina.Update(T + minutes{119});
    EXPECT_EQ(stamina.defaultCount, 40);
    EXPECT_EQ(stamina.nextChargeTime, T + minutes{120});
}

TEST_F(RechargeableTest, NewAccountIsFullAndStaysFull) {
    // What a first save of a new account holds: 50 and both times unset.
    Set({50, 0, kMinDateTime, kMinDateTime});
    // Two updates in a row, since a counter that treated the unset times as overdue steps would
    // change on the first or the second frame.
    stamina.Update(T);
    stamina.Update(T + minutes{1});
    Expect({50, 0, kMinDateTime, kMinDateTime});
    // Drained before loading, the unset max time fills it at once.
    Set({0, 0, kMinDateTime, kMinDateTime});
    stamina.Update(T);
    EXPECT_EQ(stamina.defaultCount, 50);
}

TEST_F(RechargeableTest, NothingRechargesBeforeTheLoad) {
    // Undoes the load done by the fixture. On a loaded counter the update below would add the six
    // points due from T to T + 30 and give 16.
    stamina.ResetInfo();
    Set({10, 0, T, T + minutes{240}});
    stamina.Update(T + minutes{30});
    EXPECT_EQ(stamina.defaultCount, 10);
}

} // namespace
} // namespace qorn

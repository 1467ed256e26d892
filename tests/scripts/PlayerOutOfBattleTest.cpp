/*
 * Checks the player's states outside the fight: drawing the weapon, sheathing it, and standing
 * with its two alternating clips. Each test enters one state and steps to just before and just
 * after a boundary, mostly taken from the weapon row. The standing test swaps in a fixed random
 * source to make the cycle predictable.
 */
#include "ScriptsFixture.h"

#include "battle/BattleRandom.h"

namespace qorn::test {
namespace {

// Every real draw answers the same value.
class FixedRandom final : public Battle::BattleRandom {
public:
    explicit FixedRandom(float value)
        : value_(value) {}
    // Not counted, so draws tells only how often a float was drawn.
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float, float) override {
        ++draws;
        return value_;
    }
    int draws = 0;

private:
    float value_;
};

class PlayerOutOfBattleTest : public WeaponDuelTest {
protected:
    void SetUp() override {
        WeaponDuelTest::SetUp();
        MakeDuel(row());
    }
};

TEST_P(PlayerOutOfBattleTest, ReadyDrawsThenSettlesInTheUpStance) {
    player->ChangeState("ready");
    Settle();
    EXPECT_EQ(player->currentAnimation, row().readyClip);
    EXPECT_TRUE(player->skillController.isLocked);
    Frames(99.5f);
    EXPECT_EQ(State(*player), "ready");
    Frames(1.0f);
    EXPECT_EQ(State(*player), "idle");
    EXPECT_EQ(player->currentAnimation, "idle_up");
    EXPECT_FALSE(player->skillController.isLocked);
}

TEST_P(PlayerOutOfBattleTest, SheatheEndsOnTheStandingClipAndStays) {
    player->ChangeState("sheathe");
    Settle();
    EXPECT_EQ(player->currentAnimation, row().sheatheClip);
    Frames(static_cast<float>(row().sheatheEndFrame) - 0.5f);
    EXPECT_EQ(player->currentAnimation, row().sheatheClip);
    Frames(1.0f);
    EXPECT_EQ(player->currentAnimation, row().standClip);
    Frames(300.0f);
    EXPECT_EQ(State(*player), "sheathe");
    EXPECT_FALSE(player->skillController.isLocked);
}

// A start of 5 s: the plain clip until 10 s, the alternate clip until the cycle's end, then again.
TEST_P(PlayerOutOfBattleTest, StandingCyclesThroughTheAlternateClip) {
    // Installed before the state is entered, because the entry already draws a start; the test
    // keeps its own pointer to read the count.
    auto random = std::make_shared<FixedRandom>(5.0f);
    simulation.SetRandom(random);
    player->ChangeState("nonbattle_idle");
    Settle();
    EXPECT_EQ(player->currentAnimation, row().standClip);
    Seconds(4.95f);
    EXPECT_EQ(player->currentAnimation, row().standClip);
    Seconds(0.1f);
    EXPECT_EQ(player->currentAnimation, row().standAltClip);
    EXPECT_EQ(random->draws, 1);
    // 5.05 s have passed, so the cycle stands at 10.05 s. This step brings it to 0.05 s before
    // standCycle and the next one 0.05 s past it.
    Seconds(row().standCycle - 10.0f - 0.1f);
    EXPECT_EQ(random->draws, 1);
    Seconds(0.1f);
    EXPECT_EQ(random->draws, 2) << "the cycle restarts with a new start";
    EXPECT_EQ(player->currentAnimation, row().standClip);
}

INSTANTIATE_TEST_SUITE_P(Weapons, PlayerOutOfBattleTest, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace qorn::test

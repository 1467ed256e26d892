#include "ScriptsFixture.h"

namespace qorn::test {
namespace {

class PlayerIdleTest : public WeaponDuelTest {
protected:
    void SetUp() override {
        // Must come before the rage recovery is zeroed: the base saves that global here and
        // TearDown() restores it, so a later save would carry the 0 into other tests.
        WeaponDuelTest::SetUp();
        MakeDuel(row());
        GlobalValues::rageRecoveryAmount = 0.0f; // rage moves only by the idle's own rules here
        player->isPlayBattle = true;
        opponent->isPlayBattle = true;
        player->SetNumber("chargeType", 0.0);
    }

    // The player settled in the idle of a stance.
    void Stand(int stance) {
        // With both numbers equal the idle enters settled, on the stance's own clip, without a
        // transition or its rage cost.
        player->SetNumber("stance", stance);
        player->SetNumber("previousStance", stance);
        player->ChangeState("idle");
        Settle();
    }
};

// Stance held, the opponent's state, rage, and the guard the feint raises ("" for none).
TEST_P(PlayerIdleTest, AFeintFromTheMirroredAttackRaisesTheGuard) {
    struct Case {
        int stance;
        const char* opponentState;
        float rage;
        const char* guard;
    };
    // Stance 1 answers attacks from the right, 2 from above and 3 from the left. 1000 rage is
    // enough and 999 is not; evade_attack counts as coming from above, so only stance 2 answers
    // it.
    const Case cases[] = {
        {1, "attack_right", 1000.0f, "block_left"}, {1, "fast_attack_right", 1000.0f, "block_left"},
        {1, "fast_attack_right", 999.0f, ""},       {1, "attack_left", 8000.0f, ""},
        {2, "attack_up", 1000.0f, "block_up"},      {2, "evade_attack", 1000.0f, "block_up"},
        {1, "evade_attack", 8000.0f, ""},           {3, "evade_attack", 8000.0f, ""},
        {3, "attack_left", 1000.0f, "block_right"}, {3, "fast_attack_left", 999.0f, ""},
        {3, "attack_right", 8000.0f, ""},
    };
    for (std::string_view key : {"attack_right", "fast_attack_right", "attack_left", "fast_attack_left",
                                 "attack_up", "evade_attack"}) {
        StandIn(*opponent, row(), key);
    }
    for (std::string_view key : {"block_left", "block_up", "block_right"})
        StandIn(*player, row(), key);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stance) + " against " + c.opponentState);
        Stand(c.stance);
        opponent->ChangeState(c.opponentState);
        Settle();
        entered.clear();
        player->ragePoint = c.rage;
        player->TakeDamage(*opponent, DamageType::Physics | DamageType::Hit, 0);
        Settle();
        EXPECT_TRUE(entered.empty()) << "a real hit raises no guard";
        player->TakeDamage(*opponent, DamageType::Fake, 0);
        Settle();
        if (*c.guard) {
            ASSERT_EQ(entered.size(), 1u);
            EXPECT_EQ(entered[0], c.guard);
            EXPECT_FLOAT_EQ(player->ragePoint, c.rage) << "the guard costs nothing at entry";
        } else {
            EXPECT_TRUE(entered.empty());
            EXPECT_EQ(State(*player), "idle");
        }
    }
}

TEST_P(PlayerIdleTest, SettledTheIdleOffersTheStancesFastAttack) {
    const char* clips[] = {"idle_left", "idle_up", "idle_right"};
    for (int stance = 1; stance <= 3; ++stance) {
        Stand(stance);
        EXPECT_EQ(player->currentAnimation, clips[stance - 1]);
        EXPECT_FALSE(player->skillController.isLocked);
    }
}

// A stance change costs 500 rage, locks the skills and plays the transition; at frame 12 the idle
// re-enters itself settled in the new stance.
TEST_P(PlayerIdleTest, AStanceChangePassesThroughTheTwelveFrameTransition) {
    struct Case {
        int from;
        int to;
        const char* transition;
        const char* settled;
    };
    const Case cases[] = {
        {2, 1, "idle_up_trans_left", "idle_left"}, {2, 3, "idle_up_trans_right", "idle_right"},
        {1, 2, "idle_left_trans_up", "idle_up"},   {1, 3, "idle_left_trans_right", "idle_right"},
        {3, 2, "idle_right_trans_up", "idle_up"},  {3, 1, "idle_right_trans_left", "idle_left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transition);
        Stand(c.from);
        player->ragePoint = 3000.0f;
        simulation.ChangeStance(player->remoteId, c.to);
        Settle();
        EXPECT_FLOAT_EQ(player->ragePoint, 2500.0f);
        EXPECT_TRUE(player->skillController.isLocked);
        EXPECT_EQ(player->currentAnimation, c.transition);
        // Already the new stance while the transition still plays, so a second change turns from
        // there.
        EXPECT_EQ(player->GetNumber("previousStance"), c.to);
        // The checks fall at 11.5 and 12.5 frames, on either side of frame 12 and clear of
        // rounding at the boundary.
        Frames(11.5f);
        EXPECT_EQ(player->currentAnimation, c.transition);
        Frames(1.0f);
        EXPECT_EQ(player->currentAnimation, c.settled);
        EXPECT_FALSE(player->skillController.isLocked);
        EXPECT_FLOAT_EQ(player->ragePoint, 2500.0f);
    }
}

TEST_P(PlayerIdleTest, StanceChangesPayEvenWithoutTheRage) {
    Stand(2);
    player->ragePoint = 300.0f;
    simulation.ChangeStance(player->remoteId, 1);
    Settle();
    // 300 is less than the 500 a change costs: rage stops at 0 and the transition plays all the
    // same.
    EXPECT_FLOAT_EQ(player->ragePoint, 0.0f);
    EXPECT_EQ(player->currentAnimation, "idle_up_trans_left");

    // A second change before frame 12 pays again and turns from the stance the first reached.
    player->ragePoint = 1000.0f;
    Frames(5.0f);
    simulation.ChangeStance(player->remoteId, 3);
    Settle();
    EXPECT_FLOAT_EQ(player->ragePoint, 500.0f);
    EXPECT_EQ(player->currentAnimation, "idle_left_trans_right");
    // The second change restarts the count: this is 16.5 frames after the first change, yet the
    // transition still runs.
    Frames(11.5f);
    EXPECT_EQ(player->currentAnimation, "idle_left_trans_right");
    Frames(1.0f);
    EXPECT_EQ(player->currentAnimation, "idle_right");
}

TEST_P(PlayerIdleTest, TheAutomaticAttackWaitsForTheSettledStance) {
    for (std::string_view key : {"attack_left", "attack_up", "attack_right"})
        StandIn(*player, row(), key);
    StandIn(*opponent, row(), "attack_up");
    simulation.isPlayBattle = true;
    Stand(2);
    // Switched on only after Stand(), with the stance change following at once, so no update runs
    // with it on while stance 2 is settled.
    player->isAutoAttack = true;
    simulation.ChangeStance(player->remoteId, 3);
    Settle();
    Frames(6.0f);
    EXPECT_TRUE(entered.empty()) << "no attack during the transition";
    Frames(6.5f);
    // The step before ends at 12.5 frames, where the idle settles; this one gives the settled idle
    // an update in which to attack.
    Frames(0.5f);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], "attack_right");
}

INSTANTIATE_TEST_SUITE_P(Weapons, PlayerIdleTest, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace qorn::test

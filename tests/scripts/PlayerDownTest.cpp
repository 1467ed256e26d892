/*
 * Follows the player through knockback, stun, death and the recoil after a blocked attack, and
 * checks clip, skill availability and the way back to idle. The fixture prepares a duel without
 * starting the battle, so no opening strike interferes. Tests request a state, let it settle, and
 * then advance to just before and just after a boundary, which pins the frame at which the state
 * ends. The last test puts the same recoil scripts on the opponent, where an AI table decides what
 * follows.
 */
#include "ScriptsFixture.h"

#include "ai/AiTables.h"
#include "ai/FSM.h"

namespace qorn::test {
namespace {

// False for an empty list too. A false result means that all slots are off, while a true one
// promises only a single active slot.
bool AnySlotActive(const ServerActor& actor) {
    for (const ServerSkillSlot& slot : actor.skillController.slotList) {
        if (slot.isActive)
            return true;
    }
    return false;
}

class PlayerDownTest : public WeaponDuelTest {
protected:
    // The base fixture must be set up before MakeDuel. The battle flags are set directly in place
    // of StartBattle, and the slots begin active so that a state switching them off can be seen.
    void SetUp() override {
        WeaponDuelTest::SetUp();
        MakeDuel(row());
        GlobalValues::rageRecoveryAmount = 0.0f;
        player->isPlayBattle = true;
        opponent->isPlayBattle = true;
        player->skillController.ActiveSlotAll();
    }
};

TEST_P(PlayerDownTest, KnockbackReturnsToIdleAtFrame104) {
    // Starts unequal to "stance", so the equality checked below can only come from the knockback.
    player->SetNumber("previousStance", 1.0);
    player->SetNumber("stance", 2.0);
    player->ChangeState("knockback");
    Settle();
    EXPECT_EQ(player->currentAnimation, row().knockbackClip);
    EXPECT_EQ(player->GetNumber("previousStance"), 2.0) << "the idle after it shows no transition";
    EXPECT_FALSE(AnySlotActive(*player));
    Frames(60.0f);
    // A knockback on a knockback keeps the clip running, so the first one's end still holds.
    player->ChangeState("knockback");
    Settle();
    // 60 + 43.5 = 103.5 frames since the first knockback, just short of 104; had the second
    // request restarted the clip, idle would not come one frame later.
    Frames(43.5f);
    EXPECT_EQ(State(*player), "knockback");
    Frames(1.0f);
    EXPECT_EQ(State(*player), "idle");
    EXPECT_EQ(player->currentAnimation, "idle_up");
    EXPECT_TRUE(AnySlotActive(*player));
}

TEST_P(PlayerDownTest, StunHoldsUntilTheStunEffectEnds) {
    player->ChangeState("idle");
    Settle();
    // The parameter is added to the damage factor: 1 + 0.09 = 1.09 while the stun lasts.
    player->AttachEffect(*opponent, "stun", {ScriptValue(0.09f)});
    Settle();
    EXPECT_EQ(State(*player), "stun");
    EXPECT_EQ(player->currentAnimation, row().stunClip);
    EXPECT_EQ(player->stunnedCount, 1);
    EXPECT_FLOAT_EQ(player->damageFactor, 1.09f);
    EXPECT_FALSE(AnySlotActive(*player));
    // Still stunned after 3.9 s and free after 4.1 s, which places the end at about 4 s. The count
    // and the damage factor must both be back by then, or later stuns would add to a leftover.
    Seconds(3.9f, 0.1f);
    EXPECT_EQ(State(*player), "stun");
    Seconds(0.2f, 0.1f);
    EXPECT_EQ(player->FindEffect("stun"), nullptr);
    EXPECT_EQ(player->stunnedCount, 0);
    EXPECT_FLOAT_EQ(player->damageFactor, 1.0f);
    EXPECT_EQ(State(*player), "idle");
    EXPECT_TRUE(AnySlotActive(*player));
}

TEST_P(PlayerDownTest, DeathLocksTheSkillsAndRefusesOrdinaryChanges) {
    player->ChangeState("idle");
    Settle();
    player->TakeDamage(*opponent, DamageType::Physics | DamageType::Hit, 5000);
    // Read without a Settle: the change to death is complete when TakeDamage returns.
    EXPECT_EQ(State(*player), "death");
    EXPECT_EQ(player->currentAnimation, row().deathClip);
    EXPECT_TRUE(player->skillController.isLocked);
    player->ChangeState("idle");
    Frames(200.0f);
    EXPECT_EQ(State(*player), "death");
}

// The loop holds 30 frames; the end part runs 30 frames, then 45 battle frames at its raised speed.
TEST_P(PlayerDownTest, BlockedRecoilRunsLoopThenEndThenIdle) {
    // One player runs through all directions, so each pass relies on the previous one having ended
    // in idle with speed and lock restored.
    for (const Battle::Player::RecoilDirection& direction : Battle::Player::kRecoilDirections) {
        SCOPED_TRACE(direction.loopKey);
        const bool slowUp = direction.up && row().kind == WeaponType::Axe;
        // The speed follows from the end frame: 30 + 45 * 1.2888889 = 88, and for the axe's upward
        // recoil 30 + 45 * 1.1555556 = 82.
        const int endFrame = slowUp ? 82 : 88;
        const float speed = slowUp ? 1.1555556f : 1.2888889f;
        player->ChangeState(direction.loopKey);
        Settle();
        EXPECT_EQ(player->currentAnimation,
                  std::string(row().recoilClipPrefix) + std::string(direction.loopKey));
        EXPECT_TRUE(player->skillController.isLocked);
        Frames(29.5f);
        EXPECT_EQ(State(*player), direction.loopKey);
        Frames(1.0f);
        EXPECT_EQ(State(*player), direction.endKey);
        EXPECT_EQ(player->currentAnimation,
                  std::string(row().recoilClipPrefix) + std::string(direction.endKey));
        EXPECT_TRUE(player->skillController.isLocked);
        Frames(29.5f);
        EXPECT_FLOAT_EQ(player->animationSpeed, 1.0f);
        Frames(1.0f);
        EXPECT_FLOAT_EQ(player->animationSpeed, speed);
        // The waits in the end part now total 29.5 + 1 + 44 = 74.5, half a frame short of 30 + 45
        // = 75; the next single frame crosses it.
        Frames(44.0f);
        EXPECT_EQ(State(*player), direction.endKey);
        EXPECT_LT(player->animationFrame(), static_cast<float>(endFrame));
        Frames(1.0f);
        EXPECT_EQ(State(*player), "idle") << "the player's AI answers no";
        EXPECT_FLOAT_EQ(player->animationSpeed, 1.0f);
        EXPECT_FALSE(player->skillController.isLocked);
    }
}

TEST_P(PlayerDownTest, LeavingTheRecoilEarlySetsTheSpeedBack) {
    player->ChangeState("attack_blocked_left_end");
    Settle();
    // Past frame 30, where the speed rises, but well before the end at 75. The speed belongs to
    // the actor, so without a reset the knockback clip would inherit it.
    Frames(40.0f);
    ASSERT_GT(player->animationSpeed, 1.0f);
    player->ChangeState("knockback");
    Settle();
    EXPECT_FLOAT_EQ(player->animationSpeed, 1.0f);
    EXPECT_FALSE(player->skillController.isLocked) << "the recoil's lock goes with it";
}

// A defending monster at its recoil's end asks its AI (kind 6) whether to strike back at a counter.
TEST_P(PlayerDownTest, TheRecoilEndAsksTheMonsterAiOnlyAgainstACounter) {
    auto tables = std::make_shared<Battle::AiTables>();
    tables->patterns = Battle::PatternTable::Parse("").table;
    // Two rows, chosen by the actor's type: 57 lists kind 6 at 100, while 31 lists only kind 5 and
    // so has no answer for this question.
    tables->reactions = Battle::ReactionTable::Parse("strike back: 6=100 | 57\nnever: 5=100 | 31\n").table;
    ASSERT_NE(tables->reactions, nullptr);
    opponent->fsm = std::make_shared<Battle::FSM>(tables);

    struct Case {
        const char* name;
        int patternNumber;
        const char* playerState;
        const char* expected;
    };
    // The third case keeps the willing type 57 and changes only the player's state, which shows
    // that the counter is a condition of its own.
    const Case cases[] = {
        {"yes against a counter", 57, "counter_left", "fast_attack_left"},
        {"no against a counter", 31, "counter_left", "idle"},
        {"yes but no counter", 57, "attack_up", "idle"},
    };
    opponent->RegisterState("attack_blocked_left_end",
                            Battle::Player::ClassName(row(), "attack_blocked_left_end"));
    opponent->RegisterState("idle", Battle::Player::ClassName(row(), "idle"));
    StandIn(*opponent, row(), "fast_attack_left");
    StandIn(*player, row(), "counter_left");
    StandIn(*player, row(), "attack_up");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opponent->type = c.patternNumber;
        opponent->StopAnimation(); // the stand-in attack plays no clip of its own
        // The player enters its state first, so the counter is already running when the opponent's
        // recoil ends and the question is asked.
        player->ChangeState(c.playerState);
        opponent->ChangeState("attack_blocked_left_end");
        Settle();
        Frames(30.5f);
        Frames(44.0f);
        EXPECT_EQ(State(*opponent), "attack_blocked_left_end");
        Frames(1.0f);
        EXPECT_EQ(State(*opponent), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, PlayerDownTest, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace qorn::test

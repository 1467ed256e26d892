#include "SkillFixture.h"

namespace qorn::test {
namespace {

class SkillAttackTest : public WeaponSkillTest {
protected:
    void Record() {
        simulation.onChangeState = [this](int id, std::string_view key, const ScriptParams& p) {
            if (id == opponent->remoteId)
                requests.push_back(std::string(key) + (p.empty() ? "" : " " + std::to_string(p.ToInt(0))));
        };
    }
    std::vector<std::string> requests;
};

// A monster entering an attack in another stance turns and hands the attack code to its idle; the rest
// of the entry still runs and the exit undoes the lock.
TEST_P(SkillAttackTest, AMonsterInTheWrongStanceTurnsAndPassesTheAttackCode) {
    struct Case {
        const char* skill;
        int stance;
        int code;
    };
    const Case cases[] = {{"attack_left", 1, 1},        {"attack_right", 3, 3},
                          {"attack_up", 2, 2},          {"fast_attack_left", 1, 11},
                          {"fast_attack_right", 3, 33}, {"fast_attack_up", 2, 22}};
    Record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        Stand(*opponent, c.stance == 2 ? 1 : 2);
        requests.clear();
        opponent->ChangeState(c.skill);
        Settle();
        EXPECT_TRUE(opponent->skillController.isLocked);
        EXPECT_FLOAT_EQ(opponent->skillController.GetRemainCooldown(c.skill), 1.3f);
        EXPECT_DOUBLE_EQ(opponent->GetNumber("stance"), c.stance);
        Settle();
        EXPECT_EQ(State(*opponent), "idle");
        EXPECT_FLOAT_EQ(opponent->animationSpeed, 1.0f); // the idle's transition holds the lock now
        EXPECT_EQ(requests, (std::vector<std::string>{c.skill, "idle " + std::to_string(c.code)}));
    }
    // The player fast-attacks from any stance.
    Stand(*player, 2);
    player->ragePoint = 1500.0f;
    player->ChangeState("fast_attack_left");
    Settle();
    Settle();
    EXPECT_EQ(State(*player), "fast_attack_left");
    EXPECT_FLOAT_EQ(player->ragePoint, 500.0f);
    EXPECT_FLOAT_EQ(player->animationSpeed, 1.0f);
}

// The passive 501 boost needs a rage share strictly above its threshold (88 % at grade 1) and is
// taken back exactly, also when the skill is cut short.
TEST_P(SkillAttackTest, RageBoostAboveTheThresholdOnlyAndTakenBackAtExit) {
    GiveAbility(*player, 501, 1, 1);
    for (const char* skill :
         {"attack_up", "fast_attack_up", "strong_attack_up", "evade_attack", "counter_up"}) {
        for (float rage : {7040.0f, 7041.0f}) {
            SCOPED_TRACE(std::string(skill) + " at " + std::to_string(rage));
            Stand(*player, 2);
            player->ragePoint = rage;
            const int before = player->attackPowerAbility();
            player->ChangeState(skill);
            Settle();
            EXPECT_EQ(player->attackPowerAbility() - before, rage > 7040.0f ? 36 : 0);
            player->ChangeState("idle");
            Settle();
            EXPECT_EQ(player->attackPowerAbility(), before);
        }
    }
}

// A player who changes stance during the fast attack leaves it at frame 75; one who keeps it runs on.
TEST_P(SkillAttackTest, FastAttackEndsAtTheUnlockFrameAfterAStanceChange) {
    const int end = Battle::Skills::kFastAttackFrames[static_cast<std::size_t>(
        &row() - Battle::Player::kWeaponRows.data())][Battle::Skills::kLeft]
                        .EndFrame;
    for (bool turn : {false, true}) {
        SCOPED_TRACE(turn ? "turned" : "kept");
        Stand(*player, 1);
        Stand(*opponent, 1);
        player->ragePoint = 1000.0f;
        player->ChangeState("fast_attack_left");
        Settle();
        if (turn)
            player->SetNumber("stance", 3);
        EXPECT_EQ(StepsUntil(*player, "idle"), turn ? 75 : end);
        EXPECT_FLOAT_EQ(player->ragePoint, 0.0f);
    }
}

// The strong attack goes through a raised guard: exactly Penetration, no parry, knockback.
TEST_P(SkillAttackTest, StrongAttackBreaksThroughARaisedGuard) {
    const int hitFrame = Battle::Skills::kStrongAttackRows[static_cast<std::size_t>(
                                                               &row() - Battle::Player::kWeaponRows.data())]
                             .HitFrame01;
    Stand(*player, 2);
    opponent->SetAttackPower(1000);
    player->ragePoint = 8000.0f;
    opponent->ChangeState("strong_attack_up");
    Settle();
    for (int i = 0; i < hitFrame - 10; ++i)
        Frames(1.001f);
    player->ChangeState("block_up"); // raised just before the blow
    Settle();
    ASSERT_NE(StepsUntil(*player, "knockback", 20), -1);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().type, DamageType::Penetration);
    EXPECT_FLOAT_EQ(player->ragePoint, 8000.0f) << "no parry paid";
    EXPECT_EQ(State(*opponent), "strong_attack_up");
}

// While the evade attack dodges, the opponent's blows miss; after it every free slot is active again.
TEST_P(SkillAttackTest, EvadeAttackDodgesAndGivesTheSlotsBack) {
    Stand(*player, 2);
    Stand(*opponent, 2);
    player->ragePoint = 600.0f;
    player->SetAttackPower(1000);
    player->skillController.InactiveSlot(0);
    player->ChangeState("evade_attack");
    Settle();
    EXPECT_EQ(player->depth, 1);
    EXPECT_FLOAT_EQ(player->ragePoint, 100.0f);
    EXPECT_FALSE(player->skillController.GetSlot(1)->isActive);
    opponent->SetAttackPower(1000);
    opponent->ChangeState("attack_up");
    Settle();
    StepsUntil(*opponent, "idle");
    EXPECT_EQ(player->hp(), kHp) << "out of reach";
    StepsUntil(*player, "idle");
    EXPECT_EQ(player->depth, 0);
    EXPECT_TRUE(player->skillController.GetSlot(0)->isActive);
    EXPECT_LT(opponent->hp(), kHp) << "the strike from above landed";
}

INSTANTIATE_TEST_SUITE_P(Weapons, SkillAttackTest, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace qorn::test

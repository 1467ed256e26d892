#include "SkillFixture.h"

#include "battle/Function.h"

namespace qorn::test {
namespace {

using Battle::Skills::StrongAttack;

class SkillFaultTest : public WeaponSkillTest {};

// Without an opponent in the battle a skill strikes nothing and asks nothing.
TEST_P(SkillFaultTest, NoOpponentNoBlowNoQuestion) {
    player->SetAttackPower(1000);
    for (const char* skill :
         {"attack_left", "fast_attack_left", "strong_attack_up", "evade_attack", "counter_left"}) {
        SCOPED_TRACE(skill);
        for (int gone = 0; gone < 2; ++gone) {
            Stand(*player, 1);
            Stand(*opponent, 2);
            if (gone)
                player->target.reset();
            else
                simulation.RemoveActor(opponent->remoteId); // still held by the test
            hits.clear();
            player->ragePoint = 8000.0f;
            player->ChangeState(skill);
            Settle();
            EXPECT_NE(StepsUntil(*player, "idle"), -1);
            EXPECT_TRUE(hits.empty());
            EXPECT_EQ(opponent->hp(), kHp);
            EXPECT_EQ(State(*opponent), "idle") << "no recoil for an opponent that is not there";
            if (!gone) {
                simulation.AddActor(opponent);
                opponent->remoteId = 1;
            }
            simulation.SetupTarget();
        }
    }
    // A monster's guard parries a report from nobody's blow and asks its AI nothing.
    opponent->type = kAnswersYes;
    opponent->SetNumber("stance", 1);
    opponent->ChangeState("block_left");
    Settle();
    opponent->target.reset();
    draws->integerRanges.clear();
    Battle::Function::Damage(*player, *opponent, DamageType::Dot, 10.0);
    Settle();
    Settle();
    EXPECT_EQ(State(*opponent), "block_left");
    EXPECT_TRUE(draws->integerRanges.empty());
}

// The strong attack's health share against a target without maximum hp reads 0: passive 302 (below
// 10 %) applies and 301 (full health) does not, as against a target at 5 %.
TEST_P(SkillFaultTest, HealthShareWithoutMaximumHp) {
    GiveAbility(*player, 301, 1, 1);
    GiveAbility(*player, 302, 10, 1); // a larger bonus than 301 gives
    auto* strong = ScriptOf<StrongAttack>(*player, "strong_attack_up");
    ASSERT_NE(strong, nullptr);
    strong->InitSkill(*player->FindSkill("strong_attack_up"));
    ASSERT_DOUBLE_EQ(strong->p302_1, 0.1);
    player->SetAttackPower(1000);
    auto blow = [&](int hp, int maxHp) {
        Stand(*player, 2);
        Stand(*opponent, 2);
        opponent->SetMaxHp(maxHp);
        opponent->SetHp(hp);
        hits.clear();
        player->ChangeState("strong_attack_up");
        Settle();
        StepsUntil(*player, "idle");
        for (const Hit& hit : hits) {
            if (hit.id == opponent->remoteId)
                return hit.amount;
        }
        return -1;
    };
    const int noMaximum = blow(500, 0);
    const int weakened = blow(500, 10000);
    const int healthy = blow(10000, 10000);
    EXPECT_GT(noMaximum, 0);
    EXPECT_EQ(noMaximum, weakened);
    EXPECT_NE(noMaximum, healthy);
}

INSTANTIATE_TEST_SUITE_P(Weapons, SkillFaultTest, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace qorn::test

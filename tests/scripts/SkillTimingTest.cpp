/*
 * Measures when skills strike and when they end, once per weapon row, and checks the cost each
 * skill is made with. Time moves either by seconds through Update or by StepsUntil, which counts
 * steps of 1.001 frames until a state is reached. Settle comes before each measurement, so that
 * counting starts with the skill already entered.
 */
#include "SkillFixture.h"

namespace qorn::test {
namespace {

class SkillTimingTest : public WeaponSkillTest {
protected:
    // Subtracting the addresses gives the row's position, which works only while the parameter
    // points into kWeaponRows. The frame tables below must keep that array's order.
    std::size_t Index() const {
        return static_cast<std::size_t>(&row() - Battle::Player::kWeaponRows.data());
    }

    // Fake reports are left out because an attack's feint announces itself as a hit of 0 before
    // the real blow.
    int RealHitsOn(const ServerActor& actor) const {
        int count = 0;
        for (const Hit& hit : hits)
            count += hit.id == actor.remoteId && hit.type != DamageType::Fake ? 1 : 0;
        return count;
    }
};

TEST_P(SkillTimingTest, AMonstersFastAttackLandsHalfASecondAfterItStarts) {
    for (const auto& direction : Battle::Skills::kDirections) {
        SCOPED_TRACE(direction.fastAttack);
        Stand(*player, 2);
        player->ragePoint = 0.0f; // raises no guard
        Stand(*opponent, direction.stance);
        opponent->ChangeState(direction.fastAttack);
        Settle();
        hits.clear();
        // The two updates end at 0.49 s and 0.51 s, which brackets the blow at half a second.
        simulation.Update(0.49f);
        EXPECT_EQ(RealHitsOn(*player), 0);
        simulation.Update(0.02f);
        EXPECT_EQ(RealHitsOn(*player), 1);
        EXPECT_FLOAT_EQ(opponent->animationSpeed, 1.0f) << "back to speed 1 after the hit";
    }
}

// Frames from the guard's entry to "idle", and from the parry to "idle" (left, right, up).
TEST_P(SkillTimingTest, GuardsAndParriesReturnToIdleOnTime) {
    // One row per weapon, one column per direction: for the second weapon's right guard, 47 steps
    // unparried and 108 after a parry.
    const std::array<std::array<int, 3>, 4> guardFrames = {
        {{58, 58, 58}, {58, 47, 58}, {68, 68, 68}, {68, 68, 68}}};
    const std::array<std::array<int, 3>, 4> parryFrames = {
        {{110, 110, 110}, {110, 108, 108}, {110, 108, 110}, {110, 108, 110}}};
    for (std::size_t d = 0; d < 3; ++d) {
        const auto& direction = Battle::Skills::kDirections[d];
        SCOPED_TRACE(direction.block);
        Stand(*player, direction.stance);
        player->ChangeState(direction.block);
        Settle();
        EXPECT_EQ(StepsUntil(*player, "idle"), guardFrames[Index()][d]);

        Stand(*opponent, 4 - direction.stance);
        player->ragePoint = 1000.0f;
        player->ChangeState(direction.block);
        Settle();
        player->TakeDamage(*opponent, DamageType::Fake, 0);
        Settle();
        // Without a successful parry the steps below would time another way back to "idle".
        ASSERT_EQ(player->defensivePostureCount, 1);
        EXPECT_EQ(StepsUntil(*player, "idle"), parryFrames[Index()][d]);
        EXPECT_EQ(player->defensivePostureCount, 0);
    }
}

// The 0.15 s hit stop of a landed blow delays the end of the strong attack and of the counter.
TEST_P(SkillTimingTest, ALandedBlowMovesTheEndByTheHitStop) {
    constexpr float kStep = 1.001f / 60.0f;
    struct Case {
        ServerActor* actor;
        ServerActor* struck;
        const char* skill;
    };
    const Case cases[] = {{opponent.get(), player.get(), "strong_attack_up"},
                          {player.get(), opponent.get(), "counter_left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        int steps[2] = {0, 0};
        // The first pass is the miss that serves as baseline: a struck actor at another depth is
        // not reached. The second puts it at depth 0, where the blow lands.
        for (int landed = 0; landed < 2; ++landed) {
            Stand(*player, 2);
            Stand(*opponent, 2);
            c.actor->SetAttackPower(1000);
            c.struck->depth = landed ? 0 : 1;
            hits.clear();
            c.actor->ChangeState(c.skill);
            Settle();
            steps[landed] = StepsUntil(*c.actor, "idle");
            EXPECT_EQ(RealHitsOn(*c.struck), landed);
            c.struck->depth = 0;
        }
        // A step lasts about 0.0167 s, so the hit stop is close to 9 steps; with one step of
        // tolerance, a difference of 8 or 9 passes.
        EXPECT_NEAR((steps[1] - steps[0]) * kStep, 0.15f, kStep);
    }
}

// Every factory name makes its skill, with the cost of its kind.
TEST_P(SkillTimingTest, EverySkillIsMadeWithItsCost) {
    struct Cost {
        const char* prefix;
        float cooldown;
        int rage;
        bool immediate;
    };
    const Cost costs[] = {{"attack_", 1.3f, 0, false},     {"fast_attack_", 1.3f, 1000, false},
                          {"strong_", 10.0f, 2000, false}, {"evade_", 10.0f, 500, true},
                          {"block_", 1.2f, 1000, true},    {"counter_", 1.3f, 5, true}};
    for (const SkillSlot& slot : kSkillSlots) {
        SCOPED_TRACE(slot.name);
        EXPECT_TRUE(Battle::Script::IsRegistered(
            Battle::Script::Table::State, "Battle.Skill." + std::string(row().name) + "." + slot.name));
        const auto skill = player->FindSkill(slot.name);
        ASSERT_NE(skill, nullptr);
        const std::string name = slot.name;
        for (const Cost& cost : costs) {
            // Matches only at the start of the name, so "attack_" does not catch
            // "fast_attack_left". A skill with a new prefix needs its own row to have its cost
            // compared.
            if (name.rfind(cost.prefix, 0) != 0)
                continue;
            EXPECT_FLOAT_EQ(skill->initCooldown, cost.cooldown);
            EXPECT_EQ(skill->requireRagePoint, cost.rage);
            EXPECT_EQ(skill->isImmediate, cost.immediate);
        }
    }
    // This test enters no skill, so the number must be there before the evade attack is ever used.
    EXPECT_DOUBLE_EQ(player->GetNumber("stamina"), 500.0) << "written by the evade attack";
}

INSTANTIATE_TEST_SUITE_P(Weapons, SkillTimingTest, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace qorn::test

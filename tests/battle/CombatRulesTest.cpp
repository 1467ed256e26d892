/*
 * Checks the arithmetic of combat against worked numbers: ability values, skill rows, monster
 * damage, derived stats, consumables and the fading of aggro. Where a rule reads the actor, the
 * test first gives that actor a known hp, attack power or ability list and only then calls the
 * rule. Some rules return their result, while others change the actor or the stats in place, so
 * there the test reads the object back. Several expected values are left as expressions, which
 * keeps the factors of the formula visible.
 */
#include "BattleFixture.h"

#include "battle/Ability.h"
#include "battle/Consumable.h"
#include "battle/Fomula.h"
#include "battle/SkillFunction.h"

namespace qorn::test {
namespace {

using Battle::AbilityValues;

class CombatRulesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        actor = ServerActor::Create(nullptr);
    }
    std::shared_ptr<ServerActor> actor;
};

TEST_F(CombatRulesTest, AbilityValuesFollowTheirFormulas) {
    struct Case {
        int id;
        int level;
        int grade;
        std::vector<double> values;
        // Runs on the new owner before the lookup, for values that depend on the owner as well.
        // Ability 101 at level 1 and grade 3 has 11 as its second value, but 15 once the owner
        // also holds ability 200.
        std::function<void(ServerActor&)> setup;
    };
    auto none = [](ServerActor&) {
    };
    const Case cases[] = {
        {100, 1, 1, {0.5, 54, 30}, none},
        {100, 10, 2, {0.5, 90, 35}, none},
        {101, 1, 3, {8, 11}, none},
        {101,
         1,
         3,
         {8, 15},
         [](ServerActor& a) {
             a.abilityStatsList.push_back({200, 1, 2});
         }},
        {503,
         1,
         1,
         {55, 40},
         [](ServerActor& a) {
             a.UpdateHp(1009);
         }},
        {504, 1, 1, {16, 20, 0}, none},
        {504, 1, 5, {20.0 - 10.0 * 10.0 / 15.0, 50.0 * 10.0 / 15.0, 0}, none},
        {802,
         25,
         1,
         {6, 100},
         [](ServerActor& a) {
             a.UpdateHp(3000);
         }},
        {300,
         4,
         2,
         {5, 8 + 12.5},
         [](ServerActor& a) {
             a.SetAttackPower(125);
         }},
        {301, 1, 3, {80, 3, 8}, none},
        {700, 7, 1, {6, 7}, none},
        {502, 1, 1, {}, none},
        {0, 1, 1, {}, none},
    };
    for (const Case& c : cases) {
        // A new owner for each row keeps the hp, attack power and abilities set by one row out of
        // the next.
        auto owner = ServerActor::Create(nullptr);
        c.setup(*owner);
        AbilityValues values = Battle::Ability::GetAbility(owner.get(), c.id, c.level, c.grade);
        // Must stop the test on a mismatch, because the loop below indexes values by the expected
        // size. Ids 502 and 0 expect an empty list.
        ASSERT_EQ(values.size(), c.values.size()) << c.id;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(values[i], c.values[i], 1e-9) << c.id << " element " << i;
    }
    EXPECT_TRUE(Battle::Ability::GetAbility(nullptr, 100, 1, 1).empty());
}

TEST_F(CombatRulesTest, PassiveSkillReadsTheActorsOwnAbility) {
    actor->abilityStatsList.push_back({100, 10, 2});
    EXPECT_TRUE(PassiveSkill::IsExist(*actor, 100));
    EXPECT_EQ(PassiveSkill::GetLevel(*actor, 100), 10);
    // The actor holds 100 but not 101. A missing ability answers with grade -1 and an empty list.
    EXPECT_EQ(PassiveSkill::GetGrade(*actor, 101), -1);
    EXPECT_DOUBLE_EQ(PassiveSkill::GetAbilityStats(*actor, 100)[1], 90.0);
    EXPECT_TRUE(PassiveSkill::GetAbilityStats(*actor, 101).empty());
}

TEST_F(CombatRulesTest, SkillRowsAndMonsterAmounts) {
    using Battle::SkillCost;
    using Battle::SkillFunction;
    for (WeaponType weapon : kWeaponTypes)
        EXPECT_EQ(SkillFunction::Row("attack_left", weapon), (SkillCost{1.3, 520.0 / 519.0}));
    EXPECT_EQ(SkillFunction::Row("block_up"), (SkillCost{1.2, 630.0 / 519.0}));
    EXPECT_EQ(SkillFunction::Row("strong_attack_up"), (SkillCost{10.0, 1380.0 / 519.0}));
    EXPECT_EQ(SkillFunction::Row("onehand_sword_evade_attack"), (SkillCost{10.0, 300.0 / 519.0}));
    EXPECT_EQ(SkillFunction::Row("onehand_sword_counter_up"), (SkillCost{1.3, 600.0 / 519.0}));
    // A name without a row gives a result that tests false, so callers can tell it from a real
    // cost.
    EXPECT_FALSE(SkillFunction::Row("attack_down"));

    // Scales each amount below. For 100, 420 and 2 the expected amount is 1.1 * 4.0 * 100 / 2 =
    // 220, times 300 / 519, about 127.17.
    const double revision = 300.0 / 519.0;
    EXPECT_NEAR(SkillFunction::takeMonsterValue(100, 90, 1), 1.0 * 1.5 * 100 * revision, 1e-9);
    EXPECT_NEAR(SkillFunction::takeMonsterValue(100, 120, 1), 1.0 * 2.0 * 100 * revision, 1e-9);
    EXPECT_NEAR(SkillFunction::takeMonsterValue(100, 240, 1), 1.0 * 3.0 * 100 * revision, 1e-9);
    EXPECT_NEAR(SkillFunction::takeMonsterValue(100, 420, 2), 1.1 * 4.0 * 100 / 2 * revision, 1e-9);
    // A third argument of 0 must not lead to a division by zero. Here no other factor applies,
    // which leaves 100 * 300 / 519, about 57.8.
    EXPECT_NEAR(SkillFunction::takeMonsterValue(100, 9999, 0), 100 * revision, 1e-9);
}

TEST_F(CombatRulesTest, StatFormulas) {
    using Battle::Fomula;
    EXPECT_DOUBLE_EQ(Fomula::GetAccuracyRate(0), 90.0);
    EXPECT_DOUBLE_EQ(Fomula::GetCriticalRate(0), 20.0);
    EXPECT_DOUBLE_EQ(Fomula::GetDefenceRate(100), 60.0);
    EXPECT_DOUBLE_EQ(Fomula::BattlePowerByStats(100, 0, 0, 0), 168.0);
    actor->UpdateHp(19);
    // floor(1.1^5) is floor(1.61) = 1. The variant below floors after multiplying: 19 / 3.33 *
    // 1.61 is about 9.19, so 9.
    EXPECT_DOUBLE_EQ(Fomula::SurvivalPower(*actor), std::floor(std::pow(1.1, 5.0)));
    EXPECT_DOUBLE_EQ(Fomula::SurvivalPowerByStats(19, 0, 0, 0), std::floor(19 / 3.33 * std::pow(1.1, 5.0)));
    actor->SetAttackPower(1000);
    // Overwrites attack power, defence and max hp on the actor itself, so checks that need the
    // earlier values have to come before it.
    Fomula::CalculatePvpStats(*actor);
    EXPECT_EQ(actor->attackPower(), 2791);
    EXPECT_EQ(actor->defence(), 6419);
    EXPECT_EQ(actor->maxHp(), 53815);
    CharacterStats stats(100, 0, 0, 0, 100, 0, 0, 0);
    Fomula::CalculateDailyDungeonStats(stats);
    EXPECT_EQ(stats, CharacterStats(550, 1000, 1000, 1000, 5050, 1000, 1000, 1000));
}

TEST_F(CombatRulesTest, Consumables) {
    actor->UpdateHp(1001);
    actor->SetHp(300);
    Battle::Consumable::Consume(ConsumableType::Defence, actor.get());
    // 1001 * 1.5 is 1501.5 and the fraction is dropped. Hp then rises from 300 to the whole new
    // maximum.
    EXPECT_EQ(actor->maxHp(), 1501);
    EXPECT_EQ(actor->hp(), 1501);
    EXPECT_DOUBLE_EQ(actor->GetNumber("consumable_defence"), 1.0);

    actor->UpdateHp(1000);
    // Healing adds 200, a fifth of the maximum of 1000, and stops at the maximum: 950 ends at
    // 1000, not 1150. An actor at hp 0 is healed too.
    for (auto [before, after] : {std::pair{950, 1000}, std::pair{100, 300}, std::pair{0, 200}}) {
        actor->SetHp(before);
        Battle::Consumable::Consume(ConsumableType::Healing, actor.get());
        EXPECT_EQ(actor->hp(), after) << before;
    }

    Battle::Consumable::Consume(ConsumableType::Attack, actor.get());
    Battle::Consumable::Consume(ConsumableType::Attack, actor.get());
    // Two uses add up, 1 + 0.2 + 0.2 = 1.4; they do not multiply to 1.44.
    EXPECT_FLOAT_EQ(actor->consumableFactorAttack(), 1.4f);

    auto untouched = ServerActor::Create(nullptr);
    Battle::Consumable::Consume(ConsumableType::Revive, untouched.get());
    Battle::Consumable::Consume(ConsumableType::Experience, untouched.get());
    Battle::Consumable::Consume(ConsumableType::Attack, nullptr);
    EXPECT_DOUBLE_EQ(untouched->GetNumber("consumable_attack"), 0.0);
    EXPECT_FLOAT_EQ(untouched->consumableFactorAttack(), 1.0f);
}

TEST_F(CombatRulesTest, ThePlayerTakesTheConsumablesOfItsRunAtCreation) {
    ServerSimulator simulation;
    const std::int32_t used[] = {kAttackConsumable, kDefenceConsumable, kHealingConsumable};
    auto player = simulation.CreatePlayer(TeamType::Red, 3, kSwordId,
                                          CharacterStats(100, 0, 0, 0, 1000, 0, 0, 0), {}, used, {});
    EXPECT_EQ(player->attackPower(), 120);
    EXPECT_EQ(player->maxHp(), 1500);
    EXPECT_DOUBLE_EQ(player->GetNumber("consumable_healing"), 0.0) << "healing acts after a won battle";
}

TEST(TargetInfo, AggroFadesAfterTwentySeconds) {
    TargetInfo info(nullptr);
    info.AddAggro(5);
    info.Update(19.5f);
    EXPECT_EQ(info.aggroPoint, 5);
    // 19.5 + 0.5 is exactly 20 in float, so reaching the limit is already enough to clear the
    // aggro.
    info.Update(0.5f);
    EXPECT_EQ(info.aggroPoint, 0);
    EXPECT_TRUE(info.aggroList.empty());
}

} // namespace
} // namespace qorn::test

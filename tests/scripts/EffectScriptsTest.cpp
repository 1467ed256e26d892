/*
 * Runs the battle's effect scripts in a simulated duel and checks how each changes the numbers of
 * the actor that carries it: attack, damage factor, health and stacks. Most cases attach an
 * effect, let time pass, attach it again with different amounts, then let it expire or detach it.
 * The second set of amounts is chosen to differ so that a script taking it over would be noticed.
 * On removal an effect must give back its own share and leave other changes alone. Tests that loop
 * over table rows share one player, so each row has to end with the values it started from.
 */
#include "ScriptsFixture.h"

#include "scripts/effects/EffectScripts.h"

namespace qorn::test {
namespace {

namespace Effects = Battle::Effects;

class EffectScriptsTest : public DuelTest {
protected:
    // The duel has to be made before the actors are touched. Rage recovery and the charge type are
    // set to zero and both sides are marked as in battle, so that the numbers checked by the tests
    // start from a known state.
    void SetUp() override {
        DuelTest::SetUp();
        MakeDuel(Battle::Player::kWeaponRows[0]);
        GlobalValues::rageRecoveryAmount = 0.0f;
        player->isPlayBattle = true;
        opponent->isPlayBattle = true;
        player->SetNumber("chargeType", 0.0);
    }
};

TEST_F(EffectScriptsTest, AttackBuffsStackToTheirLimitAndGiveBackExactly) {
    for (const Effects::AttackBuffRow& row : Effects::kAttackBuffRows) {
        SCOPED_TRACE(row.name);
        // The parameter lists differ by kind of row: a fixed-duration row takes amount and factor,
        // since its time comes from the table, while the others put the duration in front. Passing
        // a duration to a fixed row would shift it into the amount.
        const ScriptParams first = row.fixedDuration
                                       ? ScriptParams{ScriptValue(40.0), ScriptValue(0.25)}
                                       : ScriptParams{ScriptValue(3.0), ScriptValue(40.0), ScriptValue(0.25)};
        const ScriptParams later = row.fixedDuration
                                       ? ScriptParams{ScriptValue(99.0), ScriptValue(0.5)}
                                       : ScriptParams{ScriptValue(9.0), ScriptValue(99.0), ScriptValue(0.5)};
        player->AttachEffect(*player, row.name, first);
        const ServerEffect* effect = player->FindEffect(row.name);
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->durationTime, row.fixedDuration ? row.duration : 3.0f);
        EXPECT_EQ(player->attackPowerEffect(), 40);
        EXPECT_FLOAT_EQ(player->attackFactor, 1.25f);

        Seconds(1.0f);
        // With the first attach this makes six, so a limit of up to six stacks is reached. Each
        // stack adds the first amounts: with a limit of 3, attack power is 3 x 40 = 120 and the
        // factor 1 + 3 x 0.25 = 1.75.
        for (int i = 0; i < 5; ++i)
            player->AttachEffect(*player, row.name, later);
        const int stacks = row.countMax;
        EXPECT_EQ(effect->count, stacks);
        EXPECT_FLOAT_EQ(effect->elapsedTime, 0.0f) << "every attach restarts the time";
        EXPECT_EQ(player->attackPowerEffect(), 40 * stacks) << "the first amounts are kept";
        EXPECT_FLOAT_EQ(player->attackFactor, 1.0f + 0.25f * static_cast<float>(stacks));

        // Changes made by others in between stay.
        player->AddStat(ServerActor::Layer::Effect, ServerActor::Stat::AttackPower, 7);
        player->attackFactor += 0.5f;
        if (row.fixedDuration)
            player->DetachEffect(row.name);
        else
            Seconds(3.5f);
        EXPECT_EQ(player->FindEffect(row.name), nullptr);
        EXPECT_EQ(player->attackPowerEffect(), 7);
        EXPECT_FLOAT_EQ(player->attackFactor, 1.5f);
        player->SetAttackPowerEffect(0);
        player->attackFactor = 1.0f;
    }
}

TEST_F(EffectScriptsTest, DamageReductionsKeepTheirFirstAmountAndRestore) {
    for (std::string_view name : Effects::kDamageReductionNames) {
        SCOPED_TRACE(name);
        player->AttachEffect(*player, name, {ScriptValue(2.0), ScriptValue(0.25)});
        EXPECT_FLOAT_EQ(player->damageFactor, 0.75f);
        Seconds(1.5f);
        player->AttachEffect(*player, name, {ScriptValue(9.0), ScriptValue(0.5)});
        EXPECT_FLOAT_EQ(player->damageFactor, 0.75f);
        // 3.4 s after the first attach the effect is still there, as its 2 s run from the reattach
        // at 1.5 s. The next 0.2 s end it, so the 9 s of the second call were not taken over. The
        // factor ends at 0.75 + 0.1 + 0.25 = 1.1.
        Seconds(1.9f);
        ASSERT_NE(player->FindEffect(name), nullptr) << "the duration counts again from the reattach";
        player->damageFactor += 0.1f;
        Seconds(0.2f);
        EXPECT_EQ(player->FindEffect(name), nullptr);
        EXPECT_FLOAT_EQ(player->damageFactor, 1.1f);
        player->damageFactor = 1.0f;
    }
    // Without parameters: two seconds and nothing taken.
    player->AttachEffect(*player, "reinforce_defense");
    EXPECT_FLOAT_EQ(player->FindEffect("reinforce_defense")->durationTime, 2.0f);
    EXPECT_FLOAT_EQ(player->damageFactor, 1.0f);
}

TEST_F(EffectScriptsTest, RateBuffsSetTheirNumberOnlyWhileAttached) {
    for (const Effects::RateBuffRow& row : Effects::kRateBuffRows) {
        SCOPED_TRACE(row.name);
        player->AttachEffect(*player, row.name, {ScriptValue(20.0), ScriptValue(0.5)});
        // The second value of 70 is ignored while the first is attached, so the number stays 20.
        // The duration of 999999 means that in practice the buff ends by being detached, which
        // sets the number back to 0.
        player->AttachEffect(*player, row.name, {ScriptValue(70.0)});
        EXPECT_EQ(player->GetNumber(row.numberKey), 20.0);
        EXPECT_FLOAT_EQ(player->FindEffect(row.name)->durationTime, 999999.0f);
        player->DetachEffect(row.name);
        EXPECT_EQ(player->GetNumber(row.numberKey), 0.0);
    }
}

TEST_F(EffectScriptsTest, BleedingTicksEverySecondAndCarriesItsPhaseOverAReattach) {
    // Damage per tick is scaled by the victim's damage factor: 10 x 1.2 = 12, so health goes 1000,
    // 988, 976, 964.
    opponent->damageFactor = 1.2f;
    opponent->AttachEffect(*player, "bleeding", {ScriptValue(2.0), ScriptValue(10)});
    Seconds(0.85f);
    EXPECT_EQ(opponent->hp(), 1000);
    Seconds(0.1f);
    EXPECT_EQ(opponent->hp(), 988);
    Seconds(0.55f); // 1.5 s
    opponent->AttachEffect(*player, "bleeding", {ScriptValue(9.0), ScriptValue(50)});
    Seconds(0.35f);
    EXPECT_EQ(opponent->hp(), 988);
    Seconds(0.1f);
    EXPECT_EQ(opponent->hp(), 976) << "0.4 s after the reattach, with the first amount";
    // The reattach gave a fresh 2 s. One tick falls about 1.4 s into it; the next would come at
    // about 2.4 s, after the effect has ended.
    Seconds(2.0f);
    EXPECT_EQ(opponent->FindEffect("bleeding"), nullptr);
    EXPECT_EQ(opponent->hp(), 964) << "one more tick before the duration ran out";
}

TEST_F(EffectScriptsTest, RecoveryHealsPerSecondAndWithoutParametersNever) {
    player->SetHp(500);
    player->AttachEffect(*player, "reinforce_recovery");
    Seconds(3.0f);
    EXPECT_EQ(player->hp(), 500);
    ASSERT_NE(player->FindEffect("reinforce_recovery"), nullptr) << "no time limit";
    player->DetachEffect("reinforce_recovery");

    // Three ticks of 20 fit into the 3 s: 500 + 60 = 560. The extra 0.2 s lets the duration run
    // out.
    player->AttachEffect(*player, "reinforce_recovery", {ScriptValue(3.0), ScriptValue(20)});
    Seconds(3.2f);
    EXPECT_EQ(player->hp(), 560) << "at 0.9, 1.9 and 2.9 s";
    EXPECT_EQ(player->FindEffect("reinforce_recovery"), nullptr);
}

TEST_F(EffectScriptsTest, SurvivalInstinctGuardsAndHealsItsCasterForFiveSeconds) {
    player->SetHp(100);
    player->AttachEffect(*player, "survival_instinct", {ScriptValue(0.3), ScriptValue(10)});
    EXPECT_FLOAT_EQ(player->damageFactor, 0.7f);
    // Neither the stronger guard nor the heal of 99 replaces the first values: the factor stays 1
    // - 0.3 = 0.7, and five heals of 10 take health from 100 to 150.
    player->AttachEffect(*player, "survival_instinct", {ScriptValue(0.5), ScriptValue(99)});
    EXPECT_FLOAT_EQ(player->damageFactor, 0.7f);
    Seconds(5.2f);
    EXPECT_EQ(player->hp(), 150) << "heals at 0.9, 1.9, 2.9, 3.9 and 4.9 s";
    EXPECT_EQ(player->FindEffect("survival_instinct"), nullptr);
    EXPECT_FLOAT_EQ(player->damageFactor, 1.0f);
}

TEST_F(EffectScriptsTest, ThePassiveDriverGrantsOnItsPeriodAndRestartsOnAHit) {
    GiveAbility(*player, 504); // grade 10: every 10 s, 50 attack power per stack
    player->ChangeState("idle");
    Settle();
    // The driver sits on the opponent with the player as its caster, and the buff it grants lands
    // on the player. Grants fall every 10 s, so at 30.1 s there are three stacks (150), and the
    // one due at 40 s adds nothing.
    opponent->AttachEffect(*player, "main");
    Seconds(9.9f, 0.1f);
    EXPECT_EQ(player->FindEffect("battle_acceleration"), nullptr);
    Seconds(0.2f, 0.1f);
    ASSERT_NE(player->FindEffect("battle_acceleration"), nullptr);
    EXPECT_EQ(player->attackPowerEffect(), 50);
    Seconds(20.0f, 0.1f);
    EXPECT_EQ(player->attackPowerEffect(), 150);
    Seconds(10.0f, 0.1f);
    EXPECT_EQ(player->attackPowerEffect(), 150) << "three stacks at most";

    // A hit takes the buff away; the next grant comes a full period later.
    player->TakeDamage(*opponent, DamageType::Hit, 0);
    EXPECT_EQ(player->FindEffect("battle_acceleration"), nullptr);
    EXPECT_EQ(player->attackPowerEffect(), 0);
    Seconds(9.9f, 0.1f);
    EXPECT_EQ(player->FindEffect("battle_acceleration"), nullptr);
    Seconds(0.2f, 0.1f);
    EXPECT_EQ(player->attackPowerEffect(), 50);
}

TEST_F(EffectScriptsTest, ShockStunsTheOpponentAtOneHundredStacks) {
    // Each attach adds its first parameter as stacks: 16 x 6 = 96 stays below 100, and the 17th
    // reaches the limit and triggers the stun. Shock is carried by the player while the stun lands
    // on the opponent. The 9 of the first attach becomes 0.09 on the damage factor.
    for (int hit = 1; hit <= 16; ++hit)
        player->AttachEffect(*player, "shock", {ScriptValue(6), ScriptValue(9)});
    EXPECT_EQ(player->FindEffect("shock")->count, 96);
    EXPECT_EQ(opponent->FindEffect("stun"), nullptr);
    player->AttachEffect(*player, "shock", {ScriptValue(6), ScriptValue(1)});
    EXPECT_EQ(player->FindEffect("shock"), nullptr) << "the stacks are spent";
    ASSERT_NE(opponent->FindEffect("stun"), nullptr);
    EXPECT_FLOAT_EQ(opponent->damageFactor, 1.09f) << "the first attach's amount";
    EXPECT_EQ(opponent->stunnedCount, 1);

    player->AttachEffect(*player, "shock", {ScriptValue(6), ScriptValue(9)});
    player->AttachEffect(*player, "shock", {ScriptValue(6), ScriptValue(9)});
    EXPECT_EQ(player->FindEffect("shock")->count, 0) << "no stacks while the opponent is stunned";
}

TEST_F(EffectScriptsTest, AReappliedStunKeepsOneStackAndRestartsItsTime) {
    opponent->AttachEffect(*player, "stun", {ScriptValue(0.09f)});
    Seconds(3.0f);
    // 3 + 3.9 s after the first attach the stun still holds, so its time of about 4 s counts from
    // this second call. The stun takes its amount as a fraction (0.09), unlike shock, which takes
    // 9.
    opponent->AttachEffect(*player, "stun", {ScriptValue(0.5f)});
    EXPECT_FLOAT_EQ(opponent->damageFactor, 1.09f);
    Seconds(3.9f);
    EXPECT_NE(opponent->FindEffect("stun"), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(opponent->FindEffect("stun"), nullptr);
    EXPECT_EQ(opponent->stunnedCount, 0);
    EXPECT_FLOAT_EQ(opponent->damageFactor, 1.0f);
}

// The slap takes from the base layer only, never below 0, and gives back exactly what it took.
TEST_F(EffectScriptsTest, WristSlapTakesFromTheBaseLayerAndGivesBackExactly) {
    // baseDuring is the base attack while the slap lasts, and dump is the part of the decrease
    // that the base could not cover. Taking 150 from 100 leaves 0 with a dump of 50, so 100 is
    // given back at the end; 54 fits, leaving 46 and no dump.
    struct Case {
        int base;
        int effect;
        int ability;
        int decrease;
        int baseDuring;
        int dump;
    };
    const Case cases[] = {
        {100, 0, 0, 54, 46, 0},
        {100, 0, 0, 150, 0, 50},
        {100, 30, 20, 54, 46, 0},
        {100, 30, 20, 150, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.decrease) + " with layers " + std::to_string(c.effect) + "/" +
                     std::to_string(c.ability));
        opponent->SetAttackPowerBase(c.base);
        opponent->SetAttackPowerEffect(c.effect);
        opponent->SetAttackPowerAbility(c.ability);
        opponent->AttachEffect(*player, "wrist_slap",
                               {ScriptValue(2.0), ScriptValue(c.decrease), ScriptValue(0.1)});
        auto& slap = static_cast<Effects::WristSlapEffect&>(*opponent->FindEffect("wrist_slap")->script);
        EXPECT_EQ(opponent->attackPowerBase(), c.baseDuring);
        EXPECT_EQ(opponent->attackPowerEffect(), c.effect);
        EXPECT_EQ(opponent->attackPowerAbility(), c.ability);
        EXPECT_EQ(slap.dump, c.dump);
        EXPECT_FLOAT_EQ(opponent->attackFactor, 0.9f);
        Seconds(1.0f);
        opponent->AttachEffect(*player, "wrist_slap", {ScriptValue(2.0), ScriptValue(500), ScriptValue(0.5)});
        EXPECT_EQ(opponent->attackPowerBase(), c.baseDuring) << "one stack at most";
        // 2.2 s exceeds the 2 s counted from the reattach, so the effect has ended. Base attack
        // returns to its starting value, which shows that the refused 500 was not added on the way
        // back.
        Seconds(2.2f);
        EXPECT_EQ(opponent->FindEffect("wrist_slap"), nullptr);
        EXPECT_EQ(opponent->attackPowerBase(), c.base);
        EXPECT_EQ(opponent->attackPowerEffect(), c.effect);
        EXPECT_EQ(opponent->attackPowerAbility(), c.ability);
        EXPECT_FLOAT_EQ(opponent->attackFactor, 1.0f);
    }
}

TEST_F(EffectScriptsTest, EveryEffectOfTheTablesIsRegistered) {
    // Effects are looked up by the full name "Battle.Effect.<name>", so an entry of the list
    // without a registered script fails here under its own name.
    for (std::string_view name : kEffectNames)
        EXPECT_TRUE(
            Battle::Script::IsRegistered(Battle::Script::Table::Effect, "Battle.Effect." + std::string(name)))
            << name;
}

} // namespace
} // namespace qorn::test

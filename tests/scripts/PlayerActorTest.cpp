/*
 * Checks what a player actor sets up for itself and how its passive abilities answer hits, once
 * for each weapon row. A case builds its duel with MakeDuel, adjusts numbers or gives abilities,
 * and then calls StartBattle, which brings in the opening strike and the passives. The passives
 * run in the effect "main", which is attached to the opponent with the player as its caster, so
 * the tests look for buffs on the player but for timers on the opponent. The rage recovery rate is
 * a global shared by all simulators.
 */
#include "ScriptsFixture.h"

#include "scripts/effects/EffectScripts.h"

namespace qorn::test {
namespace {

using Battle::Effects::MainEffect;

class PlayerActorTest : public WeaponDuelTest {
protected:
    // Gives access to the timers inside the script of "main". The static_cast does no run-time
    // check, so that effect's script has to be a MainEffect.
    MainEffect& Main() {
        ServerEffect* effect = opponent->FindEffect("main");
        EXPECT_NE(effect, nullptr);
        return static_cast<MainEffect&>(*effect->script);
    }
};

TEST_P(PlayerActorTest, InitRegistersTheSixteenStatesAndSeedsTheNumbers) {
    MakeDuel(row());
    // Walks the key table itself, so a key added there without a registered state and script fails
    // here.
    for (std::string_view key : Battle::Player::kStateKeys) {
        std::shared_ptr<ServerState> state = player->stateMachine.FindState(key);
        ASSERT_NE(state, nullptr) << key;
        EXPECT_NE(state->script, nullptr) << key;
    }
    EXPECT_EQ(player->GetNumber("previousStance"), 2.0);
    EXPECT_EQ(player->GetNumber("stance"), 2.0);
    EXPECT_EQ(player->GetNumber("chargeType"), 2.0);
    // Rows are compared by address: row() has to refer to the element inside kWeaponRows, as a
    // copy would match no flag.
    for (const WeaponRow& other : Battle::Player::kWeaponRows)
        EXPECT_EQ(player->GetNumber(other.flag), &other == &row() ? 1.0 : 0.0) << other.flag;
}

// Regression: with "stance" unset the first idle after the strike took the stance-change branch.
TEST_P(PlayerActorTest, TheFirstIdleAfterTheStrikeHoldsTheStanceWithoutCost) {
    MakeDuel(row());
    player->ragePoint = 3000.0f;
    // With recovery at zero, rage cannot refill and hide a cost paid by a stance change.
    GlobalValues::rageRecoveryAmount = 0.0f;
    StartBattle();
    Settle();
    ASSERT_EQ(State(*player), "charge_end");
    // Half a frame past the end, so the check does not hang on rounding at the exact boundary.
    Frames(static_cast<float>(row().endFrame) + 0.5f);
    ASSERT_EQ(State(*player), "idle");
    EXPECT_EQ(player->currentAnimation, "idle_up");
    EXPECT_FALSE(player->skillController.isLocked);
    EXPECT_FLOAT_EQ(player->ragePoint, 3000.0f);
    Frames(30.0f);
    EXPECT_FLOAT_EQ(player->ragePoint, 3000.0f) << "no transition re-entered the idle";
}

TEST_P(PlayerActorTest, BattleStartStrikesOnlyWhileTheRushIsPending) {
    MakeDuel(row());
    // Overwrites the 2 seeded at initialisation, so no strike is pending and the player is left in
    // no state at all.
    player->SetNumber("chargeType", 0.0);
    StartBattle();
    Settle();
    EXPECT_EQ(State(*player), "");
    ASSERT_NE(opponent->FindEffect("main"), nullptr) << "the passive driver rides on the opponent";
    EXPECT_EQ(opponent->FindEffect("main")->GetCaster(), player);
}

TEST_P(PlayerActorTest, PassiveFiveHundredRaisesTheRateForEveryLaterBattle) {
    MakeDuel(row());
    GiveAbility(*player, 500); // grade 10: 500 more rage per second, 2500 rage at start
    StartBattle();
    EXPECT_FLOAT_EQ(GlobalValues::rageRecoveryAmount, 2500.0f);
    EXPECT_FLOAT_EQ(player->ragePoint, 2500.0f);

    // A second simulator whose player is given no ability still sees the raised rate, because the
    // global outlives the first battle.
    ServerSimulator next;
    auto other = ServerActor::Create(&next);
    other->isPlayer = true;
    next.AddActor(other);
    other->Initialize(Battle::Player::ClassName(row(), "actor"));
    next.StartBattle();
    EXPECT_FLOAT_EQ(GlobalValues::rageRecoveryAmount, 2500.0f) << "never set back";
}

// Which buff a hit consumes, and which timer of "main" it restarts, for each damage report.
TEST_P(PlayerActorTest, HitsConsumeTheMatchingPassiveBuffs) {
    struct Case {
        const char* name;
        DamageType damage;
        bool taken; // taken by the player (else landed by it)
        bool accelerationKept;
        bool elasticityKept;
        bool weaknessKept;
    };
    const Case cases[] = {
        {"hit taken", DamageType::Hit | DamageType::Physics, true, false, false, true},
        {"penetration taken", DamageType::Penetration, true, false, false, true},
        {"guarded hit", DamageType::Defence, true, true, true, true},
        {"fake hit", DamageType::Fake, true, true, true, true},
        {"invincible", DamageType::Invincible, true, true, true, true},
        {"miss", DamageType::Miss, true, true, true, true},
        {"critical landed", DamageType::Critical | DamageType::Hit, false, true, true, false},
        {"plain hit landed", DamageType::Hit, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The simulation is shared by all cases of the loop, so the previous duel's actors must
        // leave the lists before MakeDuel adds new ones.
        simulation.actorList.clear();
        simulation.redList.clear();
        simulation.blueList.clear();
        MakeDuel(row());
        for (int id : {504, 505, 506})
            GiveAbility(*player, id); // grade 10: period 10 s
        StartBattle();
        // Moves the clock off zero: a restarted timer then reads about 2 + 10 = 12, which cannot
        // be mistaken for an untouched 10.
        Seconds(2.0f);
        // Attached by hand, since the first timers are due only at 10 s.
        for (const char* buff : {"battle_acceleration", "elasticity", "weakness_capture"})
            player->AttachEffect(*player, buff, {ScriptValue(5), ScriptValue(0.0)});
        // The damage amount is 0, so what consumes a buff is the type of the report and not lost
        // hp.
        if (c.taken)
            player->TakeDamage(*opponent, c.damage, 0);
        else
            opponent->TakeDamage(*player, c.damage, 0);
        EXPECT_EQ(player->FindEffect("battle_acceleration") != nullptr, c.accelerationKept);
        EXPECT_EQ(player->FindEffect("elasticity") != nullptr, c.elasticityKept);
        EXPECT_EQ(player->FindEffect("weakness_capture") != nullptr, c.weaknessKept);
        // A consumed buff's timer restarts a full period from now.
        const float now = opponent->FindEffect("main")->elapsedTime;
        // The timers run acceleration, weakness, elasticity, which is not the order of the buff
        // checks above.
        EXPECT_FLOAT_EQ(Main().timers[0].time, c.accelerationKept ? 10.0f : now + 10.0f);
        EXPECT_FLOAT_EQ(Main().timers[1].time, c.weaknessKept ? 10.0f : now + 10.0f);
        EXPECT_FLOAT_EQ(Main().timers[2].time, c.elasticityKept ? 10.0f : now + 10.0f);
    }
}

// Both buffs face a report that would consume them if the player had the matching abilities, so
// their survival shows that the abilities do the removing.
TEST_P(PlayerActorTest, WithoutThePassivesHitsChangeNoEffect) {
    MakeDuel(row());
    StartBattle();
    player->AttachEffect(*player, "elasticity", {ScriptValue(5)});
    player->AttachEffect(*player, "weakness_capture", {ScriptValue(5)});
    player->TakeDamage(*opponent, DamageType::Hit, 0);
    opponent->TakeDamage(*player, DamageType::Critical, 0);
    EXPECT_NE(player->FindEffect("elasticity"), nullptr);
    EXPECT_NE(player->FindEffect("weakness_capture"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Weapons, PlayerActorTest, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace qorn::test

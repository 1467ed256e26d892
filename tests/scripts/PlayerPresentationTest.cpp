// The presentation branch of the player's scripts, on a presented hero in a scene.

#include "battle/ClientFixture.h"

#include "battle/ClientEffect.h"
#include "scripts/player/PlayerScripts.h"

namespace qorn::test {
namespace {

class PlayerPresentationTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        hero = MakeHero();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(hero->script(), nullptr) << "the player's actor script is built";
    }
    ClientActor* hero = nullptr;
};

TEST_F(PlayerPresentationTest, ThePresentedHeroGetsTheSameStatesAndNumbers) {
    for (std::string_view key : Battle::Player::kStateKeys)
        EXPECT_TRUE(hero->stateMachine->ContainsState(key)) << key;
    EXPECT_EQ(hero->GetNumber("stance"), 2.0);
    EXPECT_EQ(hero->GetNumber("previousStance"), 2.0);
    EXPECT_EQ(hero->GetNumber("chargeType"), 2.0);
    EXPECT_EQ(hero->GetNumber("sword"), 1.0);
}

TEST_F(PlayerPresentationTest, APvpBattleRescalesThePresentedStats) {
    struct Case {
        GameMode mode;
        int attackPower;
        int maxHp;
        int defence;
    };
    // The hero's stats are 150 attack power, 1000 hp and 0 for the rest.
    const Case cases[] = {{GameMode::PVE, 150, 1000, 0}, {GameMode::PVP, 2706, 53914, 6419}};
    for (const Case& c : cases) {
        ClientSimulator simulator;
        simulator.gameMode = c.mode;
        ClientActor* presented = MakeHero(&simulator);
        ASSERT_NE(presented, nullptr);
        EXPECT_EQ(presented->attackPower(), c.attackPower) << EnumName(c.mode);
        EXPECT_EQ(presented->maxHp, c.maxHp) << EnumName(c.mode);
        EXPECT_EQ(presented->hp, c.maxHp) << EnumName(c.mode);
        EXPECT_EQ(presented->defence(), c.defence) << EnumName(c.mode);
    }
}

TEST_F(PlayerPresentationTest, ThePlayersDeathHidesTheBackgroundForOneSecond) {
    hero->gameObject().SetTag("Player");
    hero->hp = 100;
    ASSERT_TRUE(camera->Draws("Background"));
    hero->ChangeStateForce("death");
    EXPECT_FALSE(camera->Draws("Background"));
    Frames(55);
    EXPECT_FALSE(camera->Draws("Background"));
    Frames(10);
    EXPECT_TRUE(camera->Draws("Background"));
}

// A revival within that second would otherwise leave the background hidden for the rest of the run.
TEST_F(PlayerPresentationTest, ARevivalWithinTheSecondShowsTheBackgroundAgain) {
    hero->gameObject().SetTag("Player");
    hero->hp = 100;
    hero->ChangeStateForce("death");
    Frames(20);
    hero->ChangeStateForce("ready");
    EXPECT_TRUE(camera->Draws("Background"));
}

TEST_F(PlayerPresentationTest, AMonstersDeathLeavesTheBackgroundAlone) {
    hero->hp = 100;
    hero->ChangeStateForce("death");
    EXPECT_TRUE(camera->Draws("Background"));
}

TEST_F(PlayerPresentationTest, ThePresentedStunHoldsAndReleasesItsCarrier) {
    hero->hp = 100;
    hero->isPlayBattle = true;
    hero->ChangeStateForce("idle");
    hero->AttachEffect(*hero, "stun", {ScriptValue(0.09f)});
    EXPECT_EQ(hero->stunnedCount, 1);
    EXPECT_FLOAT_EQ(hero->damageFactor, 1.09f);
    Frames(2);
    EXPECT_EQ(hero->currentStateName(), "stun");
    Frames(250);
    EXPECT_EQ(hero->FindEffect("stun"), nullptr);
    EXPECT_EQ(hero->stunnedCount, 0);
    EXPECT_FLOAT_EQ(hero->damageFactor, 1.0f);
    EXPECT_EQ(hero->currentStateName(), "idle");
}

// The presented player's passive driver keeps its own timers and grants the same buffs by itself.
TEST_F(PlayerPresentationTest, ThePresentedPassiveDriverGrantsOnItsOwnTimer) {
    // The fixture's store was made for this test and is not shared: add the two records to it.
    auto& store = const_cast<GameData&>(GameData::instance());
    AddVisibleEffect(store, 40, "main", EffectType::None);
    AddVisibleEffect(store, 41, "battle_acceleration", EffectType::Buff);
    hero->gameObject().SetTag("Player");
    hero->hp = 100;
    hero->isPlayBattle = true;
    hero->abilityStatsList.push_back(AbilityStats{504, 10, 10}); // every 10 s, 50 attack power
    hero->AttachEffect(*hero, "main");
    Frames(590);
    EXPECT_EQ(hero->FindEffect("battle_acceleration"), nullptr);
    Frames(20);
    ASSERT_NE(hero->FindEffect("battle_acceleration"), nullptr);
    EXPECT_EQ(hero->GetStat(ClientActor::Layer::Effect, ClientActor::Stat::AttackPower), 50);
}

} // namespace
} // namespace qorn::test

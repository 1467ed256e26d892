// The non-defending monsters' plain attacks on the simulation side: the guarded hit replaces the real
// one, and only the polearm's real hit at difficulty 10 makes the target bleed.

#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "data/GameData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qorn::test {
namespace {

// Steps one forced monster attack at 60 updates a second and reads the outcome from the player's
// hp and effects. Make builds a new simulator with a player and a monster on opposite teams, the
// test then requests an attack state, and HitFrames runs the updates and notes where hp changed.
// The effect row for bleeding sits in the shared GameData, so it is installed before the duel
// exists and withdrawn after the fixture has let go of the duel.
constexpr float kFrame = 1.0f / 60.0f;

class NonDefenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_shared<GameData>();
        auto bleeding = std::make_shared<EffectData>();
        bleeding->id = 1;
        bleeding->name = "bleeding";
        bleeding->type = EffectType::Debuff;
        store->effectDatas.TryAdd(bleeding->id, bleeding);
        store->effectDatasByName.TryAdd(bleeding->name, bleeding);
        GameData::ReplaceInstance(store);
    }
    // The actors were created with the simulator's address, so the fixture releases them before it
    // destroys the simulator.
    void TearDown() override {
        player.reset();
        monster.reset();
        sim.reset();
        GameData::ReplaceInstance(nullptr);
    }

    // Can be called several times in one test, since it drops the previous duel first. Both actors
    // join with their teams set before SetupTarget runs, and the monster's script is initialised
    // after that.
    void Make(const char* kind, int difficulty) {
        player.reset();
        monster.reset();
        sim = std::make_unique<ServerSimulator>();
        ServerSimulator& simulation = *sim;
        player = ServerActor::Create(&simulation);
        player->remoteId = 0;
        player->team = TeamType::Red;
        player->isPlayer = true;
        player->UpdateHp(100000);
        simulation.AddActor(player);
        monster = ServerActor::Create(&simulation);
        monster->remoteId = 1;
        monster->team = TeamType::Blue;
        monster->difficulty = difficulty;
        monster->UpdateHp(1000);
        monster->SetAttackPower(100);
        simulation.AddActor(monster);
        simulation.SetupTarget();
        monster->Initialize(std::string("Battle.Monster.") + kind + ".actor");
        ASSERT_NE(monster->script(), nullptr);
        simulation.StartBattle();
        monster->SetNumber("delay", 1000); // no decision of its own
    }

    // The frames of the running attack at which the player lost hp.
    std::vector<int> HitFrames(int frames) {
        std::vector<int> hits;
        int hp = player->hp();
        for (int frame = 1; frame <= frames; ++frame) {
            sim->Update(kFrame);
            // Compares hp after each update, so two hits within one update give one entry and a
            // hit that costs no hp gives none.
            if (player->hp() != hp)
                hits.push_back(frame);
            hp = player->hp();
        }
        return hits;
    }

    std::unique_ptr<ServerSimulator> sim;
    std::shared_ptr<ServerActor> player;
    std::shared_ptr<ServerActor> monster;
};

TEST_F(NonDefenceTest, RealHitLandsAtItsFrameAndEndsInIdle) {
    Make("Axe_NonDefence", 0);
    monster->ChangeState("attack_left");
    const std::vector<int> hits = HitFrames(110);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0], 59, 1); // HitFrame01 58, counted from the step after the request
    EXPECT_EQ(monster->currentStateName(), "idle");
    EXPECT_EQ(monster->GetNumber("stance"), 1);
}

TEST_F(NonDefenceTest, GuardedHitReplacesTheRealHitAndNeverBleeds) {
    Make("Polearm_NonDefence", 10);
    // Set by hand: the player counts as guarding without a guard state being requested.
    player->defensivePostureCount = 1;
    monster->ChangeState("attack_up");
    const std::vector<int> hits = HitFrames(100);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0], 86, 1); // BlockFrame02 85
    EXPECT_EQ(player->FindEffect("bleeding"), nullptr);
}

TEST_F(NonDefenceTest, PolearmBleedsOnlyAtDifficultyTen) {
    // 9 and 11 enclose the one bleeding difficulty, so a threshold of 10 or above would fail at
    // 11.
    for (int difficulty : {9, 10, 11}) {
        SCOPED_TRACE(difficulty);
        Make("Polearm_NonDefence", difficulty);
        monster->ChangeState("attack_right");
        HitFrames(95);
        EXPECT_EQ(player->FindEffect("bleeding") != nullptr, difficulty == 10);
    }
}

} // namespace
} // namespace qorn::test

// The defending monster's idle and its attack codes, on the simulation side, with stand-ins for the
// skills it enters.

#include "../battle/BattleFixture.h"

#include "ai/AiTables.h"
#include "battle/Script.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "data/GameData.h"
#include "scripts/monster/MonsterScripts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qorn::test {
namespace {

using Battle::Monster::NormaliseAttackCode;

constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::string>& Entered() {
    static std::vector<std::string> log;
    return log;
}

// A directional or fast attack as the monster's skills behave on entry: in the wrong stance it turns
// and comes back through the idle with its attack code; in the right one it strikes (recorded).
class StanceCorrectingAttack final : public Battle::ActorStateScript {
public:
    StanceCorrectingAttack(std::string key, int stance, int code)
        : key_(std::move(key))
        , stance_(stance)
        , code_(code) {}
    void Enter(const ScriptParams&) override {
        if (server_owner_->GetNumber("stance") != stance_) {
            server_owner_->ChangeStance(stance_);
            server_owner_->ChangeState("idle", ScriptParams{ScriptValue(code_)});
            return;
        }
        Entered().push_back(key_);
    }
    void Exit() override {}
    void Update(float) override {}
    void OnAnimationEvent(int) override {}
    void OnTakeDamage(DamageType, int) override {}

private:
    std::string key_;
    int stance_;
    int code_;
};

// The evade attack leaves "previousStance" at 2 without turning, as the real one does.
class EvadeStandIn final : public Battle::ActorStateScript {
public:
    void Enter(const ScriptParams&) override {
        server_owner_->SetNumber("previousStance", 2);
        Entered().push_back("evade_attack");
    }
    void Exit() override {}
    void Update(float) override {}
    void OnAnimationEvent(int) override {}
    void OnTakeDamage(DamageType, int) override {}
};

class RecordingStandIn final : public Battle::ActorStateScript {
public:
    explicit RecordingStandIn(std::string key)
        : key_(std::move(key)) {}
    void Enter(const ScriptParams&) override { Entered().push_back(key_); }
    void Exit() override {}
    void Update(float) override {}
    void OnAnimationEvent(int) override {}
    void OnTakeDamage(DamageType, int) override {}

private:
    std::string key_;
};

class MonsterIdleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Entered().clear();
        std::vector<Battle::AiTables::LoadError> errors;
        Battle::AiTables::Replace(
            Battle::AiTables::Load(std::string(QORN_TEST_DATA) + "/../../assets", errors));
        ASSERT_TRUE(errors.empty());

        auto store = std::make_shared<GameData>();
        const std::vector<std::pair<int, const char*>> skills = {{100120, "attack_up"},
                                                                 {100130, "attack_right"},
                                                                 {100150, "fast_attack_up"},
                                                                 {100420, "evade_attack"}};
        for (const auto& [id, name] : skills) {
            auto row = std::make_shared<SkillData>();
            row->id = id;
            row->name = name;
            row->type = WeaponType::Sword;
            row->slot = 10;
            store->skillDatas.TryAdd(id, row);
        }
        auto stun = std::make_shared<EffectData>();
        stun->id = 1;
        stun->name = "stun";
        stun->type = EffectType::Debuff;
        store->effectDatas.TryAdd(stun->id, stun);
        store->effectDatasByName.TryAdd(stun->name, stun);
        GameData::ReplaceInstance(store);

        scripts.push_back(Battle::ScopedScript::State("Battle.Skill.Sword.attack_up", [] {
            return std::unique_ptr<Battle::ActorStateScript>(new StanceCorrectingAttack("attack_up", 2, 2));
        }));
        scripts.push_back(Battle::ScopedScript::State("Battle.Skill.Sword.attack_right", [] {
            return std::unique_ptr<Battle::ActorStateScript>(
                new StanceCorrectingAttack("attack_right", 3, 3));
        }));
        scripts.push_back(Battle::ScopedScript::State("Battle.Skill.Sword.fast_attack_up", [] {
            return std::unique_ptr<Battle::ActorStateScript>(
                new StanceCorrectingAttack("fast_attack_up", 2, 22));
        }));
        scripts.push_back(Battle::ScopedScript::State<EvadeStandIn>("Battle.Skill.Sword.evade_attack"));
        scripts.push_back(Battle::ScopedScript::State("Battle.Skill.Sword.counter_up", [] {
            return std::unique_ptr<Battle::ActorStateScript>(new RecordingStandIn("counter_up"));
        }));

        for (const char* key : {"attack_left", "strong_attack_up"})
            scripts.push_back(Battle::ScopedScript::State(std::string("Battle.Skill.Axe.") + key, [key] {
                return std::unique_ptr<Battle::ActorStateScript>(new RecordingStandIn(key));
            }));

        random = std::make_shared<ScriptedRandom>();
        simulation.SetRandom(random);
        player = ServerActor::Create(&simulation);
        player->team = TeamType::Red;
        player->remoteId = 0;
        player->isPlayer = true;
        player->UpdateHp(1000);
        simulation.AddActor(player);
        player->RegisterState("counter_up", "Battle.Skill.Sword.counter_up");
        player->RegisterState("attack_left", "Battle.Skill.Axe.attack_left");
        player->RegisterState("strong_attack_up", "Battle.Skill.Axe.strong_attack_up");
        monster = ServerActor::Create(&simulation);
        monster->team = TeamType::Blue;
        monster->remoteId = 1;
        monster->type = 57; // its reaction row strikes back at a counter
        monster->UpdateHp(1000);
        simulation.AddActor(monster);
        simulation.SetupTarget();
        monster->Initialize("Battle.Monster.Sword.actor");
        ASSERT_NE(monster->script(), nullptr);
        simulation.StartBattle();
        // No decision of the machine in these tests: the wait outlasts them.
        monster->SetNumber("delay", 1000);
    }
    void TearDown() override {
        Battle::AiTables::Replace(nullptr);
        GameData::ReplaceInstance(nullptr);
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            simulation.Update(kFrame);
    }
    int Count(const std::string& key) const {
        int n = 0;
        for (const std::string& entry : Entered())
            n += entry == key;
        return n;
    }

    std::vector<Battle::ScopedScript> scripts;
    std::shared_ptr<ScriptedRandom> random;
    ServerSimulator simulation;
    std::shared_ptr<ServerActor> player;
    std::shared_ptr<ServerActor> monster;
};

TEST(MonsterAttackCode, OnlyTheSixCodesSurvive) {
    for (double code : {1.0, 2.0, 3.0, 11.0, 22.0, 33.0})
        EXPECT_EQ(NormaliseAttackCode(code), static_cast<int>(code));
    for (double other : {0.0, -1.0, 4.0, 12.0, 13.0, 21.0, 2.5, 22.2, 44.0, 1e9})
        EXPECT_EQ(NormaliseAttackCode(other), 0) << other;
    EXPECT_EQ(Battle::Monster::AttackCodeState(1), "attack_left");
    EXPECT_EQ(Battle::Monster::AttackCodeState(33), "fast_attack_right");
    EXPECT_EQ(Battle::Monster::AttackCodeState(0), "");
}

TEST(MonsterFakeHitGuard, MirroredRowsInOrder) {
    using Battle::Monster::FakeHitGuard;
    struct Case {
        int stance;
        const char* opponent;
        const char* guard; // empty: none
        bool evade;
    };
    const Case cases[] = {
        {1, "attack_right", "block_left", false},
        {1, "fast_attack_right", "block_left", false},
        {1, "attack_left", "", false},
        {2, "strong_attack_up", "block_up", false},
        {2, "evade_attack", "block_up", true},
        {3, "evade_attack", "", false},
        {3, "attack_left", "block_right", false},
        {0, "attack_up", "", false},
    };
    for (const Case& c : cases) {
        const auto answer = FakeHitGuard(c.stance, c.opponent);
        if (*c.guard == '\0') {
            EXPECT_FALSE(answer) << c.stance << " " << c.opponent;
            continue;
        }
        ASSERT_TRUE(answer) << c.stance << " " << c.opponent;
        EXPECT_EQ(answer->guard, c.guard);
        EXPECT_EQ(answer->againstEvade, c.evade);
    }
}

TEST_F(MonsterIdleTest, WrongStanceAttackStartsAtFrameTwelveOfTheTransition) {
    monster->ChangeState("idle");
    Steps(1);
    ASSERT_EQ(monster->GetNumber("stance"), 2);
    monster->ChangeState("attack_right");
    Steps(2); // the skill's request made during its entry is taken on the next step
    EXPECT_EQ(monster->currentStateName(), "idle");
    EXPECT_EQ(monster->currentAnimation, "idle_up_trans_right");
    EXPECT_EQ(monster->GetNumber("previousStance"), 3);
    Steps(10);
    EXPECT_EQ(Count("attack_right"), 0);
    Steps(3);
    EXPECT_EQ(Count("attack_right"), 1);
    EXPECT_EQ(monster->currentStateName(), "attack_right");
}

// The code arrives while the stance already shows: the attack still starts instead of the idle
// waiting for an event that is never set.
TEST_F(MonsterIdleTest, CodeWithoutStanceChangeStillAttacks) {
    monster->ChangeState("idle", ScriptParams{ScriptValue(2)});
    Steps(20);
    EXPECT_EQ(Count("attack_up"), 1);
    EXPECT_EQ(monster->currentStateName(), "attack_up");
}

TEST_F(MonsterIdleTest, UnknownCodeIsNoAttack) {
    monster->ChangeState("idle", ScriptParams{ScriptValue(7)});
    Steps(20);
    EXPECT_TRUE(Entered().empty());
    EXPECT_EQ(monster->currentStateName(), "idle");
    EXPECT_EQ(monster->currentAnimation, "idle_up");
}

// The evade leaves "previousStance" at 2; the player parries with block_up and counters with
// counter_up; the recoil's end strikes back with fast_attack_up, whose stance correction comes back
// with code 22 in a stance that no longer differs from the previous one.
TEST_F(MonsterIdleTest, StrikeBackAfterEvadeAndCounterNeverFreezes) {
    monster->ChangeStance(3);
    monster->ChangeState("evade_attack");
    Steps(1);
    ASSERT_EQ(Count("evade_attack"), 1);
    monster->ChangeState("attack_blocked_up_loop"); // the player's block_up parried the evade
    Steps(1);
    player->ChangeState("counter_up");
    monster->ChangeState("attack_blocked_up_end"); // the counter sends it to the recoil's end
    Steps(1);
    ASSERT_EQ(player->currentStateName(), "counter_up");
    ASSERT_EQ(monster->currentStateName(), "attack_blocked_up_end");
    Steps(90);
    EXPECT_EQ(monster->GetNumber("stance"), 2);
    EXPECT_EQ(Count("fast_attack_up"), 1);
    EXPECT_EQ(monster->currentStateName(), "fast_attack_up");
}

// The block try turns the idle monster to the stance that mirrors the opponent's attack and waits 2 s.
TEST_F(MonsterIdleTest, BlockTryTurnsToTheMirroredStance) {
    monster->type = 52; // guards attacks from the left every time
    monster->ChangeState("idle");
    Steps(1);
    player->ChangeState("attack_left");
    Steps(2);
    EXPECT_EQ(monster->GetNumber("stance"), 3);
    EXPECT_EQ(monster->GetNumber("delay"), 2);
    EXPECT_EQ(monster->currentStateName(), "idle");
    EXPECT_EQ(monster->currentAnimation, "idle_up_trans_right");
}

} // namespace
} // namespace qorn::test

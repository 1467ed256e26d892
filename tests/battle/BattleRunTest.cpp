/*
 * Plays whole fights between a player and a monster in LocalGame, from creation to result, with no
 * real time passing. Small scripts bound in SetUp drive both sides: the actor script registers two
 * states, and these keep handing over to each other until one side has fallen. Run builds a game
 * from a seed, steps it at a fixed rate and returns the figures that the tests compare.
 */
#include "BattleFixture.h"

#include "battle/Function.h"

namespace qorn::test {
namespace {

// Tiny duel scripts: idle waits its delay, then attacks; the attack strikes at frame 10 and returns to
// idle at frame 30.
class DuelIdle final : public Battle::ActorStateScript {
public:
    void Enter(const ScriptParams&) override {
        server_owner_->PlayAnimation("idle");
        // Read again on every entry, so the full delay applies before each attack and not just the
        // first.
        wait = static_cast<float>(server_owner_->GetNumber("delay"));
    }
    void Exit() override {}
    // Does nothing until the battle is running, so time spent before the start does not use up the
    // delay.
    void Update(float deltaTime) override {
        if (!server_owner_->isPlayBattle)
            return;
        // At 60 steps a second, a delay of 0.5 lasts about 30 updates and one of 0.8 about 48.
        wait -= deltaTime;
        if (wait <= 0.0f)
            server_owner_->ChangeState("attack_left");
    }
    void OnAnimationEvent(int) override {}
    void OnTakeDamage(DamageType, int) override {}

private:
    float wait = 0.0f;
};

class DuelAttack final : public Battle::ActorStateScript {
public:
    void Enter(const ScriptParams&) override {
        server_owner_->PlayAnimation("attack");
        // These two frames are the only ones asked for, so the handler can treat anything other
        // than 10 as the end of the swing.
        server_owner_->SetAnimationEvent({10, 30});
    }
    void Exit() override {}
    void Update(float) override {}
    void OnAnimationEvent(int frame) override {
        if (frame == 10) {
            // Without a target the blow is left out, but frame 30 still leads back to idle. The
            // shared pointer keeps the target alive during the attack.
            if (std::shared_ptr<ServerActor> target = server_owner_->GetTarget())
                Battle::Function::AttackTarget(*server_owner_, *target, AttackType::Physics,
                                               server_owner_->attackPower());
        } else {
            server_owner_->ChangeState("idle");
        }
    }
    void OnTakeDamage(DamageType, int) override {}
};

// The delay is given in tenths because a whole number can be a template argument in every C++
// standard, while a floating-point one cannot.
template <int kDelayTenths>
class DuelActor final : public Battle::ActorScript {
public:
    using ActorScript::Init;
    void Init(ServerActor& owner) override {
        ActorScript::Init(owner);
        // The player is created first, so it is the one that gets id 0 while the actor list is
        // still empty. The simulator is tested first because the last condition reads through it.
        const bool player =
            owner.simulator && owner.remoteId == 0 && owner.simulator->GetActorListCount() == 0;
        owner.RegisterState("idle", player ? "Battle.Player.Sword.idle" : "Battle.Monster.Sword.idle");
        owner.RegisterState("attack_left", "Battle.Skill.Sword.attack_left");
        owner.SetNumber("sword", 1);
        // Dividing by 10.0 keeps the fraction: 5 gives 0.5, where 5 / 10 in integers would give 0.
        owner.SetNumber("delay", kDelayTenths / 10.0);
    }
    void Update(float) override {}
    // The first state is entered only here, so neither side starts its delay before the battle
    // does.
    void OnStartBattle() override { server_owner_->ChangeState("idle"); }
    void OnFinishBattle() override {}
    void OnHitDamage(DamageType, int) override {}
    void OnTakeDamage(DamageType, int) override {}
};

class BattleRunTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The player waits 0.5 seconds before each attack and the monster 0.8. Apart from that and
        // their stats, both run the same classes.
        scripts_.push_back(Battle::ScopedScript::Actor<DuelActor<5>>("Battle.Player.Sword.actor"));
        scripts_.push_back(Battle::ScopedScript::Actor<DuelActor<8>>("Battle.Monster.Sword.actor"));
        scripts_.push_back(Battle::ScopedScript::State<DuelIdle>("Battle.Player.Sword.idle"));
        scripts_.push_back(Battle::ScopedScript::State<DuelIdle>("Battle.Monster.Sword.idle"));
        scripts_.push_back(Battle::ScopedScript::State<DuelAttack>("Battle.Skill.Sword.attack_left"));
    }

    // The result stays null when the fight does not finish within the step limit, so tests check
    // it before reading it.
    struct Outcome {
        std::shared_ptr<BattleResult> result;
        int steps = 0;
        int damageCalls = 0;
        int playerHp = 0;
        int monsterHp = 0;
    };

    // The order matters: the generator is seeded before anything is created, the finish callback
    // is set before the start, and the player is made before the monster, because the ids 0 and 1
    // are used below.
    Outcome Run(std::uint64_t seed) {
        engine::EventBus bus;
        auto presentation = std::make_shared<StandInClientSimulator>();
        LocalGame game(presentation, bus);
        game.Initialize(GameMode::PVE);
        game.serverSimulator->SeedRandom(seed);
        Outcome outcome;
        game.onFinishBattle = [&](const std::shared_ptr<BattleResult>& result) {
            outcome.result = result;
        };
        game.CreatePlayer(TeamType::Red, 10, kSwordId, kAvatarId, CharacterStats(150, 0, 0, 0, 1000, 0, 0, 0),
                          {}, {}, {});
        game.CreateMonster(TeamType::Blue, kMonsterId);
        game.SetupTarget();
        game.StartBattle();
        // The limit is 60 * 120 = 7200 steps, or two minutes of battle time, so a fight that never
        // ends fails the test instead of hanging it.
        while (!outcome.result && outcome.steps < 60 * 120) {
            game.Update(1.0f / 60.0f);
            // The step in which the callback fires is counted too, which is what lets the test
            // compare steps / 60 with the play time.
            ++outcome.steps;
        }
        outcome.damageCalls = presentation->Count(StandInClientSimulator::Call::Damage);
        outcome.playerHp = game.GetServerActor(0)->hp();
        outcome.monsterHp = game.GetServerActor(1)->hp();
        return outcome;
    }
};

// Checks the books as well as the winner: the player's damage equals the monster's whole 1000 hp,
// and what the monster dealt equals what the player lost.
TEST_F(BattleRunTest, ADuelSteppedToItsResult) {
    Outcome outcome = Run(42);
    ASSERT_NE(outcome.result, nullptr) << "the duel ends";
    const BattleResult& result = *outcome.result;
    EXPECT_EQ(result.winningTeam, TeamType::Red) << "the player hits harder and sooner";
    EXPECT_EQ(outcome.monsterHp, 0);
    EXPECT_GT(outcome.playerHp, 0);
    EXPECT_NEAR(result.playTime, outcome.steps / 60.0f, 1e-3f);
    const ActorResult* player = result.GetActorResult(0);
    const ActorResult* monster = result.GetActorResult(1);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(player->damageDealt, 1000);
    EXPECT_EQ(monster->damageTaken, 1000);
    EXPECT_EQ(monster->damageDealt, player->damageTaken);
    EXPECT_EQ(player->damageTaken, 1000 - outcome.playerHp);
    EXPECT_GT(outcome.damageCalls, 2);
}

// Each run builds its own game, so equal step counts, hp and damage show that the outcome follows
// from the seed and not from state left by the first run.
TEST_F(BattleRunTest, TheSameSeedGivesTheSameBattle) {
    Outcome first = Run(7);
    Outcome second = Run(7);
    ASSERT_NE(first.result, nullptr);
    ASSERT_NE(second.result, nullptr);
    EXPECT_EQ(first.steps, second.steps);
    EXPECT_EQ(first.playerHp, second.playerHp);
    EXPECT_EQ(first.result->GetActorResult(1)->damageDealt, second.result->GetActorResult(1)->damageDealt);
}

} // namespace
} // namespace qorn::test

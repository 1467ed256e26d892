// A whole battle with both sides: every simulation notification reaches the presented actors, and the
// presentation changes nothing of the result.

#include "ClientFixture.h"

#include "battle/Function.h"

#include <map>
#include <utility>

namespace qorn::test {
namespace {

// What each side's state machines entered, by side and remoteId.
std::map<std::pair<bool, int>, std::vector<std::string>>& Entries() {
    static std::map<std::pair<bool, int>, std::vector<std::string>> entries;
    return entries;
}
int& ClientStrikes() {
    static int strikes = 0;
    return strikes;
}

// idle waits its delay (simulation), then attacks; the attack turns the stance, strikes and bleeds its
// target at frame 10 and returns to idle at frame 30. The presentation branch plays the clips, sets
// the same frames and plays a whoosh at the strike; it never changes a state itself.
class DuelState final : public Battle::ActorStateScript {
public:
    explicit DuelState(std::string key)
        : key_(std::move(key)) {}

    void Enter(const ScriptParams&) override {
        const bool client = Client();
        const int remoteId = client ? client_owner_->remoteId : server_owner_->remoteId;
        Entries()[{client, remoteId}].push_back(key_);
        // Both arms as views: a mixed ternary would make a temporary string the view outlives.
        const std::string_view clip =
            key_ == "attack_left" ? std::string_view("attack") : std::string_view(key_);
        if (client) {
            client_owner_->PlayAnimation(clip);
            if (key_ == "attack_left")
                client_owner_->SetAnimationEvent({10, 30});
            return;
        }
        server_owner_->PlayAnimation(clip);
        if (key_ == "attack_left")
            server_owner_->SetAnimationEvent({10, 30});
        if (key_ == "idle")
            wait_ = static_cast<float>(server_owner_->GetNumber("delay"));
    }
    void Exit() override {}
    void Update(float deltaTime) override {
        if (Client() || key_ != "idle" || !server_owner_->isPlayBattle)
            return;
        wait_ -= deltaTime;
        if (wait_ <= 0.0f)
            server_owner_->ChangeState("attack_left");
    }
    void OnAnimationEvent(int frame) override {
        if (Client()) {
            if (frame == 10) {
                Battle::Function::attackSound();
                ++ClientStrikes();
            }
            return;
        }
        if (frame == 10) {
            std::shared_ptr<ServerActor> target = server_owner_->GetTarget();
            if (!target)
                return;
            server_owner_->ChangeStance(static_cast<int>(server_owner_->GetNumber("stance")) % 3 + 1);
            Battle::Function::AttackTarget(*server_owner_, *target, AttackType::Physics,
                                           server_owner_->attackPower());
            target->AttachEffect(*server_owner_, "bleeding", ScriptParams{ScriptValue(1)});
        } else {
            server_owner_->ChangeState("idle");
        }
    }
    void OnTakeDamage(DamageType, int) override {}

private:
    std::string key_;
    float wait_ = 0.0f;
};

// Times itself on both sides: 0.4 s for "bleeding", none for the self-buff "shock".
class DuelEffect final : public Battle::ActorEffectScript {
public:
    explicit DuelEffect(float duration)
        : duration_(duration) {}
    void Enter(const ScriptParams&) override {
        if (Client())
            client_effect_->durationTime = duration_;
        else
            server_effect_->durationTime = duration_;
    }
    void Reapply(const ScriptParams&) override {
        if (Client())
            client_effect_->elapsedTime = 0.0f;
        else
            server_effect_->elapsedTime = 0.0f;
    }
    void Update(float) override {}
    void Exit() override {}

private:
    float duration_;
};

template <int kDelayTenths>
class DuelActor final : public Battle::ActorScript {
public:
    explicit DuelActor(std::string prefix)
        : prefix_(std::move(prefix)) {}
    using ActorScript::Init;
    void Init(ServerActor& owner) override {
        ActorScript::Init(owner);
        Register(owner);
        owner.SetNumber("delay", kDelayTenths / 10.0);
    }
    void Init(ClientActor& owner) override {
        ActorScript::Init(owner);
        Register(owner);
    }
    void Update(float) override {}
    void OnStartBattle() override {
        if (Client())
            return;
        server_owner_->AttachEffect(*server_owner_, "shock");
        server_owner_->ChangeState("idle");
    }
    void OnFinishBattle() override {}
    void OnHitDamage(DamageType, int) override {}
    void OnTakeDamage(DamageType, int) override {}

private:
    template <class A>
    void Register(A& owner) {
        owner.RegisterState("idle", prefix_ + "idle");
        owner.RegisterState("attack_left", "Battle.Skill.Sword.attack_left");
        owner.RegisterState("death", "Battle.Player.Sword.death");
    }
    std::string prefix_;
};

class ClientBattleTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        Entries().clear();
        ClientStrikes() = 0;
        scripts_.push_back(Battle::ScopedScript::Actor("Battle.Player.Sword.actor", [] {
            return std::unique_ptr<Battle::ActorScript>(new DuelActor<5>("Battle.Player.Sword."));
        }));
        scripts_.push_back(Battle::ScopedScript::Actor("Battle.Monster.Sword.actor", [] {
            return std::unique_ptr<Battle::ActorScript>(new DuelActor<8>("Battle.Monster.Sword."));
        }));
        for (const char* name : {"Battle.Player.Sword.idle", "Battle.Monster.Sword.idle",
                                 "Battle.Skill.Sword.attack_left", "Battle.Player.Sword.death"}) {
            std::string key = Label(name);
            scripts_.push_back(Battle::ScopedScript::State(
                name, [key] { return std::unique_ptr<Battle::ActorStateScript>(new DuelState(key)); }));
        }
        scripts_.push_back(Battle::ScopedScript::Effect("Battle.Effect.bleeding", [] {
            return std::unique_ptr<Battle::ActorEffectScript>(new DuelEffect(0.4f));
        }));
        scripts_.push_back(Battle::ScopedScript::Effect("Battle.Effect.shock", [] {
            return std::unique_ptr<Battle::ActorEffectScript>(new DuelEffect(0.0f));
        }));
        for (const auto& script : scripts_)
            ASSERT_TRUE(script.registered());
    }

    struct Outcome {
        std::shared_ptr<BattleResult> result;
        int steps = 0;
        int serverHp[2] = {0, 0};
        int serverStance[2] = {0, 0};
        std::size_t serverEffects[2] = {0, 0};
    };

    // Steps the battle to its end; with a presentation the engine frame follows each battle step.
    Outcome Run(std::shared_ptr<PresentationSide> presentation, std::uint64_t seed, bool withEngine) {
        engine::EventBus bus;
        LocalGame game(presentation, bus);
        game.Initialize(GameMode::PVE);
        game.serverSimulator->SeedRandom(seed);
        Outcome outcome;
        game.onFinishBattle = [&](const std::shared_ptr<BattleResult>& result) {
            outcome.result = result;
        };
        const std::vector<std::int32_t> used = {kAttackConsumable};
        game.CreatePlayer(TeamType::Red, 10, kBladeId, kHeroId, CharacterStats(150, 0, 0, 0, 1000, 0, 0, 0),
                          {}, {}, used);
        game.CreateMonster(TeamType::Blue, kBeastId);
        game.SetupTarget();
        game.StartBattle();
        while (!outcome.result && outcome.steps < 60 * 120) {
            game.Update(1.0f / 60.0f);
            if (withEngine)
                Frames(1);
            ++outcome.steps;
        }
        if (withEngine)
            Frames(2); // the last notifications' states are entered at the actors' next steps
        for (int id = 0; id < 2; ++id) {
            std::shared_ptr<ServerActor> actor = game.GetServerActor(id);
            outcome.serverHp[id] = actor->hp();
            outcome.serverStance[id] = static_cast<int>(actor->GetNumber("stance"));
            outcome.serverEffects[id] = actor->EffectCount();
        }
        return outcome;
    }
};

TEST_F(ClientBattleTest, EveryNotificationReachesThePresentedActorsAndTheResultIsUnchanged) {
    auto presentation = std::make_shared<ClientSimulator>();
    Outcome shown = Run(presentation, 42, true);
    ASSERT_NE(shown.result, nullptr) << "the duel ends";

    ASSERT_EQ(presentation->actorList.size(), 2u);
    ClientActor* player = presentation->FindActor(0);
    ClientActor* monster = presentation->FindActor(1);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(player->isPlayer());
    EXPECT_FALSE(monster->isPlayer());
    EXPECT_FLOAT_EQ(player->consumableFactorAttack, 1.2f) << "the attack item on both sides";

    // hp: only the damage notifications moved it, and it ends where the simulation's did.
    EXPECT_EQ(player->hp, shown.serverHp[0]);
    EXPECT_EQ(monster->hp, shown.serverHp[1]);
    EXPECT_EQ(monster->hp, 0);
    // state: each presented machine entered what its twin entered, in the same order; the fallen
    // presented actor forced its own death.
    EXPECT_EQ((Entries()[{true, 0}]), (Entries()[{false, 0}]));
    EXPECT_EQ((Entries()[{true, 1}]), (Entries()[{false, 1}]));
    EXPECT_GT((Entries()[{true, 0}].size()), 4u);
    EXPECT_EQ(monster->currentStateName(), "death");
    EXPECT_GT(ClientStrikes(), 2) << "the presented attacks fired their event frames";
    // stance: the notified number on both actors.
    EXPECT_EQ(player->GetNumber("stance"), shown.serverStance[0]);
    EXPECT_EQ(monster->GetNumber("stance"), shown.serverStance[1]);
    EXPECT_NE(monster->GetNumber("stance"), 0.0);
    // effects and the finish: the survivor keeps its own buff and loses the rest, the fallen loses all.
    EXPECT_FALSE(player->isPlayBattle);
    EXPECT_FALSE(monster->isPlayBattle);
    EXPECT_NE(player->FindEffect("shock"), nullptr);
    EXPECT_EQ(player->FindEffect("bleeding"), nullptr);
    EXPECT_EQ(player->EffectCount(), shown.serverEffects[0]);
    EXPECT_EQ(monster->EffectCount(), 0u);
    EXPECT_EQ(shown.serverEffects[1], 0u);

    Outcome alone = Run(std::make_shared<StandInClientSimulator>(), 42, false);
    ASSERT_NE(alone.result, nullptr);
    EXPECT_EQ(alone.steps, shown.steps);
    EXPECT_EQ(alone.serverHp[0], shown.serverHp[0]);
    EXPECT_EQ(alone.serverHp[1], shown.serverHp[1]);
    EXPECT_EQ(alone.result->winningTeam, shown.result->winningTeam);
    EXPECT_FLOAT_EQ(alone.result->playTime, shown.result->playTime);
    for (int id = 0; id < 2; ++id) {
        const ActorResult* a = alone.result->GetActorResult(id);
        const ActorResult* b = shown.result->GetActorResult(id);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->damageDealt, b->damageDealt);
        EXPECT_EQ(a->damageTaken, b->damageTaken);
    }
}

TEST_F(ClientBattleTest, EffectsSeenMidBattleMatchTheSimulation) {
    // The bleeding that lands with every blow shows on the presented target while it runs.
    auto presentation = std::make_shared<ClientSimulator>();
    engine::EventBus bus;
    LocalGame game(presentation, bus);
    game.Initialize(GameMode::PVE);
    game.serverSimulator->SeedRandom(3);
    game.CreatePlayer(TeamType::Red, 10, kBladeId, kHeroId, CharacterStats(150, 0, 0, 0, 1000, 0, 0, 0), {},
                      {}, {});
    game.CreateMonster(TeamType::Blue, kBeastId);
    game.SetupTarget();
    game.StartBattle();
    bool seen = false;
    for (int i = 0; i < 120 && !seen; ++i) {
        game.Update(1.0f / 60.0f);
        Frames(1);
        if (game.GetServerActor(1)->FindEffect("bleeding"))
            seen = presentation->FindActor(1)->FindEffect("bleeding") != nullptr;
    }
    EXPECT_TRUE(seen);
    EXPECT_NE(presentation->FindActor(0)->FindEffect("shock"), nullptr);
}

} // namespace
} // namespace qorn::test

// One frame of both sides of a duel: the simulation step, then the engine frame that steps the
// presented actors and their animation drivers. The actors and clip set come from the test content.

#include "AllocCounter.h"

#include "battle/AvatarController.h"
#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/Function.h"
#include "battle/HudViews.h"
#include "battle/LocalGame.h"
#include "battle/Script.h"
#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Presentation.h"
#include "engine/pool/SpawnPool.h"
#include "foundation/PoolSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace qorn;

constexpr int kWeaponId = 1;
constexpr int kAvatarId = 1;
constexpr int kMonsterId = 1;
// 60 frames a second for 20 seconds: 1200 steps in each battle.
constexpr int kFrames = 60 * 20;
constexpr float kFrameTime = 1.0f / 60.0f;

const Battle::InternedName kDelay{"delay"};

// The test content's floating texts name a recording component of the tests; here they show nothing
// and go back to their pool after a short life, as the game's texts do (so the pool stops growing).
class SilentText final : public Battle::FloatingTextView {
public:
    // Sets the life anew on each use, because a pooled text comes back with its old value at or
    // below zero. Half a second is about 30 frames here.
    void SetupText(engine::Transform&, std::string_view) override { life_ = 0.5f; }

protected:
    void Update() override {
        life_ -= engine::Time::deltaTime();
        // The activeSelf test keeps a text that is already switched off from being handed back to
        // the pool a second time.
        if (life_ <= 0.0f && gameObject().activeSelf())
            PoolSystem::DespawnUI(&gameObject());
    }

private:
    float life_ = 0.0f;
};

// Both branches: the simulation decides (idle waits, the attack feints at 8, strikes at 14 and returns
// at 30); the presentation plays the clips, sets the same frames and plays a whoosh at the strike.
class FrameIdle final : public Battle::ActorStateScript {
public:
    // One class serves both sides. Client() tells which owner pointer applies, so it has to be
    // asked before either is used.
    void Enter(const Battle::ScriptParams&) override {
        if (Client()) {
            client_owner_->PlayAnimation("idle");
            return;
        }
        server_owner_->PlayAnimation("idle");
        wait = static_cast<float>(server_owner_->GetNumber(kDelay));
    }
    void Exit() override {}
    void Update(float deltaTime) override {
        // The presentation has no countdown of its own; it leaves idle when the simulation's state
        // change reaches it.
        if (Client() || !server_owner_->isPlayBattle)
            return;
        wait -= deltaTime;
        if (wait <= 0.0f)
            server_owner_->ChangeState("attack_left");
    }
    void OnAnimationEvent(int) override {}
    void OnTakeDamage(DamageType, int) override {}

private:
    float wait = 0.0f;
};

class FrameAttack final : public Battle::ActorStateScript {
public:
    void Enter(const Battle::ScriptParams&) override {
        if (Client()) {
            client_owner_->PlayAnimation("attack");
            // The same three frames as on the simulation side below, so the sound at 14 falls on
            // the frame of the strike.
            client_owner_->SetAnimationEvent({8, 14, 30});
            return;
        }
        server_owner_->PlayAnimation("attack");
        server_owner_->SetAnimationEvent({8, 14, 30});
    }
    void Exit() override {}
    void Update(float) override {}
    void OnAnimationEvent(int frame) override {
        // The presentation only plays the sound. It ignores 8 and 30, because feint, damage and
        // the return to idle are decided on the simulation side.
        if (Client()) {
            if (frame == 14)
                Battle::Function::attackSound();
            return;
        }
        std::shared_ptr<ServerActor> target = server_owner_->GetTarget();
        // This test comes before the strike, so frame 30 deals no damage, and an attack that has
        // lost its target ends early.
        if (frame == 30 || !target) {
            server_owner_->ChangeState("idle");
            return;
        }
        // Of the two frames left, 8 becomes the feint and 14 the physical strike.
        const AttackType type = frame == 8 ? AttackType::Fake : AttackType::Physics;
        Battle::Function::AttackTargetRange(*server_owner_, *target, type, server_owner_->attackPower(), 0.0,
                                            0.0);
    }
    void OnTakeDamage(DamageType, int) override {}
};

class FrameActor final : public Battle::ActorScript {
public:
    using ActorScript::Init;
    void Init(ServerActor& owner) override {
        ActorScript::Init(owner);
        owner.RegisterState("idle", "Battle.Player.Sword.idle");
        owner.RegisterState("attack_left", "Battle.Skill.Sword.attack_left");
        // The first actor, set up while the list is empty, waits 0.4 and the second 0.7, which
        // keeps their attacks apart.
        owner.SetNumber("delay", owner.simulator->GetActorListCount() == 0 ? 0.4 : 0.7);
    }
    // Registers the same state keys as the simulation side, so that a state change can be followed
    // by name. No delay is set, because FrameIdle reads it only in its simulation branch.
    void Init(ClientActor& owner) override {
        ActorScript::Init(owner);
        owner.RegisterState("idle", "Battle.Player.Sword.idle");
        owner.RegisterState("attack_left", "Battle.Skill.Sword.attack_left");
    }
    void Update(float) override {}
    void OnStartBattle() override {
        // Only the simulation side starts the cycle; a change made here by the presentation as
        // well would compete with the one that follows from the simulation.
        if (!Client())
            server_owner_->ChangeState("idle");
    }
    void OnFinishBattle() override {}
    void OnHitDamage(DamageType, int) override {}
    void OnTakeDamage(DamageType, int) override {}
};

// Unlike a battle without presentation, this one needs the resource and prefab names, because
// models are loaded for both actors. The names have to exist in the test content that the engine
// is opened on.
std::shared_ptr<GameData> MakeTables() {
    auto store = std::make_shared<GameData>();
    auto weapon = std::make_shared<WeaponData>();
    weapon->id = kWeaponId;
    weapon->type = WeaponType::Sword;
    weapon->resourceName = "TestBlade";
    store->weaponDatas.TryAdd(weapon->id, weapon);
    auto avatar = std::make_shared<AvatarData>();
    avatar->id = kAvatarId;
    avatar->resourceName = "TestHero";
    store->avatarDatas.TryAdd(avatar->id, avatar);
    auto monster = std::make_shared<MonsterData>();
    monster->id = kMonsterId;
    monster->prefab = "TestBeast";
    monster->weaponType = WeaponType::Sword;
    monster->weaponResorceName = "TestBlade";
    monster->script = "Battle.Monster.Sword.actor";
    monster->stats = CharacterStats(120, 10, 10, 10, 1'000'000'000, 100, 10, 10);
    store->monsterDatas.TryAdd(monster->id, monster);
    return store;
}

// Sets up one engine for the whole run and plays a new battle in each iteration. The counters
// cover the simulation step and the engine step together, so they show the cost of a full frame of
// both sides.
void BM_BattleFrame(benchmark::State& state) {
    // Built from the source folder fixed at compile time, so the program can be started from any
    // working directory but needs the source tree in place.
    const std::filesystem::path content =
        std::filesystem::path(QORN_SOURCE_DIR) / "tests" / "fixtures" / "client";
    engine::Engine engine(content);
    engine::AttachPresentation(engine);
    RegisterBattlePresentationComponents();
    // The library may call this function several times with different iteration counts. The static
    // makes the registration happen once, and the comma expression gives it a value to hold.
    static const bool textRegistered = (engine::RegisterComponent<SilentText>("RecordingText"), true);
    (void)textRegistered;
    engine::GameObject::Create("GUI").AddComponent<engine::SpawnPool>();
    GameData::ReplaceInstance(MakeTables());
    std::vector<Battle::ScopedScript> scripts;
    // Registered before a battle is created, since actors and states look their scripts up by
    // these names. One actor class serves both the player and the monster.
    scripts.push_back(Battle::ScopedScript::Actor<FrameActor>("Battle.Player.Sword.actor"));
    scripts.push_back(Battle::ScopedScript::Actor<FrameActor>("Battle.Monster.Sword.actor"));
    scripts.push_back(Battle::ScopedScript::State<FrameIdle>("Battle.Player.Sword.idle"));
    scripts.push_back(Battle::ScopedScript::State<FrameAttack>("Battle.Skill.Sword.attack_left"));
    engine::EventBus bus;
    double totalNs = 0.0;
    std::uint64_t totalAllocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The real presentation, so that the engine has models and animation drivers to step.
        auto presentation = std::make_shared<ClientSimulator>();
        auto game = std::make_unique<LocalGame>(presentation, bus);
        game->Initialize(GameMode::PVE);
        // The same seed for each battle, so iterations differ in timing but not in the random
        // numbers drawn.
        game->serverSimulator->SeedRandom(1);
        game->CreatePlayer(TeamType::Red, 10, kWeaponId, kAvatarId,
                           CharacterStats(150, 10, 10, 10, 1'000'000'000, 100, 10, 10), {}, {}, {});
        game->CreateMonster(TeamType::Blue, kMonsterId);
        game->SetupTarget();
        game->StartBattle();
        engine.Step(kFrameTime); // the models' first frame (renderer copies) is set-up, not battle
        state.ResumeTiming();

        const std::uint64_t allocationsBefore = qorn::bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            // The simulation goes first, so that the engine step of the same frame already
            // presents what it decided. Swapping the two would show everything one frame late.
            game->Update(kFrameTime);
            engine.Step(kFrameTime);
        }
        const auto stop = std::chrono::steady_clock::now();
        totalAllocations += qorn::bench::AllocationCount() - allocationsBefore;
        totalNs += std::chrono::duration<double, std::nano>(stop - start).count();
        frames += kFrames;
        benchmark::DoNotOptimize(presentation->FindActor(1)->hp);

        state.PauseTiming();
        // The presented actors are objects of the engine, which outlives the battle. Without this
        // they would stay in the scene and slow each later iteration. Empty entries in the list
        // are skipped.
        for (const auto& actor : presentation->actorList)
            if (actor)
                engine::DestroyImmediate(&actor->gameObject());
        // Comes after the loop above, so the actors' objects are gone before the game that made
        // them.
        game.reset();
        state.ResumeTiming();
    }
    // Time divided by frames over all iterations: 2.4 ms for one battle of 1200 frames shows as
    // 2000 ns.
    state.counters["ns_per_frame"] = frames ? totalNs / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(totalAllocations) / static_cast<double>(frames) : 0.0;
    state.counters["frames"] = static_cast<double>(frames);
    // Tears down by hand in a fixed order: the scripts' registrations, then the tables, then the
    // engine. Without the clear, the vector would hold its registrations until the function
    // returns, after the engine has shut down.
    scripts.clear();
    GameData::ReplaceInstance(nullptr);
    engine.Shutdown();
}

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

} // namespace

// One battle of a player and a monster on the simulation side, stepped for 60 simulated seconds at
// 1/60 s: the time and the heap allocations of one simulated frame.

#include "AllocCounter.h"

#include "battle/Function.h"
#include "battle/LocalGame.h"
#include "battle/Script.h"
#include "battle/StandInPresentation.h"
#include "data/GameData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace qorn;

// These ids tie the rows made in MakeTables to the CreatePlayer and CreateMonster calls; change
// them in one place only.
constexpr int kWeaponId = 1;
constexpr int kAvatarId = 1;
constexpr int kMonsterId = 1;
// 60 frames a second for 60 seconds: 3600 steps in each battle.
constexpr int kFrames = 60 * 60;
constexpr float kFrameTime = 1.0f / 60.0f;

// Stand-ins for the combat scripts, so the benchmark measures the battle core alone: idle waits its delay,
// then attacks; the attack sends a feint at frame 8, strikes at frame 14 and returns to idle at frame 30.
class BenchIdle final : public Battle::ActorStateScript {
public:
    // Reads the delay again on each entry, so the wait restarts whenever the attack returns to
    // idle. At 1/60 s a frame, a delay of 0.4 lasts about 24 frames and 0.7 about 42.
    void Enter(const Battle::ScriptParams&) override {
        server_owner_->PlayAnimation("idle");
        wait = static_cast<float>(server_owner_->GetNumber(kDelay));
    }
    void Exit() override {}
    void Update(float deltaTime) override {
        // The countdown stands still until the battle is under way, so an actor that is already
        // idle does not strike early.
        if (!server_owner_->isPlayBattle)
            return;
        wait -= deltaTime;
        if (wait <= 0.0f)
            server_owner_->ChangeState("attack_left");
    }
    void OnAnimationEvent(int) override {}
    void OnTakeDamage(DamageType, int) override {}

    // Interned once and shared by all instances, so entering idle does not have to turn the text
    // into a name again.
    static inline const Battle::InternedName kDelay{"delay"};

private:
    float wait = 0.0f;
};

class BenchAttack final : public Battle::ActorStateScript {
public:
    void Enter(const Battle::ScriptParams&) override {
        server_owner_->PlayAnimation("attack_left");
        // OnAnimationEvent tests for these same frame numbers, so the two must change together.
        // Without the event at 30 the actor would not leave this state by itself.
        server_owner_->SetAnimationEvent({8, 14, 30});
    }
    void Exit() override {}
    void Update(float) override {}
    void OnAnimationEvent(int frame) override {
        std::shared_ptr<ServerActor> target = server_owner_->GetTarget();
        // A missing target ends the attack at whichever event notices it, so the actor goes back
        // to idle instead of striking nothing. Holding the shared pointer keeps the target alive
        // through the call below.
        if (frame == 30 || !target) {
            server_owner_->ChangeState("idle");
            return;
        }
        // Frames 30 and "no target" have already returned, so frame 8 gives the feint and frame 14
        // the physical strike.
        const AttackType type = frame == 8 ? AttackType::Fake : AttackType::Physics;
        Battle::Function::AttackTargetRange(*server_owner_, *target, type, server_owner_->attackPower(), 0.0,
                                            0.0);
    }
    void OnTakeDamage(DamageType, int) override {}
};

class BenchActor final : public Battle::ActorScript {
public:
    using ActorScript::Init;
    // The state keys registered here are the ones the two state scripts pass to ChangeState; a
    // renamed key must change in both places.
    void Init(ServerActor& owner) override {
        ActorScript::Init(owner);
        owner.RegisterState("idle", "Battle.Player.Sword.idle");
        owner.RegisterState("attack_left", "Battle.Skill.Sword.attack_left");
        owner.SetNumber("sword", 1);
        // An actor set up while the simulator's list is still empty waits 0.4 and a later one 0.7,
        // so the two sides do not attack in step.
        owner.SetNumber("delay", owner.simulator->GetActorListCount() == 0 ? 0.4 : 0.7);
    }
    void Update(float) override {}
    // Starts the cycle: idle leads to attack_left, whose last event leads back to idle.
    void OnStartBattle() override { server_owner_->ChangeState("idle"); }
    void OnFinishBattle() override {}
    void OnHitDamage(DamageType, int) override {}
    void OnTakeDamage(DamageType, int) override {}
};

// A permanent effect that only ticks, so the effect walk runs every frame.
class BenchEffect final : public Battle::ActorEffectScript {
public:
    void Enter(const Battle::ScriptParams&) override {}
    void Reapply(const Battle::ScriptParams&) override {}
    void Update(float deltaTime) override { server_effect_->elapsedTime += deltaTime; }
    void Exit() override {}
};

// Builds just the rows this battle looks up: one weapon, avatar, monster, skill and effect. The
// caller installs the store as the shared GameData instance.
std::shared_ptr<GameData> MakeTables() {
    auto store = std::make_shared<GameData>();
    auto weapon = std::make_shared<WeaponData>();
    weapon->id = kWeaponId;
    weapon->type = WeaponType::Sword;
    store->weaponDatas.TryAdd(weapon->id, weapon);
    auto avatar = std::make_shared<AvatarData>();
    avatar->id = kAvatarId;
    store->avatarDatas.TryAdd(avatar->id, avatar);
    auto monster = std::make_shared<MonsterData>();
    monster->id = kMonsterId;
    monster->script = "Battle.Monster.Sword.actor";
    monster->stats = CharacterStats(120, 10, 10, 10, 1'000'000'000, 100, 10, 10);
    store->monsterDatas.TryAdd(monster->id, monster);
    auto skill = std::make_shared<SkillData>();
    skill->id = 1;
    // The same text as the state key that the actor script registers.
    skill->name = "attack_left";
    skill->type = WeaponType::Sword;
    skill->slot = 0;
    store->skillDatas.TryAdd(skill->id, skill);
    auto effect = std::make_shared<EffectData>();
    effect->id = 1;
    effect->name = "main";
    // Entered under its id and under its name, because the benchmark attaches the effect by the
    // name "main".
    store->effectDatas.TryAdd(effect->id, effect);
    store->effectDatasByName.TryAdd(effect->name, effect);
    return store;
}

// The real scripts where they exist, the stand-ins above where they do not.
std::vector<Battle::ScopedScript> StandInScripts() {
    // The scoped entries stand for the registrations, so the caller has to keep the returned
    // vector for as long as battles run.
    std::vector<Battle::ScopedScript> scripts;
    auto actor = [&](const char* name) {
        // A name that is already registered is left alone, so the result depends on which scripts
        // are linked into the program.
        if (!Battle::Script::IsRegistered(Battle::Script::Table::Actor, name))
            scripts.push_back(Battle::ScopedScript::Actor<BenchActor>(name));
    };
    auto state = [&](const char* name, bool attack) {
        if (Battle::Script::IsRegistered(Battle::Script::Table::State, name))
            return;
        scripts.push_back(attack ? Battle::ScopedScript::State<BenchAttack>(name)
                                 : Battle::ScopedScript::State<BenchIdle>(name));
    };
    actor("Battle.Player.Sword.actor");
    actor("Battle.Monster.Sword.actor");
    state("Battle.Player.Sword.idle", false);
    state("Battle.Skill.Sword.attack_left", true);
    if (!Battle::Script::IsRegistered(Battle::Script::Table::Effect, "Battle.Effect.main"))
        scripts.push_back(Battle::ScopedScript::Effect<BenchEffect>("Battle.Effect.main"));
    return scripts;
}

// Each iteration plays one whole new battle. Set-up and tear-down fall outside the two readings of
// the clock and of the allocation counter, so the per-frame counters describe Update alone.
void BM_SimFrame(benchmark::State& state) {
    // The tables must be in place before the actors are created from their ids.
    GameData::ReplaceInstance(MakeTables());
    std::vector<Battle::ScopedScript> scripts = StandInScripts();
    engine::EventBus bus;
    double totalNs = 0.0;
    std::uint64_t totalAllocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto presentation = std::make_shared<StandInClientSimulator>();
        // Switched off so that the measured frames do not also pay for a growing record of calls.
        presentation->recordCalls = false;
        auto game = std::make_unique<LocalGame>(presentation, bus);
        game->Initialize(GameMode::PVE);
        // The same seed in each iteration makes the battles draw the same random numbers, which
        // keeps iterations comparable.
        game->serverSimulator->SeedRandom(1);
        std::vector<SkillInfoPtr> skills{std::make_shared<SkillInfo>(1, 1)};
        game->CreatePlayer(TeamType::Red, 10, kWeaponId, kAvatarId,
                           CharacterStats(150, 10, 10, 10, 1'000'000'000, 100, 10, 10), skills, {}, {});
        game->CreateMonster(TeamType::Blue, kMonsterId);
        // Comes after both actors exist, since it pairs them up. The attack script ends at once
        // without a target.
        game->SetupTarget();
        // Index 0 is the player, because it was created before the monster.
        std::shared_ptr<ServerActor> player = game->GetServerActor(0);
        player->AttachEffect(*player, "main");
        game->StartBattle();
        state.ResumeTiming();

        const std::uint64_t allocationsBefore = qorn::bench::AllocationCount();
        // A clock of its own, apart from the library's timer, so the cost of pausing and resuming
        // does not enter ns_per_frame.
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame)
            game->Update(kFrameTime);
        const auto stop = std::chrono::steady_clock::now();
        totalAllocations += qorn::bench::AllocationCount() - allocationsBefore;
        totalNs += std::chrono::duration<double, std::nano>(stop - start).count();
        frames += kFrames;
        benchmark::DoNotOptimize(presentation->Count(StandInClientSimulator::Call::Damage));

        state.PauseTiming();
        // Destroys the battle while the library's timer is paused and after the allocation
        // reading.
        game.reset();
        state.ResumeTiming();
    }
    // Averages over all battles: two iterations give 7200 frames, and 14.4 ms in total would then
    // show as 2000 ns.
    state.counters["ns_per_frame"] = frames ? totalNs / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(totalAllocations) / static_cast<double>(frames) : 0.0;
    state.counters["frames"] = static_cast<double>(frames);
    // Takes the benchmark's tables out again, so that a later benchmark in the same program does
    // not find them.
    GameData::ReplaceInstance(nullptr);
}

BENCHMARK(BM_SimFrame)->Unit(benchmark::kMillisecond);

} // namespace

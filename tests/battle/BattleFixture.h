/*
 * Sets up script-driven battle tests: an isolated table of game records, scripts that note what is
 * called on them, and a dice source a test can fill in advance. A test binds scripts through the
 * State, Effect and Actor helpers, and each binding makes script objects that carry a label. On a
 * call, a script usually writes a line to the shared log and then runs the hook stored under its
 * label, so a test can check the order of events and add behaviour without a class of its own. Log
 * and hook tables are shared by all tests in the program, so SetUp empties them first.
 */
#pragma once

#include "battle/BattleHooks.h"
#include "battle/BattleRandom.h"
#include "battle/LocalGame.h"
#include "battle/Script.h"
#include "battle/ScriptBase.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "battle/StandInPresentation.h"
#include "data/GameData.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qorn::test {

using Battle::ScriptParams;
using Battle::ScriptValue;

// Draws handed out in order; when a queue runs dry the lower end of the range is answered.
class ScriptedRandom final : public Battle::BattleRandom {
public:
    // Integers and reals wait in separate queues, so a test need not know how draws of the two
    // kinds interleave.
    std::deque<float> reals;
    std::deque<int> integers;
    // The bounds of each request are kept even when the queue is empty, so a test can check what
    // was asked for as well as what came of it.
    std::vector<std::pair<float, float>> realRanges;
    std::vector<std::pair<int, int>> integerRanges;

    int Range(int minInclusive, int maxExclusive) override {
        integerRanges.emplace_back(minInclusive, maxExclusive);
        if (integers.empty())
            return minInclusive;
        // The queued value is handed out unchecked against the bounds. With integers {7}, Range(0,
        // 3) returns 7, and the next Range(0, 3) returns 0.
        int value = integers.front();
        integers.pop_front();
        return value;
    }
    float Range(float minInclusive, float maxInclusive) override {
        realRanges.emplace_back(minInclusive, maxInclusive);
        if (reals.empty())
            return minInclusive;
        float value = reals.front();
        reals.pop_front();
        return value;
    }
};

// What the test scripts did, in order ("Enter idle [1,0]", "Exit idle", ...).
inline std::vector<std::string>& Log() {
    // A local static of an inline function is one object for the whole program, so lines written
    // from different source files land in the same list.
    static std::vector<std::string> log;
    return log;
}

// Turns parameters into one comparable text. An Int 1 followed by a Text "a" gives "[1,a]", and an
// empty list gives "[]". Kinds without a case of their own are printed as doubles with six
// decimals, so 0.5 reads "0.500000".
inline std::string Describe(const ScriptParams& parameters) {
    std::string text = "[";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i)
            text += ",";
        const ScriptValue& value = parameters[i];
        switch (value.kind()) {
        case ScriptValue::Kind::Weapon:
            text += "W" + std::to_string(static_cast<int>(value.GetWeaponType()));
            break;
        case ScriptValue::Kind::Text:
            text += std::string(value.GetText());
            break;
        case ScriptValue::Kind::Int:
            text += std::to_string(value.ToInt());
            break;
        default:
            text += std::to_string(value.ToDouble());
            break;
        }
    }
    return text + "]";
}

// Declared ahead because the hook structs name these classes in their signatures, while the
// classes in turn look up the hook structs.
class TestState;
class TestEffect;
class TestActor;

// Behaviour a test gives its scripts, by the script's label (the last part of its name).
struct StateHooks {
    std::function<void(TestState&, const ScriptParams&)> enter;
    std::function<void(TestState&)> exit;
    std::function<void(TestState&, float)> update;
    std::function<void(TestState&, int)> frame;
    std::function<void(TestState&, DamageType, int)> damage;
    std::function<void(TestState&, ServerSkill&)> initSkill;
};

// Members left unset are empty std::function objects, which test as false, so the script skips
// them.
struct EffectHooks {
    std::function<void(TestEffect&, const ScriptParams&)> enter;
    std::function<void(TestEffect&, const ScriptParams&)> reapply;
    std::function<void(TestEffect&, float)> update;
    std::function<void(TestEffect&)> exit;
};

// There is no hook for the finish of a battle; TestActor only logs that call.
struct ActorHooks {
    std::function<void(TestActor&)> init;
    std::function<void(TestActor&, float)> update;
    std::function<void(TestActor&)> start;
    std::function<void(TestActor&, DamageType, int)> hit;
    std::function<void(TestActor&, DamageType, int)> damage;
};

// Scripts look up their entry at every call, so a hook may be set or replaced after the script
// object has been made. The references handed out stay valid while other labels are added, because
// std::map does not move its nodes.
inline std::map<std::string, StateHooks>& StateBehaviour() {
    static std::map<std::string, StateHooks> hooks;
    return hooks;
}
inline std::map<std::string, EffectHooks>& EffectBehaviour() {
    static std::map<std::string, EffectHooks> hooks;
    return hooks;
}
inline std::map<std::string, ActorHooks>& ActorBehaviour() {
    static std::map<std::string, ActorHooks> hooks;
    return hooks;
}

// "Battle.Player.Sword.idle" gives "idle". A name without a dot comes back whole: rfind then
// returns npos, and npos + 1 wraps round to 0.
inline std::string Label(std::string_view scriptName) {
    return std::string(scriptName.substr(scriptName.rfind('.') + 1));
}

// State script that logs its calls and passes them to the hooks of its label. Two states bound
// under different full names but with the same last part share one set of hooks and cannot be told
// apart in the log.
class TestState final : public Battle::ActorStateScript {
public:
    explicit TestState(std::string label)
        : label(std::move(label)) {}
    std::string label;
    // Counts the entries of this object alone. It is raised before the hook runs, so the enter
    // hook reads 1 on the first entry.
    int entries = 0;

    // Public ways for hooks to reach the members of the script base, since a hook is a free
    // function object with no access to them.
    ServerActor& owner() { return *server_owner_; }
    ServerSkill* skill() { return server_skill_; }

    // The base version runs first, so the hook works on whatever state it leaves behind.
    void InitSkill(ServerSkill& skill) override {
        ActorStateScript::InitSkill(skill);
        Log().push_back("InitSkill " + label);
        if (auto& hook = Hooks().initSkill)
            hook(*this, skill);
    }
    void Enter(const ScriptParams& parameters) override {
        ++entries;
        Log().push_back("Enter " + label + " " + Describe(parameters));
        if (auto& hook = Hooks().enter)
            hook(*this, parameters);
    }
    void Exit() override {
        Log().push_back("Exit " + label);
        if (auto& hook = Hooks().exit)
            hook(*this);
    }
    // Writes no log line, unlike the effect's Update, so an expected log for states stays the same
    // however many frames a test steps.
    void Update(float deltaTime) override {
        if (auto& hook = Hooks().update)
            hook(*this, deltaTime);
    }
    void OnAnimationEvent(int frame) override {
        Log().push_back("Frame " + label + " " + std::to_string(frame));
        if (auto& hook = Hooks().frame)
            hook(*this, frame);
    }
    void OnTakeDamage(DamageType damageType, int amount) override {
        Log().push_back("StateDamage " + label + " " + std::to_string(amount));
        if (auto& hook = Hooks().damage)
            hook(*this, damageType, amount);
    }

private:
    // The index operator adds an empty entry for a label nobody configured, so the lookup cannot
    // fail and each hook simply tests as unset.
    StateHooks& Hooks() { return StateBehaviour()[label]; }
};

// Effect script with the same log-then-hook pattern. Its lines start with "Effect", which keeps
// them apart from the lines of a state with the same label, such as "stun".
class TestEffect final : public Battle::ActorEffectScript {
public:
    explicit TestEffect(std::string label)
        : label(std::move(label)) {}
    std::string label;

    // The script's owner is the actor that cast the effect and its target is the one that carries
    // it; the two can be the same actor.
    ServerActor& caster() { return *server_owner_; }
    ServerActor& carrier() { return *server_target_; }
    ServerEffect& effect() { return *server_effect_; }

    void Enter(const ScriptParams& parameters) override {
        Log().push_back("EffectEnter " + label + " " + Describe(parameters));
        if (auto& hook = Hooks().enter)
            hook(*this, parameters);
    }
    void Reapply(const ScriptParams& parameters) override {
        Log().push_back("EffectReapply " + label + " " + Describe(parameters));
        if (auto& hook = Hooks().reapply)
            hook(*this, parameters);
    }
    void Update(float deltaTime) override {
        Log().push_back("EffectUpdate " + label);
        if (auto& hook = Hooks().update)
            hook(*this, deltaTime);
    }
    void Exit() override {
        Log().push_back("EffectExit " + label);
        if (auto& hook = Hooks().exit)
            hook(*this);
    }

private:
    EffectHooks& Hooks() { return EffectBehaviour()[label]; }
};

// Actor script with the same pattern, except that Init and Update call their hooks without leaving
// a log line.
class TestActor final : public Battle::ActorScript {
public:
    explicit TestActor(std::string label)
        : label(std::move(label)) {}
    std::string label;

    ServerActor& owner() { return *server_owner_; }

    // Overriding one Init would hide the other overloads of the base class, which is why the using
    // declaration stands beside it. The base runs before the hook, so that the hook can use
    // owner().
    void Init(ServerActor& actor) override {
        ActorScript::Init(actor);
        if (auto& hook = Hooks().init)
            hook(*this);
    }
    using ActorScript::Init;
    void Update(float deltaTime) override {
        if (auto& hook = Hooks().update)
            hook(*this, deltaTime);
    }
    void OnStartBattle() override {
        Log().push_back("Start " + label);
        if (auto& hook = Hooks().start)
            hook(*this);
    }
    void OnFinishBattle() override { Log().push_back("Finish " + label); }
    // Logged as "Hit", while the damage call below is logged as "ActorDamage" and a state's as
    // "StateDamage", so one blow can be followed through its three receivers.
    void OnHitDamage(DamageType damageType, int amount) override {
        Log().push_back("Hit " + label + " " + std::to_string(amount));
        if (auto& hook = Hooks().hit)
            hook(*this, damageType, amount);
    }
    void OnTakeDamage(DamageType damageType, int amount) override {
        Log().push_back("ActorDamage " + label + " " + std::to_string(amount));
        if (auto& hook = Hooks().damage)
            hook(*this, damageType, amount);
    }

private:
    ActorHooks& Hooks() { return ActorBehaviour()[label]; }
};

// Design records for the battle tests: one sword and one axe weapon, an avatar, a sword and a plain
// monster, skills in several slots, a handful of effects and the three battle consumables.
class BattleTest : public ::testing::Test {
protected:
    static constexpr int kSwordId = 100;
    static constexpr int kAvatarId = 200;
    static constexpr int kMonsterId = 10;
    static constexpr int kAttackConsumable = 5001;
    static constexpr int kDefenceConsumable = 5002;
    static constexpr int kHealingConsumable = 5003;

    // Empties the shared tables, then builds a fresh store and installs it as the last step, once
    // it is completely filled.
    void SetUp() override {
        Log().clear();
        StateBehaviour().clear();
        EffectBehaviour().clear();
        ActorBehaviour().clear();
        auto store = std::make_shared<GameData>();
        auto weapon = std::make_shared<WeaponData>();
        weapon->id = kSwordId;
        weapon->type = WeaponType::Sword;
        store->weaponDatas.TryAdd(weapon->id, weapon);
        auto avatar = std::make_shared<AvatarData>();
        avatar->id = kAvatarId;
        store->avatarDatas.TryAdd(avatar->id, avatar);
        auto monster = std::make_shared<MonsterData>();
        monster->id = kMonsterId;
        monster->type = 3;
        monster->difficulty = 2;
        // A test that creates this monster has to bind an actor script under exactly this name.
        monster->script = "Battle.Monster.Sword.actor";
        monster->stats = CharacterStats(100, 0, 0, 0, 1000, 0, 0, 0);
        store->monsterDatas.TryAdd(monster->id, monster);
        // Skill ids 1 to 7 are unique, and the slots include values such as 12 and -3 besides the
        // low ones.
        AddSkill(*store, 1, "attack_left", 0);
        AddSkill(*store, 2, "block_left", 1);
        AddSkill(*store, 3, "attack_up", 5);
        AddSkill(*store, 4, "attack_right", 8);
        AddSkill(*store, 5, "strong_attack_up", 6);
        AddSkill(*store, 6, "evade_attack", 12);
        AddSkill(*store, 7, "counter_up", -3);
        AddEffect(*store, 1, "shock", EffectType::Buff);
        AddEffect(*store, 2, "stun", EffectType::Debuff);
        AddEffect(*store, 3, "bleeding", EffectType::Debuff);
        AddEffect(*store, 4, "survival_instinct", EffectType::Buff);
        AddEffect(*store, 5, "elasticity", EffectType::Buff);
        AddEffect(*store, 6, "weakness_capture", EffectType::Buff);
        AddEffect(*store, 7, "main", EffectType::None);
        AddConsumable(*store, kAttackConsumable, ConsumableType::Attack);
        AddConsumable(*store, kDefenceConsumable, ConsumableType::Defence);
        AddConsumable(*store, kHealingConsumable, ConsumableType::Healing);
        GameData::ReplaceInstance(store);
    }

    // Puts the process-wide state back, so the records and hooks of one test do not reach the
    // next.
    void TearDown() override {
        GameData::ReplaceInstance(nullptr);
        Battle::Hooks::increaseMissionValue = Battle::Hooks::DefaultMissionValue();
        Battle::Hooks::changeStanceSelector = nullptr;
    }

    static void AddSkill(GameData& store, int id, const char* name, int slot) {
        auto skill = std::make_shared<SkillData>();
        skill->id = id;
        skill->name = name;
        skill->type = WeaponType::Sword;
        skill->slot = slot;
        store.skillDatas.TryAdd(id, skill);
    }
    // The same record goes into the table by id and the table by name, so both lookups lead to one
    // object.
    static void AddEffect(GameData& store, int id, const char* name, EffectType type) {
        auto effect = std::make_shared<EffectData>();
        effect->id = id;
        effect->name = name;
        effect->type = type;
        store.effectDatas.TryAdd(id, effect);
        store.effectDatasByName.TryAdd(effect->name, effect);
    }
    // Also filed by type, so each consumable type here has one record to be found under.
    static void AddConsumable(GameData& store, int id, ConsumableType type) {
        auto consumable = std::make_shared<ConsumableData>();
        consumable->id = id;
        consumable->type = type;
        store.consumableDatas.TryAdd(id, consumable);
        store.consumableDatasByType.TryAdd(type, consumable);
    }

    // Binds the test state class to "Battle.Player.Sword.<label>" (or any full name) for this test.
    void State(const std::string& name) {
        // The label is copied into the factory below, because the factory runs later, when the
        // caller's name may be gone.
        std::string label = Label(name);
        scripts_.push_back(Battle::ScopedScript::State(
            name, [label] { return std::unique_ptr<Battle::ActorStateScript>(new TestState(label)); }));
        // A failed ASSERT leaves only this helper, not the test body, and it requires the helper
        // to return void.
        ASSERT_TRUE(scripts_.back().registered()) << name;
    }
    void Effect(const std::string& label) {
        scripts_.push_back(Battle::ScopedScript::Effect("Battle.Effect." + label, [label] {
            return std::unique_ptr<Battle::ActorEffectScript>(new TestEffect(label));
        }));
        ASSERT_TRUE(scripts_.back().registered()) << label;
    }
    // The label is passed separately, because actor script names share the last part "actor" and
    // would otherwise all get the same one.
    void Actor(const std::string& name, const std::string& label) {
        scripts_.push_back(Battle::ScopedScript::Actor(
            name, [label] { return std::unique_ptr<Battle::ActorScript>(new TestActor(label)); }));
        ASSERT_TRUE(scripts_.back().registered()) << name;
    }

    // A simulated actor in a simulation of its own making, in battle, with hp and registered test states.
    std::shared_ptr<ServerActor> MakeActor(ServerSimulator& simulation, TeamType team, int hp,
                                           bool isPlayer) {
        auto actor = ServerActor::Create(&simulation);
        // Ids follow the order of creation: the count is read before the actor is added, so the
        // first gets 0 and the second 1. The result entry below is made with the same id.
        actor->remoteId = simulation.GetActorListCount();
        actor->team = team;
        actor->isPlayer = isPlayer;
        actor->UpdateHp(hp);
        simulation.resultList->emplace_back(actor->remoteId);
        simulation.AddActor(actor);
        return actor;
    }

    // Holds the bindings until the fixture object is destroyed, which GoogleTest does after
    // TearDown.
    std::vector<Battle::ScopedScript> scripts_;
};

} // namespace qorn::test

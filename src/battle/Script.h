#pragma once

#include "battle/ScriptBase.h"
#include "engine/base/Callback.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorn::Battle {

// The script factory: makes combat scripts by their full class name ("Battle.Player.Axe.actor",
// "Battle.Skill.Sword.block_up", "Battle.Effect.stun"), compared whole and case-sensitively.
//
// It knows a fixed set of names, each to one of three bases. A known name whose class has not been
// registered answers nothing, like an unknown one; the callers then make the actor, state or effect
// without behaviour. Each script folder registers its classes from one explicit function (see
// ScriptRegistration.h); there is no self-registration from static initialisers.
class Script {
public:
    using ActorScriptMaker = engine::Function<std::unique_ptr<ActorScript>()>;
    using StateScriptMaker = engine::Function<std::unique_ptr<ActorStateScript>()>;
    using EffectScriptMaker = engine::Function<std::unique_ptr<ActorEffectScript>()>;

    enum class Table { Actor, State, Effect };

    Script() = delete;

    // A new script of the class so named, or nothing. The caller owns it and calls its Init.
    static std::unique_ptr<ActorScript> CreateActorScript(std::string_view scriptName);
    // Runs the built-in registrations (scripts and the monster decision machine) if they haven't run.
    static void EnsureBuiltIns();
    static std::unique_ptr<ActorStateScript> CreateActorStateScript(std::string_view scriptName);
    static std::unique_ptr<ActorEffectScript> CreateActorEffectScript(std::string_view scriptName);

    // Binds a class to a known name of its table. Answers false, and changes nothing, for a name the
    // table does not list. A later registration of the same name replaces the earlier one.
    static bool RegisterActorScript(std::string_view scriptName, ActorScriptMaker maker);
    static bool RegisterActorStateScript(std::string_view scriptName, StateScriptMaker maker);
    static bool RegisterActorEffectScript(std::string_view scriptName, EffectScriptMaker maker);

    template <class T>
    static bool RegisterActorScript(std::string_view scriptName) {
        return RegisterActorScript(scriptName, [] { return std::unique_ptr<ActorScript>(new T()); });
    }
    template <class T>
    static bool RegisterActorStateScript(std::string_view scriptName) {
        return RegisterActorStateScript(scriptName,
                                        [] { return std::unique_ptr<ActorStateScript>(new T()); });
    }
    template <class T>
    static bool RegisterActorEffectScript(std::string_view scriptName) {
        return RegisterActorEffectScript(scriptName,
                                         [] { return std::unique_ptr<ActorEffectScript>(new T()); });
    }

    // Drops the class bound to a name (the name stays known and answers nothing again).
    static void Unregister(Table table, std::string_view scriptName);

    // Whether the table lists the name, and whether a class is bound to it.
    static bool IsKnown(Table table, std::string_view scriptName);
    static bool IsRegistered(Table table, std::string_view scriptName);
    // Every name the table lists, in the table's order.
    static const std::vector<std::string_view>& Names(Table table);
};

// Binds a script class for the life of this object and restores what was bound before (tests and
// benchmarks that put a stand-in in place of a script).
class ScopedScript {
public:
    template <class T>
    static ScopedScript Actor(std::string_view name) {
        return ScopedScript(Script::Table::Actor, name, [&] { return Script::RegisterActorScript<T>(name); });
    }
    template <class T>
    static ScopedScript State(std::string_view name) {
        return ScopedScript(Script::Table::State, name,
                            [&] { return Script::RegisterActorStateScript<T>(name); });
    }
    template <class T>
    static ScopedScript Effect(std::string_view name) {
        return ScopedScript(Script::Table::Effect, name,
                            [&] { return Script::RegisterActorEffectScript<T>(name); });
    }

    static ScopedScript Actor(std::string_view name, Script::ActorScriptMaker maker) {
        return ScopedScript(Script::Table::Actor, name,
                            [&] { return Script::RegisterActorScript(name, std::move(maker)); });
    }
    static ScopedScript State(std::string_view name, Script::StateScriptMaker maker) {
        return ScopedScript(Script::Table::State, name,
                            [&] { return Script::RegisterActorStateScript(name, std::move(maker)); });
    }
    static ScopedScript Effect(std::string_view name, Script::EffectScriptMaker maker) {
        return ScopedScript(Script::Table::Effect, name,
                            [&] { return Script::RegisterActorEffectScript(name, std::move(maker)); });
    }

    ScopedScript(ScopedScript&& other) noexcept;
    ScopedScript& operator=(ScopedScript&&) = delete;
    ~ScopedScript();

    bool registered() const { return registered_; }

private:
    template <class Register>
    ScopedScript(Script::Table table, std::string_view name, Register&& doRegister);
    void Save(Script::Table table, std::string_view name);

    // What was bound to the name before.
    struct Saved {
        Script::Table table = Script::Table::Actor;
        std::string name;
        Script::ActorScriptMaker actor;
        Script::StateScriptMaker state;
        Script::EffectScriptMaker effect;
    };
    std::unique_ptr<Saved> saved_;
    bool registered_ = false;
};

template <class Register>
ScopedScript::ScopedScript(Script::Table table, std::string_view name, Register&& doRegister) {
    Save(table, name);
    registered_ = doRegister();
}

} // namespace qorn::Battle

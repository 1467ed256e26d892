/*
 * Builds combat scripts by name from three tables, one each for actor, state and effect scripts.
 * The tables are filled with their complete set of names when first used, each name starting with
 * an empty maker; registering only swaps the maker behind a listed name and never adds one. Public
 * calls reach the tables through GetTables, which also runs the built-in registrations once, so a
 * lookup needs no setup call before it. ScopedScript sits on top: it copies the current maker of a
 * name, lets another be bound, and puts the copy back when destroyed.
 */
#include "battle/Script.h"

#include "battle/ScriptRegistration.h"

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

namespace qorn::Battle {

namespace {

// Shared by the player, monster and skill names: one more entry here adds two actor names and 31
// state names (16 player states, 14 skills and one monster idle).
constexpr std::array<std::string_view, 4> kWeapons = {"Sword", "OnehandSword", "Axe", "Polearm"};

constexpr std::array<std::string_view, 16> kPlayerStates = {"attack_blocked_left_loop",
                                                            "attack_blocked_left_end",
                                                            "attack_blocked_right_loop",
                                                            "attack_blocked_right_end",
                                                            "attack_blocked_up_loop",
                                                            "attack_blocked_up_end",
                                                            "charge",
                                                            "charge_end",
                                                            "death",
                                                            "idle",
                                                            "knockback",
                                                            "nonbattle_idle",
                                                            "ready",
                                                            "run",
                                                            "sheathe",
                                                            "stun"};

// Listed under every weapon, which gives 4 x 14 = 56 state names such as
// "Battle.Skill.Axe.block_up".
constexpr std::array<std::string_view, 14> kSkills = {
    "attack_left",    "attack_right",     "attack_up",     "fast_attack_left", "fast_attack_right",
    "fast_attack_up", "strong_attack_up", "evade_attack",  "block_left",       "block_right",
    "block_up",       "counter_left",     "counter_right", "counter_up"};

// Suffixes used for the Sword monster alone, as in "Battle.Monster.Sword.idle_tutorial_7".
constexpr std::array<std::string_view, 6> kTutorialIdles = {"1", "2", "3", "7", "8", "9"};

// These stand where a weapon name stands in other monster names. They get the whole state list
// below, while a plain weapon monster lists only its idle.
constexpr std::array<std::string_view, 2> kNonDefenceMonsters = {"Axe_NonDefence", "Polearm_NonDefence"};

constexpr std::array<std::string_view, 17> kNonDefenceStates = {"attack_blocked_left_loop",
                                                                "attack_blocked_left_end",
                                                                "attack_blocked_right_loop",
                                                                "attack_blocked_right_end",
                                                                "attack_blocked_up_loop",
                                                                "attack_blocked_up_end",
                                                                "attack_left",
                                                                "attack_right",
                                                                "attack_up",
                                                                "strong_attack_up",
                                                                "evade_attack",
                                                                "death",
                                                                "idle",
                                                                "knockback",
                                                                "ready",
                                                                "sheathe",
                                                                "stun"};

constexpr std::array<std::string_view, 21> kEffects = {"battle_acceleration",
                                                       "battle_sense",
                                                       "bleeding",
                                                       "elasticity",
                                                       "knowledge_battle_1_axe",
                                                       "knowledge_battle_1_onehand_sword",
                                                       "knowledge_battle_1_polearm",
                                                       "knowledge_battle_1_sword",
                                                       "knowledge_battle_2_axe",
                                                       "knowledge_battle_2_onehand_sword",
                                                       "knowledge_battle_2_polearm",
                                                       "knowledge_battle_2_sword",
                                                       "main",
                                                       "reinforce_attack",
                                                       "reinforce_defense",
                                                       "reinforce_recovery",
                                                       "shock",
                                                       "stun",
                                                       "survival_instinct",
                                                       "weakness_capture",
                                                       "wrist_slap"};

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// One table of names and their makers. Both the name list and the map keys are views into storage,
// so a copy of the table would still point into the strings of the one it was copied from.
template <class Maker>
struct NameTable {
    // A deque leaves its elements in place when it grows at the end. In a vector, growth would
    // move the strings and leave the views to short ones, whose characters lie inside the string
    // object, dangling.
    std::deque<std::string> storage;
    std::vector<std::string_view> names;
    std::unordered_map<std::string_view, Maker, NameHash, std::equal_to<>> makers;

    void Add(std::string name) {
        const std::string& stored = storage.emplace_back(std::move(name));
        names.push_back(stored);
        // The key must view the stored string, not the parameter, which dies when Add returns. The
        // empty maker is what makes a name known but not registered.
        makers.emplace(std::string_view(stored), Maker());
    }
};

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string name;
    for (std::string_view part : parts)
        name += part;
    return name;
}

struct Tables {
    NameTable<Script::ActorScriptMaker> actor;
    NameTable<Script::StateScriptMaker> state;
    NameTable<Script::EffectScriptMaker> effect;
    bool builtInsRegistered = false;

    Tables() {
        // The order of these loops is the order Names reports. The actor table ends up with 4 + 4
        // + 2 = 10 names.
        for (std::string_view w : kWeapons)
            actor.Add(Join({"Battle.Player.", w, ".actor"}));
        for (std::string_view w : kWeapons)
            actor.Add(Join({"Battle.Monster.", w, ".actor"}));
        for (std::string_view m : kNonDefenceMonsters)
            actor.Add(Join({"Battle.Monster.", m, ".actor"}));

        // The state table gets 4 x 16 player states, 4 x 14 skills, 4 monster idles, 6 tutorial
        // idles and 2 x 17 non-defence states: 64 + 56 + 4 + 6 + 34 = 164 names.
        for (std::string_view w : kWeapons)
            for (std::string_view s : kPlayerStates)
                state.Add(Join({"Battle.Player.", w, ".", s}));
        for (std::string_view w : kWeapons)
            for (std::string_view s : kSkills)
                state.Add(Join({"Battle.Skill.", w, ".", s}));
        for (std::string_view w : kWeapons)
            state.Add(Join({"Battle.Monster.", w, ".idle"}));
        for (std::string_view n : kTutorialIdles)
            state.Add(Join({"Battle.Monster.Sword.idle_tutorial_", n}));
        for (std::string_view m : kNonDefenceMonsters)
            for (std::string_view s : kNonDefenceStates)
                state.Add(Join({"Battle.Monster.", m, ".", s}));

        for (std::string_view e : kEffects)
            effect.Add(Join({"Battle.Effect.", e}));
    }
};

// Built on the first call, so code that runs during static initialisation can already use the
// tables. Construction is kept apart from the built-in registrations because those need finished
// tables to write into.
Tables& RawTables() {
    static Tables tables;
    return tables;
}

// The built-in registrations run once, on the first use of the factory. The flag is set before they
// run, so registrations made from inside them reach the same tables.
Tables& GetTables() {
    Tables& tables = RawTables();
    // A registration made from inside RegisterBuiltInScripts comes back through this function;
    // with the flag already set it passes straight on instead of starting the registrations again
    // without end.
    if (!tables.builtInsRegistered) {
        tables.builtInsRegistered = true;
        RegisterBuiltInScripts();
    }
    return tables;
}

} // namespace

// The returned tables are dropped on purpose; the call is wanted for its first-use effect, and
// later calls change nothing.
void Script::EnsureBuiltIns() {
    GetTables();
}

namespace {

template <class Base, class Maker>
std::unique_ptr<Base> Create(NameTable<Maker>& table, std::string_view name) {
    if (name.empty())
        return nullptr;
    auto found = table.makers.find(name);
    // An unlisted name and a listed one without a maker give the same null result. The second test
    // also keeps an empty maker from being called.
    if (found == table.makers.end() || !found->second)
        return nullptr;
    return found->second();
}

// Only looks up and never inserts, so a misspelt name is refused instead of becoming a new entry.
// An empty maker is accepted and answers true, yet leaves the name unbound; ScopedScript relies on
// this to restore a name that had no class.
template <class Maker>
bool Register(NameTable<Maker>& table, std::string_view name, Maker maker) {
    auto found = table.makers.find(name);
    if (found == table.makers.end())
        return false;
    found->second = std::move(maker);
    return true;
}

// Picks the table at run time and passes it to f. The three tables have different types, so
// callers pass generic lambdas, and these must return the same type for each table because this
// function has a single return type. decltype(auto) lets a reference through as a reference, which
// Names needs.
template <class F>
decltype(auto) WithTable(Script::Table table, F&& f) {
    Tables& tables = GetTables();
    switch (table) {
    case Script::Table::Actor:
        return f(tables.actor);
    case Script::Table::State:
        return f(tables.state);
    case Script::Table::Effect:
        // Effect leaves the switch to share the final return, so a value outside the enum also
        // ends at the effect table and every path returns something.
        break;
    }
    return f(tables.effect);
}

} // namespace

std::unique_ptr<ActorScript> Script::CreateActorScript(std::string_view scriptName) {
    return Create<ActorScript>(GetTables().actor, scriptName);
}

std::unique_ptr<ActorStateScript> Script::CreateActorStateScript(std::string_view scriptName) {
    return Create<ActorStateScript>(GetTables().state, scriptName);
}

std::unique_ptr<ActorEffectScript> Script::CreateActorEffectScript(std::string_view scriptName) {
    return Create<ActorEffectScript>(GetTables().effect, scriptName);
}

bool Script::RegisterActorScript(std::string_view scriptName, ActorScriptMaker maker) {
    return Register(GetTables().actor, scriptName, std::move(maker));
}

bool Script::RegisterActorStateScript(std::string_view scriptName, StateScriptMaker maker) {
    return Register(GetTables().state, scriptName, std::move(maker));
}

bool Script::RegisterActorEffectScript(std::string_view scriptName, EffectScriptMaker maker) {
    return Register(GetTables().effect, scriptName, std::move(maker));
}

void Script::Unregister(Table table, std::string_view scriptName) {
    // Empties the maker but keeps the entry; erasing it would make the name unknown and any later
    // registration of it fail.
    WithTable(table, [&](auto& t) {
        auto found = t.makers.find(scriptName);
        if (found != t.makers.end())
            found->second = nullptr;
        return 0;
    });
}

bool Script::IsKnown(Table table, std::string_view scriptName) {
    return WithTable(table, [&](auto& t) { return t.makers.find(scriptName) != t.makers.end(); });
}

// Stricter than IsKnown: the name must be listed and its maker must not be empty.
bool Script::IsRegistered(Table table, std::string_view scriptName) {
    return WithTable(table, [&](auto& t) {
        auto found = t.makers.find(scriptName);
        return found != t.makers.end() && static_cast<bool>(found->second);
    });
}

const std::vector<std::string_view>& Script::Names(Table table) {
    // The spelled-out return type matters: with a plain deduced one the lambda would return a
    // copy, and the reference given to the caller would refer to a destroyed vector.
    return WithTable(table, [&](auto& t) -> const std::vector<std::string_view>& { return t.names; });
}

// ---- ScopedScript ----

void ScopedScript::Save(Script::Table table, std::string_view name) {
    // Runs in the constructor before the new class is registered; the other way round it would
    // record the replacement as the old binding. For an unlisted name the saved maker stays empty,
    // the registration then fails, and the destructor leaves the tables alone.
    saved_ = std::make_unique<Saved>();
    saved_->table = table;
    // Copied because the destructor looks the name up again, when the text behind the caller's
    // view may be gone.
    saved_->name = std::string(name);
    // Going through GetTables makes the built-in registrations run before the copy is taken, so a
    // built-in maker is what gets saved and later restored.
    Tables& tables = GetTables();
    switch (table) {
    case Script::Table::Actor:
        if (auto found = tables.actor.makers.find(name); found != tables.actor.makers.end())
            saved_->actor = found->second;
        break;
    case Script::Table::State:
        if (auto found = tables.state.makers.find(name); found != tables.state.makers.end())
            saved_->state = found->second;
        break;
    case Script::Table::Effect:
        if (auto found = tables.effect.makers.find(name); found != tables.effect.makers.end())
            saved_->effect = found->second;
        break;
    }
}

// The source is left with no saved state and registered_ false, so its destructor does nothing and
// the old maker is restored once, by the new object.
ScopedScript::ScopedScript(ScopedScript&& other) noexcept
    : saved_(std::move(other.saved_))
    , registered_(std::exchange(other.registered_, false)) {}

// Puts back whatever was bound at construction, even if the name was bound anew since. Guards on
// the same name must therefore end in reverse order: if A replaces X and B replaces A, ending B
// restores A and ending A restores X, while ending A first would leave A's maker bound at the end.
ScopedScript::~ScopedScript() {
    if (!saved_ || !registered_)
        return;
    switch (saved_->table) {
    case Script::Table::Actor:
        Register(GetTables().actor, saved_->name, std::move(saved_->actor));
        break;
    case Script::Table::State:
        Register(GetTables().state, saved_->name, std::move(saved_->state));
        break;
    case Script::Table::Effect:
        Register(GetTables().effect, saved_->name, std::move(saved_->effect));
        break;
    }
}

} // namespace qorn::Battle

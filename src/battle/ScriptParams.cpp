/*
 * Keeps script names in one process-wide pool and builds on it the boxed values and short
 * parameter lists handed to scripts. Text enters through InternedName, and a ScriptValue then
 * holds only a pointer to the pooled string. Numeric reads pass through shared helpers that clamp
 * instead of overflowing. Lists grow through Add, and ForScript derives a script's list from the
 * caller's. The pool takes no lock, so interning must not overlap with other pool use on another
 * thread.
 */
#include "battle/ScriptParams.h"

#include "engine/base/Numbers.h"

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>

namespace qorn::Battle {

namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Names are never dropped, so the views and pointers handed out stay valid for the process.
struct NamePool {
    // A deque leaves its elements in place when it grows at the end; a vector would move the
    // strings and break the map's keys and every pointer handed out.
    std::deque<std::string> names;
    std::unordered_map<std::string_view, std::uint32_t, NameHash, std::equal_to<>> ids;
};

// Built on first call, so namespace-scope names in other source files can be interned during
// static initialization, whatever the file order.
NamePool& Pool() {
    static NamePool pool;
    return pool;
}

// Casting an out-of-range double to an integer is undefined, so the limits are tested first: 3e9
// gives 2147483647. NaN fails both comparisons and needs its own test.
std::int32_t TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value); // toward zero
}

std::optional<double> TextNumber(std::string_view text) {
    if (auto whole = engine::ParseLong(text, engine::Spaces::Allow))
        return static_cast<double>(*whole);
    return engine::ParseDouble(text, engine::Spaces::Allow);
}

const ScriptValue kNoValue;

} // namespace

InternedName::InternedName(std::string_view name) {
    NamePool& pool = Pool();
    auto found = pool.ids.find(name);
    if (found == pool.ids.end()) {
        // The string is stored first because the map key must view the pool's copy, not the
        // caller's buffer. The id is the size after the append, so the first name gets 1 and 0
        // stays free for "no name".
        const std::string& stored = pool.names.emplace_back(name);
        auto id = static_cast<std::uint32_t>(pool.names.size());
        found = pool.ids.emplace(std::string_view(stored), id).first;
    }
    id_ = found->second;
    text_ = &pool.names[id_ - 1];
}

std::optional<InternedName> InternedName::Find(std::string_view name) {
    NamePool& pool = Pool();
    auto found = pool.ids.find(name);
    if (found == pool.ids.end())
        return std::nullopt;
    return InternedName(found->second, &pool.names[found->second - 1]);
}

ScriptValue ScriptValue::Text(std::string_view text) {
    ScriptValue value;
    value.kind_ = Kind::Text;
    InternedName name(text);
    value.u_.text = &Pool().names[name.id() - 1];
    return value;
}

std::string_view ScriptValue::GetText() const {
    return kind_ == Kind::Text ? std::string_view(*u_.text) : std::string_view();
}

std::int32_t ScriptValue::ToInt() const {
    switch (kind_) {
    case Kind::None:
        return -1;
    case Kind::Int:
        return u_.i;
    case Kind::Float:
        return TruncateToInt(u_.f);
    case Kind::Double:
        return TruncateToInt(u_.d);
    case Kind::Text: {
        // Tested before parsing so that blank text, such as two spaces, gives -1 like a missing
        // value, while "abc" fails to parse and gives 0.
        if (engine::TrimSpaces(*u_.text).empty())
            return -1;
        auto number = TextNumber(*u_.text);
        return number ? TruncateToInt(*number) : 0;
    }
    case Kind::Bool:
    case Kind::Weapon:
        return 0;
    }
    return 0;
}

double ScriptValue::ToDouble() const {
    switch (kind_) {
    case Kind::None:
        return -1.0;
    case Kind::Int:
        return u_.i;
    case Kind::Float:
        return u_.f;
    case Kind::Double:
        return u_.d;
    case Kind::Text: {
        if (engine::TrimSpaces(*u_.text).empty())
            return -1.0;
        return TextNumber(*u_.text).value_or(0.0);
    }
    case Kind::Bool:
    case Kind::Weapon:
        return 0.0;
    }
    return 0.0;
}

float ScriptValue::ToFloat() const {
    if (kind_ == Kind::Float)
        return u_.f;
    if (kind_ == Kind::Text && !engine::TrimSpaces(*u_.text).empty()) {
        if (auto whole = engine::ParseLong(*u_.text, engine::Spaces::Allow))
            return static_cast<float>(*whole);
        return engine::ParseFloat(*u_.text, engine::Spaces::Allow).value_or(0.0f);
    }
    return static_cast<float>(ToDouble());
}

// Kinds must match before values count: an Int 1 and a Float 1.0 are unequal. Text compares by
// pointer, which is enough because the pool holds each string once.
bool operator==(const ScriptValue& a, const ScriptValue& b) {
    if (a.kind_ != b.kind_)
        return false;
    switch (a.kind_) {
    case ScriptValue::Kind::None:
        return true;
    case ScriptValue::Kind::Bool:
        return a.u_.b == b.u_.b;
    case ScriptValue::Kind::Int:
        return a.u_.i == b.u_.i;
    case ScriptValue::Kind::Float:
        return a.u_.f == b.u_.f;
    case ScriptValue::Kind::Double:
        return a.u_.d == b.u_.d;
    case ScriptValue::Kind::Text:
        return a.u_.text == b.u_.text;
    case ScriptValue::Kind::Weapon:
        return a.u_.w == b.u_.w;
    }
    return false;
}

ScriptParams::ScriptParams(std::initializer_list<ScriptValue> values) {
    for (const ScriptValue& value : values)
        Add(value);
}

void ScriptParams::Add(const ScriptValue& value) {
    if (count_ < kCapacity)
        values_[count_] = value;
    ++count_;
}

const ScriptValue& ScriptParams::operator[](std::size_t index) const {
    // Both tests are needed: the first hides values left behind by clear(), the second covers a
    // list of ten, where index 8 is below the count but has no slot.
    if (index >= count_ || index >= kCapacity)
        return kNoValue;
    return values_[index];
}

bool operator==(const ScriptParams& a, const ScriptParams& b) {
    if (a.count_ != b.count_)
        return false;
    for (std::size_t i = 0; i < a.count_ && i < ScriptParams::kCapacity; ++i) {
        if (!(a.values_[i] == b.values_[i]))
            return false;
    }
    return true;
}

// The two lists must be different objects, because clearing the output first would empty the
// input. A refused list leaves the output empty.
bool ScriptParams::ForScript(const ScriptParams& given, ScriptParams& out) {
    out.clear();
    if (given.empty())
        return true;
    if (given.size() > 5)
        return false;
    for (const ScriptValue& value : given)
        out.Add(value);
    out.Add(ScriptValue(0));
    return true;
}

} // namespace qorn::Battle

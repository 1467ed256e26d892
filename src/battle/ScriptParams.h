#pragma once

#include "data/Enums.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace qorn::Battle {

// A name kept for the life of the process. Interning once lets hot paths compare and store names
// without allocating; the first sight of a name allocates, every later one does not.
class InternedName {
public:
    InternedName() = default;
    // Interns the name (allocates only the first time it is seen).
    explicit InternedName(std::string_view name);
    // The interned name if it was ever interned; nothing otherwise (never allocates).
    static std::optional<InternedName> Find(std::string_view name);

    std::uint32_t id() const { return id_; }
    std::string_view view() const { return text_ ? std::string_view(*text_) : std::string_view(); }
    explicit operator bool() const { return text_ != nullptr; }
    friend bool operator==(const InternedName& a, const InternedName& b) { return a.id_ == b.id_; }

private:
    InternedName(std::uint32_t id, const std::string* text)
        : id_(id)
        , text_(text) {}
    std::uint32_t id_ = 0; // 0: no name
    const std::string* text_ = nullptr;
};

// One script parameter: a boxed value of a small fixed set of kinds. Text is interned, so a value is
// two words and copying one never allocates.
class ScriptValue {
public:
    enum class Kind : std::uint8_t { None, Bool, Int, Float, Double, Text, Weapon };

    constexpr ScriptValue() = default;
    constexpr ScriptValue(bool value)
        : kind_(Kind::Bool) {
        u_.b = value;
    }
    constexpr ScriptValue(int value)
        : kind_(Kind::Int) {
        u_.i = value;
    }
    constexpr ScriptValue(float value)
        : kind_(Kind::Float) {
        u_.f = value;
    }
    constexpr ScriptValue(double value)
        : kind_(Kind::Double) {
        u_.d = value;
    }
    constexpr ScriptValue(WeaponType value)
        : kind_(Kind::Weapon) {
        u_.w = value;
    }
    // A literal would otherwise turn into a bool; text goes through Text().
    ScriptValue(const char*) = delete;
    // Text is interned: pass names and short tags, not text built per frame.
    static ScriptValue Text(std::string_view text);

    Kind kind() const { return kind_; }
    bool Is(Kind kind) const { return kind_ == kind; }

    // The stored value when the kind matches; the fallback otherwise.
    bool GetBool(bool fallback = false) const { return kind_ == Kind::Bool ? u_.b : fallback; }
    WeaponType GetWeaponType(WeaponType fallback = WeaponType::None) const {
        return kind_ == Kind::Weapon ? u_.w : fallback;
    }
    std::string_view GetText() const;

    // Numeric reads. Numbers read as numbers: an integer read of 53.7 gives 53 (toward zero), a real
    // read keeps the fraction. Text is read as a number ("53.7" gives 53 and 53.7), -1 when it is empty,
    // 0 when it is no number. A bool or weapon type is no number and reads as 0; no value reads as -1.
    std::int32_t ToInt() const;
    float ToFloat() const;
    double ToDouble() const;

    friend bool operator==(const ScriptValue& a, const ScriptValue& b);

private:
    Kind kind_ = Kind::None;
    union {
        bool b;
        std::int32_t i;
        float f;
        double d;
        WeaponType w;
        const std::string* text;
    } u_{};
};

// The parameters of a state change or an effect: a small list held in place, never on the heap.
// Holds up to kCapacity values; a longer list keeps its true length (so rules on the count still see
// it) but stores only the first kCapacity values.
class ScriptParams {
public:
    static constexpr std::size_t kCapacity = 8;

    ScriptParams() = default;
    ScriptParams(std::initializer_list<ScriptValue> values);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() { count_ = 0; }
    void Add(const ScriptValue& value);

    // The value at the position; no value (Kind::None) past the end.
    const ScriptValue& operator[](std::size_t index) const;
    bool Is(std::size_t index, ScriptValue::Kind kind) const { return (*this)[index].Is(kind); }

    // Numeric reads by position with the rules of ScriptValue; -1 for a missing position.
    std::int32_t ToInt(std::size_t index) const { return (*this)[index].ToInt(); }
    float ToFloat(std::size_t index) const { return (*this)[index].ToFloat(); }
    double ToDouble(std::size_t index) const { return (*this)[index].ToDouble(); }

    const ScriptValue* begin() const { return values_; }
    const ScriptValue* end() const { return values_ + (count_ < kCapacity ? count_ : kCapacity); }

    friend bool operator==(const ScriptParams& a, const ScriptParams& b);

    // What a state's or an effect's script receives for the caller's list: nothing for an empty list,
    // the values followed by an integer 0 for one to five values. More than five values: false, and the
    // script's entry is not called.
    static bool ForScript(const ScriptParams& given, ScriptParams& out);

private:
    ScriptValue values_[kCapacity];
    std::size_t count_ = 0;
};

} // namespace qorn::Battle

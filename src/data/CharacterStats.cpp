/*
 * Implements arithmetic on whole stat blocks, one field at a time. Each operator hands a small
 * integer function to Map, which applies it to every stat and builds a new block, leaving the
 * operands unchanged. Sums, differences and products of integers wrap at 32 bits, while a float
 * operand or a scaled result is clamped to the int32 range.
 */
#include "data/CharacterStats.h"

#include <cmath>
#include <limits>

namespace qorn {
namespace {

// 32-bit arithmetic that wraps instead of overflowing, as the stats' integer type does.
int32_t WrapAdd(int32_t a, int32_t b) {
    // Unsigned addition wraps by definition where signed overflow is undefined: 2147483647 + 1
    // becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// A float to an int32 with its range held (a cast of an out-of-range value is undefined).
int32_t ClampToInt(float value) {
    // NaN fails both range comparisons below and would reach the cast, so it is handled first.
    if (std::isnan(value)) {
        return 0;
    }
    // The largest int32 has no exact float, so the test uses 2^31 itself, already one too many.
    if (value >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    // Strict, because -2^31 is exact as a float and is a valid int32.
    if (value < -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// Nearest integer, halves to the even one.
int32_t RoundHalfEven(float value) {
    // So 2.5 gives 2 and 3.5 gives 4.
    float rounded = std::nearbyint(value); // the default rounding mode is to nearest, ties to even
    return ClampToInt(rounded);
}

template <typename Op>
CharacterStats Map(const CharacterStats& a, const CharacterStats& b, Op op) {
    // The order must match the constructor's parameters; since all are int32_t, a swap would still
    // compile.
    return CharacterStats(op(a.attackPower, b.attackPower), op(a.penetration, b.penetration),
                          op(a.critical, b.critical), op(a.accuracy, b.accuracy), op(a.hp, b.hp),
                          op(a.defence, b.defence), op(a.criticalDefence, b.criticalDefence),
                          op(a.evasion, b.evasion));
}

template <typename Op>
CharacterStats Map(const CharacterStats& a, Op op) {
    return CharacterStats(op(a.attackPower), op(a.penetration), op(a.critical), op(a.accuracy), op(a.hp),
                          op(a.defence), op(a.criticalDefence), op(a.evasion));
}

} // namespace

CharacterStats::CharacterStats(int32_t attackPower, int32_t penetration, int32_t critical, int32_t accuracy,
                               int32_t hp, int32_t defence, int32_t criticalDefence, int32_t evasion)
    : attackPower(attackPower)
    , penetration(penetration)
    , critical(critical)
    , accuracy(accuracy)
    , hp(hp)
    , defence(defence)
    , criticalDefence(criticalDefence)
    , evasion(evasion) {}

void CharacterStats::Clear() {
    *this = CharacterStats();
}

CharacterStats operator+(const CharacterStats& a, const CharacterStats& b) {
    return Map(a, b, WrapAdd);
}

CharacterStats operator-(const CharacterStats& a, const CharacterStats& b) {
    return Map(a, b, WrapSub);
}

CharacterStats operator*(const CharacterStats& a, const CharacterStats& b) {
    return Map(a, b, WrapMul);
}

CharacterStats operator+(const CharacterStats& a, float number) {
    // The fraction is dropped toward zero before adding: 2.9 adds 2 and -2.9 adds -2.
    int32_t n = ClampToInt(std::trunc(number));
    return Map(a, [n](int32_t v) { return WrapAdd(v, n); });
}

CharacterStats operator-(const CharacterStats& a, float number) {
    int32_t n = ClampToInt(std::trunc(number));
    return Map(a, [n](int32_t v) { return WrapSub(v, n); });
}

CharacterStats operator*(const CharacterStats& a, float number) {
    // Each stat is rounded by itself, so 5 * 0.5 gives 2 and 7 * 0.5 gives 4. Stats beyond 2^24
    // may lose low digits in the float conversion, even when number is 1.
    return Map(a, [number](int32_t v) { return RoundHalfEven(static_cast<float>(v) * number); });
}

} // namespace qorn

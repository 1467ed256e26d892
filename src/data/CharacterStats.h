#pragma once

#include <cstdint>

namespace qorn {

// The eight combat stats, in the order design tables list them.
// Arithmetic is 32-bit and wraps like the integers it models; every operator makes a new record.
class CharacterStats {
public:
    int32_t attackPower = 0;
    int32_t penetration = 0;
    int32_t critical = 0;
    int32_t accuracy = 0;
    int32_t hp = 0;
    int32_t defence = 0;
    int32_t criticalDefence = 0;
    int32_t evasion = 0;

    CharacterStats() = default;
    CharacterStats(int32_t attackPower, int32_t penetration, int32_t critical, int32_t accuracy, int32_t hp,
                   int32_t defence, int32_t criticalDefence, int32_t evasion);

    void Clear();

    friend CharacterStats operator+(const CharacterStats& a, const CharacterStats& b);
    friend CharacterStats operator-(const CharacterStats& a, const CharacterStats& b);
    friend CharacterStats operator*(const CharacterStats& a, const CharacterStats& b);
    // The number is truncated toward zero first: + 2.9 adds 2, + (-0.5) adds 0.
    friend CharacterStats operator+(const CharacterStats& a, float number);
    friend CharacterStats operator-(const CharacterStats& a, float number);
    // Each field becomes the nearest integer to field x number in single precision, halves to even.
    friend CharacterStats operator*(const CharacterStats& a, float number);

    CharacterStats& operator+=(const CharacterStats& other) { return *this = *this + other; }
    CharacterStats& operator-=(const CharacterStats& other) { return *this = *this - other; }

    friend bool operator==(const CharacterStats&, const CharacterStats&) = default;
};

} // namespace qorn

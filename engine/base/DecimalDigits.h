#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A number as decimal digits: value = 0.d1d2d3... x 10^point, the digits without leading or trailing
// zeros (none for zero). Every fixed-point and picture format of numbers rounds through here, so the
// same value gives the same digits whichever way it is written.
struct DecimalDigits {
    bool negative = false;
    char digits[40] = {};
    int count = 0;
    int point = 0;

    bool IsZero() const { return count == 0; }
    // The digit at position i (0 is the first significant one); '0' outside the stored digits.
    char At(int i) const { return (i >= 0 && i < count) ? digits[i] : '0'; }
};

DecimalDigits DigitsOfInteger(std::int64_t value);
DecimalDigits DigitsOfUnsigned(std::uint64_t value);
// The shortest digits that read back as the same value (finite values only).
DecimalDigits DigitsOfReal(double value);
DecimalDigits DigitsOfReal(float value);

// Keeps the first `keep` significant digits, rounding half away from zero on the digits held: 2.675
// (held as "2675") to two decimals is 2.68. Zero and fewer places give zero.
void KeepDigits(DecimalDigits& d, int keep);
// The same with `decimals` digits after the point.
void RoundToDecimals(DecimalDigits& d, int decimals);

// Writes the integer part with at least minDigits digits, with "," between groups of three when
// grouped.
void AppendIntegerDigits(std::string& out, const DecimalDigits& d, int minDigits, bool grouped);
// Rounds to `decimals` and writes "-1234.50" (grouped: "-1,234.50"); zero is never written with a sign.
void AppendFixedDigits(std::string& out, DecimalDigits d, int decimals, bool grouped);

} // namespace engine

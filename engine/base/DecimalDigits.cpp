/*
 * Turns numbers into decimal digits, rounds them in that form and writes them as text. The
 * DigitsOf functions fill a DecimalDigits through FromMagnitude or FromReal, the rounding
 * functions shorten it, and the Append functions read it through At. Trim runs after each
 * conversion or rounding, so equal magnitudes have equal digits and point.
 */
#include "engine/base/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Dropping a leading zero lowers point, since the first digit now has a smaller place value;
// dropping a trailing zero doesn't. Zero ends with no digits and point 0.
void Trim(DecimalDigits& d) {
    int lead = 0;
    while (lead < d.count && d.digits[lead] == '0')
        ++lead;
    if (lead > 0) {
        for (int i = lead; i < d.count; ++i)
            d.digits[i - lead] = d.digits[i];
        d.count -= lead;
        d.point -= lead;
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    if (d.count == 0)
        d.point = 0;
}

DecimalDigits FromMagnitude(std::uint64_t value, bool negative) {
    DecimalDigits d;
    d.negative = negative;
    auto result = std::to_chars(d.digits, d.digits + sizeof(d.digits), value);
    d.count = static_cast<int>(result.ptr - d.digits);
    d.point = d.count;
    Trim(d);
    return d;
}

template <class Real>
DecimalDigits FromReal(Real value) {
    DecimalDigits d;
    d.negative = std::signbit(value);
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific);
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && d.count < static_cast<int>(sizeof(d.digits)))
            d.digits[d.count++] = *p;
    }
    int exponent = 0;
    if (p < result.ptr)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    d.point = exponent + 1;
    Trim(d);
    return d;
}

} // namespace

DecimalDigits DigitsOfInteger(std::int64_t value) {
    const bool negative = value < 0;
    // Negating as unsigned also works for the smallest int64_t, whose magnitude doesn't fit the
    // signed type.
    return FromMagnitude(negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value),
                         negative);
}

DecimalDigits DigitsOfUnsigned(std::uint64_t value) {
    return FromMagnitude(value, false);
}

DecimalDigits DigitsOfReal(double value) {
    return FromReal(value);
}

DecimalDigits DigitsOfReal(float value) {
    return FromReal(value);
}

void KeepDigits(DecimalDigits& d, int keep) {
    if (keep >= d.count)
        return;
    if (keep < 0) {
        d.count = 0;
        d.point = 0;
        return;
    }
    // With keep 0 the first digit alone decides: 0.7 to no decimals has no digit left to raise, so
    // the carry branch below writes "1" and moves point to 1.
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // 999.5 became 1000: one digit more in front.
            for (int k = d.count; k > 0; --k)
                d.digits[k] = d.digits[k - 1];
            d.digits[0] = '1';
            ++d.count;
            ++d.point;
        }
    }
    Trim(d);
}

void RoundToDecimals(DecimalDigits& d, int decimals) {
    if (!d.IsZero())
        KeepDigits(d, d.point + decimals);
}

void AppendIntegerDigits(std::string& out, const DecimalDigits& d, int minDigits, bool grouped) {
    const int intDigits = std::max(d.point, 0);
    const int total = std::max(intDigits, minDigits);
    for (int i = 0; i < total; ++i) {
        // Negative positions are padding: 42 with minDigits 5 starts at -3 and gives 00042.
        const int source = i - (total - intDigits);
        out.push_back(source < 0 ? '0' : d.At(source));
        const int left = total - 1 - i;
        if (grouped && left > 0 && left % 3 == 0)
            out.push_back(',');
    }
}

void AppendFixedDigits(std::string& out, DecimalDigits d, int decimals, bool grouped) {
    RoundToDecimals(d, decimals);
    // Tested after rounding, so -0.004 to two decimals is written 0.00 without a sign.
    if (d.negative && !d.IsZero())
        out.push_back('-');
    AppendIntegerDigits(out, d, 1, grouped);
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i)
            out.push_back(d.At(d.point + i));
    }
}

} // namespace engine

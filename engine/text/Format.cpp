#include "engine/text/Format.h"

#include "engine/text/Unicode.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^point, digits without leading or trailing zeros
// (empty for zero).
struct Decimal {
    bool negative = false;
    char digits[40] = {};
    int count = 0;
    int point = 0;

    bool IsZero() const { return count == 0; }
    // Digit at position i of the integer-and-fraction layout; 0 beyond the stored digits.
    char At(int i) const { return (i >= 0 && i < count) ? digits[i] : '0'; }
};

void Trim(Decimal& d) {
    int lead = 0;
    while (lead < d.count && d.digits[lead] == '0') {
        ++lead;
    }
    if (lead > 0) {
        for (int i = lead; i < d.count; ++i) {
            d.digits[i - lead] = d.digits[i];
        }
        d.count -= lead;
        d.point -= lead;
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0') {
        --d.count;
    }
    if (d.count == 0) {
        d.point = 0;
    }
}

Decimal FromUnsigned(std::uint64_t value, bool negative) {
    Decimal d;
    d.negative = negative;
    auto result = std::to_chars(d.digits, d.digits + sizeof(d.digits), value);
    d.count = static_cast<int>(result.ptr - d.digits);
    d.point = d.count;
    Trim(d);
    return d;
}

Decimal FromInt(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FromUnsigned(magnitude, negative);
}

// The shortest digits that read back as the same value.
template <class Real>
Decimal FromReal(Real value) {
    Decimal d;
    d.negative = std::signbit(value);
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific);
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && d.count < static_cast<int>(sizeof(d.digits))) {
            d.digits[d.count++] = *p;
        }
    }
    int exponent = 0;
    if (p < result.ptr) {
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    }
    d.point = exponent + 1;
    Trim(d);
    return d;
}

// Rounds half away from zero to the given number of decimals.
void RoundTo(Decimal& d, int decimals) {
    const int keep = d.point + decimals;
    if (keep >= d.count) {
        return;
    }
    if (keep < 0) {
        d.count = 0;
        d.point = 0;
        return;
    }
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
            for (int k = d.count; k > 0; --k) {
                d.digits[k] = d.digits[k - 1];
            }
            d.digits[0] = '1';
            ++d.count;
            ++d.point;
        }
    }
    Trim(d);
}

void AppendGroupedInteger(std::string& out, const Decimal& d, int minDigits, bool grouped) {
    const int intDigits = std::max(d.point, 0);
    const int total = std::max(intDigits, minDigits);
    for (int i = 0; i < total; ++i) {
        const int source = i - (total - intDigits);
        out.push_back(source < 0 ? '0' : d.At(source));
        const int left = total - 1 - i;
        if (grouped && left > 0 && left % 3 == 0) {
            out.push_back(',');
        }
    }
}

void AppendFixed(std::string& out, Decimal d, int decimals, bool grouped) {
    RoundTo(d, decimals);
    if (d.negative && !d.IsZero()) {
        out.push_back('-');
    }
    AppendGroupedInteger(out, d, 1, grouped);
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) {
            out.push_back(d.At(d.point + i));
        }
    }
}

void AppendRealDefault(std::string& out, const Decimal& d, bool isNan, bool isInf) {
    if (isNan) {
        out += "NaN";
        return;
    }
    if (isInf) {
        out += d.negative ? "-Infinity" : "Infinity";
        return;
    }
    if (d.negative && !d.IsZero()) {
        out.push_back('-');
    }
    if (d.IsZero()) {
        out.push_back('0');
        return;
    }
    const int exponent = d.point - 1;
    if (exponent >= 15 || exponent < -5) {
        out.push_back(d.digits[0]);
        if (d.count > 1) {
            out.push_back('.');
            out.append(d.digits + 1, d.digits + d.count);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        char buffer[8];
        auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::abs(exponent));
        if (result.ptr - buffer < 2) {
            out.push_back('0');
        }
        out.append(buffer, result.ptr);
        return;
    }
    AppendGroupedInteger(out, d, 1, false);
    if (d.count > d.point) {
        out.push_back('.');
        for (int i = d.point; i < d.count; ++i) {
            out.push_back(d.At(i));
        }
    }
}

// A picture spec such as "#,##0.00".
void AppendPicture(std::string& out, Decimal d, std::string_view picture) {
    // First pass: where the digit places are.
    int intPlaces = 0;
    int intZeroFrom = -1; // index among the integer places of the first '0'
    int fracPlaces = 0;
    int fracLastZero = 0; // 1-based index among the fraction places of the last '0'
    bool inFraction = false;
    bool grouped = false;
    bool commaPending = false;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = picture.find(c, i + 1);
            i = close == std::string_view::npos ? picture.size() : close;
        } else if (c == '0' || c == '#') {
            if (inFraction) {
                ++fracPlaces;
                if (c == '0') {
                    fracLastZero = fracPlaces;
                }
            } else {
                if (commaPending && intPlaces > 0) {
                    grouped = true;
                }
                commaPending = false;
                if (c == '0' && intZeroFrom < 0) {
                    intZeroFrom = intPlaces;
                }
                ++intPlaces;
            }
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c == ',' && !inFraction) {
            commaPending = true;
        }
    }

    RoundTo(d, fracPlaces);
    const int minInt = intZeroFrom < 0 ? 0 : intPlaces - intZeroFrom;
    const int intDigits = std::max(d.point, 0);
    const int total = std::max(intDigits, minInt);
    const int fracSignificant = std::max(d.count - d.point, 0);
    const int fracShown = std::max(fracLastZero, std::min(fracSignificant, fracPlaces));

    if (d.negative && !d.IsZero()) {
        out.push_back('-');
    }
    int place = 0;   // integer places passed so far
    int written = 0; // integer digits written so far
    int fracIndex = 0;
    inFraction = false;
    auto writeDigit = [&](int index) {
        const int source = index - (total - intDigits);
        out.push_back(source < 0 ? '0' : d.At(source));
        ++written;
        const int left = total - written;
        if (grouped && left > 0 && left % 3 == 0) {
            out.push_back(',');
        }
    };
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (c == '\\') {
            if (i + 1 < picture.size()) {
                out.push_back(picture[++i]);
            }
        } else if (c == '\'' || c == '"') {
            const std::size_t close = picture.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? picture.size() : close;
            out.append(picture.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '0' || c == '#') {
            if (inFraction) {
                if (fracIndex < fracShown) {
                    out.push_back(d.At(d.point + fracIndex));
                }
                ++fracIndex;
                continue;
            }
            // The first place takes every digit the picture has no room for.
            const int offset = total - intPlaces;
            if (place == 0) {
                for (int k = 0; k < offset; ++k) {
                    writeDigit(k);
                }
            }
            const int index = place + offset;
            if (index >= 0) {
                writeDigit(index);
            }
            ++place;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            if (fracShown > 0) {
                out.push_back('.');
            }
        } else if (c == ',' && !inFraction) {
            // Group separators come from the digits, not from the picture.
        } else {
            out.push_back(c);
        }
    }
}

bool ParseCount(std::string_view text, int& value) {
    if (text.empty()) {
        return false;
    }
    if (text.size() > 2) {
        return false;
    }
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

void AppendDefault(std::string& out, const FormatArg& value) {
    switch (value.kind()) {
    case FormatArg::Kind::Int:
    case FormatArg::Kind::UInt: {
        char buffer[24];
        auto result = value.kind() == FormatArg::Kind::Int
                          ? std::to_chars(buffer, buffer + sizeof(buffer), value.AsInt())
                          : std::to_chars(buffer, buffer + sizeof(buffer), value.AsUInt());
        out.append(buffer, result.ptr);
        break;
    }
    case FormatArg::Kind::Float:
        AppendRealDefault(out, FromReal(value.AsFloat()), std::isnan(value.AsFloat()),
                          std::isinf(value.AsFloat()));
        break;
    case FormatArg::Kind::Double:
        AppendRealDefault(out, FromReal(value.AsDouble()), std::isnan(value.AsDouble()),
                          std::isinf(value.AsDouble()));
        break;
    case FormatArg::Kind::Bool:
        out += value.AsBool() ? "True" : "False";
        break;
    case FormatArg::Kind::Text:
        out += value.AsText();
        break;
    case FormatArg::Kind::Char:
        AppendUtf8(out, value.AsChar());
        break;
    }
}

} // namespace

void FormatValueTo(std::string& out, const FormatArg& value, std::string_view spec) {
    const auto kind = value.kind();
    if (spec.empty() || kind == FormatArg::Kind::Text || kind == FormatArg::Kind::Bool ||
        kind == FormatArg::Kind::Char) {
        AppendDefault(out, value);
        return;
    }
    const bool isInteger = kind == FormatArg::Kind::Int || kind == FormatArg::Kind::UInt;
    const double real = kind == FormatArg::Kind::Float ? value.AsFloat() : value.AsDouble();
    if (!isInteger && (std::isnan(real) || std::isinf(real))) {
        AppendDefault(out, value);
        return;
    }
    const Decimal number = kind == FormatArg::Kind::Int     ? FromInt(value.AsInt())
                           : kind == FormatArg::Kind::UInt  ? FromUnsigned(value.AsUInt(), false)
                           : kind == FormatArg::Kind::Float ? FromReal(value.AsFloat())
                                                            : FromReal(value.AsDouble());

    const char letter = static_cast<char>(spec[0] & ~0x20);
    int count = -1;
    const bool standard =
        (letter >= 'A' && letter <= 'Z') && (spec.size() == 1 || ParseCount(spec.substr(1), count));
    if (standard) {
        switch (letter) {
        case 'D':
            if (!isInteger) {
                AppendDefault(out, value);
                return;
            }
            if (number.negative && !number.IsZero()) {
                out.push_back('-');
            }
            AppendGroupedInteger(out, number, std::max(count, 1), false);
            return;
        case 'F':
            AppendFixed(out, number, count < 0 ? 2 : count, false);
            return;
        case 'N':
            AppendFixed(out, number, count < 0 ? 2 : count, true);
            return;
        case 'G':
        case 'R':
            AppendDefault(out, value);
            return;
        default:
            break;
        }
    }
    AppendPicture(out, number, spec);
}

void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            out.push_back('}');
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            const std::size_t next = format.find_first_of("{}", i);
            const std::size_t end = next == std::string_view::npos ? format.size() : next;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // A placeholder: {index[,alignment][:spec]}.
        const std::size_t close = format.find('}', i + 1);
        const std::size_t reopen = format.find('{', i + 1);
        if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
            out.push_back('{');
            ++i;
            continue;
        }
        const std::string_view body = format.substr(i + 1, close - i - 1);
        const std::size_t colon = body.find(':');
        const std::string_view head = body.substr(0, colon);
        const std::string_view spec =
            colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
        const std::size_t comma = head.find(',');
        std::string_view indexText = head.substr(0, comma);
        while (!indexText.empty() && indexText.back() == ' ') {
            indexText.remove_suffix(1);
        }
        std::size_t index = 0;
        auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        bool valid = !indexText.empty() && parsed.ec == std::errc() &&
                     parsed.ptr == indexText.data() + indexText.size();
        int alignment = 0;
        if (valid && comma != std::string_view::npos) {
            std::string_view alignText = head.substr(comma + 1);
            while (!alignText.empty() && alignText.front() == ' ') {
                alignText.remove_prefix(1);
            }
            while (!alignText.empty() && alignText.back() == ' ') {
                alignText.remove_suffix(1);
            }
            auto alignParsed =
                std::from_chars(alignText.data(), alignText.data() + alignText.size(), alignment);
            valid = !alignText.empty() && alignParsed.ec == std::errc() &&
                    alignParsed.ptr == alignText.data() + alignText.size() && std::abs(alignment) <= 1000;
        }
        if (!valid || index >= args.size()) {
            out.append(format.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        const std::size_t start = out.size();
        FormatValueTo(out, args[index], spec);
        if (alignment != 0) {
            std::size_t width = 0;
            for (std::size_t k = start; k < out.size(); ++k) {
                width += (static_cast<unsigned char>(out[k]) & 0xC0) != 0x80 ? 1 : 0;
            }
            const std::size_t wanted = static_cast<std::size_t>(std::abs(alignment));
            if (width < wanted) {
                if (alignment > 0) {
                    out.insert(start, wanted - width, ' ');
                } else {
                    out.append(wanted - width, ' ');
                }
            }
        }
        i = close + 1;
    }
}

} // namespace engine

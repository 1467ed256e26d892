/*
 * Turns values into text, appending to the caller's string. FormatTo walks a format string and
 * hands each placeholder's value to FormatValueTo, which breaks numbers into decimal digits and
 * tries the specifier first as a standard format such as "F2", then as a custom picture such as
 * "#,##0.00". Rounding is done on those digits, before any are written, and the sign is judged
 * afterwards, so a value rounded to zero shows no minus. Malformed placeholders are copied through
 * as text instead of raising an error.
 */
#include "engine/text/Format.h"

#include "engine/base/DecimalDigits.h"
#include "engine/text/Unicode.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

using Decimal = DecimalDigits;

constexpr std::string_view kPerMille = "\xE2\x80\xB0"; // U+2030
constexpr std::string_view kCurrency = "\xC2\xA4";     // U+00A4, the invariant culture's sign

// Pads the exponent with zeros on the left to minDigits: 5 with letter E, three digits and a plus
// sign gives "E+005". A longer exponent is written whole.
void AppendExponent(std::string& out, char letter, int exponent, int minDigits, bool plusSign) {
    out.push_back(letter);
    if (exponent < 0)
        out.push_back('-');
    else if (plusSign)
        out.push_back('+');
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::abs(exponent));
    for (auto written = result.ptr - buffer; written < minDigits; ++written)
        out.push_back('0');
    out.append(buffer, result.ptr);
}

// The significant digits as "d.ddd" followed by the exponent; trailing zeros are already gone.
void AppendScientific(std::string& out, const Decimal& d, int decimals, char letter, int expDigits) {
    out.push_back(d.IsZero() ? '0' : d.digits[0]);
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i)
            out.push_back(d.At(i));
    }
    // The point counts the digits before the decimal point, so the exponent is one less: 1234 has
    // point 4 and exponent 3. Zero has no leading digit to measure from and gets exponent 0.
    AppendExponent(out, letter, d.IsZero() ? 0 : d.point - 1, expDigits, true);
}

// The general form of significant digits: plain while the exponent lies in [-4, limit), else
// scientific with at least expDigits exponent digits.
void AppendGeneral(std::string& out, const Decimal& d, int limit, char letter, int expDigits) {
    if (d.negative && !d.IsZero())
        out.push_back('-');
    if (d.IsZero()) {
        out.push_back('0');
        return;
    }
    const int exponent = d.point - 1;
    // At the lower edge, 0.0001 has exponent -4 and stays plain, while 0.00001 has -5 and becomes
    // "1E-05" when two exponent digits are asked for.
    if (exponent >= limit || exponent < -4) {
        AppendScientific(out, d, d.count - 1, letter, expDigits);
        return;
    }
    AppendIntegerDigits(out, d, 1, false);
    if (d.count > d.point) {
        out.push_back('.');
        // The point can be negative here: 0.05 is the digit 5 with point -1, so the loop runs from
        // -1 to 0 and writes the places "05". At() therefore has to give '0' for places before the
        // first digit.
        for (int i = d.point; i < d.count; ++i)
            out.push_back(d.At(i));
    }
}

// `precision` is the significant digits the value's type holds (15 for a double, 7 for a float): the
// exponent form starts where the plain form would need more integer digits than that.
void AppendRealDefault(std::string& out, const Decimal& d, bool isNan, bool isInf, int precision) {
    // NaN and the infinities have no digits to write, so they are settled before d is used for
    // anything but its sign.
    if (isNan) {
        out += "NaN";
        return;
    }
    if (isInf) {
        out += d.negative ? "-Infinity" : "Infinity";
        return;
    }
    AppendGeneral(out, d, precision, 'E', 2);
}

void AppendHex(std::string& out, const FormatArg& value, int minDigits, bool upper) {
    std::uint64_t bits =
        value.kind() == FormatArg::Kind::Int ? static_cast<std::uint64_t>(value.AsInt()) : value.AsUInt();
    // A negative value was widened with its sign, so the bits above its own type are cut off: -1
    // from a 4-byte integer gives FFFFFFFF, not sixteen F's. Eight bytes skip the mask because
    // shifting by 64 is undefined.
    if (value.bytes() < 8)
        bits &= (std::uint64_t{1} << (value.bytes() * 8)) - 1;
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), bits, 16);
    for (auto written = result.ptr - buffer; written < minDigits; ++written)
        out.push_back('0');
    for (const char* p = buffer; p < result.ptr; ++p)
        out.push_back(upper && *p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p);
}

// Where section n (0 positive, 1 negative, 2 zero) of a picture starts; 0 when it is missing or empty.
std::size_t FindSection(std::string_view picture, int section) {
    if (section == 0)
        return 0;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (c == '\'' || c == '"') {
            i = picture.find(c, i + 1);
            if (i == std::string_view::npos)
                return 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';' && --section == 0) {
            // Quoted and escaped semicolons were skipped above, so only real separators count
            // down. An empty section yields 0, which makes the caller fall back to the first one:
            // in "0;;z" section 1 gives 0 and section 2 gives 3.
            return i + 1 < picture.size() && picture[i + 1] != ';' ? i + 1 : 0;
        }
    }
    return 0;
}

bool IsPerMille(std::string_view picture, std::size_t i) {
    return picture.compare(i, kPerMille.size(), kPerMille) == 0;
}

// Whether the exponent letter at i starts an exponent place ("E0", "E+0", "E-0").
bool StartsExponent(std::string_view picture, std::size_t i) {
    const std::size_t next = i + 1;
    if (next < picture.size() && picture[next] == '0')
        return true;
    return next + 1 < picture.size() && (picture[next] == '+' || picture[next] == '-') &&
           picture[next + 1] == '0';
}

// A custom picture such as "#,##0.00;(#,##0.00);zero".
void AppendPicture(std::string& out, Decimal d, std::string_view picture) {
    std::size_t section = FindSection(picture, d.IsZero() ? 2 : d.negative ? 1 : 0);
    int digitCount = 0, decimalPos = -1, firstDigit = INT_MAX, lastDigit = 0;
    bool grouped = false, scientific = false;
    // The loop runs again only when rounding has turned the value into zero and that selects
    // another section. The second round then leaves at the zero test, so it cannot go on for ever.
    for (;;) {
        // First pass over the section: where the digit places, the point and the commas are.
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        grouped = false;
        scientific = false;
        int scale = 0, commaPos = -1, commaCount = 0;
        for (std::size_t i = section; i < picture.size() && picture[i] != ';'; ++i) {
            const char c = picture[i];
            if (c == '#') {
                ++digitCount;
            } else if (c == '0') {
                // firstDigit becomes the number of places before the first '0', lastDigit the
                // number up to and including the last. Between them every place must show a digit,
                // even where the picture has '#'.
                firstDigit = std::min(firstDigit, digitCount);
                lastDigit = ++digitCount;
            } else if (c == '.') {
                if (decimalPos < 0)
                    decimalPos = digitCount;
            } else if (c == ',') {
                if (digitCount > 0 && decimalPos < 0) {
                    // Commas in a row after the same place are counted together, since they may
                    // turn out to be scaling. A comma after a later place proves the earlier one
                    // stood between digits, so that one means grouping.
                    if (commaPos == digitCount) {
                        ++commaCount;
                        continue;
                    }
                    grouped = grouped || commaPos >= 0;
                    commaPos = digitCount;
                    commaCount = 1;
                }
            } else if (c == '%') {
                scale += 2;
            } else if (IsPerMille(picture, i)) {
                scale += 3;
                i += kPerMille.size() - 1;
            } else if (c == '\'' || c == '"') {
                i = picture.find(c, i + 1);
                if (i == std::string_view::npos)
                    break;
            } else if (c == '\\') {
                ++i;
            } else if ((c == 'E' || c == 'e') && StartsExponent(picture, i)) {
                std::size_t j = i + 1;
                // Steps over the sign or first zero, then over the remaining zeros, so that the
                // exponent's zeros are not counted as digit places of the number.
                do {
                    ++j;
                } while (j < picture.size() && picture[j] == '0');
                i = j - 1;
                scientific = true;
            }
        }
        if (decimalPos < 0)
            decimalPos = digitCount;
        if (commaPos >= 0) {
            // Commas right before the point scale by thousands; others turn grouping on.
            if (commaPos == decimalPos)
                scale -= 3 * commaCount;
            else
                grouped = true;
        }
        // Zero is neither scaled nor rounded; moving its point would upset the placing of digits
        // below.
        if (d.IsZero())
            break;
        d.point += scale;
        // Keeps the integer digits plus the picture's fraction places: 1234.567 under "#,##0.00"
        // has point 4 and two such places, so six digits remain, 1234.57. A scientific picture
        // fills exactly its own places, whatever the size of the value.
        KeepDigits(d, scientific ? digitCount : d.point + digitCount - decimalPos);
        if (d.IsZero()) {
            // Rounded away: the zero section (or the first) writes it.
            const std::size_t zero = FindSection(picture, 2);
            if (zero != section) {
                section = zero;
                continue;
            }
        }
        break;
    }

    // Both limits are measured from the decimal point, like digPos. For "#,##0.00" firstZero is 1
    // and lastZero is -2: zeros are forced from the units place through the second decimal.
    const int firstZero = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    const int lastZero = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // digPos counts the integer places still to come (negative in the fraction).
    int digPos = scientific ? decimalPos : std::max(d.point, decimalPos);
    // Positive when the value has more integer digits than the picture has places, negative when
    // leading places stay without a digit. For 5 under "#,##0.00" it is 1 - 4 = -3, so three
    // places pass before the 5 is written.
    int adjust = scientific ? 0 : d.point - decimalPos;
    int next = 0; // the next digit of d to write
    const std::size_t start = out.size();
    auto put = [&](char digit) {
        out.push_back(digit);
        // digPos still includes the digit just written, so a comma follows it when a multiple of
        // three integer places remains: in 1234 it comes after the 1, where digPos is 4.
        if (grouped && digPos > 1 && (digPos - 1) % 3 == 0)
            out.push_back(',');
    };
    bool pointWritten = false;
    for (std::size_t i = section; i < picture.size() && picture[i] != ';'; ++i) {
        const char c = picture[i];
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // Integer digits the picture has no place for come before its first place.
            for (; adjust > 0; --adjust, --digPos)
                put(next < d.count ? d.digits[next++] : '0');
        }
        if (c == '#' || c == '0') {
            char digit = 0;
            // This place lies to the left of the value's first digit, in the integer part or, for
            // a small value, in the fraction too. With 0.05 under "0.00" adjust starts at -2,
            // which gives a zero before the point and one after it, and then the 5.
            if (adjust < 0) {
                ++adjust;
                digit = digPos <= firstZero ? '0' : 0;
            } else {
                // Once the digits run out, zeros are added only as far as the last '0' place: 5
                // under "0.0#" gives "5.0", with nothing for the '#'.
                digit = next < d.count ? d.digits[next++] : digPos > lastZero ? '0' : 0;
            }
            if (digit)
                put(digit);
            --digPos;
        } else if (c == '.') {
            // The point belongs where the integer places end; one met elsewhere, or a second one,
            // is dropped.
            if (digPos != 0 || pointWritten)
                continue;
            // The point appears only if something will follow it, a forced zero or a digit still
            // to write. So 5 under "#.##" is "5", without a bare point.
            if (lastZero < 0 || (decimalPos < digitCount && next < d.count)) {
                out.push_back('.');
                pointWritten = true;
            }
        } else if (c == ',') {
            // Separators come from the digits, not from the picture.
        } else if (IsPerMille(picture, i)) {
            out += kPerMille;
            i += kPerMille.size() - 1;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = picture.find(c, i + 1);
            // An unclosed quote makes the rest of the picture literal text.
            const std::size_t end = close == std::string_view::npos ? picture.size() : close;
            out.append(picture.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            if (i + 1 < picture.size())
                out.push_back(picture[++i]);
        } else if ((c == 'E' || c == 'e') && scientific && StartsExponent(picture, i)) {
            std::size_t j = i + 1;
            const bool plusSign = picture[j] == '+';
            if (picture[j] != '0')
                ++j;
            int zeros = 0;
            for (; j < picture.size() && picture[j] == '0'; ++j)
                ++zeros;
            // The exponent makes up for the places before the point: 1234 under "0.00E+0" keeps
            // 123, has point 4 and one integer place, and gives "1.23E+3".
            AppendExponent(out, c, d.IsZero() ? 0 : d.point - decimalPos, std::min(zeros, 10), plusSign);
            i = j - 1;
            // Only the first exponent place is filled; a later one goes out as ordinary
            // characters.
            scientific = false;
        } else {
            out.push_back(c);
        }
    }
    // Only the first section writes a sign of its own; a value rounded to zero has none.
    if (d.negative && !d.IsZero() && section == 0 && out.size() > start)
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(start), '-');
}

bool ParseCount(std::string_view text, int& value) {
    // Two characters at most, so a count goes no higher than 99. "F100" fails here and is then
    // read as a picture.
    if (text.empty() || text.size() > 2)
        return false;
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
    // Floats are kept apart from doubles for their lower limit: ten million is "1E+07" as a float
    // and "10000000" as a double.
    case FormatArg::Kind::Float:
        AppendRealDefault(out, DigitsOfReal(value.AsFloat()), std::isnan(value.AsFloat()),
                          std::isinf(value.AsFloat()), 7);
        break;
    case FormatArg::Kind::Double:
        AppendRealDefault(out, DigitsOfReal(value.AsDouble()), std::isnan(value.AsDouble()),
                          std::isinf(value.AsDouble()), 15);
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

// One standard format ("F2", "x8"); false when the letter names none, so the specifier is a custom picture.
bool AppendStandard(std::string& out, const FormatArg& value, Decimal d, char specifier, int count) {
    const bool isInteger = value.kind() == FormatArg::Kind::Int || value.kind() == FormatArg::Kind::UInt;
    // Clearing this bit turns an ASCII lower-case letter into its capital, so both cases choose
    // the same format. The original character is still needed where the output follows its case,
    // as for 'x' and 'e'.
    const char letter = static_cast<char>(specifier & ~0x20);
    switch (letter) {
    case 'C': {
        // Rounding comes before the sign test, so -0.001 with two decimals becomes zero and gets
        // no parentheses. The sign is then taken off d because the parentheses stand for it.
        RoundToDecimals(d, count < 0 ? 2 : count);
        const bool negative = d.negative && !d.IsZero();
        d.negative = false;
        out += negative ? "(" : "";
        out += kCurrency;
        AppendFixedDigits(out, d, count < 0 ? 2 : count, true);
        out += negative ? ")" : "";
        return true;
    }
    case 'D':
        if (!isInteger) {
            AppendDefault(out, value);
            return true;
        }
        if (d.negative && !d.IsZero())
            out.push_back('-');
        AppendIntegerDigits(out, d, std::max(count, 1), false);
        return true;
    case 'E': {
        const int decimals = count < 0 ? 6 : count;
        // One digit stands before the point, hence the extra one: "E2" keeps three digits of 12345
        // and writes "1.23E+004".
        KeepDigits(d, decimals + 1);
        if (d.negative && !d.IsZero())
            out.push_back('-');
        AppendScientific(out, d, decimals, specifier == 'e' ? 'e' : 'E', 3);
        return true;
    }
    case 'F':
    case 'N':
        AppendFixedDigits(out, d, count < 0 ? 2 : count, letter == 'N');
        return true;
    case 'G':
        // Without a positive count the value is written in its default form, which uses a capital
        // E even for 'g'.
        if (count <= 0) {
            AppendDefault(out, value);
            return true;
        }
        KeepDigits(d, count);
        // The count is also the limit for the plain form: "G3" of 12345 keeps 123, finds exponent
        // 4 and writes "1.23E+04".
        AppendGeneral(out, d, count, specifier == 'g' ? 'e' : 'E', 2);
        return true;
    case 'P':
        // Moving the point two places multiplies by 100 without any rounding error: 0.256 becomes
        // "25.60 %".
        if (!d.IsZero())
            d.point += 2;
        AppendFixedDigits(out, d, count < 0 ? 2 : count, true);
        out += " %";
        return true;
    case 'R':
        AppendDefault(out, value);
        return true;
    case 'X':
        if (!isInteger)
            AppendDefault(out, value);
        else
            AppendHex(out, value, count, specifier == 'X');
        return true;
    default:
        // Nothing has been appended at this point, and d was a copy, so the caller can go on to
        // the picture with its output and number untouched.
        return false;
    }
}

} // namespace

void FormatValueTo(std::string& out, const FormatArg& value, std::string_view specifier) {
    const auto kind = value.kind();
    // Text, booleans and characters ignore their specifier.
    if (specifier.empty() || kind == FormatArg::Kind::Text || kind == FormatArg::Kind::Bool ||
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
    Decimal number = kind == FormatArg::Kind::Int     ? DigitsOfInteger(value.AsInt())
                     : kind == FormatArg::Kind::UInt  ? DigitsOfUnsigned(value.AsUInt())
                     : kind == FormatArg::Kind::Float ? DigitsOfReal(value.AsFloat())
                                                      : DigitsOfReal(value.AsDouble());

    const char letter = static_cast<char>(specifier[0] & ~0x20);
    int count = -1;
    // A lone letter leaves count at -1, meaning none was given. The standard reading wins where
    // both would fit: "E0" is scientific with no decimals, while "0E0" starts with a digit place
    // and is a picture. A letter that names no format, or one followed by something other than a
    // count, also falls through to the picture.
    if ((letter >= 'A' && letter <= 'Z') &&
        (specifier.size() == 1 || ParseCount(specifier.substr(1), count)) &&
        AppendStandard(out, value, number, specifier[0], count))
        return;
    // A picture rounds a real at the precision it is held with, not at its last binary digit.
    if (!isInteger)
        KeepDigits(number, kind == FormatArg::Kind::Float ? 7 : 15);
    AppendPicture(out, number, specifier);
}

void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            out.push_back('}');
            // A doubled brace gives one; a single closing brace outside a placeholder is written
            // as it stands.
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
        // A placeholder: {index[,alignment][:specifier]}.
        const std::size_t close = format.find('}', i + 1);
        const std::size_t reopen = format.find('{', i + 1);
        // With no closing brace, or another opening one before it, this brace is plain text and
        // scanning goes on right after it. In "{a {0}" the second brace still starts a
        // placeholder.
        if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
            out.push_back('{');
            ++i;
            continue;
        }
        const std::string_view body = format.substr(i + 1, close - i - 1);
        // The specifier is split off first, so commas in it, as in "{0:#,##0}", are not taken for
        // an alignment.
        const std::size_t colon = body.find(':');
        const std::string_view head = body.substr(0, colon);
        const std::string_view specifier =
            colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
        const std::size_t comma = head.find(',');
        std::string_view indexText = head.substr(0, comma);
        // Spaces are allowed after the index but not before it: "{0 ,5}" is accepted, "{ 0}" is
        // copied through unchanged.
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
            // The whole text must be a number, and the limit of 1000 keeps a format string from
            // asking for huge padding.
            valid = !alignText.empty() && alignParsed.ec == std::errc() &&
                    alignParsed.ptr == alignText.data() + alignText.size() && std::abs(alignment) <= 1000;
        }
        // A bad placeholder or an index without an argument stays in the output, braces included,
        // where it can be seen.
        if (!valid || index >= args.size()) {
            out.append(format.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        const std::size_t start = out.size();
        FormatValueTo(out, args[index], specifier);
        if (alignment != 0) {
            std::size_t width = 0;
            for (std::size_t k = start; k < out.size(); ++k) {
                // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the
                // width is in code points: a two-byte letter takes one column.
                width += (static_cast<unsigned char>(out[k]) & 0xC0) != 0x80 ? 1 : 0;
            }
            const std::size_t wanted = static_cast<std::size_t>(std::abs(alignment));
            if (width < wanted) {
                // A positive alignment pads on the left and a negative one on the right: 42 gives
                // "   42" with 5 and "42   " with -5. A value already wide enough is never cut.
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

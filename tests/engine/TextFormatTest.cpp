/*
 * Runs the text formatter over tables that pair a value and a format specifier with the exact text
 * expected. Three tests build rows of SpecCase and hand each one to ToText, which formats a single
 * value; the last test, and one closing check before it, fill whole templates with numbered
 * placeholders through Format. The tests share no state, so a row can be added or moved within its
 * table without touching another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/text/Format.h"

namespace {

using engine::Format;
using engine::ToText;

// One row of a ToText table. The C++ type of the value is part of the case, since it decides the
// result: -1 as an int prints "FFFFFFFF" under "X", while std::int8_t{-1} prints "ff" under "x".
// Keep suffixes and casts when editing rows. An empty specifier asks for the default form.
struct SpecCase {
    engine::FormatArg value;
    const char* specifier;
    const char* expected;
};

TEST(TextFormat, SpecTable) {
    // Rounding works on the shortest decimal text of a number, not on its binary value: the double
    // written 2.675 lies slightly below that, yet "F2" gives 2.68, and 1.005 under "#.##" gives
    // 1.01. A negative that rounds to zero loses its sign, so -0.001 under "F2" is 0.00. In
    // pictures '0' forces a digit and '#' drops a zero that carries nothing, hence 0 under "#,#"
    // is empty and 0.5f under "#.##" is ".5". A specifier that doesn't suit the type is ignored:
    // 2.5 under "D2" stays 2.5.
    const SpecCase cases[] = {
        // Defaults.
        {42, "", "42"},
        {-7, "", "-7"},
        {std::uint64_t{18446744073709551615u}, "", "18446744073709551615"},
        {1.5f, "", "1.5"},
        {0.1f, "", "0.1"},
        {123456.0f, "", "123456"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {1e20, "", "1E+20"},
        {1.5e-7, "", "1.5E-07"},
        {true, "", "True"},
        {'x', "D2", "x"},
        {U'한', "", "한"},
        {std::string_view("text"), "00", "text"},
        // Integers with a minimum of digits.
        {5, "D2", "05"},
        {123, "D2", "123"},
        {-5, "D3", "-005"},
        {7, "d", "7"},
        {2.5, "D2", "2.5"},
        // Fixed point, two decimals by default, halves away from zero on the shortest form.
        {12.5, "F", "12.50"},
        {2.675, "F2", "2.68"},
        {0.125f, "F2", "0.13"},
        {-0.125, "F2", "-0.13"},
        {-0.001, "F2", "0.00"},
        {3.0, "F0", "3"},
        {2.5, "F0", "3"},
        {1234567.891, "N", "1,234,567.89"},
        {999.999, "F2", "1000.00"},
        // Pictures.
        {0, "#,#", ""},
        {7, "#,#", "7"},
        {1234567, "#,#", "1,234,567"},
        {0, "#,###", ""},
        {1234567, "#,###", "1,234,567"},
        {-1234, "#,###", "-1,234"},
        {0, "#,##0", "0"},
        {999, "#,##0", "999"},
        {1000, "#,##0", "1,000"},
        {0.5f, "#.##", ".5"},
        {2.0f, "#.##", "2"},
        {1.005, "#.##", "1.01"},
        {12.3456f, "#.##", "12.35"},
        {0.001, "#.##", ""},
        {7, "00", "07"},
        {99.5, "00", "100"},
        {995 * 0.1, "00", "100"},
        {123, "00", "123"},
        {5, "0.00", "5.00"},
        {5, "Lv 0", "Lv 5"},
        {5, "'#'0", "#5"},
        {42, "\\#0", "#42"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all bad rows. They fail
    // at the same source line, which is why the specifier is added to the message.
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(c.value, c.specifier), c.expected) << "specifier \"" << c.specifier << "\"";
    }
}

// The published outputs of the standard and custom numeric formats for the invariant culture.
TEST(TextFormat, StandardAndCustomFormatsOfTheInvariantCulture) {
    // Scaling happens before rounding: the two trailing commas of "#,##0,," divide 1234567890 by a
    // million, and 1234.56789 rounds to 1,235; '%' multiplies 0.086 by 100. Digits fill a picture
    // from the right, so "(###) ###-####" takes 7890, then 456, then 123. Sections split by ';'
    // serve positive, negative and zero, chosen with the rounded result in mind: -0.001 under
    // "0.0;(0.0);zero" gives "zero", and without a third section it takes the first. An empty
    // second section sends -5 back to the first, with its minus sign.
    const SpecCase cases[] = {
        {123.456, "C", "\u00A4123.46"},
        {-123.456, "C3", "(\u00A4123.456)"},
        {12345.6789, "C", "\u00A412,345.68"},
        {1234, "D", "1234"},
        {-1234, "D6", "-001234"},
        {1052.0329112756, "E", "1.052033E+003"},
        {1052.0329112756, "e2", "1.05e+003"},
        {-1052.0329112756, "E2", "-1.05E+003"},
        {0.0, "E", "0.000000E+000"},
        {1234.567, "F", "1234.57"},
        {1234, "F1", "1234.0"},
        {-1234.56, "F4", "-1234.5600"},
        {-1898300.1987, "F1", "-1898300.2"},
        {-123.456, "G", "-123.456"},
        {123.4546, "G4", "123.5"},
        {-1.23456789e-25, "G", "-1.23456789E-25"},
        {12345.6789, "G7", "12345.68"},
        {0.0000023, "G", "2.3E-06"},
        {0.0023, "G", "0.0023"},
        {1234, "G2", "1.2E+03"},
        {3.141592653589793, "G5", "3.1416"},
        {12345, "g3", "1.23e+04"},
        {-12445.6789, "N1", "-12,445.7"},
        {123456789, "N1", "123,456,789.0"},
        {1, "P", "100.00 %"},
        {-0.39678, "P1", "-39.7 %"},
        {0.2468013, "P", "24.68 %"},
        {3.141592653589793, "R", "3.141592653589793"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {std::int8_t{-1}, "x", "ff"},
        {std::int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
        {123456789, "X2", "75BCD15"},
        {2.5, "X", "2.5"},
        // Custom pictures.
        {123, "00000", "00123"},
        {1.2, "00.00", "01.20"},
        {0.56, "0.0", "0.6"},
        {123456, "[##-##-##]", "[12-34-56]"},
        {1234567890, "(###) ###-####", "(123) 456-7890"},
        {123.456, ".00", "123.46"},
        {0.5, ".00", ".50"},
        {0.086, "#0.##%", "8.6%"},
        {0.00354, "#0.## \u2030", "3.54 \u2030"},
        {1234567890, "#,##0,,", "1,235"},
        {1234567890, "#,,,", "1"},
        {86000, "0.###E+0", "8.6E+4"},
        {86000, "0.###E+000", "8.6E+004"},
        {86000, "0.###E-000", "8.6E004"},
        {0.000123, "0.0e0", "1.2e-4"},
        {1234, "##;(##)", "1234"},
        {-1234, "##;(##)", "(1234)"},
        {0, "##;(##);**Zero**", "**Zero**"},
        {-0.001, "0.0;(0.0);zero", "zero"},
        {-0.001, "0.0;(0.0)", "0.0"},
        {-5, "0;;zero", "-5"},
        {123, "\\#\\#\\# ##0 dollars and \\0\\0 cents \\#\\#\\#", "### 123 dollars and 00 cents ###"},
        {68, "# 'degrees'", "68 degrees"},
        {0.1 + 0.2, "0.##################", "0.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(c.value, c.specifier), c.expected) << "specifier \"" << c.specifier << "\"";
    }
}

// The general form (the default and "G" without a precision) turns to an exponent below 1e-4 and from
// 10^precision up: 15 significant digits for a double, 7 for a float; "G" with a precision uses it.
TEST(TextFormat, GeneralFormTakesTheExponentAtItsTypesBounds) {
    // Rows sit in pairs on either side of a bound. The float 9999999 is below 10^7 and stays
    // plain, while 16777216 is above it and turns to 1.6777216E+07; the bound picks the form and
    // does not cut the digits to seven. With "G3", 0.00012345 has exponent -4 and stays plain as
    // 0.000123, and one step smaller it becomes 1.23E-05.
    const SpecCase cases[] = {
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {0.000012345, "", "1.2345E-05"},
        {-0.00001, "G", "-1E-05"},
        {0.0001f, "", "0.0001"},
        {0.00001f, "", "1E-05"},
        {0.00012345, "G3", "0.000123"},
        {0.000012345, "G3", "1.23E-05"},
        {1e9f, "", "1E+09"},
        {1e9f, "G", "1E+09"},
        {9999999.0f, "", "9999999"},
        {16777216.0f, "", "1.6777216E+07"},
        {1e9, "", "1000000000"},
        {999999999999999.0, "", "999999999999999"},
        {1e15, "", "1E+15"},
        // The fixed formats keep their rounding and their unsigned zero.
        {0.00001, "F2", "0.00"},
        {-0.00001f, "F3", "0.000"},
        {1e9f, "F0", "1000000000"},
        {0.000015, "F5", "0.00002"},
        {-0.0, "", "0"},
    };
    // Many rows share the empty specifier, so the expected text is printed as well to tell them
    // apart.
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(c.value, c.specifier), c.expected)
            << "specifier \"" << c.specifier << "\" expected " << c.expected;
    }
    // A placeholder without a specifier follows the same bounds, by the type of its own argument:
    // 1e9f takes the exponent as a float, where the double 1e9 would print 1000000000.
    EXPECT_EQ(Format("{0} and {1}", 0.00001, 1e9f), "1E-05 and 1E+09");
}

TEST(TextFormat, CompositeTable) {
    // Holds a finished result instead of the template, because the calls differ in the number and
    // types of their arguments and could not share one row type otherwise.
    struct Case {
        std::string actual;
        const char* expected;
    };
    // The number after a comma in a placeholder is a minimum width, padded on the left when
    // positive and on the right when negative. In "{{{0}}}" the outer pairs are escaped braces
    // around a real placeholder, giving "{5}". An argument that formats to nothing leaves the text
    // around it alone, so "{0:#,#} {1}" keeps its blank.
    const Case cases[] = {
        {Format("{0} / {1}", 3, 10), "3 / 10"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{0:00}:{1:00}:{2:00}", 1, 5, 99.5), "01:05:100"},
        {Format("Slot{0:D2}Count", 1), "Slot01Count"},
        {Format("{0}\n{1}({2:F}%)", 120, 15, 1.5f), "120\n15(1.50%)"},
        {Format("{0:#,#} {1}", 0, "Gold"), " Gold"},
        {Format("{0,4}|{0,-4}|", 7), "   7|7   |"},
        // Escaped and stray braces, missing arguments: left as written.
        {Format("{{0}} is {0}", 1), "{0} is 1"},
        {Format("}} and }", 1), "} and }"},
        {Format("{0} and {1}", 1), "1 and {1}"},
        {Format("{2:00} left", 1), "{2:00} left"},
        {Format("open { brace {0}", 1), "open { brace 1"},
        {Format("{x} {0", 1), "{x} {0"},
        {Format("{{{0}}}", 5), "{5}"},
        {Format("no placeholders"), "no placeholders"},
        {Format("{0:F}", std::numeric_limits<double>::infinity()), "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

} // namespace

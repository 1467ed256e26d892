#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/text/Format.h"

namespace {

using engine::Format;
using engine::ToText;

struct SpecCase {
    engine::FormatArg value;
    const char* spec;
    const char* expected;
};

TEST(TextFormat, SpecTable) {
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
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(c.value, c.spec), c.expected) << "spec \"" << c.spec << "\"";
    }
}

TEST(TextFormat, CompositeTable) {
    struct Case {
        std::string actual;
        const char* expected;
    };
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

/*
 * Checks the engine's text-to-number and number-to-text functions on tables of inputs and on
 * single values. The parse functions answer an empty optional for text they refuse, while the To
 * functions take a fallback and return a plain value. The last test joins both directions, since a
 * formatted float must parse back to the same float.
 */
#include "engine/base/Numbers.h"
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using engine::Spaces;

// Each text is parsed twice, with surrounding whitespace refused and then allowed. Allowing it
// forgives only the ends: " 12 " becomes 12, but "1 2" stays refused in both columns. One leading
// sign is accepted, a second is not, and 2147483648, one past the int range, gives no value
// instead of wrapping.
TEST(BaseNumbers, ParsesIntegersStrictlyOrWithSpaces) {
    struct Case {
        const char* text;
        std::optional<int> strict;
        std::optional<int> spaced;
    };
    const Case cases[] = {
        {"42", 42, 42},
        {"-7", -7, -7},
        {"+7", 7, 7},
        {" 12 ", std::nullopt, 12},
        {"\t-3\r\n", std::nullopt, -3},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483648", std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ParseInt(c.text), c.strict) << '"' << c.text << '"';
        EXPECT_EQ(engine::ParseInt(c.text, Spaces::Allow), c.spaced) << '"' << c.text << '"';
    }
    EXPECT_EQ(engine::ParseLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(engine::ParseLong("9223372036854775808"), std::nullopt);
    EXPECT_EQ(engine::ToInt("x", -1), -1);
    EXPECT_EQ(engine::ToLong(" 5 ", -1), 5);
}

// Overflow and underflow differ: 1e400 gives no value, while 1e-400 is too small for a double and
// reads as 0.0. The words for infinity and NaN, hexadecimal and an exponent without digits are
// refused.
TEST(BaseNumbers, ParsesDecimalsWithAPointOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"+2", 2.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"2e-3", 2e-3},
        {"1E3", 1000.0},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"-infinity", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1.5e", std::nullopt},
        {"1e-400", 0.0},
        {"1e400", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ParseDouble(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(engine::ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(engine::ParseFloat("1e-50"), 0.0f);
    // 1e40 would fit a double but exceeds the float range of about 3.4e38, so the limit is that of
    // the float type.
    EXPECT_EQ(engine::ParseFloat("1e40"), std::nullopt);
    EXPECT_EQ(engine::ParseFloat(" 3.25 ", Spaces::Allow), 3.25f);
    EXPECT_EQ(engine::ToFloat("abc", 0.0f), 0.0f);
}

TEST(BaseNumbers, ParsesTruthWordsInAnyCase) {
    EXPECT_EQ(engine::ParseBool("True"), true);
    EXPECT_EQ(engine::ParseBool("FALSE"), false);
    EXPECT_EQ(engine::ParseBool(" true ", Spaces::Allow), true);
    EXPECT_EQ(engine::ParseBool(" true "), std::nullopt);
    EXPECT_EQ(engine::ParseBool("1"), std::nullopt);
    EXPECT_EQ(engine::ParseBool("yes"), std::nullopt);
}

TEST(BaseNumbers, FormatsShortestRoundTripAndFixed) {
    EXPECT_EQ(engine::FormatInt(-9000000000), "-9000000000");
    EXPECT_EQ(engine::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(engine::FormatDouble(2.5), "2.5");
    EXPECT_EQ(engine::FormatDouble(100.0), "100");
    EXPECT_EQ(engine::FormatFixed(2.345, 1), "2.3");
    EXPECT_EQ(engine::FormatFixed(-1.0, 2), "-1.00");
    // The same digits as the text formatter's "F" for the same value.
    for (double value : {2.675, 0.125, -0.125, 1.005, 999.995, -0.001, 1e21})
        EXPECT_EQ(engine::FormatFixed(value, 2), engine::ToText(value, "F2")) << value;
    // Exact equality is meant here: the text must carry enough digits to pick out the same float
    // again.
    for (float f : {1.0f / 3.0f, 123456.789f, 1e-7f, 3.4e38f})
        EXPECT_EQ(engine::ParseFloat(engine::FormatFloat(f)), f);
}

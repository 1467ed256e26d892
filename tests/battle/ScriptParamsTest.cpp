/*
 * Checks how script parameters convert, compare and reach a script. Reading a ScriptValue as a
 * number never fails: a missing value gives -1, and a value that is not numeric gives 0.
 * ScriptParams is a list of such values, and ForScript builds from it the list that a script
 * receives.
 */
#include "battle/ScriptParams.h"

#include <gtest/gtest.h>

namespace qorn::test {
namespace {

using Battle::ScriptParams;
using Battle::ScriptValue;

struct ReadCase {
    const char* name;
    ScriptValue value;
    int asInt;
    float asFloat;
    double asDouble;
};

TEST(ScriptParams, NumbersReadAsNumbersWhateverTheirKind) {
    // Conversion to int cuts toward zero, so -2.9 gives -2 and not -3. Text is parsed, with spaces
    // around it allowed. Empty text counts as missing and gives -1, while "abc" gives 0. A bool
    // reads as 0 even when it is true.
    const ReadCase cases[] = {
        {"int", ScriptValue(7), 7, 7.0f, 7.0},
        {"float with fraction", ScriptValue(53.7f), 53, 53.7f, static_cast<double>(53.7f)},
        {"double below one", ScriptValue(0.37), 0, 0.37f, 0.37},
        {"negative double", ScriptValue(-2.9), -2, -2.9f, -2.9},
        {"whole float", ScriptValue(3.0f), 3, 3.0f, 3.0},
        {"decimal text", ScriptValue::Text("53.7"), 53, 53.7f, 53.7},
        {"whole text with spaces", ScriptValue::Text(" 12 "), 12, 12.0f, 12.0},
        {"text that is no number", ScriptValue::Text("abc"), 0, 0.0f, 0.0},
        {"empty text", ScriptValue::Text(""), -1, -1.0f, -1.0},
        {"bool", ScriptValue(true), 0, 0.0f, 0.0},
        {"weapon type", ScriptValue(WeaponType::Axe), 0, 0.0f, 0.0},
        {"no value", ScriptValue(), -1, -1.0f, -1.0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.ToInt(), c.asInt);
        EXPECT_FLOAT_EQ(c.value.ToFloat(), c.asFloat);
        EXPECT_DOUBLE_EQ(c.value.ToDouble(), c.asDouble);
    }
}

TEST(ScriptParams, MissingPositionsReadAsMinusOne) {
    ScriptParams parameters{ScriptValue(4)};
    EXPECT_EQ(parameters.ToInt(0), 4);
    EXPECT_EQ(parameters.ToInt(1), -1);
    EXPECT_DOUBLE_EQ(parameters.ToDouble(9), -1.0);
    // Indexing past the end is allowed and yields a value of kind None, which is why the reads
    // above give -1.
    EXPECT_TRUE(parameters[1].Is(ScriptValue::Kind::None));
}

TEST(ScriptParams, ScriptsGetTheValuesAndATrailingZeroUpToFive) {
    ScriptParams out;
    // An empty list gets no trailing zero; the zero needs at least one value before it.
    EXPECT_TRUE(ScriptParams::ForScript({}, out));
    EXPECT_TRUE(out.empty());

    EXPECT_TRUE(ScriptParams::ForScript({ScriptValue(10)}, out));
    EXPECT_EQ(out, (ScriptParams{ScriptValue(10), ScriptValue(0)}));

    ScriptParams five{ScriptValue(1), ScriptValue(2), ScriptValue(3), ScriptValue(4), ScriptValue(5)};
    // Five values are the most that are accepted. The zero comes on top, so the result holds six
    // and index 5 reads it.
    EXPECT_TRUE(ScriptParams::ForScript(five, out));
    EXPECT_EQ(out.size(), 6u);
    EXPECT_EQ(out.ToInt(5), 0);
    EXPECT_EQ(five.size(), 5u) << "the caller's list is never changed";

    ScriptParams six = five;
    six.Add(ScriptValue(6));
    EXPECT_FALSE(ScriptParams::ForScript(six, out));
}

TEST(ScriptParams, AListLongerThanItsCapacityKeepsItsLength) {
    ScriptParams many;
    for (int i = 0; i < 12; ++i)
        many.Add(ScriptValue(i));
    // The size counts all twelve values, yet index 10 reads as missing. A position below size() is
    // therefore not always readable.
    EXPECT_EQ(many.size(), 12u);
    EXPECT_EQ(many.ToInt(7), 7);
    EXPECT_EQ(many.ToInt(10), -1);
}

TEST(ScriptParams, TextIsInternedAndComparedByName) {
    // The right-hand text is put together at run time, so equality has to come from the characters
    // and not from a shared literal.
    EXPECT_EQ(ScriptValue::Text("left"), ScriptValue::Text(std::string("le") + "ft"));
    EXPECT_EQ(ScriptValue::Text("left").GetText(), "left");
    EXPECT_FALSE(ScriptValue::Text("left") == ScriptValue::Text("right"));
    // The kind is part of equality: int 1 and double 1.0 differ although both read as 1.
    EXPECT_FALSE(ScriptValue(1) == ScriptValue(1.0));
}

} // namespace
} // namespace qorn::test

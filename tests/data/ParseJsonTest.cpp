// The saved documents' parser: the document Json::parse gives, in the same key order, and the same
// errors.
#include "data/Json.h"
#include "engine/base/PlainJson.h"

#include <gtest/gtest.h>

#include <string>

namespace qorn::test {
namespace {

// The same values of the same kinds (an unsigned and a signed 1 are equal to ==), keys in the same order.
void ExpectSameDocument(const Json& parsed, const Json& expected, const std::string& text) {
    ASSERT_EQ(parsed.type(), expected.type()) << text << " at " << expected.dump();
    ASSERT_EQ(parsed.dump(), expected.dump()) << text;
    if (expected.is_structured()) {
        auto it = parsed.begin();
        for (const Json& element : expected)
            ExpectSameDocument(*it++, element, text);
    }
}

TEST(ParseJson, GivesWhatTheLibrarysParserGives) {
    const char* const texts[] = {
        // Plain, as the game writes it (read by the quick reader).
        R"({"b": 1, "a": [0, -2, true, false, null, "x y"], "c": {"z": {}, "y": []}})",
        "\t{ \"k\" :1,\r\n\"j\":2, \"k\": -3 }", // a repeated key: its first place, its last value
        R"([18446744073709551615, -9223372036854775808, 9223372036854775808, ""])",
        R"({"f": [0.0, 3.5, -0.1, 1E2, 2.5e-3, 1e+308, 0.30000000000000004, -0]})",
        R"("just text")",
        "  42  ",
        // What the quick reader leaves to the library: escapes, UTF-8, numbers past 64 bits or a double.
        R"({"é": "\u00e9\n", "q": "a\"b"})",
        R"([18446744073709551616, -9223372036854775809, 1e-400])",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ExpectSameDocument(ParseJson(text), Json::parse(text), text);
    }
}

// The saved account is written as the library's compact dump writes it, byte for byte.
TEST(ParseJson, WritingGivesTheLibrarysCompactDump) {
    Json document = Json::parse(R"({"b": 1, "a": [0, -2, true, false, null, "x y", 3.5, 0.1, 1e300],
        "c": {"z": {}, "y": [], "k": -9223372036854775808, "u": 18446744073709551615},
        "esc": "tab\there \"q\" back\\slash \u0001 \u007f \u00e9", "": 0.0})");
    document["cut"] = "cut \xC3";
    document["\xC3\xA9\"key"] = std::vector<double>{-0.0, 1.0 / 3.0};
    std::string written;
    engine::WritePlainJson(document, written);
    EXPECT_EQ(written, document.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Long texts are tested eight bytes at a time: a byte that needs the library stops the plain run exactly
// where it stands, in any place of a word, and the text reads and writes as the library has it.
TEST(ParseJson, LongTextsStopAtTheFirstByteThatIsNotPlain) {
    const std::string clean(19, 'k');
    EXPECT_EQ(engine::PlainTextRun(clean.data(), clean.data() + clean.size()), clean.data() + clean.size());
    for (const char bad : {'\x00', '\x1F', '\x7F', '\x80', '\xC3', '\xFF', '"', '\\', '\n'}) {
        for (std::size_t at = 0; at < clean.size(); ++at) {
            std::string text = clean;
            text[at] = bad;
            SCOPED_TRACE(testing::Message()
                         << "byte " << static_cast<int>(static_cast<unsigned char>(bad)) << " at " << at);
            EXPECT_EQ(engine::PlainTextRun(text.data(), text.data() + text.size()) - text.data(),
                      static_cast<std::ptrdiff_t>(at));
            const Json document = Json::array({text, "~ !#[]{}"});
            std::string written;
            engine::WritePlainJson(document, written);
            EXPECT_EQ(written, document.dump(-1, ' ', false, Json::error_handler_t::replace));
            if (bad != '\xC3' && bad != '\xFF' && bad != '\x80')
                ExpectSameDocument(ParseJson(written), Json::parse(written), written);
        }
    }
}

TEST(ParseJson, FailsAsTheLibrarysParserFails) {
    for (const char* text : {"", "{", R"({"a": 1,})", R"({"a" 1})", "[1, 2] 3", "1e999", R"({"a": tru})",
                             "01", "[1,]", R"({"a": "open)", "1.", "-", ".5", "1e", "+1", "\"tab\there\""}) {
        std::string expected;
        try {
            const Json parsed = Json::parse(text);
            ADD_FAILURE() << "the library read " << parsed.dump();
        } catch (const Json::exception& error) {
            expected = error.what();
        }
        ASSERT_FALSE(expected.empty()) << text;
        try {
            const Json parsed = ParseJson(text);
            ADD_FAILURE() << "no error for " << text << ": " << parsed.dump();
        } catch (const Json::exception& error) {
            EXPECT_EQ(error.what(), expected) << text;
        }
    }
}

} // namespace
} // namespace qorn::test

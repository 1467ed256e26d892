#include <gtest/gtest.h>

#include <string>

#include "engine/text/Unicode.h"

namespace {

using engine::UnicodeCategory;

TEST(TextUnicode, Utf8RoundTripAndMalformedInput) {
    const std::string text = "Aé한カ😀";
    const std::u32string points = engine::DecodeUtf8(text);
    EXPECT_EQ(points, (std::u32string{U'A', U'é', U'한', U'カ', U'😀'}));
    EXPECT_EQ(engine::EncodeUtf8(points), text);

    // Truncated sequence, stray continuation byte, overlong form, encoded surrogate.
    EXPECT_EQ(engine::DecodeUtf8("a\xE0\x80"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(engine::DecodeUtf8("\x80z"), (std::u32string{0xFFFD, U'z'}));
    EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(engine::DecodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(engine::EncodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextUnicode, CategoriesOfSeveralScripts) {
    const struct {
        char32_t cp;
        UnicodeCategory category;
    } cases[] = {
        {U'A', UnicodeCategory::UppercaseLetter},
        {U'z', UnicodeCategory::LowercaseLetter},
        {U'7', UnicodeCategory::DecimalDigitNumber},
        {U' ', UnicodeCategory::SpaceSeparator},
        {U'!', UnicodeCategory::OtherPunctuation},
        {U'-', UnicodeCategory::DashPunctuation},
        {U'$', UnicodeCategory::CurrencySymbol},
        {U'\n', UnicodeCategory::Control},
        {U'\u00C9', UnicodeCategory::UppercaseLetter},
        {U'\u0301', UnicodeCategory::NonSpacingMark},   // combining acute
        {U'\uAC00', UnicodeCategory::OtherLetter},      // Hangul syllable GA
        {U'\uD7A3', UnicodeCategory::OtherLetter},      // last Hangul syllable
        {U'\u3131', UnicodeCategory::OtherLetter},      // Hangul compatibility jamo
        {U'\u3042', UnicodeCategory::OtherLetter},      // Hiragana A
        {U'\u30AB', UnicodeCategory::OtherLetter},      // Katakana KA
        {U'\u30FC', UnicodeCategory::ModifierLetter},   // prolonged sound mark
        {U'\u3002', UnicodeCategory::OtherPunctuation}, // ideographic full stop
        {U'\u4E00', UnicodeCategory::OtherLetter},      // CJK ideograph
        {U'\u0416', UnicodeCategory::UppercaseLetter},  // Cyrillic ZHE
        {U'\u0436', UnicodeCategory::LowercaseLetter},
        {U'\u0661', UnicodeCategory::DecimalDigitNumber}, // Arabic-Indic one
        {U'\u2163', UnicodeCategory::LetterNumber},       // Roman numeral four
        {U'\u00BD', UnicodeCategory::OtherNumber},        // one half
        {U'\u200B', UnicodeCategory::Format},             // zero width space
        {U'\uE000', UnicodeCategory::PrivateUse},
        {char32_t{0x10FFFD}, UnicodeCategory::PrivateUse},
        {U'\U0001F600', UnicodeCategory::OtherSymbol},
        {char32_t{0x0378}, UnicodeCategory::OtherNotAssigned},
        {char32_t{0x110000}, UnicodeCategory::OtherNotAssigned},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::GetUnicodeCategory(c.cp), c.category) << std::hex << static_cast<unsigned>(c.cp);
    }
    EXPECT_TRUE(engine::IsLetter(U'\uAC00'));
    EXPECT_TRUE(engine::IsNumber(U'\u2163'));
    EXPECT_FALSE(engine::IsLetter(U'_'));
    EXPECT_TRUE(engine::IsMark(U'\u0301'));
}

TEST(TextUnicode, LowerCaseIsLocaleFree) {
    EXPECT_EQ(engine::ToLower("HeLLo World 123"), "hello world 123");
    EXPECT_EQ(engine::ToLower("ÀÉÎÕÜ Ÿ"), "àéîõü ÿ");
    EXPECT_EQ(engine::ToLower("ĀĂĄ"), "āăą");             // alternating pairs of Latin Extended-A
    EXPECT_EQ(engine::ToLower("ПРИВЕТ Ёж"), "привет ёж"); // Cyrillic, with Ё from the 0400 block
    EXPECT_EQ(engine::ToLower("한국어"), "한국어");       // Hangul has no case
    EXPECT_EQ(engine::ToLower("カタカナ ひらがな"), "カタカナ ひらがな");
    EXPECT_EQ(engine::ToLower("ΣΑΒ"), "σαβ");
    EXPECT_EQ(engine::ToLower("I"), "i"); // never the dotless i of a Turkish locale
    EXPECT_EQ(engine::ToLower(U'\u0130'), U'i');
    EXPECT_EQ(engine::ToLower(U'\U00010400'), U'\U00010428'); // Deseret, outside the first plane
    EXPECT_EQ(engine::ToLower(U'\uFF21'), U'\uFF41');         // full-width A
}

} // namespace

// The text measures behind the name check, and the two helpers of the developer tools.

#include "ui/CommonUtility.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace qorn {
namespace {

// Checks the display width and the letter test behind the name check, the match that weighs a
// pattern against the number of characters, and the search for a folder on the way up. Most cases
// compare plain return values. The folder search works on a real temporary tree and moves the
// process's current folder, which it puts back at the end.
TEST(CommonUtility, DisplayLengthAndLettersOrNumbers) {
    EXPECT_EQ(CommonUtility::GetStringBytesLength(""), 0);
    EXPECT_EQ(CommonUtility::GetStringBytesLength("Aria7"), 5);
    EXPECT_EQ(CommonUtility::GetStringBytesLength("가"), 2) << "one Hangul syllable is two places";
    EXPECT_EQ(CommonUtility::GetStringBytesLength("가나다라마바사아자"), 18);
    // One place for the accented Latin letter plus two for the Han character gives 3, so the count
    // is neither bytes nor characters.
    EXPECT_EQ(CommonUtility::GetStringBytesLength("é漢"), 3);
    EXPECT_TRUE(CommonUtility::IsLetterOrNumber(""));
    EXPECT_TRUE(CommonUtility::IsLetterOrNumber("Ária٣가"));
    EXPECT_FALSE(CommonUtility::IsLetterOrNumber("Ari a"));
    EXPECT_FALSE(CommonUtility::IsLetterOrNumber("Aria!"));
}

TEST(CommonUtility, PatternMatchCountsEveryCharacter) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    // The number of matches must equal the number of characters: "abc" gives three for three,
    // while "abC" gives two for three.
    const Case cases[] = {
        {"abc", "[a-z]", true},    {"abC", "[a-z]", false},
        {"", "[a-z]", true},       // no character, no match: equal
        {"aaa", "a+", false},      // one match of three characters
        {"가힣", "[가-힣]", true}, // ranges run over whole characters, not bytes
        {"abc", "[a-", false},     // not a regular expression
        {"", "[a-", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonUtility::IsPatternMatch(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;

    EXPECT_TRUE(CommonUtility::IsSpecialCharacter("Aria7한글"));
    EXPECT_FALSE(CommonUtility::IsSpecialCharacter("Ária"));
    EXPECT_FALSE(CommonUtility::IsSpecialCharacter("漢"));
    EXPECT_FALSE(CommonUtility::IsSpecialCharacter("a_b"));
}

TEST(CommonUtility, FindDirectoryLooksUpwardsFromTheCurrentFolder) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's tree.
    const fs::path root = fs::temp_directory_path() / ("qorn-find-" + std::to_string(::getpid()));
    fs::create_directories(root / "Tools" / "Deep");
    fs::create_directories(root / "a" / "b" / "c");
    const fs::path before = fs::current_path();
    fs::current_path(root / "a" / "b" / "c");
    EXPECT_EQ(CommonUtility::FindDirectory("Tools"), (root / "Tools").string());
    EXPECT_EQ(CommonUtility::FindDirectory("b"), (root / "a" / "b").string());
    EXPECT_EQ(CommonUtility::FindDirectory("Deep"), "") << "only the folders on the way up are looked into";
    EXPECT_EQ(CommonUtility::FindDirectory(""), "");
    // The current folder belongs to the whole process, so it is put back before the tree under it
    // is deleted.
    fs::current_path(before);
    fs::remove_all(root);
}

} // namespace
} // namespace qorn

// The banned-word lists: how the list texts are read, and the name, whole-text and masking checks.

#include "ui/BannedWord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorn::test {
namespace {

TEST(BannedWord, ListsSplitAtEveryLineEndAndAreTrimmed) {
    EXPECT_EQ(BannedWord::SplitLines("a\r\nb\rc\nd\n\n  e \r\n\r\n\t\n"),
              (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(BannedWord::SplitLines("").empty());
}

TEST(BannedWord, NamesAreRefusedForAPieceInAnyLetterCase) {
    BannedWord words;
    // Listed in upper case and with a Windows line end: still found.
    words.Load("", "", "Bad\r\nÉvil\nfoo bar\n");
    struct Case {
        const char* name;
        bool possible;
    };
    for (const Case& c : {Case{"Hero", true}, Case{"bad", false}, Case{"xBADx", false},
                          Case{"ÉVILone", false}, Case{"évil", false}, Case{"Foo", true}, Case{"", true}}) {
        EXPECT_EQ(words.IsPossibleName(c.name), c.possible) << c.name;
    }
}

TEST(BannedWord, WholeTextsAndMasking) {
    BannedWord words;
    words.Load("Go Away\n", "darn\nheck\r\n", "");
    EXPECT_FALSE(words.IsPossibleText("go away"));
    EXPECT_TRUE(words.IsPossibleText("go away now"));

    std::string text = "Darn it, DARN, Darn! what the heck";
    words.SetPossibleText(text);
    // The first spelling found ("Darn") is masked everywhere; another spelling stays.
    EXPECT_EQ(text, "**** it, DARN, ****! what the ****");
    std::string korean = "가나다";
    words.SetPossibleText(korean);
    EXPECT_EQ(korean, "가나다");
}

} // namespace
} // namespace qorn::test

/*
 * Loads small CSV tables into a Localization and checks lookups, language switches and failed
 * loads. The first column is the key and each further one a language, with the first language as
 * the fallback for cells that are empty or absent. Each test makes its own table object, so
 * listeners and the chosen language don't carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Localization.h"

namespace {

// Each row serves a case: empty Japanese cells, quoted cells that contain a comma, a row that
// stops after English, and a repeated key. The doubled backslash puts a backslash and an n into
// the table, which Get returns as a line break.
constexpr const char* kTable = "KEY,English,Korean,Japanese\n"
                               "ok,OK,확인,\n"
                               "greeting,\"Hello, {0}\",\"안녕, {0}\",\n"
                               "two_lines,first\\nsecond\n"
                               "ok,duplicate\n";

TEST(TextLocalization, LoadsLanguagesAndFallsBackToTheFirst) {
    engine::Localization table;
    std::string message;
    ASSERT_TRUE(table.Load(kTable, &message));
    // The header counts as row 1, which makes the second "ok" row 5. It is reported, but the load
    // succeeds and the first entry stays.
    EXPECT_NE(message.find("ok (row 5)"), std::string::npos) << message;
    EXPECT_EQ(table.languages(), (std::vector<std::string>{"English", "Korean", "Japanese"}));
    EXPECT_EQ(table.language(), "English");
    EXPECT_EQ(table.Get("ok"), "OK");
    EXPECT_EQ(table.Get("two_lines"), "first\nsecond");
    EXPECT_EQ(table.Get("missing_key"), "missing_key");
    EXPECT_FALSE(table.Exists("missing_key"));

    ASSERT_TRUE(table.SetLanguage("Korean"));
    EXPECT_EQ(table.Get("ok"), "확인");
    EXPECT_EQ(table.Format("greeting", "철수"), "안녕, 철수");
    EXPECT_EQ(table.Get("two_lines"), "first\nsecond"); // short row: the English text
    ASSERT_TRUE(table.SetLanguage("Japanese"));
    EXPECT_EQ(table.Get("ok"), "OK"); // empty cell: the English text
}

TEST(TextLocalization, LanguageChangeStoresAndTellsListeners) {
    engine::Localization table;
    std::vector<std::string> stored;
    table.SetLanguageStore([&](std::string_view name) { stored.emplace_back(name); });
    table.SetLanguage("Korean"); // before the table: kept for the load
    ASSERT_TRUE(table.Load(kTable));
    EXPECT_EQ(table.language(), "Korean");

    int calls = 0;
    // Declared before the first listener, which captures it by reference, as its id is known only
    // after the second AddListener call.
    engine::Localization::ListenerId second = 0;
    const auto first = table.AddListener([&] {
        ++calls;
        table.RemoveListener(second); // removing another listener while being told is safe
    });
    second = table.AddListener([&] { calls += 100; });

    EXPECT_FALSE(table.SetLanguage("Klingon"));
    EXPECT_TRUE(table.SetLanguage("Korean")); // already current: nothing happens
    EXPECT_EQ(calls, 0);
    const auto before = table.revision();
    EXPECT_TRUE(table.SetLanguage("English"));
    // The first listener adds 1 and removes the second before its turn; had the second still run,
    // the count would be 101.
    EXPECT_EQ(calls, 1);
    EXPECT_GT(table.revision(), before);
    // The early choice, the unknown name and the repeated one were not stored, just the real
    // change.
    EXPECT_EQ(stored, (std::vector<std::string>{"English"}));
    table.RemoveListener(first);
    table.SetLanguage("Korean");
    EXPECT_EQ(calls, 1);
}

TEST(TextLocalization, UnreadableTableKeepsTheOldOne) {
    engine::Localization table;
    ASSERT_TRUE(table.Load(kTable));
    std::string message;
    // Three unreadable inputs: no text, a quote that never closes and a header with a nameless
    // language.
    EXPECT_FALSE(table.Load("", &message));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(table.Load("KEY,English\nok,\"never closed\n", &message));
    EXPECT_FALSE(table.Load("KEY,,Korean\n", &message));
    EXPECT_EQ(table.Get("ok"), "OK");
}

} // namespace

/*
 * Exercises the preference store against real files in a temporary folder. Values set on one store
 * object are saved, then read through a second object opened on the same path, so what is checked
 * is the file and not the memory of the first. Further tests fix the exact bytes of the file, feed
 * it damaged contents and kill a writer in the middle of its work. A store reports damage through
 * OpenProblem, SetAside, DroppedKeys and DroppedValuesKept.
 */
#include "engine/base/Preferences.h"

#include "engine/base/Files.h"
#include "support/Processes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class BasePreferences : public ::testing::Test {
protected:
    // The path comes from the store class itself, so the tests follow whatever file name it uses
    // in a folder.
    fs::path File() const { return engine::Preferences::FileIn(folder_.path()); }

    qorn::test::TempFolder folder_{"qorn-prefs"};
};

} // namespace

// The writing store lives in its own block and is gone before the second one opens the file.
TEST_F(BasePreferences, RoundTripsEveryKindThroughTheFile) {
    {
        engine::Preferences store(File());
        EXPECT_FALSE(store.HasKey("qorn_frame"));
        EXPECT_EQ(store.GetInt("qorn_frame", 30), 30);
        store.SetInt("qorn_frame", 60);
        store.SetFloat("qorn_sound_Master", 0.35f);
        // JSON has no number for infinity, so this value goes through the text form the store
        // writes for it, "-Infinity".
        store.SetFloat("odd", -INFINITY);
        store.SetString("Language", "English");
        store.SetString("account_data", "line one\n\"quoted\" \xC3\xA9");
        store.SetString("gone", "x");
        // Deleted before the save, so the key must be missing from the file as well.
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save()) << store.LastError();
    }
    engine::Preferences store(File());
    EXPECT_EQ(store.GetInt("qorn_frame"), 60);
    EXPECT_EQ(store.GetFloat("qorn_sound_Master"), 0.35f);
    EXPECT_EQ(store.GetFloat("odd"), -INFINITY);
    EXPECT_EQ(store.GetString("Language"), "English");
    EXPECT_EQ(store.GetString("account_data"), "line one\n\"quoted\" \xC3\xA9");
    EXPECT_FALSE(store.HasKey("gone"));
    // A key read as another kind answers the default.
    EXPECT_EQ(store.GetInt("Language", -1), -1);
    EXPECT_EQ(store.GetString("qorn_frame", "none"), "none");
    EXPECT_FALSE(store.SetAside());

    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(engine::Preferences(File()).HasKey("qorn_frame"));
}

// The store's file is the JSON library's layout (a tab an indent level, keys in order), which older
// builds wrote and read: each kind of value, texts that need escaping, and text that is not UTF-8.
TEST_F(BasePreferences, TheFileKeepsTheLayoutOlderBuildsWrote) {
    nlohmann::json expected = nlohmann::json::object();
    {
        engine::Preferences store(File());
        ASSERT_TRUE(store.Save());
        // A store without values is still written, as "{}" and a newline.
        EXPECT_EQ(engine::ReadWholeFile(File()).value_or(""), expected.dump(1, '\t') + "\n");
        const std::string texts[] = {
            "QUJD+/==", "", "tab\there \"q\" back\\slash", "\x01\x7F", "\xC3\xA9t\xC3\xA9", "cut \xC3"};
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            // The key at index 2 also gets a quote, so escaping is checked in names as well as in
            // values.
            const std::string key = "text " + std::to_string(i) + (i == 2 ? " \"" : "");
            store.SetString(key, texts[i]);
            expected[key] = {{"string", texts[i]}};
        }
        for (const int i : {0, -7, INT32_MAX, INT32_MIN}) {
            store.SetInt("int " + std::to_string(i), i);
            expected["int " + std::to_string(i)] = {{"int", i}};
        }
        store.SetFloat("float", 0.35f);
        // The JSON library keeps floating numbers as double, so 0.35f is widened and appears in
        // the file as 0.3499999940395355, which the store has to match digit for digit.
        expected["float"] = {{"float", 0.35f}};
        store.SetFloat("nan", NAN);
        expected["nan"] = {{"float", "NaN"}};
        store.SetFloat("\xC3\xA9", -INFINITY);
        expected["\xC3\xA9"] = {{"float", "-Infinity"}};
        ASSERT_TRUE(store.Save());
    }
    // The replace handler turns the cut-off byte \xC3 into the Unicode replacement character; with
    // the default handler dump would throw on it. The library's object sorts its keys, so the
    // order of the calls above does not matter.
    EXPECT_EQ(engine::ReadWholeFile(File()).value_or(""),
              expected.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n");
}

// A store file that is no store document at all is moved aside whole and the store starts empty; one
// that reads but holds values that do not keeps every other value, and a copy of the file as it was
// keeps the ones dropped. Either way the store says what it kept where.
TEST_F(BasePreferences, UnreadableStoreOrValuesAreKeptAsideAndSaid) {
    const std::string good = R"("Language": {"string": "English"}, "qorn_frame": {"int": 60})";
    // 100 << 20 is 104857600 bytes. The generator below has a fixed seed, so each run sees the
    // same bytes.
    std::string random(100 << 20, '\0');
    std::mt19937 bytes(7);
    for (char& c : random)
        c = static_cast<char>(bytes());
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> dropped; // empty: the whole file is unreadable
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"only a brace", "{", {}},
        {"cut in half", "{" + good.substr(0, good.size() / 2), {}},
        {"NUL bytes", std::string(R"({"Language": {"string": "Eng)") + '\0' + R"(ish"}})", {}},
        {"invalid UTF-8 in one value",
         "{" + good +
             R"(, "name": {"string": "a)"
             "\xC3\x28"
             R"("}})",
         {}},
        {"an array", "[]", {}},
        {"a bare string", R"("English")", {}},
        {"null", "null", {}},
        {"random bytes", random, {}},
        {"the account as a number", "{" + good + R"(, "account_data": 12345})", {"account_data"}},
        {"the account as an object",
         "{" + good + R"(, "account_data": {"string": "a", "int": 1}})",
         {"account_data"}},
        {"a setting of the wrong type", "{" + good + R"(, "qorn_vibrate": {"int": "on"}})", {"qorn_vibrate"}},
        {"an integer past its range",
         "{" + good + R"(, "qorn_vibrate": {"int": 4294967296}})",
         {"qorn_vibrate"}},
        {"a float as bad text",
         "{" + good + R"(, "qorn_sound_Master": {"float": "loud"}})",
         {"qorn_sound_Master"}},
        {"a kind that does not exist",
         "{" + good + R"(, "x": {"bool": true}, "y": {"string": null}})",
         {"x", "y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so a file kept aside by the case before cannot be
        // taken for this one's.
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        { std::ofstream(File(), std::ios::binary) << c.text; }
        // The stream above closes with its block, so the full text is on disk before the store
        // opens it.
        engine::Preferences store(File());
        EXPECT_FALSE(store.OpenProblem().empty());
        EXPECT_EQ(store.DroppedKeys(), c.dropped);
        // An empty list of dropped keys marks a file that could not be read at all. It must be
        // moved away byte for byte, leave nothing at its old path and be named in the message.
        if (c.dropped.empty()) {
            ASSERT_TRUE(store.SetAside());
            EXPECT_EQ(engine::ReadWholeFile(*store.SetAside()), c.text);
            EXPECT_FALSE(fs::exists(File()));
            EXPECT_FALSE(store.HasKey("Language"));
            EXPECT_NE(store.OpenProblem().find(store.SetAside()->string()), std::string::npos);
        } else {
            // Here the document parsed and only some values were refused. Nothing is moved aside;
            // a copy of the original text holds what was dropped, and the good values Language and
            // qorn_frame survive.
            EXPECT_FALSE(store.SetAside());
            ASSERT_TRUE(store.DroppedValuesKept());
            EXPECT_EQ(engine::ReadWholeFile(*store.DroppedValuesKept()), c.text);
            EXPECT_NE(store.OpenProblem().find(store.DroppedValuesKept()->string()), std::string::npos);
            EXPECT_EQ(store.GetString("Language"), "English");
            EXPECT_EQ(store.GetInt("qorn_frame"), 60);
            for (const std::string& key : c.dropped)
                EXPECT_FALSE(store.HasKey(key)) << key;
            // The store is written again without them: the next start reads it whole.
            engine::Preferences again(File());
            EXPECT_TRUE(again.OpenProblem().empty()) << again.OpenProblem();
            EXPECT_EQ(again.GetInt("qorn_frame"), 60);
        }
        // After either kind of damage the store must still accept and save values.
        store.SetInt("qorn_frame", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(engine::Preferences(File()).GetInt("qorn_frame"), 1);
    }
}

TEST_F(BasePreferences, StoreKilledMidSaveReadsBackWhole) {
    // A child saves ever newer generations of a large store and is killed at a random moment while it
    // does. Whatever is on disk then must read back whole and of one generation.
    std::mt19937 timing(12345);
    const std::string filler(2000, 'g');
    int lastGeneration = 0;
    for (int round = 0; round < 40; ++round) {
        // Filled on the first call of the work below and kept for the later ones. Opening reads
        // the generation on disk, so each round counts on from the last one that was saved.
        std::optional<engine::Preferences> writer;
        int written = 0;
        // The delay is between 0 and 14999 microseconds, drawn from a seeded generator, so the
        // kills land at different points of a save.
        ASSERT_TRUE(qorn::test::KillMidWork(
            [&] {
                if (!writer) {
                    writer.emplace(File());
                    written = writer->GetInt("generation");
                }
                writer->SetInt("generation", ++written);
                // All 100 values carry the generation as a prefix, for example "12ggg...", and
                // together take about 200 kB. A file mixed from two saves would show two different
                // prefixes.
                for (int i = 0; i < 100; ++i)
                    writer->SetString("key" + std::to_string(i), std::to_string(written) + filler);
                return writer->Save();
            },
            std::chrono::microseconds(timing() % 15000)))
            << "the child could not save";

        engine::Preferences store(File());
        ASSERT_FALSE(store.SetAside()) << "round " << round << ": the store was torn";
        const int generation = store.GetInt("generation");
        // Strictly greater means that at least one new save reached the disk in each round, so a
        // child killed before it wrote anything cannot pass for a success.
        ASSERT_GT(generation, lastGeneration) << "round " << round;
        lastGeneration = generation;
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(store.GetString("key" + std::to_string(i)), std::to_string(generation) + filler)
                << "round " << round << ", key " << i;
    }
}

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

namespace fs = std::filesystem;

namespace {

class BasePreferences : public ::testing::Test {
protected:
    fs::path File() const { return engine::Preferences::FileIn(folder_.path()); }

    qorn::test::TempFolder folder_{"qorn-prefs"};
};

} // namespace

TEST_F(BasePreferences, RoundTripsEveryKindThroughTheFile) {
    {
        engine::Preferences store(File());
        EXPECT_FALSE(store.HasKey("qorn_frame"));
        EXPECT_EQ(store.GetInt("qorn_frame", 30), 30);
        store.SetInt("qorn_frame", 60);
        store.SetFloat("qorn_sound_Master", 0.35f);
        store.SetFloat("odd", -INFINITY);
        store.SetString("Language", "English");
        store.SetString("account_data", "line one\n\"quoted\" \xC3\xA9");
        store.SetString("gone", "x");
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
        EXPECT_EQ(engine::ReadWholeFile(File()).value_or(""), expected.dump(1, '\t') + "\n");
        const std::string texts[] = {
            "QUJD+/==", "", "tab\there \"q\" back\\slash", "\x01\x7F", "\xC3\xA9t\xC3\xA9", "cut \xC3"};
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            const std::string key = "text " + std::to_string(i) + (i == 2 ? " \"" : "");
            store.SetString(key, texts[i]);
            expected[key] = {{"string", texts[i]}};
        }
        for (const int i : {0, -7, INT32_MAX, INT32_MIN}) {
            store.SetInt("int " + std::to_string(i), i);
            expected["int " + std::to_string(i)] = {{"int", i}};
        }
        store.SetFloat("float", 0.35f);
        expected["float"] = {{"float", 0.35f}};
        store.SetFloat("nan", NAN);
        expected["nan"] = {{"float", "NaN"}};
        store.SetFloat("\xC3\xA9", -INFINITY);
        expected["\xC3\xA9"] = {{"float", "-Infinity"}};
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(engine::ReadWholeFile(File()).value_or(""),
              expected.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n");
}

TEST_F(BasePreferences, UnreadableStoreIsKeptAsideAndTheGameStartsEmpty) {
    for (const char* garbage :
         {"{\"qorn_frame\": {\"int\": 6", "[1,2]", "{\"a\": {\"int\": \"x\"}}", "\x01\x02"}) {
        { std::ofstream(File(), std::ios::binary) << garbage; }
        engine::Preferences store(File());
        EXPECT_FALSE(store.HasKey("qorn_frame"));
        ASSERT_TRUE(store.SetAside()) << garbage;
        EXPECT_EQ(engine::ReadWholeFile(*store.SetAside()), garbage);
        EXPECT_FALSE(fs::exists(File()));
        store.SetInt("qorn_frame", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(engine::Preferences(File()).GetInt("qorn_frame"), 1);
    }
    // Every unreadable file is still there, none overwritten by the next.
    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
        keptAside += entry.path().filename().string().find(".unreadable-") != std::string::npos;
    EXPECT_EQ(keptAside, 4);
}

TEST_F(BasePreferences, StoreKilledMidSaveReadsBackWhole) {
    // A child saves ever newer generations of a large store and is killed at a random moment while it
    // does. Whatever is on disk then must read back whole and of one generation.
    std::mt19937 timing(12345);
    const std::string filler(2000, 'g');
    int lastGeneration = 0;
    for (int round = 0; round < 40; ++round) {
        std::optional<engine::Preferences> writer;
        int written = 0;
        ASSERT_TRUE(qorn::test::KillMidWork(
            [&] {
                if (!writer) {
                    writer.emplace(File());
                    written = writer->GetInt("generation");
                }
                writer->SetInt("generation", ++written);
                for (int i = 0; i < 100; ++i)
                    writer->SetString("key" + std::to_string(i), std::to_string(written) + filler);
                return writer->Save();
            },
            std::chrono::microseconds(timing() % 15000)))
            << "the child could not save";

        engine::Preferences store(File());
        ASSERT_FALSE(store.SetAside()) << "round " << round << ": the store was torn";
        const int generation = store.GetInt("generation");
        ASSERT_GT(generation, lastGeneration) << "round " << round;
        lastGeneration = generation;
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(store.GetString("key" + std::to_string(i)), std::to_string(generation) + filler)
                << "round " << round << ", key " << i;
    }
}

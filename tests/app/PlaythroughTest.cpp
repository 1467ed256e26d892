// The game played by replays of touches and back-key presses alone, as a new player with the mouse:
// the start-up road, the hero's creation and the tutorial, the first dungeon to its victory, an upgrade
// and a purchase in the lobby; after each leg the app is closed and started again, and the account it
// loads is the one it saved.

#include "data/DateTime.h"
#include "meta/AESCipher.h"
#include "support/BuildPaths.h"
#include "support/RunQorn.h"
#include "support/ShippedRoad.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace qorn::test {
namespace {

namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class Playthrough : public testing::Test {
protected:
    void SetUp() override {
        if (!QornIsBuilt())
            GTEST_SKIP() << "the qorn executable is not built";
        dir = fs::temp_directory_path() / ("qorn-playthrough-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The first leg starts on a morning outside the hub's timed-gift hours, each later one a second
    // after the account was last saved, as a player who starts the app again at once: the runs show
    // the same pop-ups whenever the test runs.
    RunResult Replay(const std::string& script, const std::string& more = "") {
        const fs::path file = fs::path(QORN_TEST_DATA) / "playthrough" / script;
        DateTime start = road::StartClock();
        const nlohmann::json account = nlohmann::json::parse(SavedAccountText(), nullptr, false);
        if (account.is_object())
            if (const auto saved = ParseDateTime(account.value("lastSaveTime", "")))
                start = *saved + std::chrono::seconds{1};
        return RunQorn("--headless --replay '" + file.string() + "' --save-dir '" + (dir / "save").string() +
                       "' --clock '" + FormatDateTime(start) + "' " + more);
    }
    // The saved account's document, deciphered with the pack's save keys. A champion without hints is
    // saved without them and reads back with the two false hints of a new record: both forms are one.
    nlohmann::json SavedAccount() {
        const std::string text = SavedAccountText();
        nlohmann::json account = nlohmann::json::parse(text, nullptr, false);
        if (account.is_discarded())
            return text;
        account.erase("lastSaveTime"); // when the save ran, not what it holds
        for (nlohmann::json& champion : account["dungeonClearInventory"]["championModeInfo"]["championList"])
            if (!champion.contains("hintList"))
                champion["hintList"] = {false, false};
        return account;
    }
    std::string SavedAccountText() {
        const nlohmann::json keys = ReadJson(fs::path(QORN_SOURCE_ASSETS) / "Config" / "SaveCipher.json");
        const nlohmann::json store = ReadJson(dir / "save" / "preferences.json");
        if (!store.is_object() || !store.contains("account_data"))
            return {};
        Security::AESCipher cipher(keys.at("key").get<std::string>(), keys.at("iv").get<std::string>());
        return cipher.Decrypt(store.at("account_data").at("string").get<std::string>());
    }

    fs::path dir;
};

TEST_F(Playthrough, ANewPlayerMakesAHeroAndTheRestartLoadsIt) {
    const RunResult first = Replay("new_player.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::size_t at = first.output.find("qorn: scene \"Create Character\"");
    ASSERT_NE(at, std::string::npos) << first.output;
    at = first.output.find("qorn: scene \"Tutorial\"", at);
    ASSERT_NE(at, std::string::npos) << first.output;
    EXPECT_NE(first.output.find("qorn: replay done", at), std::string::npos) << first.output;
    const nlohmann::json saved = SavedAccount();
    ASSERT_TRUE(saved.is_object()) << "closing the app saved no account\n" << first.output;
    EXPECT_EQ(saved.value("userName", ""), "Aria") << saved;

    // Started again: no creation, the same hero, and the account it saves again is the one it loaded.
    const RunResult again = Replay("returning.txt");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("qorn: scene \"Create Character\""), std::string::npos) << again.output;
    EXPECT_EQ(SavedAccount().dump(1), saved.dump(1));
}

TEST_F(Playthrough, TheTutorialToItsRewardAndTheHubAndTheRestartThere) {
    if (!fs::exists(fs::path(QORN_SOURCE_ASSETS) / "UI" / "Main" / "Joystick.template.json"))
        GTEST_SKIP() << "the HUD has no movement stick to walk by";
    const RunResult run = Replay("tutorial.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = run.output.find(": fight\n");
    ASSERT_NE(at, std::string::npos) << run.output;
    at = run.output.find("tap \"Panel Tutorial Result\" \"Window/Button OK\"", at);
    ASSERT_NE(at, std::string::npos) << "the reward's panel was shown and tapped\n" << run.output;
    EXPECT_NE(run.output.find("qorn: scene \"Checkpoint\"", at), std::string::npos) << run.output;
    const nlohmann::json saved = SavedAccount();
    ASSERT_TRUE(saved.is_object()) << run.output;
    EXPECT_TRUE(saved.value("tutorialClear", false)) << saved;

    // Started again: the log-in leads to the hub, and the account is the one saved on closing.
    const RunResult again = Replay("returning_to_hub.txt");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("qorn: scene \"Tutorial\""), std::string::npos) << again.output;
    EXPECT_EQ(SavedAccount().dump(1), saved.dump(1));
}

TEST_F(Playthrough, TheHubsOffersAreAnsweredAndItsMenuLeadsToTheLobbysScreens) {
    if (!fs::exists(fs::path(QORN_SOURCE_ASSETS) / "UI" / "Main" / "Joystick.template.json"))
        GTEST_SKIP() << "the HUD has no movement stick to walk by";
    const RunResult tutorial = Replay("tutorial.txt");
    ASSERT_EQ(tutorial.exitCode, 0) << tutorial.output;
    const RunResult run = Replay("hub_to_lobby.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The lobby's tab bar is no panel of the panel manager, yet its tabs are tapped like one's.
    EXPECT_NE(run.output.find("tap \"Lobby Menu\" \"Tab Shop\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("wait-panel \"Panel ItemStore\""), std::string::npos) << run.output;
}

TEST_F(Playthrough, TheFirstDungeonIsWonAndTheRestartLoadsTheAccountSavedInTheHub) {
    if (!fs::exists(fs::path(QORN_SOURCE_ASSETS) / "UI" / "Main" / "Joystick.template.json"))
        GTEST_SKIP() << "the HUD has no movement stick to walk by";
    const RunResult tutorial = Replay("tutorial.txt");
    ASSERT_EQ(tutorial.exitCode, 0) << tutorial.output;
    const nlohmann::json before = SavedAccount();
    const RunResult run = Replay("dungeon.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = run.output.find("qorn: scene \"Dungeon\"");
    ASSERT_NE(at, std::string::npos) << run.output;
    at = run.output.find("tap \"Panel Dungeon Victory\" \"Window/Button Exit\"", at);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("qorn: scene \"Checkpoint\"", at), std::string::npos) << run.output;
    const nlohmann::json saved = SavedAccount();
    ASSERT_TRUE(saved.is_object()) << run.output;
    // The clear is kept, and the next dungeon is the one offered now.
    const nlohmann::json& clears = saved["dungeonClearInventory"]["dungeonClearList"];
    EXPECT_TRUE(std::any_of(clears.begin(), clears.end(), [](const nlohmann::json& clear) {
        return clear.value("id", 0) == 1001;
    })) << clears;
    EXPECT_EQ(saved.value("dungeonId", 0), 1002);
    EXPECT_GT(saved["currency"].value("coin", 0), before["currency"].value("coin", 0));

    // Started again in the hub: the account loaded and saved again is the one saved after the win.

    const RunResult again = Replay("returning_to_hub.txt");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(SavedAccount().dump(1), saved.dump(1));
}

// The saved record of the worn weapon, or null.
nlohmann::json WornWeapon(const nlohmann::json& account) {
    const int uid = account["equipSlot"].value("equipWeaponUID", -1);
    for (const nlohmann::json& weapon : account["itemInventory"]["weaponList"])
        if (weapon.value("uid", -2) == uid)
            return weapon;
    return nullptr;
}

TEST_F(Playthrough, InTheLobbyTheWornWeaponIsUpgradedAndGoldIsBoughtAndTheRestartLoadsThem) {
    if (!fs::exists(fs::path(QORN_SOURCE_ASSETS) / "UI" / "Main" / "Joystick.template.json"))
        GTEST_SKIP() << "the HUD has no movement stick to walk by";
    for (const char* leg : {"tutorial.txt", "dungeon.txt"}) {
        const RunResult run = Replay(leg);
        ASSERT_EQ(run.exitCode, 0) << leg << "\n" << run.output;
    }
    const nlohmann::json before = SavedAccount();
    const RunResult run = Replay("lobby.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json saved = SavedAccount();
    ASSERT_TRUE(saved.is_object()) << run.output;
    ASSERT_TRUE(WornWeapon(before).is_object()) << before;
    ASSERT_TRUE(WornWeapon(saved).is_object()) << saved;
    EXPECT_EQ(WornWeapon(saved).value("level", 0), WornWeapon(before).value("level", 0) + 1);
    // The store's 1000 gold for 10 gems, less the gold the upgrade cost.
    EXPECT_EQ(saved["currency"].value("cash", 0), before["currency"].value("cash", 0) - 10);
    const int gold = saved["currency"].value("coin", 0) - before["currency"].value("coin", 0);
    EXPECT_TRUE(gold > 0 && gold < 1000) << gold;

    const RunResult again = Replay("returning_to_hub.txt");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(SavedAccount().dump(1), saved.dump(1));
}

TEST_F(Playthrough, AStepThatCannotBeDoneEndsTheRunNamingIt) {
    // A widget that is not there: the run stops at that line after the step's wait, with the reason.
    std::ofstream(dir / "missing.txt") << "# a panel that never comes\nwait-panel \"Panel Nowhere\" 30\n";
    std::ofstream(dir / "wrong.txt") << "tap \"Panel Policy\"\n";
    struct Case {
        const char* file;
        int exitCode;
        const char* message;
    } cases[] = {
        {"missing.txt", 1,
         "replay line 2 (wait-panel \"Panel Nowhere\" 30): the panel is not shown after 30 frames"},
        {"wrong.txt", 2, "line 1: tap takes a panel and a widget path, or a screen point X Y"},
        {"absent.txt", 2, "cannot be read"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunQorn("--headless --replay '" + (dir / c.file).string() + "' --save-dir '" +
                                      (dir / "save").string() + "'");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.file << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.file << "\n" << run.output;
    }
}

} // namespace
} // namespace qorn::test

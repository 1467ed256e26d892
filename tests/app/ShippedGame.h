#pragma once

// The game in this process as `qorn --headless` starts it on the shipped content: the same preparation
// and start-up (PrepareGame, StartGame), a save folder of its own, then stepped frame by frame. Tests
// touch it only as a player would (taps on shown widgets, the back key) or read what it shows.

#include "Game.h"
#include "data/GameData.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "flow/Replay.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "support/PlayerStateFixture.h"
#include "support/ShippedRoad.h"
#include "ui/UIBlockScreenController.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace qorn::test {

class ShippedGame {
public:
    // With a replay, its script plays from the start as `qorn --replay` plays it; the test takes over
    // once it is done (its end asks the app to quit, as in the executable, but Frames still steps).
    // The local clock starts at `clock` (a morning outside the hub's gift hours unless told).
    explicit ShippedGame(const std::filesystem::path& replay = {}, DateTime clock = road::StartClock()) {
        dir = std::filesystem::temp_directory_path() / ("qorn-shipped-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        options = road::HeadlessOptions(QORN_SOURCE_ASSETS, dir);
        options.skipIntro = replay.empty(); // a replay plays the road as the app does
        options.replay = replay;
        options.clock = clock;
        started = road::Start(options, engine);
        EXPECT_TRUE(started);
    }
    ~ShippedGame() {
        if (engine)
            road::Stop(*engine);
        engine::Preferences::Main().DeleteAll();
        ResetPlayerState();
        GameData::ReplaceInstance(nullptr);
        std::filesystem::remove_all(dir);
    }

    void Frames(int n) { road::Frames(*engine, n); }
    // Steps until the scene is loaded and the fade has opened it, at most 30 s of game time.
    bool UntilScene(std::string_view name) { return road::UntilScene(*engine, name); }
    // A level 1 hero of the first avatar and sword who has cleared the tutorial, as a saved account
    // loads it.
    static void NewHero() { road::NewHero(); }
    // The hero is made once the log-in has read the (empty) saved account, which it would replace.
    template <typename Move>
    bool EnterWithNewHero(std::string_view scene, Move move) {
        if (!UntilScene("Login"))
            return false;
        NewHero();
        move();
        return UntilScene(scene) && CloseArrivalPopups();
    }
    bool EnterLobbyWithNewHero() {
        return EnterWithNewHero("Lobby", [] { SceneLoad::instance().MoveLobby(); });
    }
    bool EnterHubWithNewHero() {
        return EnterWithNewHero("Checkpoint", [] { SceneLoad::instance().MoveCheckpoint(); });
    }
    // The arrival's pop-ups (the day's reward, the package offer) are closed with the back key, as a
    // player may, until the screen has not been dimmed behind one for a second.
    bool CloseArrivalPopups() { return road::CloseArrivalPopups(*engine); }
    // A finger's tap on the widget (as a replay's tap does): once it is shown and on top (waiting up to
    // half a second), down for one frame, then up.
    bool Tap(const std::string& panel, const std::string& path) {
        std::string why;
        const bool tapped = road::Tap(*engine, panel, path, why);
        EXPECT_TRUE(tapped) << panel << " / " << path << ": " << why << ActivePanels();
        return tapped;
    }
    static std::string ActivePanels() {
        std::string out;
        for (const auto& object : UISystem::instance()->createdList)
            if (object && object->activeSelf())
                out += " [" + object->name() + "]";
        return out;
    }
    void Back() {
        engine::Input::Instance().PressBackKey();
        Frames(1);
    }

    // A replay's script in a file of its own, for the constructor.
    static std::filesystem::path ReplayFile(const std::string& name, const std::string& text) {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("qorn-" + name + "-" + std::to_string(::getpid()) + ".txt");
        std::ofstream(file) << text;
        return file;
    }
    // Steps until the replay has played its last step or failed, at most `limit` frames.
    bool UntilReplayDone(int limit = 20000) {
        ReplayPlayer* replay = ReplayPlayer::current();
        for (int i = 0; i < limit && replay != nullptr && !replay->finished(); ++i)
            Frames(1);
        return replay != nullptr && replay->finished();
    }
    // A mouse click: the button pressed, held for `hold` frames, then let go.
    void MouseClick(glm::vec2 point, int hold = 6) {
        engine::Input::Instance().TouchDown(0, point);
        Frames(hold);
        engine::Input::Instance().TouchUp(0, point);
        Frames(1);
    }

    LaunchOptions options;
    std::filesystem::path dir;
    std::optional<engine::Engine> engine;
    bool started = false;
};

} // namespace qorn::test

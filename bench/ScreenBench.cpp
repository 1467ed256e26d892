// One headless frame of a lobby screen of the shipped game, started as `qorn --headless` starts it
// (PrepareGame, StartGame): a new hero who has cleared the tutorial, the lobby entered from the log-in,
// its arrival pop-ups closed with the back key, then a tab opened by a tap on the tab bar (argument 0:
// the character tab, 1: the store). The frame is the whole engine step of the quiet screen: its
// panels' updates and draw lists, the hero's turning model, the game's services and the render pass on
// the null backend. "allocs_per_frame" counts heap allocations.

#include "AllocCounter.h"
#include "Game.h"
#include "ai/AiTables.h"
#include "data/GameData.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "flow/SceneLoad.h"
#include "state/GameInfo.h"
#include "support/ShippedRoad.h"
#include "ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using namespace qorn;

constexpr float kFrameTime = 1.0f / 60.0f;

struct Tab {
    const char* button;
    const char* panel;
};
constexpr std::array<Tab, 2> kTabs = {
    {{"Tab Character", "Panel CharacterStatus"}, {"Tab Shop", "Panel ItemStore"}}};

class LobbyRun {
public:
    explicit LobbyRun(const std::filesystem::path& saveDir) {
        options = test::road::HeadlessOptions(std::filesystem::path(QORN_SOURCE_DIR) / "assets", saveDir);
        options.skipIntro = true;
        started = test::road::Start(options, engine);
    }
    ~LobbyRun() {
        if (engine)
            test::road::Stop(*engine);
        engine::Preferences::Main().DeleteAll();
        GameInfo::ResetInfo();
        Battle::AiTables::Replace(nullptr);
        GameData::ReplaceInstance(nullptr);
    }

    void Frames(int n) { test::road::Frames(*engine, n); }
    // The hero is made once the log-in has read the (empty) saved account, which it would replace.
    bool EnterLobby() {
        if (!test::road::UntilScene(*engine, "Login"))
            return false;
        test::road::NewHero();
        SceneLoad::instance().MoveLobby();
        return test::road::UntilScene(*engine, "Lobby") && test::road::CloseArrivalPopups(*engine);
    }
    static bool PanelShown(std::string_view name) {
        for (const auto& object : UISystem::instance()->createdList)
            if (object && object->name() == name && object->activeInHierarchy())
                return true;
        return false;
    }

    LaunchOptions options;
    std::optional<engine::Engine> engine;
    bool started = false;
};

// Opens the tab on a new hero's lobby; answers what went wrong, or nothing.
std::string OpenTab(LobbyRun& run, const Tab& tab) {
    if (!run.started || !run.EnterLobby())
        return "the lobby did not open";
    std::string why;
    if (!test::road::Tap(*run.engine, "Lobby Menu", tab.button, why))
        return "the tab could not be tapped: " + why;
    run.Frames(120); // the screen's opening and every widget's first layout
    if (!LobbyRun::PanelShown(tab.panel))
        return std::string(tab.panel) + " is not shown";
    return {};
}

void BM_LobbyScreenFrame(benchmark::State& state) {
    const Tab& tab = kTabs.at(static_cast<std::size_t>(state.range(0)));
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qorn-bench-lobby-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        LobbyRun run(dir);
        if (const std::string error = OpenTab(run, tab); !error.empty()) {
            state.SkipWithError(error.c_str());
        } else {
            const std::uint64_t before = bench::AllocationCount();
            std::int64_t frames = 0;
            for (auto _ : state) {
                run.engine->Step(kFrameTime);
                ++frames;
            }
            state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                                 static_cast<double>(frames > 0 ? frames : 1);
            state.SetLabel(tab.panel);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LobbyScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

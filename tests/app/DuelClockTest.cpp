// The duel clock through the shipped start-up: a new player plays the tutorial, enters the first
// dungeon, loses its first duel, is revived for cubes and wins the run (a replay's taps and walks); the
// HUD's clock reads what the defeat screen and then the victory screen report.

#include "ShippedGame.h"

#include "engine/ui/UILabel.h"
#include "screens/ResultPanels.h"
#include "ui/UIHudCounters.h"
#include "ui/Utility.h"

#include <cstdio>

namespace qorn::test {
namespace {

TEST(DuelClock, TheHudsClockReadsWhatTheDefeatAndVictoryScreensReport) {
    ShippedGame game(std::filesystem::path(QORN_TEST_DATA) / "playthrough" / "defeat_and_victory.txt");
    ASSERT_TRUE(game.started);
    UISystem* ui = UISystem::instance();
    engine::Handle<UIBattleTime> clock;
    // The clock's minutes and seconds as the player reads them ("mm:ss:hh").
    const auto clockSeconds = [&]() -> int {
        const std::string text = clock && clock->label ? std::string(clock->label->text()) : std::string();
        int minutes = -1, seconds = -1, hundredths = -1;
        if (std::sscanf(text.c_str(), "%d:%d:%d", &minutes, &seconds, &hundredths) != 3)
            return -1;
        return minutes * 60 + seconds;
    };
    const auto text = [](const engine::Handle<engine::UILabel>& label) {
        return label ? std::string(label->text()) : std::string("(no label)");
    };
    bool defeatSeen = false, victorySeen = false, revivedSeen = false;
    int defeatSeconds = -1, afterDefeat = 0;
    const ReplayPlayer* replay = ReplayPlayer::current();
    for (int i = 0; i < 60 * 60 * 15 && !replay->finished() && !victorySeen; ++i) {
        game.Frames(1);
        if (!clock)
            clock = engine::FindObjectOfType<UIBattleTime>();
        const bool defeatShown = ui->IsActivePanel(UIPanelDungeonDefeat::kName);
        if (!defeatSeen && defeatShown) {
            defeatSeen = true;
            defeatSeconds = clockSeconds();
            EXPECT_GT(defeatSeconds, 0) << "the clock ran in the lost duel";
            const auto* defeat = ui->FindPanel<UIPanelDungeonDefeat>(UIPanelDungeonDefeat::kName);
            ASSERT_NE(defeat, nullptr);
            EXPECT_EQ(text(defeat->labelBattleTime), Utility::ConvertTimeString(defeatSeconds))
                << "the defeat screen";
        }
        // The revived duel waits a second, then its clock goes on from the defeat's time: a second and a
        // half of it later the clock reads about that much more, not the lost duel's seconds again.
        if (defeatSeen && !defeatShown && !revivedSeen && ++afterDefeat == 150) {
            revivedSeen = true;
            EXPECT_GE(clockSeconds(), defeatSeconds);
            EXPECT_LE(clockSeconds(), defeatSeconds + 2) << "after the revival";
        }
        if (ui->IsActivePanel(UIPanelDungeonVictory::kName)) {
            victorySeen = true;
            const int seconds = clockSeconds();
            EXPECT_GT(seconds, 0);
            const auto* victory = ui->FindPanel<UIPanelDungeonVictory>(UIPanelDungeonVictory::kName);
            ASSERT_NE(victory, nullptr);
            EXPECT_EQ(text(victory->labelBattleTime), Utility::ConvertTimeScore(seconds, false))
                << "the victory screen";
        }
    }
    EXPECT_EQ(replay->failure(), "") << ShippedGame::ActivePanels();
    EXPECT_TRUE(defeatSeen);
    EXPECT_TRUE(revivedSeen);
    EXPECT_TRUE(victorySeen);
}

} // namespace
} // namespace qorn::test

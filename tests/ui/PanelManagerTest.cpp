// The panel manager over the fixture panels of tests/fixtures/panels: every kind (Main, Popup, ToolTip,
// MainLobby, None, a plain object), with and without tweens (0.1 s, so six frames run them out) and
// with and without the block screen.

#include "PanelFixture.h"

#include "engine/core/SceneManager.h"
#include "ui/UIBlockScreenController.h"
#include "ui/UIColorSetting.h"

#include <chrono>
#include <optional>

namespace qorn::test {
namespace {

// Drives the panel manager through shows, hides, the back key, scene loads and pauses, and
// compares what it holds afterwards. The helpers turn its slots, stack and block screen into
// names, with "-" for none, so a whole state fits into one table row. Some changes settle only
// when a hide has run back, so the state right after a call is told apart from the state ten
// frames later. Notices go to the shared log, and calls out of the framework are caught by
// replacing hooks, which the base fixture puts back.
class PanelManagerTest : public PanelTest {
protected:
    PanelManagerTest()
        : PanelTest(std::string(QORN_TEST_DATA) + "/panels") {
        ui = UISystem::instance();
    }

    static std::string NameOf(const UIPanelBase* panel) { return panel != nullptr ? panel->name() : "-"; }
    // Joins the names in stack order with commas, as in "Panel MainA,Panel MainB". An entry whose
    // panel is gone reads "-", which keeps it apart from an empty stack, read as an empty text.
    std::string Stack() const {
        std::string out;
        for (const auto& panel : ui->panelStack) {
            out += (out.empty() ? "" : ",") + NameOf(panel.Get());
        }
        return out;
    }
    // The panel the block screen sits behind, or "-" when it is hidden.
    std::string BlockBehind() const {
        engine::UIWidget* dim = ui->blockScreen->blockScreen.Get();
        if (!dim->gameObject().activeSelf()) {
            return "-";
        }
        // A shown block screen hangs under the panel it serves, so its parent's name tells which
        // one that is.
        return dim->transform().parent()->gameObject().name();
    }
    bool Active(const char* name) const { return ui->IsActivePanel(name); }

    UISystem* ui = nullptr;
};

TEST_F(PanelManagerTest, TheManagerIsMadeOnceFromItsTemplate) {
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Issues(), "");
    EXPECT_EQ(UISystem::instance(), ui);
    EXPECT_EQ(ui->gameObject().name(), "UISystem");
    EXPECT_TRUE(ui->mainCamera);
    EXPECT_EQ(ui->uiCameras.size(), 1u);
    EXPECT_TRUE(ui->blockScreen);
    EXPECT_EQ(BlockBehind(), "-");
    // Two units more each way than the 1280 x 720 screen the fixture sets.
    EXPECT_EQ(ui->GetTotalSize(), glm::vec2(1282.0f, 722.0f));
}

TEST_F(PanelManagerTest, SlotsStackBlockScreenAndBackKeyFollowEachStep) {
    struct Step {
        const char* op; // show, hide (with tweens), run (ten frames), escape
        const char* panel;
        bool answer; // escape's answer
        const char* main;
        const char* popup;
        const char* tooltip;
        const char* stack;
        const char* block;
    };
    // State carries over from row to row, and a row lists what holds right after its operation.
    // Showing Panel MainB moves Panel MainA to the stack, and hiding it leaves it in its slot
    // until the run, while the back key clears a pop-up's slot at once. The third escape is
    // answered true with Panel MainA still in the slot; after the run the slot is empty and the
    // next escape answers false.
    const std::vector<Step> steps = {
        {"show", "Panel MainA", false, "Panel MainA", "-", "-", "", "Panel MainA"},
        {"show", "Panel MainB", false, "Panel MainB", "-", "-", "Panel MainA", "Panel MainB"},
        {"run", "", false, "Panel MainB", "-", "-", "Panel MainA", "Panel MainB"},
        // The covered panel comes back only once the hidden one has run back.
        {"hide", "Panel MainB", false, "Panel MainB", "-", "-", "Panel MainA", "Panel MainB"},
        {"run", "", false, "Panel MainA", "-", "-", "", "Panel MainA"},
        {"show", "Panel Pop1", false, "Panel MainA", "Panel Pop1", "-", "", "Panel Pop1"},
        // A pop-up over a pop-up hides the older one at once.
        {"show", "Panel Pop2", false, "Panel MainA", "Panel Pop2", "-", "", "Panel Pop2"},
        {"show", "Panel Tip", false, "Panel MainA", "Panel Pop2", "Panel Tip", "", "Panel Pop2"},
        // Showing what is already active changes nothing.
        {"show", "Panel Pop2", false, "Panel MainA", "Panel Pop2", "Panel Tip", "", "Panel Pop2"},
        // The back key: the tooltip, then the pop-up, then the main panel.
        {"escape", "", true, "Panel MainA", "Panel Pop2", "-", "", "Panel Pop2"},
        {"escape", "", true, "Panel MainA", "-", "-", "", "Panel MainA"},
        {"escape", "", true, "Panel MainA", "-", "-", "", "Panel MainA"},
        {"run", "", false, "-", "-", "-", "", "-"},
        {"escape", "", false, "-", "-", "-", "", "-"},
        // A lobby panel clears everything, and the back key leaves it.
        {"show", "Panel MainA", false, "Panel MainA", "-", "-", "", "Panel MainA"},
        {"show", "Panel MainQuiet", false, "Panel MainQuiet", "-", "-", "Panel MainA", "-"},
        {"show", "Panel Pop1", false, "Panel MainQuiet", "Panel Pop1", "-", "Panel MainA", "Panel Pop1"},
        {"show", "Panel Tip", false, "Panel MainQuiet", "Panel Pop1", "Panel Tip", "Panel MainA",
         "Panel Pop1"},
        {"run", "", false, "Panel MainQuiet", "Panel Pop1", "Panel Tip", "Panel MainA", "Panel Pop1"},
        {"show", "Panel Lobby", false, "Panel Lobby", "-", "-", "", "Panel Pop1"},
        {"run", "", false, "Panel Lobby", "-", "-", "", "-"},
        {"escape", "", false, "Panel Lobby", "-", "-", "", "-"},
        // Panels of kind None and plain objects take no slot.
        {"show", "Panel Free", false, "Panel Lobby", "-", "-", "", "-"},
        {"show", "Panel Plain", false, "Panel Lobby", "-", "-", "", "-"},
        {"hide", "Panel Plain", false, "Panel Lobby", "-", "-", "", "-"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i << " " << s.op << " " << s.panel);
        const std::string op = s.op;
        if (op == "show") {
            EXPECT_NE(ui->ShowPanel(s.panel, false), nullptr);
        } else if (op == "hide") {
            ui->HidePanel(s.panel, false);
        } else if (op == "run") {
            Frames(10);
        } else {
            EXPECT_EQ(ui->Escape(), s.answer);
        }
        // Compared after the operation with no extra frame, so a change that comes too early fails
        // as well as one that comes too late.
        EXPECT_EQ(NameOf(ui->GetCurrentMain()), s.main);
        EXPECT_EQ(NameOf(ui->GetCurrentPopup()), s.popup);
        EXPECT_EQ(NameOf(ui->GetCurrentTooltip()), s.tooltip);
        EXPECT_EQ(Stack(), s.stack);
        EXPECT_EQ(BlockBehind(), s.block);
    }
    // The lobby stayed, everything it replaced ran back; the plain object is only switched off.
    EXPECT_TRUE(Active("Panel Lobby"));
    EXPECT_FALSE(Active("Panel MainQuiet"));
    EXPECT_FALSE(Active("Panel Pop1"));
    EXPECT_FALSE(Active("Panel Plain"));
    EXPECT_TRUE(Active("Panel Free"));
}

TEST_F(PanelManagerTest, AnActivePanelComesBackUnchangedEvenWhileItRunsBack) {
    engine::Transform* shown = ui->ShowPanel("Panel Pop1", true);
    ASSERT_NE(shown, nullptr);
    Frames(10);
    log.clear();
    // A hide needs six frames, so after two the panel is still active but its pop-up slot is empty
    // already.
    ui->HidePanel("Panel Pop1", false);
    Frames(2);
    EXPECT_TRUE(Active("Panel Pop1"));
    // Asking the manager returns the same transform and leaves the hide running, unlike Show on
    // the panel itself, which plays the tweens forward again.
    EXPECT_EQ(ui->ShowPanel("Panel Pop1", true), shown);
    EXPECT_EQ(NameOf(ui->GetCurrentPopup()), "-") << "the slot was cleared by the hide and stays so";
    Frames(10);
    EXPECT_FALSE(Active("Panel Pop1")) << "the hide went on to its end";
    EXPECT_EQ(log, (std::vector<std::string>{"Panel Pop1:deactive"}));
    EXPECT_EQ(BlockBehind(), "-");
}

TEST_F(PanelManagerTest, MissingNamesAndTemplatesGiveNothing) {
    EXPECT_EQ(ui->ShowPanel("", false), nullptr);
    EXPECT_EQ(ui->ShowPanel("Panel Nowhere", false), nullptr);
    // The typed form still creates and shows the object; it is the lookup of the panel on it that
    // fails, as the next check proves.
    EXPECT_EQ(ui->ShowPanel<RecordingPanel>("Panel Plain"), nullptr) << "a plain object carries no panel";
    EXPECT_TRUE(Active("Panel Plain"));
    EXPECT_EQ(ui->FindPanel("Panel Nowhere"), nullptr);
    ui->HidePanel("Panel Nowhere", false);
    ui->HidePanel(static_cast<engine::Transform*>(nullptr), true);
    EXPECT_EQ(ui->createdList.size(), 1u);
}

TEST_F(PanelManagerTest, ADestroyedPanelCountsAsNoneInItsSlotAndOnTheStack) {
    ui->ShowPanel("Panel MainA");
    ui->ShowPanel("Panel MainB");
    ui->ShowPanel("Panel Pop1");
    // Removed while the block screen hangs under it, so the screen has to move out before the
    // pop-up is destroyed.
    ui->RemovePanel("Panel Pop1");
    // This one is covered and lies on the stack, where its entry now leads to no panel.
    ui->RemovePanel("Panel MainA");
    EXPECT_EQ(BlockBehind(), "Panel MainB") << "the dimming screen is not destroyed with the pop-up";
    EXPECT_EQ(NameOf(ui->GetCurrentPopup()), "-");
    EXPECT_EQ(ui->FindPanel("Panel Pop1"), nullptr);
    ui->HidePanel("Panel MainB", true);
    EXPECT_EQ(NameOf(ui->GetCurrentMain()), "-") << "the covered panel is gone: nothing comes back";
    EXPECT_EQ(BlockBehind(), "-");
    ui->RemoveAll();
    EXPECT_TRUE(ui->createdList.empty());
}

TEST_F(PanelManagerTest, ASceneLoadKeepsOnlyLongLivedPanelsAndEmptiesEverySlot) {
    ui->ShowPanel("Panel MainA");
    ui->ShowPanel("Panel MainB");
    ui->ShowPanel("Panel Pop1");
    ui->ShowPanel("Panel Tip");
    ui->ShowPanel("Panel Free");
    ui->ShowPanel("Panel Plain");
    ui->ShowPanel("Panel Main");
    // Cleared before the load, so the log below holds the load's notices and none from the shows.
    log.clear();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
    EXPECT_EQ(UISystem::instance(), ui) << "the manager survives the load";
    EXPECT_EQ(NameOf(ui->GetCurrentMain()), "-");
    EXPECT_EQ(NameOf(ui->GetCurrentPopup()), "-");
    EXPECT_EQ(NameOf(ui->GetCurrentTooltip()), "-");
    EXPECT_EQ(Stack(), "");
    EXPECT_TRUE(ui->blockPanelList.empty());
    EXPECT_EQ(BlockBehind(), "-");
    for (const char* gone : {"Panel MainA", "Panel MainB", "Panel Pop1", "Panel Tip", "Panel Plain"}) {
        EXPECT_EQ(ui->FindPanel(gone), nullptr) << gone;
    }
    ASSERT_NE(ui->FindPanel("Panel Free"), nullptr);
    EXPECT_FALSE(Active("Panel Free"));
    // Each panel is told once: MainA had been told when MainB covered it.
    // "Panel Main" (the HUD) lets go of the old scene's parts once the walk is done.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Panel Main:deactive", "Panel Free:deactive", "Panel Tip:deactive",
                                        "Panel Pop1:deactive", "Panel MainB:deactive", "Panel Main:scene"}));
    EXPECT_NE(ui->ShowPanel("Panel Free"), nullptr);
    EXPECT_TRUE(Active("Panel Free"));
}

TEST_F(PanelManagerTest, InputStateSwitchesTheCamerasAndTheBackKey) {
    // Stays empty until the hook runs, so a call that did not come is told apart from one that
    // passed false.
    std::optional<bool> backKey;
    UISystem::hooks().setBackKeyInput = [&backKey](bool on) {
        backKey = on;
    };
    ui->SetInputState(false);
    EXPECT_EQ(backKey, false);
    EXPECT_FALSE(ui->mainCamera->useTouch);
    EXPECT_FALSE(ui->mainCamera->useMouse);
    EXPECT_FALSE(ui->mainCamera->useKeyboard);
    ui->SetInputState(true);
    EXPECT_EQ(backKey, true);
    EXPECT_TRUE(ui->mainCamera->useTouch);
}

TEST_F(PanelManagerTest, MainAndPopUpPanelsReleaseTheMovementStick) {
    int releases = 0;
    UISystem::hooks().releaseJoystick = [&releases] {
        ++releases;
    };
    for (const char* name : {"Panel Tip", "Panel Free", "Panel MainA", "Panel Pop1", "Panel Lobby"}) {
        ui->ShowPanel(name);
    }
    // Panel MainA, Panel Pop1 and Panel Lobby count; Panel Tip and Panel Free do not.
    EXPECT_EQ(releases, 3);
}

// Kept outside the test so the clock hook can read it without a capture. It moves only when a case
// adds its seconds, which lets long absences pass without waiting.
std::chrono::steady_clock::time_point fakeNow;

TEST_F(PanelManagerTest, OnlyALongStayInTheBackgroundRestartsTheApp) {
    using std::chrono::seconds;
    int saves = 0;
    int restarts = 0;
    UISystem::hooks().saveAccount = [&saves] {
        ++saves;
    };
    UISystem::hooks().restartApp = [&restarts] {
        ++restarts;
    };
    UISystem::hooks().now = [] {
        return fakeNow;
    };
    struct Case {
        bool pauseFirst;
        int away;
        int restarts;
    };
    // 299 s does not restart and 301 s does, so the limit lies between them. In the last case the
    // app has been resumed already, and the 100000 s must not be measured from that old pause.
    const std::vector<Case> cases = {
        {true, 299, 0},
        {true, 301, 1},
        // A resume with no pause before it (or a second one) measures nothing.
        {false, 100000, 0},
    };
    for (const Case& c : cases) {
        restarts = 0;
        if (c.pauseFirst) {
            engine.SetPaused(true);
        }
        fakeNow += seconds(c.away);
        engine.SetPaused(false);
        EXPECT_EQ(restarts, c.restarts) << c.away;
    }
    // Two cases paused, with a save each; the resumes add none, and quitting adds the third.
    EXPECT_EQ(saves, 2);
    engine.Quit();
    EXPECT_EQ(saves, 3);
}

TEST_F(PanelManagerTest, AFailedSaveOnPauseDoesNotStopThePause) {
    UISystem::hooks().saveAccount = [] {
        throw std::runtime_error("disk full");
    };
    int restarts = 0;
    UISystem::hooks().restartApp = [&restarts] {
        ++restarts;
    };
    // The exception from the save must not reach the engine's caller, and the resume right after
    // is too short an absence to restart.
    EXPECT_NO_THROW(engine.SetPaused(true));
    EXPECT_NO_THROW(engine.SetPaused(false));
    EXPECT_EQ(restarts, 0);
}

// Calls a static function, so no fixture or engine is set up. Japanese as the preference wins over
// a Korean device, and an unsupported French device falls back to English.
TEST(UISystemLanguage, PreferenceThenSupportedDeviceLanguageThenEnglish) {
    struct Case {
        const char* preference;
        const char* device;
        const char* chosen;
    };
    for (const Case& c : std::vector<Case>{{"", "French", "English"},
                                           {"", "Korean", "Korean"},
                                           {"", "ChineseTraditional", "ChineseTraditional"},
                                           {"Japanese", "Korean", "Japanese"},
                                           {"", "", "English"}}) {
        EXPECT_EQ(UISystem::ChooseLanguage(c.preference, c.device), c.chosen)
            << c.preference << "/" << c.device;
    }
}

TEST_F(PanelManagerTest, PaletteLooksUpOneBasedEntriesAndAnswersWhiteOutside) {
    UIColorSetting* palette = ui->GetColorSetting();
    ASSERT_NE(palette, nullptr);
    const glm::vec4 white(1.0f);
    EXPECT_EQ(palette->GetTierColor(1), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(palette->GetTierColor(2), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(palette->GetRankGradeColor(1), glm::vec4(0, 0, 1, 1));
    // The fixture palette ends at tier 2 and at rank grade 1, so 3 and 2 are the first values past
    // the end; 0 is outside because counting starts at 1.
    for (int outside : {-1, 0, 3}) {
        EXPECT_EQ(palette->GetTierColor(outside), white) << outside;
    }
    for (int outside : {0, 2}) {
        EXPECT_EQ(palette->GetRankGradeColor(outside), white) << outside;
    }
    // Three different values show which field answers: Stamina is expected from lackAsset, 0.5,
    // and not from lackStamina, 0.25, while Gold comes from lackGold.
    palette->lackAsset = glm::vec4(0.5f);
    palette->lackStamina = glm::vec4(0.25f);
    palette->lackGold = glm::vec4(0.75f);
    EXPECT_EQ(palette->GetLackColorCurrency(CurrencyType::Stamina), glm::vec4(0.5f));
    EXPECT_EQ(palette->GetLackColorCurrency(CurrencyType::Gold), glm::vec4(0.75f));
    EXPECT_EQ(palette->GetDefaultColor(1, 2), palette->lackDefault);
}

} // namespace
} // namespace qorn::test

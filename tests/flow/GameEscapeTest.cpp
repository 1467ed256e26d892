// The back key: what it unwinds first (back commands, then panels), the rules per scene kind, and the
// guards of the key that the "Escape" event does not have.

#include "FlowFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "flow/GameEscape.h"
#include "flow/ScreenFade.h"
#include "ui/UIComponents.h"
#include "ui/UISystem.h"

namespace qorn::test {
namespace {

class PausePanelProbe : public UIPanelBase {
public:
    static inline int resumes = 0;
    void Resume() { ++resumes; }
};

class Owner : public engine::Component {};

class GameEscapeTest : public FlowTest {
protected:
    GameEscapeTest() {
        RegisterUIFrameworkComponents();
        engine::RegisterComponent<PausePanelProbe>("PausePanelProbe")
            .Inherits<UIPanelBase>()
            .Message("Resume", &PausePanelProbe::Resume);
        PausePanelProbe::resumes = 0;
        engine::Input::Instance().Reset();
        ui = UISystem::instance();
        owner = &engine::GameObject::Create("stage").AddComponent<Owner>();
        SetUIInputState(true);
        showPause = engine::EventSubscription(
            engine::EventBus::Global(),
            engine::EventBus::Global().AddListener<>("ShowPause", [this] { ui->ShowPanel("Panel Pause"); }));
    }
    ~GameEscapeTest() override { engine::Input::Instance().Reset(); }

    // One press of the device key, polled by the owner's step.
    void Press(GameEscape& escape) {
        engine::Input::Instance().PressBackKey();
        escape.Update();
        Frames(10); // tweens and hides run out; the frame's end forgets the key
    }
    bool Active(const char* panel) const { return ui->IsActivePanel(panel); }

    UISystem* ui = nullptr;
    Owner* owner = nullptr;
    engine::EventSubscription showPause;
};

TEST_F(GameEscapeTest, UnwindsABackCommandThenAPanelThenAppliesTheRule) {
    ASSERT_NE(ui, nullptr);
    GameEscape escape;
    escape.Initailize(owner, GameEscape::EscapeType::Checkpoint);
    int commands = 0;
    CommandStack::Instance().Add("close", [&] { ++commands; });
    ui->ShowPanel("Panel Pop");
    Frames(10);

    struct Step {
        int commands;
        bool popup;
        bool menu;
    };
    // The command alone, then the pop-up alone, then the rule shows and hides the checkpoint menu.
    for (const Step& expected : {Step{1, true, false}, Step{1, false, false}, Step{1, false, true},
                                 Step{1, false, false}, Step{1, false, true}}) {
        Press(escape);
        EXPECT_EQ(commands, expected.commands);
        EXPECT_EQ(Active("Panel Pop"), expected.popup);
        EXPECT_EQ(Active("Panel GameEscape"), expected.menu);
    }
}

TEST_F(GameEscapeTest, DungeonOpensThePauseClosesItAsAPopupAndResumesItOtherwise) {
    GameEscape escape;
    escape.Initailize(owner, GameEscape::EscapeType::Dungeon);
    Press(escape);
    EXPECT_TRUE(Active("Panel Pause"));
    Press(escape); // the current pop-up: closed by the panel step, the rule not reached
    EXPECT_FALSE(Active("Panel Pause"));
    EXPECT_EQ(PausePanelProbe::resumes, 0);
    // Open, but not as the manager's current pop-up: the rule's resume branch.
    ui->FindPanel("Panel Pause")->gameObject().SetActive(true);
    Press(escape);
    EXPECT_EQ(PausePanelProbe::resumes, 1);
}

TEST_F(GameEscapeTest, TheKeyIsGuardedButTheEventIsNot) {
    GameEscape escape;
    escape.Initailize(owner, GameEscape::EscapeType::Checkpoint);
    escape.OnAddListener();
    struct Guard {
        const char* name;
        void (*set)();
        void (*clear)();
    };
    const Guard guards[] = {
        {"input off", [] { SetUIInputState(false); },
         [] {
             SetUIInputState(true);
         }},
        {"loading", [] { Loading::isLoading = true; },
         [] {
             Loading::isLoading = false;
         }},
        {"fading", [] { (void)ScreenFade::instance().StartFadeOut(5.0f); },
         [] {
             ScreenFade::instance().StopFade();
             ScreenFade::instance().ScreenOn();
         }},
    };
    for (const Guard& guard : guards) {
        SCOPED_TRACE(guard.name);
        guard.set();
        engine::Input::Instance().PressBackKey();
        EXPECT_FALSE(GameEscape::IsEscape());
        escape.Update();
        EXPECT_FALSE(Active("Panel GameEscape"));
        engine::EventBus::Global().Broadcast<>("Escape");
        EXPECT_TRUE(Active("Panel GameEscape"));
        ui->HidePanel("Panel GameEscape", true);
        guard.clear();
        Frames(1);
    }
    escape.OnRemoveListener();
    engine::EventBus::Global().Broadcast<>("Escape");
    EXPECT_FALSE(Active("Panel GameEscape"));
}

// The tutorial and character creation set no rule: neither the key nor the event does anything, and a
// back command stays on the stack.
TEST_F(GameEscapeTest, WithoutARuleNothingIsUnwound) {
    GameEscape escape;
    escape.Initailize(owner, static_cast<GameEscape::EscapeType>(7));
    escape.OnAddListener();
    CommandStack::Instance().Add("close", [] {});
    Press(escape);
    engine::EventBus::Global().Broadcast<>("Escape");
    EXPECT_FALSE(escape.hasRule());
    EXPECT_EQ(CommandStack::Instance().Count(), 1u);
}

} // namespace
} // namespace qorn::test

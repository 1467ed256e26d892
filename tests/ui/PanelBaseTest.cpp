// The panel base's show and hide on the frame clock, and the shipped message box.

#include "PanelFixture.h"

#include "engine/ui/UIButton.h"
#include "ui/UIPanelMessageBox.h"

namespace qorn::test {
namespace {

// Follows panels through showing and hiding one frame at a time. The base fixture starts the
// engine before the panel manager is asked for; a test then shows a panel, steps frames by hand
// and compares its activity, the completion count and the shared notice log. The message box tests
// do the same with the shipped assets: they open the box through the manager, set it up, assign
// its callbacks and press its buttons directly. A hide with tweens makes no progress until frames
// are stepped.
class PanelBaseTest : public PanelTest {
protected:
    PanelBaseTest()
        : PanelTest(std::string(QORN_TEST_DATA) + "/panels") {
        ui = UISystem::instance();
    }
    // Shows the panel and runs ten frames, more than the six its 0.1 s tween needs, then empties
    // the log. What a test reads there afterwards comes from its own calls, not from the opening.
    RecordingPanel& Shown(const char* name) {
        auto* panel = ui->ShowPanel<RecordingPanel>(name);
        EXPECT_NE(panel, nullptr);
        Frames(10);
        log.clear();
        return *panel;
    }
    UISystem* ui = nullptr;
};

TEST_F(PanelBaseTest, HideWaitsForTheTweensToRunBack) {
    struct Case {
        const char* panel;
        int framesStillShown; // frames after the hide during which the panel stays active
    };
    // 0.1 s of tween at 1/60 s a frame: five frames still above 0, gone in the sixth.
    for (const Case& c : std::vector<Case>{{"Panel Pop1", 5}, {"Panel Pop2", 0}}) {
        SCOPED_TRACE(c.panel);
        RecordingPanel& panel = Shown(c.panel);
        int done = 0;
        // False asks for a hide that plays the tweens back; true would end it inside the call.
        panel.Hide([&done] { ++done; }, false);
        // The checks come before the step, so Panel Pop1 is looked at after 0 to 4 frames and has
        // run 5 when the loop ends; the step below is the sixth. Panel Pop2 skips the loop and has
        // to be gone after one frame.
        for (int frame = 0; frame < c.framesStillShown; ++frame) {
            EXPECT_TRUE(panel.gameObject().activeSelf()) << frame;
            EXPECT_EQ(done, 0);
            Frames();
        }
        Frames();
        EXPECT_FALSE(panel.gameObject().activeSelf());
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(panel.isDeactiveCall);
        EXPECT_EQ(log, (std::vector<std::string>{std::string(c.panel) + ":deactive"}));
    }
}

TEST_F(PanelBaseTest, ShowingDuringAHideKeepsThePanelAndDropsTheCompletion) {
    RecordingPanel& panel = Shown("Panel Pop1");
    int done = 0;
    panel.Hide([&done] { ++done; }, false);
    // Three of the six frames leave the panel halfway back and still active, so Show has a running
    // hide to break off.
    Frames(3);
    panel.Show();
    // Twenty frames outlast both the rest of the hide and a full replay, so a completion that was
    // still pending would have run by now.
    Frames(20);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(panel.tweeners.front()->tweenFactor(), 1.0f) << "the tweens played forward again";
    EXPECT_EQ(log, (std::vector<std::string>{"Panel Pop1:active"}));
}

TEST_F(PanelBaseTest, AnInactivePanelHidesOnlyImmediately) {
    RecordingPanel& panel = Shown("Panel Pop1");
    panel.Hide({}, true);
    log.clear();
    int done = 0;
    panel.Hide([&done] { ++done; }, false);
    Frames(10);
    EXPECT_EQ(done, 0) << "a hide with tweens of an inactive panel drops its completion";
    EXPECT_TRUE(log.empty());
    // No frame is stepped here: the immediate hide runs its completion and writes the notice
    // inside the call, although the panel was inactive already.
    panel.Hide([&done] { ++done; }, true);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel Pop1:deactive"}));
}

TEST_F(PanelBaseTest, OnlyTweensOfThePanelsGroupAreCollected) {
    engine::GameObject& object = engine::GameObject::Create("Grouped");
    // The object stays inactive while it is put together, so the panel first becomes active with
    // its tweens, groups and child states in place.
    object.SetActive(false);
    object.AddComponent<engine::TweenAlpha>().tweenGroup = 1;
    engine::GameObject& child = engine::GameObject::Create("Child");
    child.transform().SetParent(&object.transform(), false);
    child.AddComponent<engine::TweenScale>().tweenGroup = 2;
    engine::GameObject& hidden = engine::GameObject::Create("Hidden");
    hidden.transform().SetParent(&object.transform(), false);
    hidden.AddComponent<engine::TweenScale>().tweenGroup = 1;
    hidden.SetActive(false);
    auto& panel = object.AddComponent<UIPanelBase>();
    object.SetActive(true);
    // Of three tweens one is left: the child's is in group 2, and the hidden object's is in group
    // 1 but switched off.
    ASSERT_EQ(panel.tweeners.size(), 1u) << "group 1 on active objects only";
    EXPECT_EQ(panel.tweeners.front()->gameObject().name(), "Grouped");
}

// The shipped "UI/UISystem" and "UI/Panel MessageBox".
class MessageBoxTest : public PanelTest {
protected:
    MessageBoxTest()
        : PanelTest(QORN_SOURCE_ASSETS) {
        ui = UISystem::instance();
    }
    UIPanelMessageBox* Open() {
        engine::Transform* tm = ui->ShowMessageBox();
        return tm != nullptr ? tm->gameObject().GetComponent<UIPanelMessageBox>() : nullptr;
    }
    static void Press(const engine::Handle<engine::GameObject>& button) {
        button->GetComponent<engine::UIButton>()->OnClick();
    }
    UISystem* ui = nullptr;
};

TEST_F(MessageBoxTest, LayoutsShowTheirButtonsAtTheirPlaces) {
    UIPanelMessageBox* box = Open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Issues(), "");
    EXPECT_EQ(box->type, PanelType::Popup);
    EXPECT_FALSE(box->tweeners.empty());
    struct Case {
        MessageBoxType type;
        std::vector<std::pair<engine::GameObject*, float>> shown;
    };
    engine::GameObject* ok = box->buttonOK.Get();
    engine::GameObject* cancel = box->buttonCancel.Get();
    engine::GameObject* yes = box->buttonYes.Get();
    engine::GameObject* no = box->buttonNo.Get();
    const std::vector<Case> cases = {
        {MessageBoxType::OK, {{ok, 0.0f}}},
        {MessageBoxType::OKCANCEL, {{ok, 165.0f}, {cancel, -165.0f}}},
        {MessageBoxType::YESNO, {{yes, 165.0f}, {no, -165.0f}}},
        {MessageBoxType::YESNOCANCEL, {{yes, 115.0f}, {no, 0.0f}, {cancel, -115.0f}}},
        {static_cast<MessageBoxType>(7), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The same box goes through the cases in turn, so a button left on by the layout before
        // fails the count. Cancel has to move as well, from -165 beside OK to -115 beside Yes and
        // No.
        box->Setup("Title", "Message", c.type);
        int active = 0;
        // Counting over all six buttons catches an extra one; the loop below finds a missing or
        // misplaced one. For value 7 the count must be 0.
        for (const auto& button : {box->buttonOK, box->buttonCancel, box->buttonYes, box->buttonNo,
                                   box->buttonCustom_1, box->buttonCustom_2}) {
            active += button->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(active, static_cast<int>(c.shown.size()));
        for (const auto& [button, x] : c.shown) {
            EXPECT_TRUE(button->activeSelf()) << button->name();
            EXPECT_FLOAT_EQ(button->transform().localPosition().x, x) << button->name();
        }
    }
    box->SetupCustom("Title", "Message", "Left", "Right");
    EXPECT_TRUE(box->buttonCustom_1->activeSelf());
    EXPECT_FLOAT_EQ(box->buttonCustom_2->transform().localPosition().x, -165.0f);
    EXPECT_EQ(box->labelCustom_1->text(), "Left");
    EXPECT_EQ(box->labelTitle->text(), "Title");
}

TEST_F(MessageBoxTest, APressRunsItsCallbackBeforeTheBoxIsGone) {
    struct Case {
        bool tweens;
        std::vector<std::string> order;
    };
    for (const Case& c : std::vector<Case>{{true, {"yes", "deactive"}}, {false, {"deactive", "yes"}}}) {
        SCOPED_TRACE(c.tweens);
        UIPanelMessageBox* box = Open();
        ASSERT_NE(box, nullptr);
        if (!c.tweens) {
            // With no tweens to run back, the hide ends at once and the leave notice comes before
            // the answer; with tweens the answer comes first.
            box->tweeners.clear();
        }
        std::vector<std::string> order;
        box->Setup("Title", "Message", MessageBoxType::YESNO);
        // Callbacks are assigned after Setup because a new set-up drops those of the one before.
        box->onYes = [&order] {
            order.push_back("yes");
        };
        box->onNo = [&order] {
            order.push_back("no");
        };
        box->onDeactive = [&order] {
            order.push_back("deactive");
        };
        Frames(10);
        Press(box->buttonYes);
        Frames(10);
        EXPECT_EQ(order, c.order);
        EXPECT_FALSE(box->gameObject().activeSelf());
        EXPECT_EQ(ui->GetCurrentPopup(), nullptr);
    }
}

TEST_F(MessageBoxTest, ABoxAlwaysOpensAfreshAndTellsTheOldCallerOnce) {
    UIPanelMessageBox* first = Open();
    ASSERT_NE(first, nullptr);
    int told = 0;
    first->Setup("One", "First", MessageBoxType::OK);
    first->onDeactive = [&told] {
        ++told;
    };
    Frames(10);
    // Opened while still up: the old caller is told during this call, before the second Setup,
    // which must not tell it again.
    UIPanelMessageBox* second = Open();
    EXPECT_EQ(second, first) << "the same box, set up again";
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(ui->GetCurrentPopup(), second);
    second->Setup("Two", "Second", MessageBoxType::OK);
    EXPECT_EQ(told, 1);
    ASSERT_EQ(ui->blockPanelList.size(), 1u) << "one entry for the box, however often it opens";
    second->onDeactive = [&told] {
        ++told;
    };
    ui->RemovePanel(UISystem::kMessageBox);
    EXPECT_EQ(told, 2) << "a box destroyed while up still tells its caller";
}

TEST_F(MessageBoxTest, ACallbackMayOpenTheNextBox) {
    UIPanelMessageBox* box = Open();
    ASSERT_NE(box, nullptr);
    box->Setup("One", "First", MessageBoxType::OK);
    std::vector<std::string> order;
    box->onDeactive = [&order] {
        order.push_back("first gone");
    };
    box->onOK = [this, &order] {
        order.push_back("ok");
        UIPanelMessageBox* next = Open();
        next->Setup("Two", "Second", MessageBoxType::OK);
    };
    Frames(10);
    Press(box->buttonOK);
    Frames(10);
    // The box was still running back when the callback opened it again: the new set-up owns it, and
    // the old box's leave notice went with the old set-up.
    EXPECT_EQ(order, (std::vector<std::string>{"ok"}));
    EXPECT_TRUE(box->gameObject().activeSelf()) << "the second box is up";
    EXPECT_EQ(box->labelTitle->text(), "Two");
}

} // namespace
} // namespace qorn::test

// The toggle family, the fill tween and the endless list.

#include "PanelFixture.h"

#include "engine/core/Time.h"
#include "state/GameInfo.h"
#include "ui/TweenExtensionSlider.h"
#include "ui/UIPanelConnecting.h"
#include "ui/UIToggleExtension.h"
#include "ui/UIWrapContentExtension.h"

#include <map>

namespace qorn::test {
namespace {

// Checks the toggles, the fill tween, the endless list and the connecting panel by the order of
// their notices and the state they reach after counted frames. Logged toggles are built inactive,
// activated and given a frame in which they start; notice and state change are separate log lines,
// so a test can tell which of the two happened. The list fixture records the real index an item
// was last filled with and reads the visible ones back by position. Durations are checked by
// counting frames of 1/60 s.
class TogglesTest : public PanelTest {
protected:
    TogglesTest()
        : PanelTest(std::string(QORN_TEST_DATA) + "/panels") {}

    // A started toggle that logs "<name>:on" / ":off" on each notice and "<name>:state on" on each
    // state change.
    class Logged : public UIToggleExtension {
    public:
        // Must be set before the toggle starts, since UpdateState writes through it unchecked.
        std::vector<std::string>* out = nullptr;

    protected:
        void UpdateState(bool state) override { out->push_back(name() + ":state " + (state ? "on" : "off")); }
    };

    Logged& Toggle(const std::string& name, int group, bool startsActive = false) {
        engine::GameObject& object = engine::GameObject::Create(name);
        // Held inactive until group, starting state and callback are in place, because the start
        // uses them for the first notices.
        object.SetActive(false);
        auto& toggle = object.AddComponent<Logged>();
        object.AddComponent<engine::UIBoxCollider>();
        toggle.out = &log;
        toggle.group = group;
        toggle.startsActive = startsActive;
        toggle.onChange.emplace_back(
            [this, &toggle] { log.push_back(toggle.name() + (toggle.value() ? ":on" : ":off")); });
        object.SetActive(true);
        return toggle;
    }
};

TEST_F(TogglesTest, GroupsNoticesAndPressesFollowTheirRules) {
    Logged& a = Toggle("A", 3, true);
    Logged& b = Toggle("B", 3);
    Logged& free = Toggle("Free", 0);
    Frames(); // the first activation notifies with the starting state
    EXPECT_EQ(log, (std::vector<std::string>{"A:on", "A:state on", "B:off", "B:state off", "Free:off",
                                             "Free:state off"}));
    struct Step {
        Logged* toggle;
        const char* how; // set-on, set-off, press
        std::vector<std::string> heard;
        bool aOn, bOn;
    };
    // The state runs on from row to row. A and B share group 3, where switching one on switches
    // the other off; Free is in group 0, where a second press switches it off again and leaves A
    // and B alone.
    const std::vector<Step> steps = {
        // Switching B on switches A off first; both notify.
        {&b, "set-on", {"A:off", "A:state off", "B:on", "B:state on"}, false, true},
        // A press cannot switch the open toggle of a group off...
        {&b, "press", {}, false, true},
        // ...and setting the current state again does nothing.
        {&b, "set-on", {}, false, true},
        {&a, "press", {"B:off", "B:state off", "A:on", "A:state on"}, true, false},
        {&free, "press", {"Free:on", "Free:state on"}, true, false},
        {&free, "press", {"Free:off", "Free:state off"}, true, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        log.clear();
        const std::string how = s.how;
        if (how == "press") {
            s.toggle->OnClick();
        } else {
            s.toggle->Set(how == "set-on");
        }
        EXPECT_EQ(log, s.heard);
        EXPECT_EQ(a.value(), s.aOn);
        EXPECT_EQ(b.value(), s.bOn);
    }
    EXPECT_EQ(UIToggleExtension::GetActiveToggle(3), &a);
    EXPECT_EQ(UIToggleExtension::GetActiveToggle(4), nullptr);
}

TEST_F(TogglesTest, OverlapClickNotifiesAgainAndNestedChangesStaySilent) {
    Logged& a = Toggle("A", 5, true);
    a.overlapClick = true;
    Logged& other = Toggle("Other", 0);
    Frames();
    log.clear();
    a.OnClick();
    EXPECT_EQ(log, (std::vector<std::string>{"A:on", "A:state on"}))
        << "a press on the open tab notifies again";

    // A change made from inside a notice happens, runs its state change, but does not notify.
    a.onChange.clear();
    // Takes the place of the logging callback, so A's own notices no longer reach the log and
    // Other is changed from inside them.
    a.onChange.emplace_back([&other] { other.Set(true); });
    Logged& b = Toggle("B", 5);
    Frames();
    log.clear();
    a.Set(false);
    a.optionCanBeNone = true;
    a.OnClick();
    EXPECT_TRUE(other.value());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Other:on"), 0);
    // Setting Other on a second time changes nothing, so there is one state change however often
    // A's notice ran.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Other:state on"), 1);
    EXPECT_FALSE(b.value());
}

TEST_F(TogglesTest, BeforeStartOnlyTheStoredStateChangesAndAValidatorRefuses) {
    engine::GameObject& object = engine::GameObject::Create("Late");
    object.SetActive(false);
    auto& toggle = object.AddComponent<Logged>();
    toggle.out = &log;
    // The object has not been active yet, so this goes into startsActive and nobody is told; the
    // first frame after activation then logs the state change.
    toggle.Set(true);
    EXPECT_TRUE(toggle.startsActive);
    EXPECT_TRUE(log.empty());
    object.SetActive(true);
    Frames();
    EXPECT_EQ(log, (std::vector<std::string>{"Late:state on"}));
    // Gets the state asked for and allows it by returning true: this one lets the toggle go on but
    // not off.
    toggle.validator = [](bool wanted) {
        return wanted;
    };
    toggle.Set(false);
    EXPECT_TRUE(toggle.value()) << "refused";
}

TEST_F(TogglesTest, KindsShowTheirPageMarkAndLanguage) {
    engine::Localization::Main().Load("KEY,English,Korean\nhello,Hello,Annyeong\n");
    engine::GameObject& object = engine::GameObject::Create("Korean");
    object.SetActive(false);
    auto& language = object.AddComponent<UIToggleLanguage>();
    language.language = "Korean";
    engine::GameObject& page = engine::GameObject::Create("Page");
    auto& paged = engine::GameObject::Create("Tab").AddComponent<UITogglePage>();
    paged.page = &page;
    object.SetActive(true);
    Frames();
    EXPECT_FALSE(page.activeSelf()) << "hidden until its tab is on";
    language.Set(true);
    EXPECT_EQ(engine::Localization::Main().language(), "Korean");
    paged.Set(true);
    EXPECT_TRUE(page.activeSelf());

    // A static flag outlives a test, so it is set here instead of assumed.
    GameInfo::isAutoActivity = false;
    engine::GameObject& tick = engine::GameObject::Create("Tick");
    auto& automatic = engine::GameObject::Create("Auto").AddComponent<UIToggleAuto>();
    automatic.check = &tick;
    automatic.OnClick();
    EXPECT_TRUE(GameInfo::isAutoActivity);
    EXPECT_TRUE(tick.activeSelf());
    automatic.StopAutoMoving();
    EXPECT_FALSE(GameInfo::isAutoActivity);
    EXPECT_FALSE(tick.activeSelf());
}

TEST_F(TogglesTest, TheFillTweenKeepsItsFirstDurationAndJumpsWithoutOne) {
    engine::GameObject& bar = engine::GameObject::Create("Bar");
    auto& sprite = bar.AddComponent<engine::UISprite>();
    sprite.SetFillAmount(0.2f);
    TweenExtensionSlider& tween = TweenExtensionSlider::Begin(bar, 1.0f, 0.8f);
    tween.SetDuration(0.5f);
    // The argument is a factor on the duration given to Begin: 1.0 x 0.5 both times, where a
    // factor on the current value would reach 0.25.
    tween.SetDuration(0.5f);
    EXPECT_FLOAT_EQ(tween.duration, 0.5f) << "half the first duration, not a quarter";
    // 15 frames are 0.25 s, half of the 0.5 s, so the fill is halfway from 0.2 to 0.8, at 0.5. The
    // tolerance of 0.02 is one frame's worth: 0.6 over 30 frames.
    Frames(15);
    EXPECT_NEAR(sprite.fillAmount(), 0.2f + 0.6f * 0.5f, 0.02f);
    // No frame follows: a duration of 0 sets the target inside the call, with 1.5 cut to 1, and
    // leaves the tween switched off.
    TweenExtensionSlider::Begin(bar, 0.0f, 1.5f);
    EXPECT_FLOAT_EQ(sprite.fillAmount(), 1.0f) << "at once, clamped";
    EXPECT_FALSE(tween.enabled());
}

// A vertical endless list under a clipped scroll view, its items filled with their real index.
class WrapListTest : public PanelTest {
protected:
    WrapListTest()
        : PanelTest(std::string(QORN_TEST_DATA) + "/panels") {
        engine::GameObject& root = engine::GameObject::Create("Root");
        root.AddComponent<engine::UIRoot>();
        engine::GameObject& view = engine::GameObject::Create("View");
        view.transform().SetParent(&root.transform(), false);
        panel = &view.AddComponent<engine::UIPanel>();
        panel->clipping = engine::UIPanel::Clipping::Clip;
        panel->SetBaseClipRegion({0.0f, 0.0f, 300.0f, 450.0f});
        scroll = &view.AddComponent<engine::UIScrollView>();
        scroll->movement = engine::UIScrollView::Movement::Vertical;
        // Moved by hand below: no spring back between the steps.
        scroll->restrictWithinPanel = false;
        content = &engine::GameObject::Create("Content");
        content->transform().SetParent(&view.transform(), false);
        // Puts the first item at the top: centred at 175 and 100 high, it reaches from 125 to 225,
        // the upper edge of a view 450 high around 0.
        content->transform().SetLocalPosition({0.0f, 175.0f, 0.0f});
        content->SetActive(false);
        wrap = &content->AddComponent<UIWrapContentExtension>();
        wrap->itemSize = 100;
        wrap->onCreateItem = [] {
            engine::GameObject& item = engine::GameObject::Create("Item");
            item.AddComponent<engine::UISprite>().SetDimensions(280, 90);
            return &item;
        };
        wrap->onUpdateItem = [this](engine::GameObject& item, int, int real) {
            shown[&item] = real;
        };
        content->SetActive(true);
        Frames();
    }
    // The real indices shown by the items inside the view, top to bottom.
    std::vector<int> Visible() const {
        std::vector<std::pair<float, int>> rows;
        for (engine::Transform* item : wrap->mChildren) {
            // An item counts by its position alone, so one that sticks into the view with its edge
            // but has its position outside is left out.
            if (item->gameObject().activeSelf() && panel->IsVisible(item->position())) {
                // y grows upwards, so it is negated to sort the topmost first: 175 and 75 become
                // -175 and -75.
                rows.emplace_back(-item->position().y, shown.at(&item->gameObject()));
            }
        }
        std::sort(rows.begin(), rows.end());
        std::vector<int> out;
        for (const auto& [y, index] : rows) {
            out.push_back(index);
        }
        return out;
    }

    engine::UIPanel* panel = nullptr;
    engine::UIScrollView* scroll = nullptr;
    engine::GameObject* content = nullptr;
    UIWrapContentExtension* wrap = nullptr;
    std::map<engine::GameObject*, int> shown;
};

// Whole items needed to cover the view, times two: 401.9 / 100 rounds up to 5 and gives 10, while
// 400 / 100 is exactly 4 and gives 8. An item size of 0 gives 0 items.
TEST(WrapItemCount, TwoViewsOfWholeItems) {
    struct Case {
        float view;
        int itemSize;
        int items;
    };
    for (const Case& c : std::vector<Case>{
             {450.0f, 100, 10}, {400.0f, 100, 8}, {401.9f, 100, 10}, {99.0f, 100, 2}, {450.0f, 0, 0}}) {
        EXPECT_EQ(UIWrapContentExtension::ItemCountFor(c.view, c.itemSize), c.items)
            << c.view << "/" << c.itemSize;
    }
}

TEST_F(WrapListTest, ItemsWrapWithinTheRangeTheCountAllows) {
    ASSERT_EQ(wrap->mChildren.size(), 10u) << "2 x ceil(450 / 100)";
    EXPECT_EQ(wrap->minIndex, 0);
    // Downwards the list's own indices are negative, so a count of 25 gives -25 to 0, which is
    // real indices 0 to 25.
    wrap->UpdateItemCount(25);
    EXPECT_EQ(wrap->minIndex, -25);
    EXPECT_EQ(wrap->maxIndex, 0);
    Frames();
    EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2, 3, 4}));
    // Scroll down through the list: the real index follows the position, and stops at 25.
    struct Case {
        float scrolled;
        int first;
    };
    // One item is 100 units, so 300 scrolled puts entry 3 on top, and 2100 leaves 21 to 25 in
    // view. The last case scrolls back up, so wrapping is tried in both directions.
    for (const Case& c : std::vector<Case>{{300.0f, 3}, {1200.0f, 12}, {2100.0f, 21}, {300.0f, 3}}) {
        // In steps of 50 units a frame, as a drag moves it.
        for (float now = panel->transform().localPosition().y; now != c.scrolled;
             now = panel->transform().localPosition().y) {
            // The loop ends on an exact match with the target, so clamp cuts the last step to what
            // remains; its sign also gives the direction.
            const float step = std::clamp(c.scrolled - now, -50.0f, 50.0f);
            scroll->MoveRelative({0.0f, step, 0.0f});
            Frames();
        }
        const float at = panel->transform().localPosition().y;
        SCOPED_TRACE(testing::Message() << c.scrolled << " asked, at " << at);
        const std::vector<int> visible = Visible();
        ASSERT_FALSE(visible.empty());
        EXPECT_EQ(visible.front(), c.first);
        for (std::size_t i = 1; i < visible.size(); ++i) {
            EXPECT_EQ(visible[i], visible[i - 1] + 1) << "consecutive entries";
        }
        for (engine::Transform* item : wrap->mChildren) {
            const int real = wrap->RealIndex(*item);
            EXPECT_GE(real, 0);
            EXPECT_LE(real, 25);
        }
    }
}

TEST_F(WrapListTest, AListWithoutACountDoesNotWrap) {
    const float first = wrap->mChildren.front()->localPosition().y;
    // 600 units take the first item out of the 450 high view, far enough to wrap if a count had
    // been given.
    scroll->MoveRelative({0.0f, 600.0f, 0.0f});
    Frames();
    EXPECT_FLOAT_EQ(wrap->mChildren.front()->localPosition().y, first);
}

TEST_F(TogglesTest, TheConnectingPanelCountsGameTimeOnly) {
    UISystem* ui = UISystem::instance();
    ASSERT_NE(ui, nullptr);
    engine::GameObject& object = engine::GameObject::Create("Panel Connecting");
    object.SetActive(false);
    auto& connecting = object.AddComponent<UIPanelConnecting>();
    connecting.disableCount = 1.0f;
    object.transform().SetParent(&ui->transform(), false);
    // Entered by hand under the manager and in its list, so ShowPanel finds this object by name.
    ui->createdList.emplace_back(&object);
    engine::Time::SetTimeScale(0.0f);
    ui->ShowPanel("Panel Connecting");
    // 120 frames are 2 s, twice the count of 1 s, yet with a time scale of 0 no game time passes.
    Frames(120);
    EXPECT_TRUE(object.activeSelf()) << "paused: the count stands";
    engine::Time::SetTimeScale(1.0f);
    // 55 frames are about 0.92 s, just short of the count; the ten after them bring it to 1.08 s.
    Frames(55);
    EXPECT_TRUE(object.activeSelf());
    Frames(10);
    EXPECT_FALSE(object.activeSelf());
    ui->ShowPanel("Panel Connecting");
    // Half a second: a count carried over from the first showing would have ended before this.
    Frames(30);
    EXPECT_TRUE(object.activeSelf()) << "a new showing counts afresh";
}

} // namespace
} // namespace qorn::test

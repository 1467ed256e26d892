#include "UiSupport.h"

namespace {

using engine::UIToggle;
using uitest::UiTest;

class UiToggleTest : public UiTest {
protected:
    UIToggle& Make(const std::string& name, int group, bool startsActive, bool canBeNone = false) {
        auto& toggle = Object(name, &panel->gameObject()).AddComponent<UIToggle>();
        toggle.group = group;
        toggle.startsActive = startsActive;
        toggle.optionCanBeNone = canBeNone;
        toggle.onChange.emplace_back(
            [this, &toggle] { log.push_back(toggle.name() + (toggle.value() ? "+" : "-")); });
        return toggle;
    }
    std::string States(std::initializer_list<UIToggle*> toggles) {
        std::string text;
        for (UIToggle* t : toggles) {
            text += t->value() ? '1' : '0';
        }
        return text;
    }
    engine::UIPanel* panel = &Panel("Tabs", 0);
};

TEST_F(UiToggleTest, GroupTable) {
    UIToggle& a = Make("a", 1, true);
    UIToggle& b = Make("b", 1, false);
    UIToggle& c = Make("c", 1, false, true);
    UIToggle& free = Make("free", 0, false);
    Frame(); // start: each first state notifies once
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "b-", "c-", "free-"}));

    const struct {
        UIToggle* clicked;
        const char* states; // a b c free afterwards
        std::vector<std::string> notices;
    } steps[] = {
        {&b, "0100", {"a-", "b+"}}, // switching one on switches the group's other off first
        {&b, "0100", {}},           // the one that is on ignores a click
        {&c, "0010", {"b-", "c+"}}, {&c, "0000", {"c-"}}, // optionCanBeNone lets it go off
        {&free, "0001", {"free+"}},                       // outside any group
        {&a, "1001", {"a+"}},       {&free, "1000", {"free-"}},
    };
    for (const auto& step : steps) {
        log.clear();
        step.clicked->OnClick();
        EXPECT_EQ(States({&a, &b, &c, &free}), step.states) << step.clicked->name();
        EXPECT_EQ(log, step.notices) << step.clicked->name();
    }
    EXPECT_EQ(UIToggle::GetActiveToggle(1), &a);
}

TEST_F(UiToggleTest, ValueBeforeStartAndChangesFromInsideANotice) {
    UIToggle& a = Make("a", 0, false);
    UIToggle& b = Make("b", 0, false);
    a.SetValue(true); // before start only the first state changes; it is notified at start
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "b-"}));

    log.clear();
    a.onChange.emplace_back([&b] { b.Set(!b.value()); });
    a.OnClick();
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(b.value()); // changed from inside a's notice, without a notice of its own
    EXPECT_EQ(log, (std::vector<std::string>{"a-"}));
}

TEST_F(UiToggleTest, ClickThroughTheTouchPath) {
    UIToggle& a = Make("a", 2, true);
    UIToggle& b = Make("b", 2, false);
    b.transform().SetLocalPosition({200, 0, 0});
    b.gameObject().AddComponent<engine::UIBoxCollider>();
    Frame();
    log.clear();
    Down(0, {200, 0});
    Up(0, {200, 0});
    EXPECT_EQ(States({&a, &b}), "01");
    EXPECT_EQ(log, (std::vector<std::string>{"a-", "b+"}));
}

} // namespace

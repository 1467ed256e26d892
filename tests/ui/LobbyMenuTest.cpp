// The lobby tab bar over fixture panels, and the tabbed list view kit.

#include "PanelFixture.h"

#include "engine/base/EventBus.h"
#include "ui/UIListView.h"
#include "ui/UIMenuList.h"

#include <algorithm>
#include <map>
#include <set>

namespace qorn::test {
namespace {

// Stands in for the dungeon list: writes down the field its "Setup" message carries.
class FieldSetupRecorder : public engine::Component {
public:
    // Shared by all instances, because the panel creates the component itself and the test holds
    // no pointer to it. It also outlives each test, so the fixture has to clear it.
    static inline std::vector<int> fields;
    void Setup(int fieldId) { fields.push_back(fieldId); }
};

// Builds a tab bar of eight toggles in code and records each camera view it broadcasts. A request
// travels from the setup event to the menu, which switches a toggle on; the toggle's select
// handler calls Open, and that calls the menu's show method.
class LobbyMenuTest : public PanelTest {
protected:
    LobbyMenuTest()
        : PanelTest(std::string(QORN_TEST_DATA) + "/panels") {
        // Registered before a panel is opened, so that the fixture panels can create the component
        // by name and its message finds the handler.
        engine::RegisterComponent<FieldSetupRecorder>("FieldSetupRecorder")
            .Message("Setup", &FieldSetupRecorder::Setup);
        FieldSetupRecorder::fields.clear();
        ui = UISystem::instance();
        engine::GameObject& bar = engine::GameObject::Create("Menu");
        // The bar stays off until all eight toggles hang on it, so that switching it on finds the
        // complete list.
        bar.SetActive(false);
        menu = &bar.AddComponent<UIMenuList>();
        for (int tab = 1; tab <= 8; ++tab) {
            engine::GameObject& object = engine::GameObject::Create("Tab");
            object.transform().SetParent(&bar.transform(), false);
            auto& toggle = object.AddComponent<UIToggleDefault>();
            // A common group makes the toggles exclude each other: selecting one switches the one
            // before it off.
            toggle.group = 18;
            // The tab number is captured by value, as the loop variable is gone by the time the
            // handler runs.
            toggle.onSelect.emplace_back([this, tab] { Open(tab); });
            // Tabs count from 1 and this list from 0, so the inventory, tab 3, is at index 2.
            menu->toggles.emplace_back(&toggle);
        }
        bar.SetActive(true);
        cameraListener = engine::EventSubscription(
            engine::EventBus::Global(),
            engine::EventBus::Global().AddListener<LobbyCameraViewType>(
                UIMenuList::kChangeLobbyCamera,
                [this](const LobbyCameraViewType& view) { views.push_back(view); }));
        Frames();
    }
    // The show handler each tab's select event names in the shipped bar.
    void Open(int tab) {
        switch (tab) {
        case 1:
            menu->ShowCharacter();
            break;
        case 2:
            menu->ShowAbility();
            break;
        case 3:
            menu->ShowInventory();
            break;
        case 4:
            menu->ShowShop();
            break;
        case 5:
            menu->ShowMission();
            break;
        case 6:
            menu->ShowRanking();
            break;
        case 7:
            menu->ShowWaypoint();
            break;
        // Takes tab 8, the only number the constructor hands out that has no case of its own.
        default:
            menu->ShowArena();
            break;
        }
    }
    void Setup(UIMenuList::TabType tab, engine::Callback<> callback) {
        // The argument types are spelled out so that the event is sent as a tab and a callback
        // object, even when a test passes a lambda or an empty pair of braces.
        engine::EventBus::Global().Broadcast<UIMenuList::TabType, engine::Callback<>>(
            UIMenuList::kSetupLobbyTab, tab, callback);
    }

    UISystem* ui = nullptr;
    UIMenuList* menu = nullptr;
    std::vector<LobbyCameraViewType> views;
    // Declared after the list of views its listener writes to. Members are destroyed in reverse
    // order, so the subscription goes first.
    engine::EventSubscription cameraListener;
};

TEST(LobbyTabs, EachTabNamesItsPanelAndCameraView) {
    using Tab = UIMenuList::TabType;
    using View = LobbyCameraViewType;
    struct Case {
        Tab tab;
        const char* panel;
        View view;
    };
    // Max is the answer for tabs without a camera view of their own. A number outside the
    // enumeration, such as 42, gets the same empty name and Max as None.
    for (const Case& c : std::vector<Case>{{Tab::Character, "Panel CharacterStatus", View::Character},
                                           {Tab::Collection, "Panel Collection", View::Collection},
                                           {Tab::Inventory, "Panel Inventory", View::Inventory},
                                           {Tab::Shop, "Panel ItemStore", View::Max},
                                           {Tab::Mission, "Panel Mission", View::Mission},
                                           {Tab::Ranking, "Panel Ranking", View::Max},
                                           {Tab::Waypoint, "Panel Dungeon Scroll List", View::Max},
                                           {Tab::Arena, "Panel Select Mode", View::Max},
                                           {Tab::None, "", View::Max},
                                           {static_cast<Tab>(42), "", View::Max}}) {
        EXPECT_EQ(UIMenuList::GetTabTypeToPanelName(c.tab), c.panel);
        EXPECT_EQ(UIMenuList::GetTabTypeToCamViewType(c.tab), c.view);
    }
}

TEST_F(LobbyMenuTest, SetupOpensATabOnceAndRunsItsCallbackAfterThePanel) {
    std::vector<std::string> order;
    auto callback = [this, &order] {
        // Notes which main panel is open at the moment of the call. A callback run before its
        // panel would write down another name or "none".
        order.push_back(ui->GetCurrentMain() != nullptr ? ui->GetCurrentMain()->name() : "none");
    };
    Setup(UIMenuList::TabType::Inventory, callback);
    EXPECT_EQ(order, (std::vector<std::string>{"Panel Inventory"}));
    EXPECT_EQ(views, (std::vector<LobbyCameraViewType>{LobbyCameraViewType::Inventory}));
    EXPECT_TRUE(menu->toggles[2]->value());

    // The open tab again: the camera turns and the callback runs, the panel is not shown again.
    log.clear();
    Setup(UIMenuList::TabType::Inventory, callback);
    // The callback and the camera are counted apart from the panel log: both grow to 2 while the
    // log, cleared just before, stays empty.
    EXPECT_EQ(order.size(), 2u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(views.size(), 2u);

    // Another tab switches the first off; None drops the callback.
    Setup(UIMenuList::TabType::Shop, callback);
    EXPECT_FALSE(menu->toggles[2]->value());
    EXPECT_EQ(order.back(), "Panel ItemStore");
    EXPECT_EQ(views.back(), LobbyCameraViewType::Max);
    Setup(UIMenuList::TabType::None, callback);
    // Inventory twice and the shop once make three calls; the request for no tab must not add a
    // fourth.
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(LobbyMenuTest, ResetHidesThePanelsAndSwitchesEveryTabOff) {
    // Two tabs are opened in turn so that the reset finds an open panel and a toggle that is on.
    // The last view is then Inventory, so ending on Character must come from the reset.
    Setup(UIMenuList::TabType::Character, {});
    Setup(UIMenuList::TabType::Inventory, {});
    engine::EventBus::Global().Broadcast<>(UIMenuList::kResetLobbyTab);
    Frames(2);
    EXPECT_EQ(ui->GetCurrentMain(), nullptr);
    EXPECT_TRUE(ui->panelStack.empty());
    for (const auto& toggle : menu->toggles) {
        EXPECT_FALSE(toggle->value());
    }
    EXPECT_EQ(views.back(), LobbyCameraViewType::Character);
}

TEST_F(LobbyMenuTest, TheWaypointTabSetsTheDungeonListUp) {
    Setup(UIMenuList::TabType::Waypoint, {});
    EXPECT_EQ(FieldSetupRecorder::fields, (std::vector<int>{0})) << "no field holds dungeon 0";
    // A disabled bar no longer hears the events.
    menu->gameObject().SetActive(false);
    Setup(UIMenuList::TabType::Inventory, {});
    // The inventory was not opened earlier in this test, so finding no such panel at all proves
    // that the event went unheard.
    EXPECT_EQ(ui->FindPanel("Panel Inventory"), nullptr);
}

// A list view over a clipped, vertically scrolling panel of 300 x 400 with items of 100 x 100.
class ListViewTest : public PanelTest {
protected:
    ListViewTest()
        : PanelTest(std::string(QORN_TEST_DATA) + "/panels") {
        engine::GameObject& root = engine::GameObject::Create("Root");
        root.AddComponent<engine::UIRoot>();
        engine::GameObject& view = engine::GameObject::Create("View");
        view.transform().SetParent(&root.transform(), false);
        auto& panel = view.AddComponent<engine::UIPanel>();
        panel.clipping = engine::UIPanel::Clipping::Clip;
        // Centre and size: the view reaches from -150 to 150 across and from -200 to 200 upwards,
        // which the slot positions in the tests rely on.
        panel.SetBaseClipRegion({0.0f, 0.0f, 300.0f, 400.0f});
        auto& scroll = view.AddComponent<engine::UIScrollView>();
        scroll.movement = engine::UIScrollView::Movement::Vertical;
        scroll.restrictWithinPanel = false;
        engine::GameObject& items = engine::GameObject::Create("Items");
        items.transform().SetParent(&view.transform(), false);
        list = std::make_shared<UIListView>();
        list->itemList = &items;
        list->item = engine::Resources::LoadTemplate("UI/Panel Plain");
        list->itemSize = {100.0f, 100.0f};
        list->panel = &panel;
        list->scrollView = &scroll;
        // Reads the member at each call, so a test sets the count first and then calls Init or
        // Reset to have it taken up.
        list->OnGetItemCount = [this](int) {
            return count;
        };
        list->OnUpdateItem = [this](int, int index, engine::GameObject& slot) {
            filled[&slot] = index;
        };
    }
    // Slots are kept even when no entry fills them; the spare ones are only switched off, and this
    // counts those.
    int Hidden() const {
        int hidden = 0;
        for (const auto& slot : list->GetList()) {
            hidden += slot.itemObj->activeSelf() ? 0 : 1;
        }
        return hidden;
    }

    std::shared_ptr<UIListView> list;
    int count = 5;
    std::map<engine::GameObject*, int> filled;
};

TEST_F(ListViewTest, SlotsCoverTheViewPlusTwoRows) {
    list->Init();
    // 300 / 100 gives 3 columns and 400 / 100 gives 4 rows, so 12 entries are in view. Two more
    // rows make 18 slots, and with 5 entries 13 of them stay hidden.
    EXPECT_EQ(list->columnCount, 3);
    EXPECT_EQ(list->GetMaxItemCountInView(), 12);
    ASSERT_EQ(list->GetList().size(), 18u);
    EXPECT_EQ(Hidden(), 13);
    EXPECT_FALSE(list->scrollView->enabled()) << "five entries fit the view";
    // Positions are item centres, counted from the view's top left corner: x = -150 + 50 and y =
    // 200 - 50. Slot 4 is in the second column of the second row, 100 further right and 100 lower.
    EXPECT_EQ(list->SlotPosition(0), glm::vec3(-100.0f, 150.0f, 0.0f));
    EXPECT_EQ(list->SlotPosition(4), glm::vec3(0.0f, 50.0f, 0.0f));
    ASSERT_NE(list->GetItem(4), nullptr);
    EXPECT_EQ(list->GetItem(4)->name(), "4");
    // A slot exists for index 5, but no entry does, so the lookup gives null and not the hidden
    // object.
    EXPECT_EQ(list->GetItem(5), nullptr);
}

TEST_F(ListViewTest, ScrollingRecyclesWholeRowsThroughTheEntries) {
    count = 60;
    list->Init();
    EXPECT_TRUE(list->scrollView->enabled());
    // Half a row at a time, so that the rows are recycled step by step as in a real scroll and not
    // in one jump.
    for (int frame = 0; frame < 24; ++frame) {
        list->scrollView->MoveRelative({0.0f, 50.0f, 0.0f});
    }
    // 1200 units down: rows 12.. are in view; every slot shows an entry of its own.
    std::set<int> shown;
    for (const auto& slot : list->GetList()) {
        shown.insert(slot.index);
        EXPECT_EQ(slot.itemObj->name(), std::to_string(slot.index));
    }
    // As many different indices as slots means that no entry is shown twice after the recycling.
    EXPECT_EQ(shown.size(), 18u);
    // Row 12 starts at entry 36 and row 15 at entry 45, so the held entries must begin no later
    // than the one and reach at least the other.
    EXPECT_LE(*shown.begin(), 12 * 3) << "the rows in view are held";
    EXPECT_GE(*shown.rbegin(), 15 * 3);
    for (int frame = 0; frame < 24; ++frame) {
        list->scrollView->MoveRelative({0.0f, -50.0f, 0.0f});
    }
    EXPECT_EQ(list->GetList().front().index, 0);
}

// The scroll bar follows the view over the content (size and place), a list that fits drags by one
// spacing's share of the view, and the scroll view's bounds follow the slots as they recycle.
TEST_F(ListViewTest, ScrollBarDragAmountAndBoundsFollowTheContent) {
    engine::GameObject& bar = engine::GameObject::Create("Scroll Bar");
    list->scrollbar = &bar.AddComponent<engine::UISlider>();
    list->itemPadding = {0.0f, 20.0f};
    list->Init();
    EXPECT_FALSE(list->scrollView->enabled());
    // Only the spacing counts here: 20 / 400 = 0.05 of the full drag. The sideways amount is left
    // at 1.
    EXPECT_FLOAT_EQ(list->scrollView->dragAmount.y, 20.0f / 400.0f) << "five entries fit the view";
    EXPECT_FLOAT_EQ(list->scrollView->dragAmount.x, 1.0f);

    count = 60; // 20 rows of 120, less the last spacing: 2380 units of content in a view of 400
    list->Reset();
    ASSERT_TRUE(list->scrollView->enabled());
    EXPECT_EQ(list->scrollView->dragAmount, glm::vec2(1.0f)) << "a long fill drags fully again";
    list->scrollView->MoveRelative({0.0f, 50.0f, 0.0f});
    // Read after a first move, so that the comparison below covers only the next 12 moves, 600
    // units in all, and not where the bar stood after the reset.
    const float start = list->scrollbar->value();
    for (int frame = 0; frame < 12; ++frame)
        list->scrollView->MoveRelative({0.0f, 50.0f, 0.0f});
    EXPECT_NEAR(list->scrollbar->barSize, 400.0f / 2380.0f, 1e-4f);
    // The thumb's range is the content that does not fit, 2380 - 400 = 1980 units, so 600 of them
    // move it by about 0.303.
    EXPECT_NEAR(list->scrollbar->value() - start, 600.0f / (2380.0f - 400.0f), 1e-4f)
        << "the thumb moves by the view's travel over the content's";

    float lowest = 0.0f;
    for (const auto& slot : list->GetList())
        if (slot.itemObj->activeSelf())
            lowest = std::min(lowest, slot.itemObj->transform().localPosition().y);
    const engine::UIBounds bounds = list->scrollView->bounds();
    ASSERT_FALSE(bounds.empty);
    EXPECT_LE(bounds.min.y, lowest) << "the bounds reach the slot recycled to the end";
    // The 18 slots first fill six rows, the last at 150 - 5 * 120 = -450. A slot below -600 can
    // only be one that was moved there.
    EXPECT_LT(lowest, -600.0f) << "slots were recycled downwards";
}

TEST_F(ListViewTest, TabsShowOneListAtATime) {
    engine::GameObject& object = engine::GameObject::Create("Tabs");
    object.SetActive(false);
    auto& container = object.AddComponent<UITabListViewContainer>();
    std::vector<UITabListViewHeadButton*> heads;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& headObject = engine::GameObject::Create("Head");
        auto& head = headObject.AddComponent<UITabListViewHeadButton>();
        head.button = &headObject.AddComponent<engine::UIButton>();
        heads.push_back(&head);
        // The first tab takes the fixture's ready list, so that hiding its panel can be checked at
        // the end. The second gets a bare view.
        auto view = i == 0 ? list : std::make_shared<UIListView>();
        container.tabPairInfos.push_back({&head, view, {}});
    }
    object.SetActive(true);
    std::vector<int> selected;
    for (int i = 0; i < 2; ++i) {
        // The tab types are 10 and 11 while the positions are 0 and 1, so mixing up the two
        // numberings would fail the checks below.
        container.InitSetting(
            i, 10 + i, [] { return true; }, [&selected](int tab) { selected.push_back(tab); },
            [this](int) { return count; }, [](int, int, engine::GameObject&) {});
    }
    list->Init();
    heads[0]->OnTabClick();
    heads[0]->OnTabClick();
    EXPECT_EQ(selected, (std::vector<int>{10})) << "a click on the open tab does nothing";
    // The current tab is reported by its type, 10, and not by its position, 0.
    EXPECT_EQ(container.GetCurrentTabIndex(), 10);
    EXPECT_TRUE(heads[0]->isSelect());
    heads[1]->OnTabClick();
    EXPECT_FALSE(heads[0]->isSelect());
    EXPECT_EQ(container.GetListViewFromTabType(11), container.GetListViewFromIndex(1));
    EXPECT_FALSE(list->panel->gameObject().activeSelf());
}

} // namespace
} // namespace qorn::test

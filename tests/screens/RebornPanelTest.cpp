// The rebirth panel over the shipped template, opened from the character tab and driven by taps: the
// free rebirth resets levels and grants the grade's reward, the paid one keeps them and charges the
// price; refusals below level 5, for a short currency and for a price no currency can pay.

#include "HeroScreenFixture.h"

#include "screens/UIStoreScreens.h"

#include "engine/base/EventBus.h"
#include "meta/ActionManager.h"
#include "screens/UIButtonItem.h"
#include "screens/UICharacterStatus.h"
#include "screens/UIPanelReborn.h"

namespace qorn::test {
namespace {

// The fixture puts one level 7 sword in the player's weapon list and records every RebornEvent it
// hears. A test adds a template row with AddReborn, reaches the panel through Open, taps a button
// and then compares three things: the sword's level, the cube count and the recorded list sizes.
// Together they tell a free rebirth, a paid one and a refusal apart, which a single one of them
// could not do.
class RebornPanelTest : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        AddWeapon(11001, WeaponType::Sword);
        weapon = CreateSystem::CreateWeapon(11001, 7, 1, 0, 0);
        GameInfo::weaponList->push_back(weapon);
        // The callback captures this, so its subscription is kept as a member beside the vector it
        // fills. It stores the size of each announced list: one event with two items gives {2},
        // and an event sent twice would show as a second element.
        listener = engine::EventSubscription(engine::EventBus::Global(),
                                             engine::EventBus::Global().AddListener<ActionManager::ItemList>(
                                                 "RebornEvent", [this](const ActionManager::ItemList& items) {
                                                     announced.push_back(items.size());
                                                 }));
    }
    // The row's grade is fixed at 1, so a test that needs another row empties the table first.
    // Reward i is worth 100 * (i + 1) cubes: two rewards add up to 100 + 200 = 300. The count is
    // not checked against the slots of rewardItems, so keep it within them.
    void AddReborn(BuyType buyType, int price, int point, int rewards) {
        auto row = std::make_shared<RebornData>();
        row->grade = 1;
        row->point = point;
        row->buyType = buyType;
        row->price = price;
        for (int i = 0; i < rewards; ++i)
            row->rewardItems[static_cast<std::size_t>(i)] =
                std::make_shared<const ItemData>(ItemData{ItemType::Currency, kCubeItemId, 0, 100 * (i + 1)});
        tables->rebornDatas.TryAdd(row->grade, row);
    }
    // Opens the character tab and taps its rebirth button.
    UIPanelReborn* Open() {
        auto* tab = ui->ShowPanel<UIPanelCharacterStatus>(UIPanelCharacterStatus::kName);
        // EXPECT is used here because gtest's ASSERT macros need a function that returns void.
        EXPECT_NE(tab, nullptr);
        Frames(20);
        Tap(At(tab, "Button Reborn"));
        Frames(20);
        auto* panel = ui->FindPanel<UIPanelReborn>(UIPanelReborn::kName);
        return panel && panel->gameObject().activeSelf() ? panel : nullptr;
    }
    // A null slot and a hidden one both add 0, so the result counts what the player sees and not
    // how many slots the panel has.
    int ShownRewards(const UIPanelReborn& panel) const {
        int n = 0;
        for (const auto& button : panel.rewards)
            n += button && button->gameObject().activeSelf();
        return n;
    }

    // The same object sits in the weapon list, so a level changed through the list can be read
    // here.
    WeaponInfoPtr weapon;
    std::vector<std::size_t> announced;
    engine::EventSubscription listener;
};

TEST_F(RebornPanelTest, FreeRebirthResetsLevelsAndGrantsTheReward) {
    AddReborn(BuyType::Cube, 100, 10, 2);
    GameInfo::level = 5;
    UIPanelReborn* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownRewards(*panel), 2) << "two rewards, the other two slots hidden";
    EXPECT_EQ(TextOf(panel->labelCurrency), "100");
    EXPECT_TRUE(Shown(panel->spriteCurrency));
    EXPECT_EQ(panel->spriteCurrency->fallbackSprite(),
              Utility::GetIconSpriteName(Utility::GetCurrencyIcon(CurrencyType::Cube)));

    // The tap brings up the question, and the rebirth is confirmed by PressBoxOK. The level and
    // the cubes are therefore read after the box.
    Tap(At(panel, "Window/Button Free"));
    EXPECT_EQ(BoxText(), std::string(Text("reborn")) + "|" + std::string(Text("reborn_msg")));
    PressBoxOK();
    EXPECT_EQ(weapon->level, 1);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 300) << "100 + 200 granted";
    EXPECT_EQ(announced, std::vector<std::size_t>{2});

    Tap(At(panel, "Window/Button Back"));
    Frames(20);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(ui->IsActivePanel(UIPanelCharacterStatus::kName)) << "the character tab comes back";
}

TEST_F(RebornPanelTest, PaidRebirthKeepsLevelsAndChargesThePrice) {
    AddReborn(BuyType::Cube, 100, 10, 1);
    GameInfo::level = 5;
    // 150 cubes cover the price of 100, and the single reward then gives 100 back.
    GameInfo::IncreaseCurrency(CurrencyType::Cube, 150);
    UIPanelReborn* panel = Open();
    ASSERT_NE(panel, nullptr);
    Tap(At(panel, "Window/Button Paid"));
    // The price question comes in the purchase pop-up, with the price beside its currency.
    auto* popup = ui->FindPanel<UIPanelPurchasePopup>(UIPanelPurchasePopup::kName);
    ASSERT_TRUE(popup && popup->gameObject().activeSelf());
    EXPECT_EQ(popup->labelTitle->text(), Text("reborn"));
    EXPECT_EQ(popup->labelMessage->text(), Text("reborn_gem_msg"));
    Tap(At(popup, "Window/Button OK"));
    Frames(20);
    EXPECT_EQ(weapon->level, 7);
    // The balance ends where it began, at 150, so it cannot show by itself that a rebirth took
    // place. The announced list of one item on the next line does that.
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 150 - 100 + 100);
    EXPECT_EQ(announced, std::vector<std::size_t>{1});
}

TEST_F(RebornPanelTest, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        BuyType buyType;
        int level, cubes;
        const char* button;
        std::string box; // empty: the box the currency check shows
        bool paidShown;
    };
    // Each row breaks one condition and meets the others: level 4 comes with 999 cubes, and 99
    // cubes, one short of the price of 100, come with level 5.
    const Case cases[] = {
        {"below level 5", BuyType::Cube, 4, 999, "Window/Button Free",
         std::string(Text("reborn_fail_title")) + "|" + TextFormat("reborn_fail_msg", 5), true},
        {"cubes short", BuyType::Cube, 5, 99, "Window/Button Paid", "", true},
        // An advert price maps to no currency: the paid button hides, and its handler refuses.
        {"no currency to charge", BuyType::AD, 5, 999, nullptr,
         std::string(Text("reborn_fail_title")) + "|" + std::string(Text("reborn_paid_unavailable_msg")),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the rest because the weapon, level and cubes below are set on top
        // of it. The template table is emptied as well, since each case adds its own row for grade
        // 1.
        ResetPlayerState();
        tables->rebornDatas = {};
        AddReborn(c.buyType, 100, 10, 1);
        GameInfo::weaponList->push_back(weapon);
        weapon->level = 7;
        GameInfo::level = c.level;
        GameInfo::IncreaseCurrency(CurrencyType::Cube, c.cubes);
        UIPanelReborn* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Shown(panel->buttonPaid), c.paidShown);
        // A hidden button cannot be tapped, so the case without a button path calls the handler
        // directly to show that it refuses too.
        if (c.button)
            Tap(At(panel, c.button));
        else
            panel->OnRebornPaid();
        ASSERT_NE(Box(), nullptr);
        if (!c.box.empty()) {
            EXPECT_EQ(BoxText(), c.box);
        }
        CloseBox();
        EXPECT_EQ(weapon->level, 7);
        EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), c.cubes);
        // The record is not cleared between cases, so an event from an earlier case would fail
        // here as well.
        EXPECT_TRUE(announced.empty());
        ui->HidePanel(UIPanelReborn::kName, true);
    }
}

TEST_F(RebornPanelTest, AdvertPriceAndEmptyPointsAndMissingRecord) {
    AddReborn(BuyType::AD, 0, 0, 3);
    UIPanelReborn* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown(panel->spriteCurrency));
    EXPECT_EQ(TextOf(panel->labelCurrency), Text("ad_reward"));
    EXPECT_EQ(ShownRewards(*panel), 3) << "the fourth slot stays hidden";
    for (const auto& button : panel->buttonReborns)
        EXPECT_FALSE(button->isEnabled()) << "point 0";
    ui->HidePanel(UIPanelReborn::kName, true);

    // With the row gone, the panel is shown by name and not through the character tab, and the
    // frames give it time to close itself.
    tables->rebornDatas = {};
    ui->ShowPanel(UIPanelReborn::kName);
    Frames(20);
    EXPECT_FALSE(ui->IsActivePanel(UIPanelReborn::kName)) << "no record: the panel closes";
}

} // namespace
} // namespace qorn::test

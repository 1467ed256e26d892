// The store panel, its product buttons, the special package and the price confirmation, over the
// shipped templates and the real store.

#include "MetaScreenFixture.h"

#include "foundation/GameHelper.h"
#include "meta/AdvertisementView.h"
#include "meta/MissionSystem.h"
#include "screens/ScreenItemSlots.h"
#include "screens/UIMissionScreens.h"
#include "screens/UIRewardWidgets.h"
#include "screens/UIStoreScreens.h"
#include "state/GameInfo.h"
#include "ui/UIBlockScreenController.h"
#include "ui/UIColorSetting.h"
#include "ui/UtilityLookup.h"

namespace qorn::test {
namespace {

using UtilityLookup::Text;
using UtilityLookup::TextFormat;

// Helpers that reach the store through its panel object and its public lists (toggles and
// buttonList), so the tests can find a tab by product type and look at just the buttons on show.
class StoreScreensTest : public MetaScreenTest {
protected:
    // Two frames pass between showing the panel and handing it out, so the panel has been updated
    // before a test reads its tab or buttons. A test that needs the state before those frames has
    // to call ShowPanel itself, as TheLatestTabSelectionWins does.
    UIPanelItemStore* OpenStore() {
        ui->ShowPanel(UIPanelItemStore::kName);
        Frames(2);
        return Panel<UIPanelItemStore>(UIPanelItemStore::kName);
    }
    // Gives the object of the first toggle registered for the type. A missing tab is recorded as a
    // test failure before null is returned.
    engine::GameObject* Tab(UIPanelItemStore* store, ProductType type) {
        for (const auto& info : store->toggles) {
            if (info.type == type)
                return &info.toggle->gameObject();
        }
        ADD_FAILURE() << "no tab";
        return nullptr;
    }
    // Keeps the order of buttonList, so an index into the result follows the list with the hidden
    // buttons left out. Buttons are re-used between tabs, so buttonList can be longer than what is
    // shown; counting it directly would include leftovers of an earlier tab.
    std::vector<UIButtonStore*> ShownButtons(UIPanelItemStore* store) {
        std::vector<UIButtonStore*> shown;
        for (const auto& button : store->buttonList) {
            if (button && button->gameObject().activeSelf())
                shown.push_back(button.Get());
        }
        return shown;
    }
};

TEST_F(StoreScreensTest, ATabListsItsProductsAndBuyingForCubesGrantsOnceThenRefusesWhenShort) {
    AddProduct(92001, ProductType::Gold, BuyType::Cube, 10, {ItemType::Currency, kGoldItemId, 0, 500});
    AddProduct(92002, ProductType::Gold, BuyType::Cube, 30, {ItemType::Currency, kGoldItemId, 0, 2000});
    AddProduct(91001, ProductType::Cube, BuyType::Cash, 0, {ItemType::Currency, kCubeItemId, 0, 30});
    // 15 cubes pay for the first product (10) and leave 5, which is too little for the second
    // (30). One balance thus covers both the purchase and the refusal.
    GameInfo::IncreaseCurrency(CurrencyType::Cube, 15);

    UIPanelItemStore* store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->currentType, ProductType::Package) << "the first showing opens the package tab";
    EXPECT_TRUE(ShownButtons(store).empty());

    // Touches through the UI camera, as the mouse gives them.
    Tap(*Tab(store, ProductType::Gold));
    std::vector<UIButtonStore*> buttons = ShownButtons(store);
    // Two of the three products are of type Gold; the third belongs to the Cube tab and must not
    // appear here. The size is asserted because the buttons are indexed below.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->labelPrice->text(), "10");
    EXPECT_EQ(buttons[0]->labelProductName->text(), Text("product_92001"));
    EXPECT_EQ(buttons[0]->priceSprite(), Utility::GetCurrencyIcon(CurrencyType::Cube));

    Tap(*Child(buttons[0], "Button Buy"));
    ASSERT_NE(Box(), nullptr) << "gold asks first";
    EXPECT_EQ(Box()->labelTitle->text(), Text("cashstore_popup_title"));
    Frames(20);
    Tap(*Child(Box(), "Button Yes"));
    Frames(20);
    // 15 - 10 = 5 cubes, and exactly one grant of 500 gold. A second run of the answer would show
    // up here as another payment or another 500.
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 5);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 500);
    auto* reward = Panel<UIPanelRewardPopup>(UIPanelRewardPopup::kName);
    ASSERT_TRUE(reward && reward->gameObject().activeSelf()) << "the grant ends in the reward pop-up";
    ASSERT_FALSE(reward->itemList->buttonInfos.empty());
    EXPECT_EQ(ItemSlots::CountText(reward->itemList->buttonInfos[0]), "500");
    Frames(20);
    Tap(*Child(reward, "Button OK"));
    Frames(30);
    EXPECT_FALSE(Active(UIPanelRewardPopup::kName));

    // The answer is Yes again, so the refusal must come from the balance check: 5 cubes against a
    // price of 30. Both currencies stay as they were and no reward pop-up opens.
    Click(Child(buttons[1], "Button Buy"));
    AnswerBox("Button Yes");
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 5) << "30 cubes are refused";
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 500);
    EXPECT_FALSE(Active(UIPanelRewardPopup::kName));

    // Another tab re-uses the buttons; the tab on show again only repositions.
    Click(Tab(store, ProductType::Cube));
    EXPECT_EQ(ShownButtons(store).size(), 1u);
    // The Cube tab shows one product, yet the list still holds the two buttons made for the Gold
    // tab: the spare one is hidden rather than removed.
    EXPECT_EQ(store->buttonList.size(), 2u);
}

TEST_F(StoreScreensTest, AnAdvertProductIsBoughtByVideoThenCountsDownItsCoolTime) {
    AddProduct(94101, ProductType::Stamina, BuyType::AD, 0, {ItemType::Currency, kGoldItemId, 0, 300});
    PurchaseManager::Instance().LoadFromAccountData();
    StartAdverts();
    UIPanelItemStore* store = OpenStore();
    Click(Tab(store, ProductType::Stamina));
    Frames();
    UIButtonStore* button = ShownButtons(store).at(0);
    EXPECT_EQ(button->labelPrice->text(), Text("ad_reward"));
    EXPECT_EQ(button->priceSprite(), "AD_free");
    EXPECT_TRUE(Shown(button->up.Get()));

    Click(Child(button, "Button Buy"));
    EXPECT_EQ(Box(), nullptr) << "advert products ask nothing";
    // Stepping the advert view plays the video through to its reward. No confirmation box is
    // involved, so the 300 gold and the pop-up below come from the finished advert alone.
    AdvertisementView::Instance().Step(10);
    AdvertisementView::Instance().Step(0);
    Frames();
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 300);
    EXPECT_TRUE(Active(UIPanelRewardPopup::kName));

    // The test's clock has not moved since the purchase, so the full 3600 seconds are still shown
    // in place of the price. During that time the buy button is disabled and the "up" object is
    // hidden.
    EXPECT_EQ(button->labelPrice->text(), Utility::ConvertTimeScore(3600, false)) << "an hour of cool time";
    EXPECT_FALSE(button->buttonBuy->isEnabled());
    EXPECT_FALSE(Shown(button->up.Get()));
    // The clock moves by exactly the cool time, which tests the boundary: with 0 seconds left the
    // product is on offer again. The advert view itself is stepped by zero, so the change comes
    // from the clock.
    screenNow += std::chrono::seconds(3600);
    AdvertisementView::Instance().Step(0);
    Frames();
    EXPECT_EQ(button->labelPrice->text(), Text("ad_reward"));
    EXPECT_TRUE(button->buttonBuy->isEnabled());
}

TEST_F(StoreScreensTest, SaleStateFollowsLimitsPassesAndEndTimes) {
    AddProduct(93001, ProductType::Package, BuyType::Gold, 10);
    AddProduct(93002, ProductType::Package, BuyType::Gold, 10);
    AddProduct(93003, ProductType::Package, BuyType::Gold, 10);
    AddProduct(PurchaseManager::kWeeklyFlatId, ProductType::Package, BuyType::Cash, 0);
    PurchaseManager& purchases = PurchaseManager::Instance();
    // Puts a purchase record straight into the store's list, which sets up a sale state without
    // buying anything. An empty end time stands for a product with no closing date.
    auto record = [&](int32_t id, int32_t bought, int32_t limit, std::string end = {}) {
        auto info = std::make_shared<ProductInfo>();
        info->id = id;
        info->buyCount = bought;
        info->purchaselimit = limit;
        info->endTime = std::move(end);
        purchases.productInfoList->push_back(info);
    };
    // The records pair bought count with limit: 5 of 0 is still on sale because a limit of 0 means
    // none, 2 of 2 is sold out, and 0 of 1 is on sale until its date. The weekly pass has no
    // record here; its state comes from weeklyFlatEndTime.
    record(93001, 5, 0);
    record(93002, 2, 2);
    record(93003, 0, 1, "2026-03-05 12:00:00");
    purchases.weeklyFlatEndTime = *ParseDateTime("2026-03-02 20:00:00");

    UIPanelItemStore* store = OpenStore();
    std::vector<UIButtonStore*> buttons = ShownButtons(store);
    ASSERT_EQ(buttons.size(), 4u);
    struct Case {
        const char* what;
        bool buy, cover, endLabel;
    };
    // The rows follow the order in which the products were added, and the loop below pairs them
    // with the buttons by index. In each row the buy button and the sold-out cover are opposites,
    // while the end label is independent: both a product on sale and a running pass can show it.
    const Case cases[] = {{"no limit", true, false, false},
                          {"bought up to its limit", false, true, false},
                          {"on sale until a date", true, false, true},
                          {"a running pass", false, true, true}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Shown(&buttons[i]->buttonBuy->gameObject()), cases[i].buy) << cases[i].what;
        EXPECT_EQ(Shown(buttons[i]->soldOut.Get()), cases[i].cover) << cases[i].what;
        EXPECT_EQ(Shown(&buttons[i]->labelEndTime->gameObject()), cases[i].endLabel) << cases[i].what;
    }
    EXPECT_EQ(buttons[2]->labelEndTime->text(),
              TextFormat("cashpakage_sale_time", TextFormat("time_day", 2)));
    EXPECT_EQ(buttons[3]->labelEndTime->text(),
              TextFormat("cashpakage_sale_time", TextFormat("time_day_under", 1)));

    // The sale ends: that button goes; the pass ends and is reset: its button is buyable again.
    screenNow = *ParseDateTime("2026-03-06 00:00:00");
    purchases.ResetFlatTime(PurchaseManager::kWeeklyFlatId);
    Frames();
    EXPECT_FALSE(buttons[2]->gameObject().activeSelf());
    EXPECT_TRUE(Shown(&buttons[3]->buttonBuy->gameObject()));
    EXPECT_FALSE(Shown(buttons[3]->soldOut.Get()));
}

TEST_F(StoreScreensTest, TheLatestTabSelectionWins) {
    AddProduct(92001, ProductType::Gold, BuyType::Gold, 10);
    AddProduct(91001, ProductType::Cube, BuyType::Gold, 10);
    // Both selections are asked before the store's toggles have started.
    engine::Transform* shown = ui->ShowPanel(UIPanelItemStore::kName);
    auto* store = shown->gameObject().GetComponent<UIPanelItemStore>();
    int goldSelected = 0;
    // Appends a counter to the Gold toggle's own handlers, so it counts real switches of that
    // toggle. Checking just the final tab would miss a brief switch to Gold on the way to Cube.
    static_cast<UIToggleDefault*>(Tab(store, ProductType::Gold)->GetComponent<UIToggleExtension>())
        ->onSelect.emplace_back([&] { ++goldSelected; });
    // The second request replaces the first while it is still waiting. The frames after it let the
    // waiting selection run, and isSelecting() must then be false, with no request left over.
    store->SetupTab(ProductType::Gold);
    store->SetupTab(ProductType::Cube);
    Frames(3);
    EXPECT_EQ(goldSelected, 0) << "the replaced selection never switches its tab on";
    EXPECT_EQ(store->currentType, ProductType::Cube);
    EXPECT_FALSE(store->isSelecting());
    EXPECT_TRUE(Tab(store, ProductType::Cube)->GetComponent<UIToggleExtension>()->value());
}

TEST_F(StoreScreensTest, SpecialPackageShowsOneItemPerSlotAndClosesWithoutAPackage) {
    ui->ShowPanel(UIPanelSpecialPackage::kName);
    Frames();
    EXPECT_FALSE(Active(UIPanelSpecialPackage::kName)) << "no package: closed at once";
    EXPECT_FALSE(ui->blockScreen->blockScreen->gameObject().activeInHierarchy())
        << "no dimming screen is left behind to swallow the touches";

    auto package = AddProduct(97001, ProductType::CashPackage, BuyType::Cube, 5);
    // The product is handed out as const, so the cast is what lets the test link it to reward
    // group 40 after adding it.
    const_cast<ProductData&>(*package).rewardID = 40;
    // Group 40 has three rows in two slots: 100 and 999 gold share slot 1, and 7 cubes are in slot
    // 2. The panel must show the first row of each slot, so 100 and 7, and never 999.
    AddReward(40, 1, 1, {ItemType::Currency, kGoldItemId, 0, 100});
    AddReward(40, 1, 1, {ItemType::Currency, kGoldItemId, 0, 999});
    AddReward(40, 2, 1, {ItemType::Currency, kCubeItemId, 0, 7});
    auto info = std::make_shared<ProductInfo>();
    info->id = 97001;
    PurchaseManager::Instance().currentPakage = info;
    // Exactly the price of 5, so the purchase empties the balance and the final 7 cubes can only
    // come from the grant: 5 - 5 + 7.
    GameInfo::IncreaseCurrency(CurrencyType::Cube, 5);

    ui->ShowPanel(UIPanelSpecialPackage::kName);
    Frames();
    auto* panel = Panel<UIPanelSpecialPackage>(UIPanelSpecialPackage::kName);
    ASSERT_TRUE(Active(UIPanelSpecialPackage::kName));
    ASSERT_EQ(panel->buttonList.size(), 2u) << "the first row of each slot";
    EXPECT_EQ(ItemSlots::CountText(panel->buttonList[0]->button), "100");
    EXPECT_EQ(ItemSlots::CountText(panel->buttonList[1]->button), "7");
    ASSERT_NE(panel->spritePrice.Get(), nullptr);
    EXPECT_EQ(panel->spritePrice->fallbackSprite(),
              Utility::GetIconSpriteName(Utility::GetCurrencyIcon(CurrencyType::Cube)))
        << "the price shows the currency it is paid in";

    Click(Child(panel, "Button Buy"));
    EXPECT_EQ(Box(), nullptr) << "a cash package asks nothing";
    Frames(20);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 7)
        << "5 paid, the 7 of the second slot granted";
    EXPECT_FALSE(Active(UIPanelSpecialPackage::kName)) << "closed after the purchase";
    EXPECT_TRUE(Active(UIPanelRewardPopup::kName));
}

TEST_F(StoreScreensTest, PriceConfirmationColoursThePriceAndRunsItsAnswerAfterClosing) {
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 100);
    UIColorSetting* colors = ui->GetColorSetting();
    int answered = 0;
    bool hiddenFirst = false;
    // 100 gold against a price of 150, so the label must take the colour for lacking gold. The
    // callback notes whether the panel is already inactive when it runs, which is how the test
    // proves that closing comes before the answer.
    Utility::ShowPurchasePopupMessage("title", "message", 150, BuyType::Gold, [&] {
        ++answered;
        hiddenFirst = !Active(UIPanelPurchasePopup::kName);
    });
    auto* popup = Panel<UIPanelPurchasePopup>(UIPanelPurchasePopup::kName);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->labelCurrency->text(), "150");
    EXPECT_EQ(popup->labelCurrency->color(), colors->lackGold);
    EXPECT_TRUE(Shown(&popup->currencyIcon->gameObject()));
    Click(Child(popup, "Button OK"));
    Frames(20);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(hiddenFirst);

    Utility::ShowPurchasePopupMessage("title", "message", 0, BuyType::AD, [&] { ++answered; });
    EXPECT_EQ(popup->labelCurrency->text(), Text("ad_reward"));
    EXPECT_FALSE(Shown(&popup->currencyIcon->gameObject()));
    // The same pop-up object is used again, so the colour set for the unaffordable price has to be
    // put back to white, and the currency icon hidden, for an advert.
    EXPECT_EQ(popup->labelCurrency->color(), glm::vec4(1.0f));
    Click(Child(popup, "Button Cancel"));
    Frames(20);
    EXPECT_EQ(answered, 1) << "a cancel runs nothing";
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

// The lobby's tab bar opens the screens, and the currency bar's shortcuts open the store on a tab.
TEST_F(StoreScreensTest, LobbyTabsOpenTheScreensAndTheCurrencyBarOpensTheStoreOnItsTab) {
    AddProduct(92001, ProductType::Gold, BuyType::Cube, 10);
    AddProduct(93001, ProductType::Package, BuyType::Gold, 10);
    // The route is reached by reference and outlives this test, so a copy is taken before
    // targetScene is replaced and is written back at the end.
    Utility::LobbyRoute saved = Utility::lobbyRoute();
    Utility::lobbyRoute().targetScene = [] {
        return std::string("Lobby");
    };
    engine::GameObject* menu = GameHelper::Instantiate("UI/Lobby Menu");
    ASSERT_NE(menu, nullptr);
    Utility::SetParent(&ui->gameObject(), menu, false);
    Frames(2);

    Tap(*Child(menu, "Tab Mission"));
    EXPECT_TRUE(Active("Panel Mission"));
    Tap(*Child(menu, "Tab Ranking"));
    EXPECT_TRUE(Active("Panel Ranking"));
    EXPECT_FALSE(Active("Panel Mission"));
    Tap(*Child(menu, "Tab Shop"));
    Frames(2);
    auto* store = Panel<UIPanelItemStore>(UIPanelItemStore::kName);
    ASSERT_TRUE(Active(UIPanelItemStore::kName));
    EXPECT_EQ(store->currentType, ProductType::Package);

    Tap(*Child(store, "Gold"));
    Frames(2);
    EXPECT_EQ(store->currentType, ProductType::Gold) << "the gold shortcut selects the gold tab";
    EXPECT_EQ(ShownButtons(store).size(), 1u);

    // A pass mission's store button moves from the mission tab to the store's specials.
    auto mission = std::make_shared<MissionData>();
    // The mission's definition goes into the design tables and its progress into the mission
    // system's list; the two are matched by id 10, so both are needed for a row with a store
    // button.
    mission->id = 10;
    mission->missionType = MissionType::Daily;
    mission->completeType = CompleteType::BuyWeeklyFlat;
    mission->completeValue = 1;
    tables->missionDatas.TryAdd(10, mission);
    auto info = std::make_shared<MissionInfo>();
    info->id = 10;
    info->missionType = MissionType::Daily;
    MissionSystem::Instance().missionList->push_back(info);
    // Puts the pass's end 50 hours ahead of the test's clock, so the weekly pass counts as running
    // while the mission list is shown.
    PurchaseManager::Instance().weeklyFlatEndTime = screenNow + std::chrono::hours(50);
    Tap(*Child(menu, "Tab Mission"));
    Frames(2);
    auto* missions = Panel<UIPanelMission>(UIPanelMission::kName);
    ASSERT_FALSE(missions->buttonMissionList.empty());
    Tap(*missions->buttonMissionList[0]->storeButton.Get());
    Frames(2);
    EXPECT_TRUE(Active(UIPanelItemStore::kName));
    // The store was last left on the Gold tab, so ending on CashPackage shows that the mission's
    // button chose the tab and did not merely reopen the panel. The store pointer from the first
    // opening is read again, as the panel object is kept.
    EXPECT_EQ(store->currentType, ProductType::CashPackage);
    Utility::lobbyRoute() = saved;
}

} // namespace
} // namespace qorn::test

/*
 * Drives the PurchaseManager through its ways of paying (a watched advert, currency, cash passes)
 * and through the loading of its records, on a clock the tests set by hand. A test first adds
 * product rows, then calls LoadFromAccountData, which matches the account's records to those rows;
 * a row changed later counts only from the next load. After a purchase the tests look at the
 * currencies, the record's buyCount, the save and the events sent. Store, adverts, panels and
 * player state are shared by the whole process, so the fixture puts them back after each test.
 */
#include "meta/PurchaseManager.h"
#include "meta/ActionManager.h"

#include "engine/base/EventBus.h"
#include "engine/base/Preferences.h"
#include "engine/platform/AdService.h"
#include "meta/AccountData.h"
#include "meta/AdvertisementView.h"
#include "meta/GameSave.h"
#include "meta/MissionSystem.h"
#include "support/BuildPaths.h"
#include "support/PlayerStateFixture.h"
#include "ui/PanelFixture.h"
#include "ui/UIPanelMessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorn::test {
namespace {

// SetLocalClock takes the address of a plain function, which can't capture anything, so the moment
// lives out here. Assigning it moves the game's time at once; otherwise time stands still.
DateTime testNow;
DateTime TestClock() {
    return testNow;
}
// The parse result is dereferenced unchecked, so pass only well-formed times; malformed ones
// belong in rows or account fields.
DateTime At(const char* text) {
    return *ParseDateTime(text);
}

// The store over a design table of the test's own, with the shipped panel manager for its message
// boxes and an in-memory preference store for its saves.
class PurchaseManagerTest : public PanelTest {
protected:
    PurchaseManagerTest()
        : PanelTest(QORN_SOURCE_ASSETS) {}

    void SetUp() override {
        // The game and the test hold the same table object, so rows added later in a test are
        // visible without replacing the instance again.
        GameData::ReplaceInstance(tables);
        ResetPlayerState();
        UISystem::instance();
        // With no texts loaded the labels show their keys, which is what TakeBox is compared with.
        engine::Localization::Main().Clear();
        engine::Preferences::Main().Open({});
        ASSERT_FALSE(GameSave::SetCipherKeys(std::string(32, 'a'), "000102030405060708090a0b0c0d0e0f"));
        GameInfo::userName = "Ash";
        engine::ads::AdService::Instance().Reset();
        testNow = At("2026-03-02 15:00:00");
        SetLocalClock(&TestClock);
        // Writes down the two events by name in the order they arrive, so a test can compare the
        // whole sequence.
        for (const char* event : {"UpdateItem", "UpdateAssetInfo"}) {
            listeners.push_back(
                engine::EventBus::Global().AddListener<>(event, [this, event] { events.push_back(event); }));
        }
    }
    // The listeners capture this fixture and have to go before it is destroyed, or a later event
    // would write into a dead object.
    void TearDown() override {
        for (auto id : listeners) {
            engine::EventBus::Global().RemoveListener(id);
        }
        store.ResetInfo();
        AdvertisementView::Instance().UnInit();
        AdvertisementView::Instance().ResetInfo();
        engine::ads::AdService::Instance().Reset();
        // Takes TestClock out again, so later tests don't run at the moment this one stopped at.
        SetLocalClock(nullptr);
        GameInfo::userName.clear();
        ResetPlayerState();
        GameData::ReplaceInstance(std::make_shared<GameData>());
    }

    // The row is returned so that a test can still change its type, limit or end time before
    // loading. With gold left at 0 the row has no item, which makes a product that grants nothing.
    std::shared_ptr<ProductData> AddProduct(int32_t id, BuyType buyType, int32_t price, int32_t gold = 0) {
        auto row = std::make_shared<ProductData>();
        row->id = id;
        row->type = ProductType::Gold;
        row->buyType = buyType;
        row->price = price;
        if (gold > 0) {
            row->item = std::make_shared<const ItemData>(ItemType::Currency, kGoldItemId, 0, gold);
        }
        tables->productDatas.push_back(row);
        return row;
    }
    // "title|message" of the box on screen, or empty; the box is closed afterwards.
    std::string TakeBox() {
        UISystem* ui = UISystem::instance();
        auto* box = ui ? ui->FindPanel<UIPanelMessageBox>(UISystem::kMessageBox) : nullptr;
        if (!box || !box->gameObject().activeSelf()) {
            return {};
        }
        std::string shown = box->labelTitle->text() + "|" + box->labelMessage->text();
        // Closing the box lets the next call report only a box opened since; an empty answer then
        // means that none was shown.
        box->gameObject().SetActive(false);
        return shown;
    }
    // Tells whether anything has been saved since SetUp opened the store of preferences. It stays
    // true after the first save, so it can't show a second one.
    bool Saved() const { return engine::Preferences::Main().HasKey("account_data"); }

    std::shared_ptr<GameData> tables = std::make_shared<GameData>();
    PurchaseManager& store = PurchaseManager::Instance();
    std::vector<std::string> events;
    std::vector<engine::EventBus::ListenerId> listeners;
};

TEST_F(PurchaseManagerTest, AdvertProductRunsEndToEndThroughTheVideo) {
    AddProduct(94101, BuyType::AD, 0, 500);
    store.LoadFromAccountData();
    AdvertisementView& adverts = AdvertisementView::Instance();
    adverts.LoadFromAccountData();
    adverts.Init();
    // The order matters: the first step starts the work, the second lets a second pass for the
    // video to load, and only the third finds a loaded video and makes the product viewable.
    adverts.Step(0);
    adverts.Step(1); // loaded
    adverts.Step(0); // the fresh product record turns viewable
    ASSERT_TRUE(adverts.FindAdvertisementInfo(94101)->isViewEnable);

    std::vector<ItemInfoPtr> granted;
    events.clear();
    store.Buy(94101, [&](const PurchaseManager::Items& items) { granted = items; });
    adverts.Step(1);
    EXPECT_TRUE(granted.empty()) << "nothing before the video has closed";
    // Ten seconds let the video run out, and the further step without time hands over the reward.
    adverts.Step(10);
    adverts.Step(0);

    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 500);
    EXPECT_EQ(store.GetProductInfo(94101)->buyCount, 1);
    // Bought at 15:00 with the clock standing still, so the cool time is one hour.
    EXPECT_EQ(adverts.FindAdvertisementInfo(94101)->viewEnableTime, At("2026-03-02 16:00:00"));
    EXPECT_FALSE(adverts.isADProductPurchaseable());
    EXPECT_TRUE(Saved());
    EXPECT_EQ(events, (std::vector<std::string>{"UpdateItem", "UpdateAssetInfo"}));

    // Not viewable during the cool time: refused silently, nothing shown.
    granted.clear();
    store.Buy(94101, [&](const PurchaseManager::Items& items) { granted = items; });
    adverts.Step(10);
    adverts.Step(0);
    EXPECT_TRUE(granted.empty());

    // A cancelled video pays nothing.
    testNow = At("2026-03-02 16:00:00");
    adverts.Step(0);
    engine::ads::AdService::Instance().ScriptNext(engine::ads::AdFormat::Rewarded,
                                                  engine::ads::AdOutcome::Cancel);
    store.Buy(94101, [&](const PurchaseManager::Items& items) { granted = items; });
    adverts.Step(10);
    adverts.Step(0);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(store.GetProductInfo(94101)->buyCount, 1);
}

TEST_F(PurchaseManagerTest, CurrencyPaymentsCountTheSpendingAndRefuseAShortfall) {
    AddProduct(91001, BuyType::Cube, 30, 1000);
    AddProduct(91002, BuyType::Gold, 200, 0); // grants nothing
    store.LoadFromAccountData();
    GameInfo::IncreaseCurrency(CurrencyType::Cube, 20);
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 500);
    int bought = 0;

    // 20 cubes against a price of 30: the box names the shortfall, and neither the balance nor the
    // buy count moves.
    store.Buy(91001, [&](const PurchaseManager::Items&) { ++bought; });
    EXPECT_EQ(TakeBox(), "not_enough_cube_title|not_enough_cube_message");
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 20);
    EXPECT_EQ(store.GetProductInfo(91001)->buyCount, 0);

    // The 500 gold would cover the price of 200; what stops this purchase is that the product has
    // no item to give.
    store.Buy(91002, [&](const PurchaseManager::Items&) { ++bought; });
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 500) << "refused before paying";
    EXPECT_EQ(store.GetProductInfo(91002)->buyCount, 0);

    GameInfo::IncreaseCurrency(CurrencyType::Cube, 10);
    // The counter is read first so that only the growth is checked: the 30 cubes spent, not one
    // purchase.
    const int64_t cubeUse = MissionSystem::Instance().GetReportedValue(CompleteType::CubeUseCount);
    // 20 + 10 cubes meet the price exactly, which is enough. The 1000 gold granted goes on top of
    // the untouched 500.
    store.Buy(91001, [&](const PurchaseManager::Items&) { ++bought; });
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Cube), 0);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 1500);
    EXPECT_EQ(MissionSystem::Instance().GetReportedValue(CompleteType::CubeUseCount), cubeUse + 30);
    EXPECT_EQ(TakeBox(), "");
}

// This form of Buy sells nothing itself: the callback makes the caller's change, and only then
// come the save and the events. A save made before the callback would miss that change.
TEST_F(PurchaseManagerTest, APriceAloneIsSavedWithTheCallersChange) {
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 1000);
    const int64_t goldUse = MissionSystem::Instance().GetReportedValue(CompleteType::GoldUseCount);
    // Starts as true, so the false expected below also proves that the callback ran.
    bool savedBeforeCallback = true;
    store.Buy(BuyType::Gold, 1000, [&] {
        savedBeforeCallback = Saved();
        EXPECT_TRUE(events.empty());
    });
    EXPECT_FALSE(savedBeforeCallback);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(events, (std::vector<std::string>{"UpdateItem", "UpdateAssetInfo"}));
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 0);
    EXPECT_EQ(MissionSystem::Instance().GetReportedValue(CompleteType::GoldUseCount), goldUse + 1000);

    int called = 0;
    // Paying with nothing, or paying for an empty item list, is refused, and the callback stays
    // silent.
    store.Buy(BuyType::None, 0, [&] { ++called; });
    store.Buy(BuyType::Gold, 0, std::vector<ItemDataConstPtr>{},
              [&](const PurchaseManager::Items&) { ++called; });
    EXPECT_EQ(called, 0);
}

TEST_F(PurchaseManagerTest, PassesEndAtMidnightAndARepurchaseReplacesTheEnd) {
    AddProduct(PurchaseManager::kWeeklyFlatId, BuyType::Cash, 0, 10);
    AddProduct(PurchaseManager::kMonthFlatId, BuyType::Cash, 0, 10);
    store.LoadFromAccountData();
    EXPECT_EQ(store.GetProductInfo(PurchaseManager::kWeeklyFlatId), nullptr) << "passes keep no record";

    // The end is the purchase date plus 7 days with the time of day dropped: 2 March 15:00 gives 9
    // March 00:00.
    store.Buy(PurchaseManager::kWeeklyFlatId, nullptr);
    EXPECT_EQ(store.GetFlatEndTime(PurchaseManager::kWeeklyFlatId), At("2026-03-09 00:00:00"));
    testNow = At("2026-03-04 09:00:00");
    // Bought again on 4 March, the week runs to 11 March; days left of the first pass are not
    // added, which would give the 16th. The month is 30 days, so 4 March leads to 3 April.
    store.Buy(PurchaseManager::kWeeklyFlatId, nullptr);
    store.Buy(PurchaseManager::kMonthFlatId, nullptr);
    EXPECT_EQ(store.GetFlatEndTime(CompleteType::BuyWeeklyFlat), At("2026-03-11 00:00:00"));
    EXPECT_EQ(store.GetFlatEndTime(CompleteType::BuyMonthFlat), At("2026-04-03 00:00:00"));
    EXPECT_EQ(store.billingCount, 3);
    // kMinDateTime stands for a pass that isn't running.
    store.ResetFlatTime(PurchaseManager::kWeeklyFlatId);
    EXPECT_EQ(store.GetFlatEndTime(PurchaseManager::kWeeklyFlatId), kMinDateTime);
}

// Four saved records go in and three come out: 99999 and 95002 are dropped and 91003 gets a new
// one. 91001 keeps its count of 3, while 91002 was saved with limit 3 against the row's 5 and so
// starts again at 0 with the new limit.
TEST_F(PurchaseManagerTest, LoadingDropsUnknownRecordsAndRestartsChangedOnes) {
    AddProduct(91001, BuyType::Gold, 1, 1);
    auto changed = AddProduct(91002, BuyType::Gold, 1, 1);
    changed->purchaselimit = 5;
    AddProduct(91003, BuyType::Gold, 1, 1);
    AddProduct(PurchaseManager::kMonthFlatId, BuyType::Cube, 1, 1);
    auto record = [](int32_t id, int32_t buyCount, int32_t limit) {
        auto info = std::make_shared<ProductInfo>();
        info->id = id;
        info->buyCount = buyCount;
        info->purchaselimit = limit;
        return info;
    };
    Common::AccountData& account = Common::AccountData::Instance();
    // Keeps hold of the account's own list; its contents are replaced through the pointer, so the
    // later comparison can tell whether the store adopted this list or made a copy.
    auto shared = account.productInventory.productInfoList;
    *shared = {record(99999, 1, 0), record(91001, 3, 0), record(91002, 2, 3), record(95002, 1, 0)};
    // An end time that can't be parsed loads as kMinDateTime, the same as having no pass.
    account.productInventory.weeklyFlatEndTime = "garbage";
    account.productInventory.monthFlatEndTime = "2026-03-20 00:00:00";
    account.billingCount = 4;
    store.LoadFromAccountData();

    EXPECT_EQ(store.productInfoList, shared) << "the account's list itself";
    ASSERT_EQ(shared->size(), 3u);
    EXPECT_EQ(store.GetProductInfo(91001)->buyCount, 3);
    EXPECT_EQ(store.GetProductInfo(91002)->buyCount, 0);
    EXPECT_EQ(store.GetProductInfo(91002)->purchaselimit, 5);
    EXPECT_EQ(store.GetProductInfo(91003)->buyCount, 0);
    EXPECT_EQ(store.weeklyFlatEndTime, kMinDateTime);
    EXPECT_EQ(store.monthFlatEndTime, At("2026-03-20 00:00:00"));
    EXPECT_EQ(store.billingCount, 4);

    // A soft restart leaves the account's records alone.
    store.ResetInfo();
    EXPECT_EQ(shared->size(), 3u);
    EXPECT_TRUE(store.productInfoList->empty());
    EXPECT_EQ(store.billingCount, 0);
}

TEST_F(PurchaseManagerTest, SpecialPackageIsDrawnAmongOffersStillOnSale) {
    // Turns a plain row into a package offer. A limit of 0 bars a package outright, because a buy
    // count of 0 already reaches it.
    auto package = [&](int32_t id, const char* endTime, int32_t limit) {
        auto row = AddProduct(id, BuyType::Cube, 1, 1);
        row->type = ProductType::CashPackage;
        row->endTime = endTime;
        row->purchaselimit = limit;
    };
    package(96001, "2030-12-31 00:00:00", 1);
    package(96002, "2026-03-01 00:00:00", 1); // run out
    package(96003, "not a date", 1);          // never offered
    package(96004, "2030-12-31 00:00:00", 0); // limit reached at once
    AddProduct(91001, BuyType::Gold, 1, 1);
    events.clear();
    store.LoadFromAccountData();
    ASSERT_NE(store.currentPakage, nullptr);
    EXPECT_EQ(store.currentPakage->id, 96001);
    EXPECT_EQ(store.pakageList.size(), 1u);
    // Only the record's end time is overwritten; the row keeps 2026-03-01, and that difference
    // makes the next load restart the record.
    EXPECT_EQ(store.GetProductInfo(96002)->endTime, "0001-01-01 00:00:00");
    EXPECT_EQ(events, std::vector<std::string>{"UpdateItem"});

    // A draw leaves out the package on offer. With one candidate that leaves nothing, and the draw
    // after it, having nothing to leave out, finds 96001 again.
    store.SetupRandomPakage(); // the only candidate is on offer: no package this time
    EXPECT_EQ(store.currentPakage, nullptr);
    store.SetupRandomPakage();
    EXPECT_EQ(store.currentPakage->id, 96001);

    // The run-out record takes the row's end time back on the next load, and its count restarts.
    store.GetProductInfo(96002)->buyCount = 1;
    store.LoadFromAccountData();
    EXPECT_EQ(store.GetProductInfo(96002)->buyCount, 0);
}

// Each special package offer of the entry chain draws a new package; a purchase is logged to the
// action log by its product id.
TEST_F(PurchaseManagerTest, TheOfferDrawsANewPackageAndAPurchaseIsLogged) {
    // Two candidates make the result certain: whichever is drawn on loading, the next draw can
    // only give the other.
    for (int32_t id : {96001, 96002}) {
        auto row = AddProduct(id, BuyType::Cube, 1, 1);
        row->type = ProductType::CashPackage;
        row->endTime = "2030-12-31 00:00:00";
        row->purchaselimit = 1;
    }
    store.LoadFromAccountData();
    ASSERT_NE(store.currentPakage, nullptr);
    // The id is copied because the coroutine replaces currentPakage.
    const int32_t first = store.currentPakage->id;
    GameInfo::showCashPackage = true;
    engine::SequenceHandle offer =
        engine::GameObject::Create("Runner").AddComponent<engine::Component>().StartCoroutine(
            ActionManager::Instance().OnShowCashPackage());
    // A coroutine advances with the frames, so a few must pass before the new draw can be checked.
    Frames(3);
    ASSERT_NE(store.currentPakage, nullptr);
    EXPECT_NE(store.currentPakage->id, first) << "the package on offer is drawn again, never the same";
    EXPECT_FALSE(GameInfo::showCashPackage);
    // The coroutine ends once its panel is hidden, and needs further frames to notice that.
    UISystem::instance()->HidePanel("Panel SpecialCashPackage", true);
    Frames(2);
    EXPECT_FALSE(offer.running());

    std::vector<int32_t> logged;
    // The hook is static and this one refers to a local vector, so it is cleared right after the
    // purchase.
    ActionManager::LogHooks::shopLog = [&](int32_t id) {
        logged.push_back(id);
    };
    GameInfo::IncreaseCurrency(CurrencyType::Cube, 5);
    store.Buy(96001, nullptr);
    ActionManager::LogHooks::shopLog = nullptr;
    EXPECT_EQ(logged, std::vector<int32_t>{96001});
}

} // namespace
} // namespace qorn::test

/*
 * Drives AdvertisementView against a scripted AdService and a clock set by hand, so loads, shows
 * and cool times pass without real waiting. Results are queued first and handed to listeners by
 * the next Step, which also moves the service's time on by the given seconds; a test therefore
 * steps before it looks at what was heard. The fixture keeps one permanent listener that records
 * the results in order. View and service are singletons, so both are reset before and after each
 * test.
 */
#include "meta/AdvertisementView.h"

#include "engine/platform/AdService.h"
#include "meta/AccountData.h"
#include "support/PlayerStateFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qorn {
namespace {

using engine::ads::AdFormat;
using engine::ads::AdOutcome;
using engine::ads::AdService;
using Results = std::vector<std::pair<std::string, bool>>;

// Kept at namespace scope because the clock is installed as a plain function, which has no fixture
// object to read the time from.
DateTime testNow;
DateTime TestClock() {
    return testNow;
}
// Takes only texts that ParseDateTime accepts, as the result is dereferenced directly.
DateTime At(const char* text) {
    return *ParseDateTime(text);
}

class AdvertisementViewTest : public test::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        AdService::Instance().Reset();
        view.UnInit();
        view.ResetInfo();
        testNow = At("2026-03-02 10:00:00");
        SetLocalClock(&TestClock);
        // The listener captures the fixture, so TearDown has to remove it before the object goes
        // away.
        permanent = view.AddResult([this](std::string_view id, bool ok) { heard.emplace_back(id, ok); });
    }
    void TearDown() override {
        view.RemoveResult(permanent);
        view.UnInit();
        view.ResetInfo();
        AdService::Instance().Reset();
        SetLocalClock(nullptr);
        PlayerStateTest::TearDown();
    }

    // Initialises the service and lets the adverts finish their first load.
    void StartLoaded() {
        // Works only while a load takes one second at most, as it does after a service Reset.
        // Tests that set a longer delay call Init and Step themselves.
        view.Init();
        view.Step(0); // the service completes; the adverts are made and start loading
        view.Step(1); // the loads answer
    }

    void AddProduct(int32_t id, BuyType buyType) {
        auto row = std::make_shared<ProductData>();
        row->id = id;
        row->buyType = buyType;
        tables->productDatas.push_back(row);
    }

    AdvertisementView& view = AdvertisementView::Instance();
    AdService& service = AdService::Instance();
    Results heard;
    AdvertisementView::ListenerId permanent = 0;
};

TEST_F(AdvertisementViewTest, OneShotListenersHearEveryResultOfTheirFirstDeliveryThenGo) {
    Results once;
    Results late;
    view.AddResultOnce([&](std::string_view id, bool ok) {
        once.emplace_back(id, ok);
        // The size check makes this happen on the first result only, so a single late listener is
        // added. It misses the banner result being delivered at that moment and hears the video's.
        if (once.size() == 1) { // registered during the delivery: hears the rest, goes with the others
            view.AddResultOnce(
                [&](std::string_view lateId, bool lateOk) { late.emplace_back(lateId, lateOk); });
        }
    });
    view.Step(0);
    EXPECT_TRUE(once.empty()) << "a frame without results keeps the listeners";

    view.OnResultReceive("banner_play", false);
    view.OnResultReceive("reward_video", true);
    view.Step(0);
    const Results both{{"banner_play", false}, {"reward_video", true}};
    EXPECT_EQ(once, both);
    EXPECT_EQ(late, (Results{{"reward_video", true}}));
    EXPECT_EQ(heard, both);

    // A second batch: both one-shot lists keep their sizes, and only the permanent listener grows
    // from 2 to 3.
    view.OnResultReceive("reward_video", false);
    view.Step(0);
    EXPECT_EQ(once.size(), 2u);
    EXPECT_EQ(late.size(), 1u);
    EXPECT_EQ(heard.size(), 3u) << "permanent listeners stay";
}

TEST_F(AdvertisementViewTest, EveryVideoShowEndsInExactlyOneResult) {
    struct Case {
        const char* name;
        AdOutcome outcome;
        bool earned;
    };
    for (const Case& c :
         {Case{"watched", AdOutcome::Normal, true}, Case{"cancelled", AdOutcome::Cancel, false},
          Case{"failed to show", AdOutcome::FailToShow, false}}) {
        SCOPED_TRACE(c.name);
        service.Reset();
        // Each case starts the service afresh. UnInit leaves registered listeners in place, which
        // is why the permanent one still hears the results of every round.
        view.UnInit();
        heard.clear();
        service.SetShowDuration(3);
        StartLoaded();
        ASSERT_TRUE(view.FindAdvertisement(AdvertisementView::REWARD_VIDEO)->IsLoaded());
        // Scripted after the load has finished, so the outcome applies to the show.
        service.ScriptNext(AdFormat::Rewarded, c.outcome);
        view.ShowVideo();
        view.Step(1);
        // Of the 3 seconds one has passed, so 2 remain and nothing may be reported. A failed show
        // has no showing to inspect and is left out here.
        if (c.outcome != AdOutcome::FailToShow) {
            EXPECT_TRUE(heard.empty()) << "still showing";
            engine::ads::AdShowing showing;
            ASSERT_TRUE(service.showing(&showing));
            EXPECT_FLOAT_EQ(showing.secondsLeft, 2.0f);
        }
        // The first step takes the show past its end; the second proves that no further result
        // follows.
        view.Step(3);
        view.Step(3);
        EXPECT_EQ(heard, (Results{{"reward_video", c.earned}}));
    }
}

TEST_F(AdvertisementViewTest, ShowsOfAdvertsThatAreNotReadyFailAtOnce) {
    // Each refused show still queues a false result, in the order of the requests, so a waiting
    // listener gets its answer. Before Init this holds for the banner as well.
    view.ShowVideo(); // before the service has initialised
    view.ShowInterstitialAD();
    view.ShowBanner();
    view.Step(0);
    EXPECT_EQ(heard,
              (Results{{"reward_video", false}, {"interstitial_event", false}, {"banner_play", false}}));

    heard.clear();
    service.SetLoadDelay(5);
    // Scripted before Init, so the failure hits the interstitial's first load while the video
    // loads normally.
    service.ScriptNext(AdFormat::Interstitial, AdOutcome::FailToLoad);
    view.Init();
    view.Step(0);
    view.ShowVideo(); // still loading
    view.Step(5);     // the interstitial's load fails, the video's answers
    view.ShowInterstitialAD();
    view.ShowVideo();
    // Zero seconds deliver the queued results without using up the video's show time, so it is
    // still open afterwards. That is why only the two refusals have been heard.
    view.Step(0);
    EXPECT_EQ(heard, (Results{{"reward_video", false}, {"interstitial_event", false}}));
    EXPECT_TRUE(service.showing(nullptr));

    heard.clear();
    view.Step(5); // the video closes; a new interstitial has loaded since the failed show
    view.ShowInterstitialAD();
    view.Step(0);
    // The interstitial has to run to its end before it reports, so the zero step before this one
    // yields only the video's result.
    view.Step(5);
    EXPECT_EQ(heard, (Results{{"reward_video", true}, {"interstitial_event", true}}));
}

TEST_F(AdvertisementViewTest, BannerHiddenWhileLoadingLoadsAgainAndShowsOnTheNextRequest) {
    // With a load of 2 s, the first would answer at second 2. Hiding at second 1 starts another
    // that answers at second 3, and the checks at 2 and 3 tell the two apart.
    service.SetLoadDelay(2);
    view.Init();
    view.Step(0);
    view.Step(1);
    view.HideBanner(); // the first load is still running: dropped, a new one starts
    view.Step(1);      // the first load would have answered now
    view.ShowBanner(); // not loaded yet: nothing to show
    EXPECT_FALSE(service.bannerVisible());
    EXPECT_FALSE(view.FindAdvertisement(AdvertisementView::BANNER_PLAY)->IsLoaded());
    view.Step(1);
    EXPECT_TRUE(view.FindAdvertisement(AdvertisementView::BANNER_PLAY)->IsLoaded());
    // The request made during the load is not remembered; the banner appears only when ShowBanner
    // is called again.
    EXPECT_FALSE(service.bannerVisible()) << "a loaded banner waits hidden";
    view.ShowBanner();
    EXPECT_TRUE(service.bannerVisible());
    view.HideBanner();
    EXPECT_FALSE(service.bannerVisible());
    view.Step(5);
    EXPECT_TRUE(heard.empty()) << "the banner never reports";
}

TEST_F(AdvertisementViewTest, CoolTimeEndsAtTheNextLocalMidnightAtTheLatest) {
    AdvertisementInfo info(94101);
    EXPECT_FALSE(info.isViewEnable) << "a fresh record waits for the first refresh";
    info.UpdateIsViewEnable();
    EXPECT_TRUE(info.isViewEnable);

    info.AddCoolTime(3600);
    EXPECT_FALSE(info.isViewEnable);
    EXPECT_EQ(info.viewEnableTime, At("2026-03-02 11:00:00"));
    testNow = At("2026-03-02 10:59:30");
    EXPECT_EQ(info.GetCoolTime(), 30);

    // An hour from 23:30 would end at 00:30, so the end is cut to midnight. The new cool time
    // counts from the current time and replaces the earlier end at 11:00.
    testNow = At("2026-03-02 23:30:00");
    info.AddCoolTime(3600);
    EXPECT_EQ(info.viewEnableTime, At("2026-03-03 00:00:00"));
}

TEST_F(AdvertisementViewTest, ProductsComeFromTheTableAndTheSavedRecords) {
    // The four rows cover the combinations: 94101 is sold for adverts without a record, 94102 for
    // adverts with one, 94201 for gold with one, and 94202 for gold without. Only the last is left
    // out; a saved record is enough to keep 94201.
    AddProduct(94101, BuyType::AD);
    AddProduct(94102, BuyType::AD);
    AddProduct(94201, BuyType::Gold);
    AddProduct(94202, BuyType::Gold);
    auto saved = [](int32_t id, std::string time) {
        auto record = std::make_shared<AdvertisementSaveData>();
        record->productId = id;
        record->viewEnableTime = std::move(time);
        return record;
    };
    Common::AdvertisementInvnetory& section = Common::AccountData::Instance().advertisementInvnetory;
    *section.advertisementSaveList = {saved(94102, "2026-03-02 12:00:00"), saved(94201, "not a date"),
                                      saved(99999, "")};
    view.LoadFromAccountData();

    ASSERT_EQ(view.infos().size(), 3u)
        << "rows without a record and not sold for adverts, and unknown ids, go";
    EXPECT_EQ(view.infos()[0]->productId, 94101);
    EXPECT_FALSE(view.infos()[0]->isViewEnable);
    EXPECT_FALSE(view.FindAdvertisementInfo(94102)->isViewEnable);
    EXPECT_TRUE(view.FindAdvertisementInfo(94201)->isViewEnable) << "an unreadable time gives now";
    EXPECT_EQ(view.FindAdvertisementInfo(94202), nullptr);
    // The clock stands at 10:00. This refresh enables 94101, which has no cool time, while 94102
    // would have to wait until 12:00.
    view.Step(0);
    EXPECT_TRUE(view.FindAdvertisementInfo(94101)->isViewEnable);
    EXPECT_TRUE(view.isADProductPurchaseable());

    view.SaveToAccountData();
    ASSERT_EQ(section.advertisementSaveList->size(), 3u);
    EXPECT_EQ((*section.advertisementSaveList)[1]->viewEnableTime, "2026-03-02 12:00:00");
    // The unreadable text was replaced by the load time, so saving writes back a valid date. The
    // saved list follows the order of infos(), not that of the records loaded before.
    EXPECT_EQ((*section.advertisementSaveList)[2]->viewEnableTime, "2026-03-02 10:00:00");
}

} // namespace
} // namespace qorn

/*
 * Drives the advert service by hand through loading and showing, with time advanced on a
 * short-lived second thread and notices dispatched on the test's own. The handlers record what
 * arrives and on which thread, so the test can tell a queued notice from a delivered one. The
 * service is shared, hence the reset at both ends.
 */
#include "engine/platform/AdService.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine::ads {
namespace {

// The service may move on from a thread of its own; its notices wait in the queue until the main
// thread dispatches them, and a destroyed object's notices are dropped.
TEST(AdServiceTest, NoticesReachTheirHandlersOnlyThroughTheDispatchingThread) {
    AdService& service = AdService::Instance();
    service.Reset();
    service.SetLoadDelay(1);
    EXPECT_EQ(service.CreateRewarded(""), nullptr) << "an empty unit id is refused";

    std::shared_ptr<AdUnit> video = service.CreateRewarded("unit");
    std::shared_ptr<AdUnit> dropped = service.CreateInterstitial("unit");
    std::vector<AdNotice> notices;
    std::vector<std::thread::id> threads;
    video->SetHandler([&](AdNotice notice) {
        notices.push_back(notice);
        threads.push_back(std::this_thread::get_id());
    });
    int droppedNotices = 0;
    dropped->SetHandler([&](AdNotice) { ++droppedNotices; });
    bool initialised = false;
    service.Initialize([&] { initialised = true; });
    video->Load({});
    dropped->Load({});

    // Joining at once means the advance is over before the checks, so the plain vectors and flags
    // need no lock. One step matches the load delay of 1.
    std::thread([&] { service.Advance(1); }).join();
    // Destroyed after the advance but before the dispatch, so its handler must stay silent even
    // though its load was due.
    dropped->Destroy();
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(initialised);
    service.DispatchNotices();
    EXPECT_TRUE(initialised);
    EXPECT_EQ(notices, std::vector<AdNotice>{AdNotice::Loaded});
    EXPECT_EQ(threads.front(), std::this_thread::get_id());
    EXPECT_EQ(droppedNotices, 0);

    service.SetShowDuration(2);
    video->Show();
    std::thread([&] { service.Advance(2); }).join();
    service.DispatchNotices();
    // The list still holds Loaded from the first dispatch; the two steps cover the whole show, and
    // the reward comes before the close.
    EXPECT_EQ(notices, (std::vector<AdNotice>{AdNotice::Loaded, AdNotice::Opening, AdNotice::EarnedReward,
                                              AdNotice::Closed}));
    EXPECT_FALSE(video->IsLoaded()) << "a shown advert is spent";
    service.Reset();
}

} // namespace
} // namespace engine::ads

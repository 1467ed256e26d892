#pragma once

// The advertising service: banner, interstitial and rewarded adverts by unit id, with load, show, hide
// and their notices. This machine has no advertising network, so the service here is a stand-in that
// answers the way a real one does over time: initialisation completes on a later step, a load answers
// "loaded" after a configurable delay, a rewarded video runs for a few seconds (opening, earned reward,
// closed), an interstitial opens and closes, a banner loads and shows and never reports anything else.
// Tests script the next outcome (cancel, failure to show, failure to load).
//
// Thread rule: the service may advance on any thread (Advance); it never calls the game from there.
// Every notice is posted, with the handler it goes to, to one locked queue, and DispatchNotices, called
// on the main thread, takes the posted notices under the lock and calls their handlers outside it.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

enum class AdFormat { Banner, Interstitial, Rewarded };

enum class AdNotice { Loaded, FailedToLoad, FailedToShow, Opening, EarnedReward, Closed, LeavingApplication };

// What the next show (or load) of an advert of a format does instead of the normal run.
enum class AdOutcome {
    Normal,
    Cancel,     // a video closed before the reward was earned
    FailToShow, // the show is refused
    FailToLoad, // the load answers "failed to load"
};

// A load request; it may name test devices (which get test adverts).
struct AdRequest {
    std::vector<std::string> testDevices;

    AdRequest& AddTestDevice(std::string id) {
        testDevices.push_back(std::move(id));
        return *this;
    }
};

class AdService;

// One advert object of the service. Made by the service from a unit id; its notices reach the handler
// set with SetHandler through the service's notice queue.
class AdUnit {
public:
    using Handler = std::function<void(AdNotice)>;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    void SetHandler(Handler handler);
    void Load(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    // Banner only: takes the strip off the screen (it stays loaded).
    void Hide();
    // Drops the object: no notice of it is delivered any more.
    void Destroy();

    bool visible() const;
    bool destroyed() const;

private:
    friend class AdService;
    enum class State { Idle, Loading, Loaded, Showing, Spent };

    AdUnit(AdService& service, AdFormat format, std::string unitId)
        : service_(service)
        , format_(format)
        , unitId_(std::move(unitId)) {}

    std::shared_ptr<AdUnit> Self();

    AdService& service_;
    std::weak_ptr<AdUnit> weakSelf_;
    AdFormat format_;
    std::string unitId_;
    Handler handler_;
    // Guarded by the service's lock.
    State state_ = State::Idle;
    double due_ = 0.0; // service time at which the running load or show step is due
    int showStep_ = 0; // rewarded: 0 before the reward, 1 after it
    AdOutcome outcome_ = AdOutcome::Normal;
    bool visible_ = false; // banner on screen, or a full-screen advert showing
    bool destroyed_ = false;
};

// What a full-screen advert on show looks like to whoever draws it.
struct AdShowing {
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    float secondsLeft = 0.0f;
};

class AdService {
public:
    // The service of the app. Tests call Reset between cases.
    static AdService& Instance();

    // Starts the service; `complete` runs (through the notice queue) on the first step after.
    void Initialize(std::function<void()> complete);
    bool initialized() const;

    // Advert objects from a unit id; nullptr for an empty id (the service refuses it).
    std::shared_ptr<AdUnit> CreateBanner(std::string_view unitId);
    std::shared_ptr<AdUnit> CreateInterstitial(std::string_view unitId);
    std::shared_ptr<AdUnit> CreateRewarded(std::string_view unitId);

    // Moves the service's clock on: loads and shows that are due post their notices. Any thread.
    void Advance(double seconds);
    // Main thread: hands the posted notices to their handlers, in order, outside the lock.
    void DispatchNotices();

    // Seconds from a load to its answer, and a video's length (an interstitial closes after half of it).
    void SetLoadDelay(double seconds);
    void SetShowDuration(double seconds);
    // The next show (or, for FailToLoad, the next load) of that format runs this outcome, once.
    void ScriptNext(AdFormat format, AdOutcome outcome);

    // The full-screen advert on show, if any (for the window's advert panel).
    bool showing(AdShowing* out) const;
    // The banner strip is on screen.
    bool bannerVisible() const;
    // Times the mediation test suite was asked for (it has no screen here).
    int mediationOpened() const;
    void OpenMediationTestSuite();

    // Forgets every object, notice and script, and the initialisation (a fresh test).
    void Reset();

private:
    friend class AdUnit;
    struct Posted {
        std::weak_ptr<AdUnit> unit; // empty for the initialisation's completion
        AdNotice notice = AdNotice::Loaded;
        std::function<void()> complete;
    };

    std::shared_ptr<AdUnit> Create(AdFormat format, std::string_view unitId);
    AdOutcome TakeScript(AdFormat format, bool forLoad);
    void PostLocked(const std::shared_ptr<AdUnit>& unit, AdNotice notice);
    void StepLocked(const std::shared_ptr<AdUnit>& unit);

    mutable std::mutex mutex_;
    double now_ = 0.0;
    double loadDelay_ = 0.5;
    double showDuration_ = 5.0;
    bool initialized_ = false;
    bool initPending_ = false;
    std::function<void()> initComplete_;
    std::vector<std::weak_ptr<AdUnit>> units_;
    std::deque<Posted> posted_;
    std::vector<std::pair<AdFormat, AdOutcome>> scripts_;
    int mediationOpened_ = 0;
};

} // namespace engine::ads

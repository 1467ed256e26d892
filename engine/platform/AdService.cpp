/*
 * Runs advert objects against a simulated clock: Load and Show set a due time, and Advance moves
 * the clock and changes the state of units that have come due. Results are queued under the
 * service's mutex, and DispatchNotices later takes them and calls the handlers with the mutex
 * released. Units share that one non-recursive mutex, so TakeScript and the methods ending in
 * Locked expect the caller to hold it. The service refers to units weakly; their owners keep them
 * alive.
 */
#include "engine/platform/AdService.h"

#include <algorithm>
#include <utility>

namespace engine::ads {

void AdUnit::SetHandler(Handler handler) {
    handler_ = std::move(handler);
}

void AdUnit::Load(const AdRequest& /*request*/) {
    std::lock_guard lock(service_.mutex_);
    // Ignoring a load while one is running keeps its due time from being pushed back. A unit that
    // is Loaded or Spent may load again, and IsLoaded is false until the new answer arrives.
    if (destroyed_ || state_ == State::Loading || state_ == State::Showing) {
        return;
    }
    // The outcome is taken when the load starts, so a failure scripted during the wait applies to
    // the next load.
    outcome_ = service_.TakeScript(format_, true);
    state_ = State::Loading;
    due_ = service_.now_ + service_.loadDelay_;
}

bool AdUnit::IsLoaded() const {
    std::lock_guard lock(service_.mutex_);
    return state_ == State::Loaded;
}

void AdUnit::Show() {
    std::lock_guard lock(service_.mutex_);
    if (destroyed_) {
        return;
    }
    // A banner never enters Showing; it stays Loaded, so it can be hidden and shown again without
    // a new load. Shown before it is loaded, it stays invisible and needs another Show afterwards.
    if (format_ == AdFormat::Banner) {
        visible_ = state_ == State::Loaded;
        return;
    }
    // Only a rewarded unit reports a refused show; an interstitial gives up silently.
    if (state_ != State::Loaded) {
        if (format_ == AdFormat::Rewarded) {
            service_.PostLocked(Self(), AdNotice::FailedToShow);
        }
        return;
    }
    outcome_ = service_.TakeScript(format_, false);
    if (outcome_ == AdOutcome::FailToShow) {
        // A refused show uses up the loaded advert, so another Load is needed before the next try.
        state_ = State::Spent;
        if (format_ == AdFormat::Rewarded) {
            service_.PostLocked(Self(), AdNotice::FailedToShow);
        }
        return;
    }
    state_ = State::Showing;
    visible_ = true;
    showStep_ = 0;
    // With a show duration of 5, a rewarded advert runs 5 seconds and an interstitial 2.5.
    const double length = format_ == AdFormat::Rewarded ? service_.showDuration_ : service_.showDuration_ / 2;
    due_ = service_.now_ + length;
    service_.PostLocked(Self(), AdNotice::Opening);
}

void AdUnit::Hide() {
    std::lock_guard lock(service_.mutex_);
    if (format_ == AdFormat::Banner) {
        visible_ = false;
    }
}

// Notices already queued stay there; DispatchNotices skips them when it finds the unit destroyed.
void AdUnit::Destroy() {
    std::lock_guard lock(service_.mutex_);
    destroyed_ = true;
    visible_ = false;
    state_ = State::Spent;
}

bool AdUnit::visible() const {
    std::lock_guard lock(service_.mutex_);
    return visible_;
}

bool AdUnit::destroyed() const {
    std::lock_guard lock(service_.mutex_);
    return destroyed_;
}

std::shared_ptr<AdUnit> AdUnit::Self() {
    return weakSelf_.lock();
}

AdService& AdService::Instance() {
    static AdService service;
    return service;
}

void AdService::Initialize(std::function<void()> complete) {
    std::lock_guard lock(mutex_);
    initPending_ = true;
    initComplete_ = std::move(complete);
}

bool AdService::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

std::shared_ptr<AdUnit> AdService::Create(AdFormat format, std::string_view unitId) {
    if (unitId.empty()) {
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared, so the unit is built here
    // directly.
    std::shared_ptr<AdUnit> unit(new AdUnit(*this, format, std::string(unitId)));
    // Set before the unit joins units_, so that Self() works by the time Advance can reach it.
    unit->weakSelf_ = unit;
    std::lock_guard lock(mutex_);
    // Entries of released units are pruned on each creation, which keeps the list from growing
    // with dead ones.
    std::erase_if(units_, [](const std::weak_ptr<AdUnit>& held) { return held.expired(); });
    units_.push_back(unit);
    return unit;
}

std::shared_ptr<AdUnit> AdService::CreateBanner(std::string_view unitId) {
    return Create(AdFormat::Banner, unitId);
}
std::shared_ptr<AdUnit> AdService::CreateInterstitial(std::string_view unitId) {
    return Create(AdFormat::Interstitial, unitId);
}
std::shared_ptr<AdUnit> AdService::CreateRewarded(std::string_view unitId) {
    return Create(AdFormat::Rewarded, unitId);
}

// Finds the oldest script of the format that suits the call: FailToLoad for a load, anything else
// for a show. With Cancel then FailToLoad scripted for one format, a load takes the second and
// leaves Cancel for the show. Erasing the entry makes it work once.
AdOutcome AdService::TakeScript(AdFormat format, bool forLoad) {
    auto found = std::find_if(scripts_.begin(), scripts_.end(), [&](const auto& script) {
        return script.first == format && (script.second == AdOutcome::FailToLoad) == forLoad;
    });
    if (found == scripts_.end()) {
        return AdOutcome::Normal;
    }
    const AdOutcome outcome = found->second;
    scripts_.erase(found);
    return outcome;
}

void AdService::PostLocked(const std::shared_ptr<AdUnit>& unit, AdNotice notice) {
    posted_.push_back(Posted{unit, notice, {}});
}

void AdService::StepLocked(const std::shared_ptr<AdUnit>& unit) {
    AdUnit& ad = *unit;
    // Makes at most one state change per Advance, however large the step. Idle, Loaded and Spent
    // units match neither branch below, so an old due time does them no harm.
    if (ad.destroyed_ || ad.due_ > now_) {
        return;
    }
    if (ad.state_ == AdUnit::State::Loading) {
        if (ad.outcome_ == AdOutcome::FailToLoad) {
            ad.state_ = AdUnit::State::Idle;
            PostLocked(unit, AdNotice::FailedToLoad);
        } else {
            ad.state_ = AdUnit::State::Loaded;
            PostLocked(unit, AdNotice::Loaded);
        }
        ad.outcome_ = AdOutcome::Normal;
    } else if (ad.state_ == AdUnit::State::Showing) {
        // The reward is queued ahead of Closed, so a handler knows the result by the time the
        // advert closes. A cancelled video sends Closed alone.
        if (ad.format_ == AdFormat::Rewarded && ad.outcome_ != AdOutcome::Cancel) {
            PostLocked(unit, AdNotice::EarnedReward);
        }
        ad.state_ = AdUnit::State::Spent;
        ad.visible_ = false;
        ad.outcome_ = AdOutcome::Normal;
        PostLocked(unit, AdNotice::Closed);
    }
}

void AdService::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    // Negative steps count as zero, so the clock never runs backwards.
    now_ += std::max(0.0, seconds);
    if (initPending_) {
        initPending_ = false;
        initialized_ = true;
        posted_.push_back(Posted{{}, AdNotice::Loaded, std::move(initComplete_)});
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        initComplete_ = nullptr;
    }
    for (const std::weak_ptr<AdUnit>& held : units_) {
        if (std::shared_ptr<AdUnit> unit = held.lock()) {
            StepLocked(unit);
        }
    }
}

void AdService::DispatchNotices() {
    // Most frames post nothing, and even an empty queue allocates when it is made: make one only to
    // take what was posted (nothing else takes from the queue, so it cannot empty in between).
    {
        std::lock_guard lock(mutex_);
        if (posted_.empty())
            return;
    }
    std::deque<Posted> taken;
    {
        // Handlers may call Load or Show, which lock this same mutex, so the queue is swapped out
        // and run unlocked. Notices posted meanwhile wait for the next dispatch.
        std::lock_guard lock(mutex_);
        taken.swap(posted_);
    }
    for (Posted& posted : taken) {
        if (posted.complete) {
            posted.complete();
            continue;
        }
        // The shared pointer keeps the unit alive through its handler, even if the handler drops
        // the last outside reference.
        std::shared_ptr<AdUnit> unit = posted.unit.lock();
        if (!unit || unit->destroyed() || !unit->handler_) {
            continue;
        }
        // A copy: the handler may set another one (or drop the unit) while it runs.
        AdUnit::Handler handler = unit->handler_;
        handler(posted.notice);
    }
}

void AdService::SetLoadDelay(double seconds) {
    std::lock_guard lock(mutex_);
    loadDelay_ = std::max(0.0, seconds);
}

void AdService::SetShowDuration(double seconds) {
    std::lock_guard lock(mutex_);
    showDuration_ = std::max(0.0, seconds);
}

void AdService::ScriptNext(AdFormat format, AdOutcome outcome) {
    std::lock_guard lock(mutex_);
    // Normal is not stored, since TakeScript returns it anyway when no script matches.
    if (outcome != AdOutcome::Normal) {
        scripts_.emplace_back(format, outcome);
    }
}

bool AdService::showing(AdShowing* out) const {
    std::lock_guard lock(mutex_);
    for (const std::weak_ptr<AdUnit>& held : units_) {
        std::shared_ptr<AdUnit> unit = held.lock();
        if (unit && unit->state_ == AdUnit::State::Showing) {
            if (out) {
                *out = AdShowing{unit->format_, unit->unitId_,
                                 static_cast<float>(std::max(0.0, unit->due_ - now_))};
            }
            return true;
        }
    }
    return false;
}

bool AdService::bannerVisible() const {
    std::lock_guard lock(mutex_);
    return std::any_of(units_.begin(), units_.end(), [](const std::weak_ptr<AdUnit>& held) {
        std::shared_ptr<AdUnit> unit = held.lock();
        return unit && unit->format_ == AdFormat::Banner && unit->visible_;
    });
}

int AdService::mediationOpened() const {
    std::lock_guard lock(mutex_);
    return mediationOpened_;
}

void AdService::OpenMediationTestSuite() {
    std::lock_guard lock(mutex_);
    ++mediationOpened_;
}

void AdService::Reset() {
    std::lock_guard lock(mutex_);
    for (const std::weak_ptr<AdUnit>& held : units_) {
        if (std::shared_ptr<AdUnit> unit = held.lock()) {
            // Callers may still hold these units; the mark makes their later Load and Show calls
            // do nothing.
            unit->destroyed_ = true;
        }
    }
    units_.clear();
    posted_.clear();
    scripts_.clear();
    initialized_ = initPending_ = false;
    initComplete_ = nullptr;
    now_ = 0.0;
    loadDelay_ = 0.5;
    showDuration_ = 5.0;
    mediationOpened_ = 0;
}

} // namespace engine::ads

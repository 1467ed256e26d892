/*
 * Drives an advert of the service from load to show to result. Load gets a service object from the
 * subclass's MakeUnit, keeps it in ad_ and routes its notices to OnNotice, where each subclass
 * updates its flags, drops a spent object and reports to the listener. The shared loading_ flag
 * holds back a second load, so whatever ends a load has to clear it.
 */
#include "meta/Advertisement.h"

#include <utility>

namespace qorn {

using engine::ads::AdNotice;
using engine::ads::AdService;

std::string& Advertisement::TestDeviceID() {
    static std::string id = "qorn-test-device";
    return id;
}

engine::ads::AdRequest Advertisement::CreateAdRequest() {
    engine::ads::AdRequest request;
    request.AddTestDevice(TestDeviceID());
    return request;
}

void Advertisement::SendResult(bool success) {
    if (onResult_) {
        onResult_(id_, success);
    }
}

void Advertisement::Init(std::string unitId, std::string id) {
    unitId_ = std::move(unitId);
    id_ = std::move(id);
    isInited_ = true;
    Load();
}

void Advertisement::UnInit() {
    unitId_.clear();
    id_.clear();
    isInited_ = false;
}

void Advertisement::Load() {
    if (loading_) {
        return;
    }
    std::shared_ptr<engine::ads::AdUnit> unit = MakeUnit();
    if (!unit) {
        return; // the service refuses the unit id: nothing to load
    }
    // Both members are set before the unit starts loading, so a notice raised inside that call
    // already finds its unit in ad_. Setting loading_ afterwards could leave it true once the load
    // had ended, and every later Load would return early.
    loading_ = true;
    ad_ = unit;
    // The advert holds the unit and the unit holds this handler, so a strong capture of either
    // would form a cycle that keeps both alive.
    std::weak_ptr<Advertisement> self = weak_from_this();
    std::weak_ptr<engine::ads::AdUnit> from = unit;
    unit->SetHandler([self, from](AdNotice notice) {
        std::shared_ptr<Advertisement> advert = self.lock();
        if (advert && advert->ad_ && advert->ad_ == from.lock()) {
            advert->OnNotice(notice);
        }
    });
    unit->Load(CreateAdRequest());
}

// ---- banner ----

std::shared_ptr<engine::ads::AdUnit> BannerAdvertisement::MakeUnit() {
    return AdService::Instance().CreateBanner(UnitID());
}

void BannerAdvertisement::OnNotice(AdNotice notice) {
    switch (notice) {
    case AdNotice::Loaded:
        loading_ = false;
        loaded_ = true;
        ad_->Hide();
        break;
    case AdNotice::FailedToLoad:
        loading_ = loaded_ = false;
        ad_->Destroy();
        ad_.reset();
        break;
    default:
        break;
    }
}

// A Show that comes before the banner is loaded only starts a load. The banner then arrives
// hidden, so it takes another Show to see it.
void BannerAdvertisement::Show() {
    if (ad_ && loaded_) {
        ad_->Show();
    } else {
        Load();
    }
}

void BannerAdvertisement::Hide() {
    if (ad_) {
        // loading_ has to be cleared here, or the Load below would return at once and no new
        // banner would be prepared.
        loaded_ = loading_ = false;
        ad_->Hide();
        ad_->Destroy();
        ad_.reset();
    }
    Load();
}

// ---- interstitial and video ----

void FullScreenAdvertisement::Show() {
    if (IsLoaded()) {
        ad_->Show();
        return;
    }
    Load();
    SendResult(false);
}

std::shared_ptr<engine::ads::AdUnit> InterstitialAdvertisement::MakeUnit() {
    return AdService::Instance().CreateInterstitial(UnitID());
}

void InterstitialAdvertisement::OnNotice(AdNotice notice) {
    switch (notice) {
    case AdNotice::Loaded:
        loading_ = false;
        break;
    case AdNotice::FailedToLoad:
        loading_ = false;
        Hide();
        break;
    case AdNotice::Closed:
        SendResult(true);
        Hide();
        Load();
        break;
    default:
        break;
    }
}

void InterstitialAdvertisement::Hide() {
    if (ad_) {
        ad_->Destroy();
        ad_.reset();
    }
    loading_ = false;
}

// ---- rewarded video ----

std::shared_ptr<engine::ads::AdUnit> RewardAdvertisement::MakeUnit() {
    return AdService::Instance().CreateRewarded(UnitID());
}

void RewardAdvertisement::OnNotice(AdNotice notice) {
    switch (notice) {
    case AdNotice::Loaded:
    case AdNotice::FailedToLoad:
        loading_ = false; // a failed object stays: the next show finds it not loaded and loads again
        break;
    case AdNotice::EarnedReward:
        success_ = true;
        break;
    case AdNotice::FailedToShow:
        // Reported as a failure, so that whoever waits for this show is answered.
        Hide();
        SendResult(false);
        break;
    case AdNotice::Closed: {
        // Hide clears success_, so the outcome is copied first. EarnedReward followed by Closed
        // sends true; Closed alone sends false.
        const bool earned = success_;
        Hide();
        SendResult(earned);
        Load();
        break;
    }
    default:
        break;
    }
}

void RewardAdvertisement::Hide() {
    ad_.reset();
    loading_ = false;
    success_ = false;
}

} // namespace qorn

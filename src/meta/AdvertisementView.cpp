/*
 * Owns the game's three adverts and passes their results to listeners, and keeps the cooldown
 * records of the advert products. A show request goes to the advert, whose result is put in a
 * locked queue instead of being handed on directly. Step, run by Update, moves the service
 * forward, hands out the queued results and refreshes the cooldowns. The records are built from
 * the product table and the saved account data, and are written back there on saving.
 */
#include "meta/AdvertisementView.h"

#include "data/GameData.h"
#include "engine/core/Time.h"
#include "meta/AccountData.h"

#include <algorithm>

namespace qorn {

using engine::ads::AdService;

AdvertisementView::UnitIds& AdvertisementView::unitIds() {
    static UnitIds ids;
    return ids;
}

void AdvertisementView::ResetInfo() {
    {
        std::lock_guard lock(queue_lock_);
        result_queue_.clear();
    }
    onResultOnce.clear();
}

void AdvertisementView::Init() {
    is_inited_ = true;
    // The service may answer after UnInit has run. UnInit raises generation_, so a callback that
    // carries the older number creates no adverts, and the handle covers a view that is gone by
    // then.
    const int generation = generation_;
    engine::Handle<AdvertisementView> self = this;
    AdService::Instance().Initialize([self, generation] {
        AdvertisementView* view = self.Get();
        if (!view || view->generation_ != generation) {
            return;
        }
        // The unit ids are read when the service answers, so they must be set by then; adverts
        // already created keep the ids they got.
        const UnitIds& ids = unitIds();
        view->Create(std::make_shared<BannerAdvertisement>(), ids.banner, BANNER_PLAY);
        view->Create(std::make_shared<InterstitialAdvertisement>(), ids.interstitial, INTERSTITIAL_EVENT);
        view->Create(std::make_shared<RewardAdvertisement>(), ids.reward, REWARD_VIDEO);
    });
}

void AdvertisementView::Create(std::shared_ptr<Advertisement> advert, const std::string& unitId,
                               std::string_view id) {
    if (ad_dict_.contains(id)) {
        return; // the log-in scene ran again: the advert there stays
    }
    engine::Handle<AdvertisementView> self = this;
    // The listener is set before Init, because Init starts the first load and SendResult drops a
    // result that has no listener. It only queues the result; listeners hear it in Deliver.
    advert->SetOnResult([self](std::string_view resultId, bool success) {
        if (AdvertisementView* view = self.Get()) {
            view->OnResultReceive(std::string(resultId), success);
        }
    });
    advert->Init(unitId, std::string(id));
    ad_dict_.emplace(std::string(id), std::move(advert));
}

void AdvertisementView::UnInit() {
    for (auto& [id, advert] : ad_dict_) {
        advert->UnInit();
    }
    ad_dict_.clear();
    ++generation_;
}

// Gives null both for an advert that was not created and for one that is not initialised, so
// callers need a single check.
Advertisement* AdvertisementView::Ready(std::string_view id) const {
    auto found = ad_dict_.find(id);
    if (found == ad_dict_.end() || !found->second->IsInited()) {
        return nullptr;
    }
    return found->second.get();
}

const Advertisement* AdvertisementView::FindAdvertisement(std::string_view id) const {
    auto found = ad_dict_.find(id);
    return found == ad_dict_.end() ? nullptr : found->second.get();
}

void AdvertisementView::ShowBanner() {
    // Only a missing banner is answered, with a failure; one that exists is shown without any
    // result.
    if (!ad_dict_.contains(BANNER_PLAY)) {
        OnResultReceive(std::string(BANNER_PLAY), false);
        return;
    }
    if (Advertisement* banner = Ready(BANNER_PLAY)) {
        banner->Show();
    }
}

void AdvertisementView::HideBanner() {
    if (Advertisement* banner = Ready(BANNER_PLAY)) {
        banner->Hide();
    }
}

// A show of an advert that does not exist (yet) is answered with a failure, so that a listener waiting
// for it never takes a later, unrelated result.
void AdvertisementView::ShowInterstitialAD() {
    if (Advertisement* advert = Ready(INTERSTITIAL_EVENT)) {
        advert->Show();
    } else {
        OnResultReceive(std::string(INTERSTITIAL_EVENT), false);
    }
}

void AdvertisementView::ShowVideo() {
    if (Advertisement* advert = Ready(REWARD_VIDEO)) {
        advert->Show();
    } else {
        OnResultReceive(std::string(REWARD_VIDEO), false);
    }
}

void AdvertisementView::ShowMediation() {
    AdService::Instance().OpenMediationTestSuite();
}

AdvertisementView::ListenerId AdvertisementView::AddResult(ResultListener listener) {
    // Both listener lists draw their ids from the same counter, so an id is never shared between
    // them. Each remove function searches only its own list, so an id must go back to the one that
    // matches its add.
    onResult.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void AdvertisementView::RemoveResult(ListenerId id) {
    std::erase_if(onResult, [id](const auto& entry) { return entry.first == id; });
}

AdvertisementView::ListenerId AdvertisementView::AddResultOnce(ResultListener listener) {
    onResultOnce.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void AdvertisementView::RemoveResultOnce(ListenerId id) {
    std::erase_if(onResultOnce, [id](const auto& entry) { return entry.first == id; });
}

void AdvertisementView::OnResultReceive(std::string id, bool success) {
    std::lock_guard lock(queue_lock_);
    result_queue_.push_back(ResultData{std::move(id), success});
}

void AdvertisementView::Update() {
    Step(engine::Time::unscaledDeltaTime());
}

void AdvertisementView::Step(double seconds) {
    AdService& service = AdService::Instance();
    // The order lets a result arrive in the frame that caused it: the notices sent out here make
    // the adverts queue their results, and Deliver then finds them. Delivering first would hold
    // each of them back a frame.
    service.Advance(seconds);
    service.DispatchNotices();
    Deliver();
    for (const std::shared_ptr<AdvertisementInfo>& info : infoList) {
        // A viewable record needs no check, since passing time cannot make it unviewable; only a
        // new cooldown does that.
        if (!info->isViewEnable) {
            info->UpdateIsViewEnable();
        }
    }
}

// The results queued before this frame's delivery, in arrival order. Listeners run outside the lock
// and over a copy of the lists, so they may add or remove listeners and queue results (heard next
// frame). A one-shot listener added during the delivery hears the rest of it and goes with the others.
void AdvertisementView::Deliver() {
    // Even an empty queue allocates when it is made: most frames deliver nothing and make none.
    {
        std::lock_guard lock(queue_lock_);
        if (result_queue_.empty()) {
            return;
        }
    }
    std::deque<ResultData> taken;
    {
        std::lock_guard lock(queue_lock_);
        // The swap empties the shared queue in one short lock. A result queued by a listener lands
        // in the new queue and waits for the next call.
        taken.swap(result_queue_);
    }
    for (const ResultData& result : taken) {
        // The copy is made anew for each result, so a listener removed while one result is handed
        // out may still hear that one, but not the next.
        ListenerList once = onResultOnce;
        for (auto& [id, listener] : once) {
            listener(result.id, result.result);
        }
        ListenerList permanent = onResult;
        for (auto& [id, listener] : permanent) {
            listener(result.id, result.result);
        }
    }
    // Cleared after the whole round, not after each result: with a video result and a banner
    // result queued together, a one-shot listener hears both and has to tell them apart by id.
    onResultOnce.clear();
}

std::shared_ptr<AdvertisementInfo> AdvertisementView::FindAdvertisementInfo(int32_t productId) const {
    auto found = std::find_if(infoList.begin(), infoList.end(),
                              [productId](const auto& info) { return info->productId == productId; });
    return found == infoList.end() ? nullptr : *found;
}

bool AdvertisementView::isADProductPurchaseable() const {
    return std::any_of(infoList.begin(), infoList.end(), [](const auto& info) { return info->isViewEnable; });
}

// Rebuilds the records in product table order, so the rows must be loaded first. A row with a
// saved record takes it whatever its buy type, a row without one gets a fresh record only if it is
// bought by advert, and a saved record without a row is dropped. Null entries are skipped, and the
// first of two records with the same id wins.
void AdvertisementView::SetupData(const std::vector<std::shared_ptr<AdvertisementSaveData>>& saveDataList) {
    infoList.clear();
    for (const ProductDataPtr& row : GameData::instance().GetProductDatas()) {
        auto saved = std::find_if(saveDataList.begin(), saveDataList.end(),
                                  [&](const auto& record) { return record && record->productId == row->id; });
        if (saved != saveDataList.end()) {
            infoList.push_back(std::make_shared<AdvertisementInfo>(**saved));
        } else if (row->buyType == BuyType::AD) {
            infoList.push_back(std::make_shared<AdvertisementInfo>(row->id));
        }
    }
}

std::vector<std::shared_ptr<AdvertisementSaveData>> AdvertisementView::GetSaveDataList() const {
    std::vector<std::shared_ptr<AdvertisementSaveData>> list;
    list.reserve(infoList.size());
    for (const std::shared_ptr<AdvertisementInfo>& info : infoList) {
        list.push_back(info->GetSaveData());
    }
    return list;
}

void AdvertisementView::LoadFromAccountData() {
    SetupData(*Common::AccountData::Instance().advertisementInvnetory.advertisementSaveList);
}

void AdvertisementView::SaveToAccountData() {
    *Common::AccountData::Instance().advertisementInvnetory.advertisementSaveList = GetSaveDataList();
}

} // namespace qorn

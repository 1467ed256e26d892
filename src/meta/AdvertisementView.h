#pragma once

#include "data/DateTime.h"
#include "engine/base/Callback.h"
#include "foundation/MonoSingleton.h"
#include "meta/Advertisement.h"
#include "meta/AdvertisementInfo.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qorn {

// The advert manager: the banner "banner_play", the interstitial "interstitial_event" and the rewarded
// video "reward_video" of the advertising service, and the advert products (Product rows sold for a
// viewing) with their cool times, kept in the advert section of the saved account.
//
// Every show request ends in exactly one result (id, success), queued and handed to the listeners once
// per frame on the main thread: one-shot listeners hear every result of the frame of their first
// delivery and are dropped after it, permanent listeners stay until removed. The service's notices
// reach the adverts on the main thread too (engine::ads::AdService::DispatchNotices); the result queue
// is still locked, so a result may be queued from any thread.
class AdvertisementView : public Util::MonoSingleton<AdvertisementView> {
public:
    static constexpr std::string_view BANNER_PLAY = "banner_play";
    static constexpr std::string_view INTERSTITIAL_EVENT = "interstitial_event";
    static constexpr std::string_view REWARD_VIDEO = "reward_video";
    using ResultListener = Advertisement::ResultListener;
    using ListenerId = int;

    // The service's unit ids of the three adverts (configuration values).
    struct UnitIds {
        std::string banner = "qorn-banner-bottom";
        std::string interstitial = "qorn-interstitial";
        std::string reward = "qorn-rewarded-video";
    };
    static UnitIds& unitIds();

    // A soft restart keeps the adverts and products; pending results and one-shot listeners go.
    void ResetInfo() override;

    // Starts the service; the adverts are made (and start loading) when it has initialised.
    void Init();
    void UnInit();
    bool isInited() const { return is_inited_; }

    void ShowBanner();
    void HideBanner();
    void ShowInterstitialAD();
    void ShowVideo();
    void ShowMediation();

    ListenerId AddResult(ResultListener listener);
    void RemoveResult(ListenerId id);
    // A caller that waits for a video registers a one-shot listener first, then calls ShowVideo.
    ListenerId AddResultOnce(ResultListener listener);
    void RemoveResultOnce(ListenerId id);

    // Queues a result (the adverts' listener). Any thread.
    void OnResultReceive(std::string id, bool success);

    // The frame: the service's notices, the queued results to the listeners, the cool-time refresh.
    void Update() override;
    // The same with a given step of the service's clock (tests).
    void Step(double seconds);

    const Advertisement* FindAdvertisement(std::string_view id) const;

    // Advert products.
    std::shared_ptr<AdvertisementInfo> FindAdvertisementInfo(int32_t productId) const;
    bool isADProductPurchaseable() const;
    const std::vector<std::shared_ptr<AdvertisementInfo>>& infos() const { return infoList; }
    void SetupData(const std::vector<std::shared_ptr<AdvertisementSaveData>>& saveDataList);
    std::vector<std::shared_ptr<AdvertisementSaveData>> GetSaveDataList() const;
    void LoadFromAccountData();
    void SaveToAccountData();

private:
    struct ResultData {
        std::string id;
        bool result = false;
    };
    using ListenerList = std::vector<std::pair<ListenerId, ResultListener>>;

    void Create(std::shared_ptr<Advertisement> advert, const std::string& unitId, std::string_view id);
    Advertisement* Ready(std::string_view id) const;
    void Deliver();

    std::vector<std::shared_ptr<AdvertisementInfo>> infoList;
    std::map<std::string, std::shared_ptr<Advertisement>, std::less<>> ad_dict_;
    mutable std::mutex queue_lock_;
    std::deque<ResultData> result_queue_;
    ListenerList onResult;
    ListenerList onResultOnce;
    ListenerId nextListener_ = 0;
    bool is_inited_ = false;
    // Bumped by UnInit and ResetInfo so that an initialisation that completes afterwards makes nothing.
    int generation_ = 0;
};

} // namespace qorn

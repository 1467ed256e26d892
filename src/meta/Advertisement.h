#pragma once

#include "engine/base/Callback.h"
#include "engine/platform/AdService.h"

#include <memory>
#include <string>
#include <string_view>

namespace qorn {

enum class AdvertisementType { Banner = 0, Interstitial = 1, Reward = 2 };

// One advert of the service, known by its id. One load at a time; after a close the next one is
// prepared at once. The service's notices arrive through OnNotice on the main thread; a notice of a
// service object this advert no longer holds is ignored.
class Advertisement : public std::enable_shared_from_this<Advertisement> {
public:
    using ResultListener = engine::Callback<std::string_view, bool>;

    virtual ~Advertisement() = default;

    void SetOnResult(ResultListener listener) { onResult_ = std::move(listener); }
    void ClearOnResult() { onResult_ = nullptr; }
    const std::string& UnitID() const { return unitId_; }
    const std::string& ID() const { return id_; }
    bool IsInited() const { return isInited_; }

    virtual AdvertisementType Type() const = 0;
    virtual bool IsLoaded() const = 0;
    // Stores both texts and starts the first load.
    virtual void Init(std::string unitId, std::string id);
    virtual void UnInit();
    virtual void Load();
    virtual void Show() = 0;
    virtual void Hide() = 0;

    bool loading() const { return loading_; }

    // The test device named in every request (a configuration value).
    static std::string& TestDeviceID();

protected:
    static engine::ads::AdRequest CreateAdRequest();
    void SendResult(bool success);
    virtual std::shared_ptr<engine::ads::AdUnit> MakeUnit() = 0;
    virtual void OnNotice(engine::ads::AdNotice notice) = 0;

    std::shared_ptr<engine::ads::AdUnit> ad_;
    bool loading_ = false;

private:
    ResultListener onResult_;
    std::string unitId_;
    std::string id_;
    bool isInited_ = false;
};

// The banner strip at the bottom of the screen: a loaded banner waits hidden until shown. It never
// reports a result.
class BannerAdvertisement : public Advertisement {
public:
    AdvertisementType Type() const override { return AdvertisementType::Banner; }
    bool IsLoaded() const override { return loaded_; }
    void Show() override;
    void Hide() override;

protected:
    std::shared_ptr<engine::ads::AdUnit> MakeUnit() override;
    void OnNotice(engine::ads::AdNotice notice) override;

private:
    bool loaded_ = false;
};

// The interstitial and the rewarded video: loaded is what the service object says; a show of one that
// is not loaded starts a load and reports a failure at once.
class FullScreenAdvertisement : public Advertisement {
public:
    bool IsLoaded() const override { return ad_ && ad_->IsLoaded(); }
    void Show() override;
};

class InterstitialAdvertisement : public FullScreenAdvertisement {
public:
    AdvertisementType Type() const override { return AdvertisementType::Interstitial; }
    void Hide() override;

protected:
    std::shared_ptr<engine::ads::AdUnit> MakeUnit() override;
    void OnNotice(engine::ads::AdNotice notice) override;
};

// The rewarded video: its result is whether the viewer earned the reward.
class RewardAdvertisement : public FullScreenAdvertisement {
public:
    AdvertisementType Type() const override { return AdvertisementType::Reward; }
    void Hide() override;

protected:
    std::shared_ptr<engine::ads::AdUnit> MakeUnit() override;
    void OnNotice(engine::ads::AdNotice notice) override;

private:
    bool success_ = false;
};

} // namespace qorn

#pragma once

#include "engine/base/Callback.h"
#include "foundation/MonoSingleton.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qorn {

// Keeps the advert products in its own section of the saved account. The player state calls its account
// seam on every load and save. Until the system is built the hooks copy nothing: the records stay in
// Common::AdvertisementInvnetory as loaded and are written back with the next save.
//
// Advert results (id, success) are queued and handed to listeners once per frame. Without an advertising
// service ShowVideo shows nothing and reports nothing; results arrive only through OnResultReceive.
class AdvertisementView : public Util::MonoSingleton<AdvertisementView> {
public:
    static constexpr std::string_view REWARD_VIDEO = "reward_video";
    using ResultListener = engine::Callback<std::string_view, bool>;

    void ResetInfo() override {
        results_.clear();
        once_.clear();
    }

    void LoadFromAccountData() {}
    void SaveToAccountData() {}

    void ShowVideo() {}
    // Whether some advert product may be viewed now; none can without an advertising service.
    bool isADProductPurchaseable() const { return false; }
    // A caller that waits for a video registers a one-shot listener first, then calls ShowVideo.
    void AddResultOnce(ResultListener listener) { once_.push_back(std::move(listener)); }
    void OnResultReceive(std::string id, bool success) { results_.emplace_back(std::move(id), success); }

    // The per-frame delivery: every queued result reaches the one-shot listeners in arrival order, then
    // they are dropped. One-shot listeners live until the next delivery.
    void Update() override {
        if (results_.empty()) {
            return;
        }
        std::vector<ResultListener> listeners = std::move(once_);
        once_.clear();
        while (!results_.empty()) {
            auto [id, success] = std::move(results_.front());
            results_.pop_front();
            for (ResultListener& listener : listeners) {
                listener(id, success);
            }
        }
    }

private:
    std::deque<std::pair<std::string, bool>> results_;
    std::vector<ResultListener> once_;
};

} // namespace qorn

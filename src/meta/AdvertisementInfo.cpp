/*
 * Holds the time from which an advert product may be watched again, with isViewEnable as a cached
 * answer that follows the clock only when UpdateIsViewEnable runs.
 */
#include "meta/AdvertisementInfo.h"

#include <algorithm>
#include <chrono>

namespace qorn {

AdvertisementInfo::AdvertisementInfo(int32_t id)
    : productId(id)
    , viewEnableTime(LocalNow()) {}

AdvertisementInfo::AdvertisementInfo(const AdvertisementSaveData& saved)
    : productId(saved.productId)
    , viewEnableTime(ParseDateTime(saved.viewEnableTime).value_or(LocalNow())) {
    UpdateIsViewEnable();
}

void AdvertisementInfo::UpdateIsViewEnable() {
    isViewEnable = viewEnableTime <= LocalNow();
}

void AdvertisementInfo::AddCoolTime(float seconds) {
    const DateTime now = LocalNow();
    // The start of the next local day caps the wait: at 23:50 a cooldown of 1800 seconds ends at
    // 00:00, not 00:20.
    const DateTime midnight{std::chrono::floor<std::chrono::days>(now) + std::chrono::days{1}};
    const auto cool =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
    viewEnableTime = std::min(now + cool, midnight);
    UpdateIsViewEnable();
}

int32_t AdvertisementInfo::GetCoolTime() const {
    if (isViewEnable) {
        return 0;
    }
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(viewEnableTime - LocalNow()).count();
    // The flag may still be false after the time has passed, which would give a negative rest;
    // that counts as 0.
    return static_cast<int32_t>(std::max<int64_t>(0, left));
}

std::shared_ptr<AdvertisementSaveData> AdvertisementInfo::GetSaveData() const {
    auto saved = std::make_shared<AdvertisementSaveData>();
    saved->productId = productId;
    saved->viewEnableTime = FormatDateTime(viewEnableTime);
    return saved;
}

} // namespace qorn

#pragma once

#include "data/DateTime.h"
#include "meta/AccountRecords.h"

#include <cstdint>
#include <memory>

namespace qorn {

// An advert product: a Product row that is bought by watching the rewarded video, with the time from
// which it may be watched again.
class AdvertisementInfo {
public:
    // A fresh record: viewable from now, but only after the next refresh.
    explicit AdvertisementInfo(int32_t productId);
    // From a saved record; an empty or unreadable time gives now.
    explicit AdvertisementInfo(const AdvertisementSaveData& saved);

    int32_t productId = 0;
    DateTime viewEnableTime;
    bool isViewEnable = false;

    void UpdateIsViewEnable();
    // Not viewable for `seconds` from now, and never past the next local midnight.
    void AddCoolTime(float seconds);
    // Whole seconds until viewable; 0 when viewable.
    int32_t GetCoolTime() const;
    std::shared_ptr<AdvertisementSaveData> GetSaveData() const;
};

} // namespace qorn

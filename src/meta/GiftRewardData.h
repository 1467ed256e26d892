#pragma once

#include "data/Enums.h"
#include "data/Json.h"
#include "state/ItemData.h"

#include <memory>
#include <vector>

namespace qorn {

// A gift handed out at the next lobby start: keys "rewardType" (the kind's name) and "rewardItemList"
// (item objects).
class GiftRewardData {
public:
    GiftRewardType rewardType = GiftRewardType::Event;
    std::vector<ItemDataPtr> rewardItemList;

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

using GiftRewardDataPtr = std::shared_ptr<GiftRewardData>;

} // namespace qorn

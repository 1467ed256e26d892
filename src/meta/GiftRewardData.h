#pragma once

#include "data/Enums.h"
#include "state/ItemData.h"

#include <memory>
#include <vector>

namespace qorn {

// A gift handed out at the next lobby start.
class GiftRewardData {
public:
    GiftRewardType rewardType = GiftRewardType::Event;
    std::vector<ItemDataPtr> rewardItemList;
};

using GiftRewardDataPtr = std::shared_ptr<GiftRewardData>;

} // namespace qorn

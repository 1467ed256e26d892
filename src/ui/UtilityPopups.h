#pragma once

// What Utility's pop-up shortcuts need of the panels of later screens. Each panel class derives from
// its interface as well as from UIPanelBase, so the shortcut finds it on the panel object by this type
// and needs nothing else of it; a panel that lacks it is treated as missing.

#include "data/Enums.h"
#include "engine/base/Callback.h"

#include <memory>
#include <string_view>
#include <vector>

namespace qorn {

class ItemInfo;

// "Panel Reward Popup".
class IRewardPopup {
public:
    virtual ~IRewardPopup() = default;
    virtual void Setup(std::string_view text, int soundIndex,
                       const std::vector<std::shared_ptr<ItemInfo>>& list) = 0;
    // Runs when the pop-up closes.
    virtual void SetOnDeactive(engine::Callback<> callback) = 0;
};

// "Panel ItemPopup".
class IItemPopup {
public:
    virtual ~IItemPopup() = default;
    virtual void Setup(ItemType type, int id, int grade, int count) = 0;
    virtual void Setup(const std::shared_ptr<ItemInfo>& item) = 0;
};

// "Panel Purchase Popup".
class IPurchasePopup {
public:
    virtual ~IPurchasePopup() = default;
    virtual void SetupMessage(BuyType buyType, int value, std::string_view title,
                              std::string_view message) = 0;
    virtual void SetOnOK(engine::Callback<> callback) = 0;
};

// "Panel ItemStore".
class IItemStoreTabs {
public:
    virtual ~IItemStoreTabs() = default;
    // The store's tab of that product type.
    virtual void SetupTab(ProductType openType) = 0;
};

} // namespace qorn

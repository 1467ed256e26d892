/*
 * Declares the store's panels, the button components they list, and the function that registers
 * the store's components. UIPanelItemStore keeps the current product type and a list of
 * UIButtonStore handles, and its tab shortcuts go through ShowProduct. Each UIButtonStore holds
 * the product it was set up with, along with its own times and event subscription. Two panels also
 * implement small interfaces, so callers can pick a tab or set up a confirmation through the
 * interface instead of the panel type.
 */
#pragma once

// The store screens: the store panel with one tab per product type and one button per product, the
// product detail pop-up, the special-package offer and the price confirmation.

#include "data/DateTime.h"
#include "data/Enums.h"
#include "data/StoreData.h"
#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "meta/AdvertisementInfo.h"
#include "ui/UIPanelBase.h"
#include "ui/UIToggleExtension.h"
#include "ui/UtilityPopups.h"

#include <memory>
#include <string>
#include <vector>

namespace qorn {

// Declared ahead because the panels hold handles to these buttons before the button classes are
// defined.
class UIButtonStore;
class UIButtonPackage;

class UIPanelItemStore : public UIPanelBase, public IItemStoreTabs {
public:
    static constexpr const char* kName = "Panel ItemStore";
    static constexpr const char* kButtonTemplate = "UI/Button Store";
    // Pairs a tab's toggle with its product type, so a toggle can be found from the type a caller
    // asks for.
    struct ToggleInfo {
        ProductType type = ProductType::None;
        engine::Handle<UIToggleExtension> toggle;
    };
    std::vector<ToggleInfo> toggles;
    engine::Handle<engine::UIScrollView> scrollView;
    engine::Handle<engine::UIGrid> grid;
    // None until a product type has been chosen.
    ProductType currentType = ProductType::None;
    std::vector<engine::Handle<UIButtonStore>> buttonList;

    // Switches the tab of that type on once its toggle has started; a newer selection replaces a
    // running one.
    void SetupTab(ProductType type) override;
    void ShowProduct(ProductType type);
    bool isSelecting() const { return selecting_; }

    // The shortcut names differ from the enum: chest means Package and gem means Cube, so
    // searching for one name does not find the other.
    void ShowChest() { ShowProduct(ProductType::Package); }
    void ShowGem() { ShowProduct(ProductType::Cube); }
    void ShowGold() { ShowProduct(ProductType::Gold); }
    void ShowStamina() { ShowProduct(ProductType::Stamina); }
    void ShowCashPakage() { ShowProduct(ProductType::CashPackage); }
    void ShowFreeGem() {}

    void OnActive() override;

private:
    // Takes the handle by value, so the sequence has its own copy after the call that started it
    // returns.
    engine::Sequence SelectTab(engine::Handle<UIToggleExtension> toggle);
    UIButtonStore* ButtonAt(std::size_t index);
    // Kept after the selection starts, so that a newer one can replace it.
    engine::SequenceHandle selection_;
    bool selecting_ = false;
    bool shownBefore_ = false;
};

// One product of the store.
class UIButtonStore : public engine::Component {
public:
    engine::Handle<engine::UITexture> spriteIcon, spritePrice;
    engine::Handle<engine::UILabel> labelPrice, labelProductReward, labelProductName, labelEndTime;
    engine::Handle<engine::UIButton> buttonBuy;
    engine::Handle<engine::GameObject> soldOut, up;
    ProductDataPtr productData;
    std::shared_ptr<AdvertisementInfo> advertisementInfo;
    // Holds the minimum date until an end time is assigned, so readers must tell that value apart
    // from a real one.
    DateTime endTime = kMinDateTime;
    bool isRefresh = false;

    void Setup(const ProductDataPtr& data);
    void UpdateInfo();
    void UpdateItem();
    void OnBuy();
    void ShowStorePopup();
    // The icon names of the price and product pictures.
    const std::string& priceSprite() const { return priceSprite_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Buy();
    void SetPriceSprite(std::string name);
    engine::EventSubscription listener_;
    std::string priceSprite_;
    // Both start at -1, which no time of zero or more can equal, so "nothing shown yet" differs
    // from "zero left".
    int64_t coolTimeShown_ = -1, endTimeShown_ = -1;
};

class UIPanelStorePopup : public UIPanelBase {
public:
    static constexpr const char* kName = "Panel StorePopup";
    engine::Handle<engine::UITexture> iconImage;
    engine::Handle<engine::UILabel> labelName, labelDesc;

    void Setup(int32_t productId);
    void OnClose();
};

class UIPanelSpecialPackage : public UIPanelBase {
public:
    static constexpr const char* kName = "Panel SpecialCashPackage";
    static constexpr const char* kButtonTemplate = "UI/Button Package";
    engine::Handle<engine::UILabel> labelProductName, labelPrice;
    // The currency the price is paid in, as the store's buttons show it (none for a cash product).
    engine::Handle<engine::UITexture> spritePrice;
    engine::Handle<engine::UIGrid> grid;
    std::vector<engine::Handle<UIButtonPackage>> buttonList;

    void OnActive() override;
    void OnBuy();
    void OnClose();

private:
    void Buy(int32_t productId);
};

// One item of the special package.
class UIButtonPackage : public engine::Component {
public:
    engine::Handle<engine::UILabel> labelItemName;
    engine::Handle<engine::GameObject> imagePivot;
    engine::GameObject* button = nullptr;

    void Setup(const ItemData& item);
};

// The text and the action arrive separately: SetupMessage takes the price and wording, SetOnOK the
// callback to keep for the confirmation.
class UIPanelPurchasePopup : public UIPanelBase, public IPurchasePopup {
public:
    static constexpr const char* kName = "Panel Purchase Popup";
    engine::Callback<> onOK;
    engine::Handle<engine::GameObject> info;
    engine::Handle<engine::UILabel> labelTitle, labelMessage, labelCurrency;
    engine::Handle<engine::UISprite> currencyIcon;
    engine::Handle<engine::GameObject> buttonParent;
    engine::Handle<engine::UILabel> labelName, labelCount, labelTotalCount;
    engine::GameObject* _buttonItemData = nullptr;
    engine::GameObject* _buttonItemIcon = nullptr;

    void SetupMessage(BuyType type, int value, std::string_view title, std::string_view message) override;
    // Replaces any callback set before; only the last one is kept.
    void SetOnOK(engine::Callback<> callback) override { onOK = std::move(callback); }
    void OnOK();
    void OnClose();

private:
    void Reset();
};

void RegisterStoreScreenComponents();

} // namespace qorn

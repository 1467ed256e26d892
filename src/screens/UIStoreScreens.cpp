/*
 * Shows the store's products, the special package and the price confirmation, and carries a
 * purchase from the tap to the reward pop-up. A tab is selected through a coroutine that waits for
 * its toggle, and the product rows are then filled from the game data and reused between tabs.
 * Each row works out its own sale state and counts down every frame. Buying goes through a
 * confirmation first, then to PurchaseManager, whose answer refreshes the row or closes the
 * package panel. Callbacks that may arrive late hold handles and check them, since the screen can
 * be gone by then.
 */
#include "screens/UIStoreScreens.h"

#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "foundation/GameHelper.h"
#include "meta/AdvertisementView.h"
#include "meta/AlarmSystem.h"
#include "meta/PurchaseManager.h"
#include "meta/Rechargeable.h"
#include "screens/ScreenItemSlots.h"
#include "screens/StoreScreenParts.h"
#include "state/GameInfo.h"
#include "ui/UIColorSetting.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

#include <chrono>
#include <limits>

namespace qorn {
namespace {

using namespace ScreenParts;
using UtilityLookup::Text;
using UtilityLookup::TextFormat;

void SetIcon(const engine::Handle<engine::UITexture>& texture, std::string_view name) {
    if (engine::UITexture* shown = texture.Get())
        Utility::SetIconTexture(*shown, name);
}

void EnableButton(const engine::Handle<engine::UIButton>& button, bool on) {
    if (engine::UIButton* shown = button.Get())
        shown->SetIsEnabled(on);
}

// Builds a text key from a prefix and an id: "product_" and 12 give "product_12".
std::string Numbered(std::string_view prefix, int32_t id) {
    return std::string(prefix) + std::to_string(id);
}

// Signed and fractional: it turns negative once the end has passed, which the countdown in
// UIButtonStore::Update relies on.
double SecondsUntil(DateTime end) {
    return std::chrono::duration<double>(end - LocalNow()).count();
}

} // namespace

// ---- store panel ----

void UIPanelItemStore::OnActive() {
    UIPanelBase::OnActive();
    // The first opening selects the package tab, unless a caller has already asked for another one
    // that is still waiting. Later openings leave the tab as it was.
    if (!shownBefore_ && !selecting_)
        SetupTab(ProductType::Package);
    shownBefore_ = true;
}

void UIPanelItemStore::SetupTab(ProductType type) {
    for (const ToggleInfo& info : toggles) {
        // A type without a matching live toggle changes nothing, and a selection already waiting
        // goes on.
        if (info.type != type || !info.toggle)
            continue;
        // A newer selection wins: the one still waiting would switch its tab on after this one.
        StopCoroutine(selection_);
        // Raised before the coroutine starts, because SelectTab lowers it. Set afterwards, it
        // could stay up for good if the coroutine ran to its end at once.
        selecting_ = true;
        selection_ = StartCoroutine(SelectTab(info.toggle));
        return;
    }
}

// The handle is taken by value so that it lives in the coroutine's own frame. A reference to the
// caller's handle could dangle during the wait.
engine::Sequence UIPanelItemStore::SelectTab(engine::Handle<UIToggleExtension> toggle) {
    // The condition holds a plain pointer to the frame's handle: with GCC 12 a handle (a shared_ptr
    // inside) captured by the co_await operand's lambda was released twice.
    const engine::Handle<UIToggleExtension>* watched = &toggle;
    // The wait also ends when the toggle is gone; otherwise it would never finish and selecting_
    // would stay raised.
    co_await engine::WaitUntil([watched] { return !*watched || (*watched)->GetIsStarted(); });
    selecting_ = false;
    // Checked again because the wait also ends for a toggle that no longer exists.
    if (toggle)
        toggle->Set(true);
}

UIButtonStore* UIPanelItemStore::ButtonAt(std::size_t index) {
    // Existing rows are reused and new ones appended at the end, so callers go through the indices
    // in rising order. With 4 rows made and 6 products to show, indices 0 to 3 are reused and 4
    // and 5 are created.
    if (index < buttonList.size()) {
        if (UIButtonStore* button = buttonList[index].Get()) {
            button->gameObject().SetActive(true);
            return button;
        }
        return nullptr;
    }
    engine::GameObject* parent = grid ? &grid->gameObject() : &gameObject();
    UIButtonStore* made = MakeRow<UIButtonStore>(kButtonTemplate, parent, true);
    if (made) {
        made->gameObject().SetActive(true);
        buttonList.emplace_back(made);
    }
    return made;
}

void UIPanelItemStore::ShowProduct(ProductType type) {
    // Rows are filled only when the type changes; choosing the current tab again just lays out the
    // grid and scrolls back.
    if (type != currentType) {
        // The new type may have fewer products. Going from 6 to 3 leaves rows 3 to 5 hidden, and
        // ButtonAt shows the others again.
        HideRows(buttonList);
        currentType = type;
        if (const auto* rows = GameData::instance().GetProductDataList(type)) {
            for (std::size_t i = 0; i < rows->size(); ++i) {
                if (UIButtonStore* button = ButtonAt(i))
                    button->Setup((*rows)[i]);
            }
        }
    }
    // The grid is laid out after the rows have been shown or hidden, and the scroll position is
    // reset last, on the finished layout.
    RepositionGrid(grid);
    if (engine::UIScrollView* view = scrollView.Get())
        view->ResetPosition();
}

// ---- store button ----

void UIButtonStore::OnEnable() {
    listener_ = engine::EventSubscription(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<>("UpdateItem", [this] { UpdateItem(); }));
    // Brings the mark up to date for changes that happened while the row was hidden.
    UpdateItem();
}

void UIButtonStore::OnDisable() {
    listener_ = {};
}

void UIButtonStore::SetPriceSprite(std::string name) {
    priceSprite_ = std::move(name);
    // Reads the stored copy, since the parameter has been moved from.
    SetIcon(spritePrice, priceSprite_);
}

void UIButtonStore::Setup(const ProductDataPtr& data) {
    if (!data)
        return;
    productData = data;
    // -1 stands for no countdown shown yet, so a reused row draws its first countdown even if the
    // new product has the same time left as the old one.
    coolTimeShown_ = endTimeShown_ = -1;
    SetPriceSprite(Utility::GetPurchasePriceSpriteName(data->buyType));
    SetIcon(spriteIcon, Utility::GetProductSpriteName(data->id));
    SetLabel(labelProductName, Text(Numbered("product_", data->id)));
    SetLabel(labelProductReward, Text(Numbered("product_reward_", data->id)));
    // A reused row may have been disabled by the cooldown of the advert it showed before.
    EnableButton(buttonBuy, true);
    if (data->buyType == BuyType::AD) {
        // Lowering the flag makes Update write the label, price sprite and mark of a ready advert
        // on its next run, so no price is set here.
        isRefresh = false;
        advertisementInfo = AdvertisementView::Instance().FindAdvertisementInfo(data->id);
    } else {
        SetLabel(labelPrice, Utility::GetPurchasePriceName(data->id));
        // Dropping the old advert keeps Update from overwriting the price of a product that is
        // paid for.
        advertisementInfo.reset();
    }
    UpdateInfo();
    UpdateItem();
}

void UIButtonStore::UpdateInfo() {
    if (!productData)
        return;
    // kMinDateTime means that nothing is counting down. It is cleared first so that a time left
    // from an earlier state cannot keep running.
    endTime = kMinDateTime;
    // An earlier call may have hidden the row for a lapsed offer.
    gameObject().SetActive(true);
    const int32_t id = productData->id;
    PurchaseManager& store = PurchaseManager::Instance();
    if (std::shared_ptr<ProductInfo> record = store.GetProductInfo(id)) {
        // A limit of zero or less means no limit. With a limit of 3, a count of 2 can still buy
        // and a count of 3 shows as sold out.
        const bool buyable = record->purchaselimit <= 0 || record->buyCount < record->purchaselimit;
        SetShown(buttonBuy, buyable);
        SetShown(soldOut, !buyable);
        SetShown(labelEndTime, false);
        // An end time that does not parse leaves the product on sale without a countdown. One that
        // has passed hides the whole row.
        if (std::optional<DateTime> end = ParseDateTime(record->endTime)) {
            if (*end > LocalNow()) {
                endTime = *end;
                SetShown(labelEndTime, true);
            } else {
                gameObject().SetActive(false);
            }
        }
        // A product with a record of its own is settled here; the passes below are considered only
        // without one.
        return;
    }
    // Only the two passes have an end time to look up. Any other product keeps kMinDateTime,
    // counts as not running and can be bought.
    const bool pass = id == PurchaseManager::kWeeklyFlatId || id == PurchaseManager::kMonthFlatId;
    const DateTime passEnd = pass ? store.GetFlatEndTime(id) : kMinDateTime;
    const bool running = pass && passEnd != kMinDateTime;
    SetShown(buttonBuy, !running);
    SetShown(soldOut, running);
    SetShown(labelEndTime, running);
    if (running)
        endTime = passEnd;
}

void UIButtonStore::UpdateItem() {
    if (!productData)
        return;
    // The stamina product is marked while its price can be paid. Other products without an advert
    // lose the mark, and for an advert it is left alone because Update controls it.
    if (productData->id == AlarmSystem::kStaminaProductId) {
        SetShown(up, Utility::IsSatisfyCurrency(CurrencyType::Stamina, productData->price, false));
    } else if (!advertisementInfo) {
        SetShown(up, false);
    }
}

void UIButtonStore::Update() {
    if (AdvertisementInfo* advert = advertisementInfo.get()) {
        if (!advert->isViewEnable) {
            // Lowered during the cooldown so that the branch below runs once when the advert
            // becomes available again.
            isRefresh = false;
            const int32_t cool = advert->GetCoolTime();
            SetCountdown(labelPrice, coolTimeShown_, cool,
                         [cool] { return Utility::ConvertTimeScore(cool, false); });
            SetShown(up, false);
            EnableButton(buttonBuy, false);
            SetPriceSprite({});
        } else if (!isRefresh) {
            isRefresh = true;
            // Forgets the last cooldown value, so the next cooldown replaces the "ad_reward" text
            // even if it starts at the same number.
            coolTimeShown_ = -1;
            SetLabel(labelPrice, Text("ad_reward"));
            SetShown(up, true);
            EnableButton(buttonBuy, true);
            SetPriceSprite("AD_free");
        }
    }
    // Independent of the advert part above: an advert product can have an end time as well, and
    // both labels then count down.
    if (endTime != kMinDateTime) {
        const double left = SecondsUntil(endTime);
        if (left > 0.0)
            SetCountdown(labelEndTime, endTimeShown_, left, [left] {
                return TextFormat("cashpakage_sale_time", Utility::ConverTimeStore(left));
            });
        else
            UpdateInfo();
    }
}

void UIButtonStore::OnBuy() {
    // The confirmation can outlive this row, so its callback holds a handle and does nothing once
    // the row is gone.
    engine::Handle<UIButtonStore> self(this);
    Utility::ShowProductBuyPopup(productData.get(), [self] {
        if (self)
            self->Buy();
    });
}

void UIButtonStore::Buy() {
    if (!productData)
        return;
    engine::Handle<UIButtonStore> self(this);
    PurchaseManager::Instance().Buy(productData->id, [self](const PurchaseManager::Items& items) {
        // An empty list means nothing was granted, so no pop-up appears and the row stays as it
        // is.
        if (items.empty())
            return;
        // The reward is shown even if the row has gone meanwhile. Only the refresh of the buy
        // count and sale state needs the row.
        Utility::ShowRewardPopup(items, {});
        if (self)
            self->UpdateInfo();
    });
}

void UIButtonStore::ShowStorePopup() {
    if (!productData)
        return;
    UISystem* ui = UISystem::instance();
    // Without a UI system or panel the popup is null and the tap has no effect.
    if (auto* popup = ui ? ui->ShowPanel<UIPanelStorePopup>(UIPanelStorePopup::kName) : nullptr)
        popup->Setup(productData->id);
}

// ---- product pop-up ----

void UIPanelStorePopup::Setup(int32_t productId) {
    // All three parts are derived from the id alone: product 7 uses the texts "product_7" and
    // "product_desc_7".
    SetIcon(iconImage, Utility::GetProductSpriteName(productId));
    SetLabel(labelName, Text(Numbered("product_", productId)));
    SetLabel(labelDesc, Text(Numbered("product_desc_", productId)));
}

void UIPanelStorePopup::OnClose() {
    HidePanelOf(*this);
}

// ---- special package ----

void UIButtonPackage::Setup(const ItemData& item) {
    // The slot is created on the first Setup and reused afterwards. Without a pivot it sits under
    // the row itself.
    if (!button) {
        engine::GameObject* pivot = imagePivot ? imagePivot.Get() : &gameObject();
        button = ItemSlots::Create(pivot, 1.0f);
    }
    ItemSlots::Show(button, item);
    SetLabel(labelItemName, Utility::GetItemName(item.type, item.itemId));
}

void UIPanelSpecialPackage::OnActive() {
    UIPanelBase::OnActive();
    // The offer is read anew at each opening, because a completed purchase asks the manager to set
    // up another one.
    const std::shared_ptr<ProductInfo> package = PurchaseManager::Instance().currentPakage;
    ProductDataPtr product = package ? GameData::instance().GetProductData(package->id) : nullptr;
    // With no current package, or one whose id has no product data, the panel closes itself
    // instead of showing an empty offer.
    if (!product) {
        if (UISystem* ui = UISystem::instance())
            ui->HidePanel(cachedTransform, true);
        return;
    }
    HideRows(buttonList);
    std::size_t shown = 0;
    // The lowest possible value lets the first row through even if its slot is zero or negative.
    int32_t lastSlot = std::numeric_limits<int32_t>::min();
    if (const auto* rows = GameData::instance().GetRewardDataList(product->rewardID)) {
        engine::GameObject* parent = grid ? &grid->gameObject() : &gameObject();
        for (const RewardDataPtr& row : *rows) {
            // Shows one item per slot, the first that has one: slots 1, 1, 2, 3, 3 give three
            // buttons. This relies on rows sorted by slot, as a 1 coming after a 2 would be
            // skipped. A row without an item does not use up its slot.
            if (!row || !row->item || row->slot <= lastSlot)
                continue;
            lastSlot = row->slot;
            UIButtonPackage* button = RowAt(buttonList, shown++, kButtonTemplate, parent, false);
            if (!button)
                continue;
            button->gameObject().SetActive(true);
            button->Setup(*row->item);
        }
    }
    SetLabel(labelProductName, Text(Numbered("product_", product->id)));
    SetLabel(labelPrice, Utility::GetPurchasePriceName(product->id));
    SetIcon(spritePrice, Utility::GetPurchasePriceSpriteName(product->buyType));
    RepositionGrid(grid);
}

void UIPanelSpecialPackage::OnBuy() {
    const std::shared_ptr<ProductInfo> package = PurchaseManager::Instance().currentPakage;
    ProductDataPtr product = package ? GameData::instance().GetProductData(package->id) : nullptr;
    if (!product)
        return;
    engine::Handle<UIPanelSpecialPackage> self(this);
    // The id is fixed now, so the purchase is for the product the confirmation showed even if the
    // current package changes while it is open.
    const int32_t id = product->id;
    Utility::ShowProductBuyPopup(product.get(), [self, id] {
        if (self)
            self->Buy(id);
    });
}

void UIPanelSpecialPackage::Buy(int32_t productId) {
    engine::Handle<UIPanelSpecialPackage> self(this);
    PurchaseManager::Instance().Buy(productId, [self](const PurchaseManager::Items& items) {
        // With nothing granted the panel stays open and the offer is kept.
        if (items.empty())
            return;
        // The panel goes first, then the next package is set up, and the reward pop-up opens last.
        // The last two steps run even if the panel no longer exists.
        if (self)
            HidePanelOf(*self);
        PurchaseManager::Instance().SetupRandomPakage();
        Utility::ShowRewardPopup(items, {});
    });
}

void UIPanelSpecialPackage::OnClose() {
    HidePanelOf(*this);
}

// ---- price confirmation ----

void UIPanelPurchasePopup::Reset() {
    // Both slots are made together, once, so testing the first is enough. They share one position
    // and would overlap if shown at the same time, which is why both are hidden below.
    if (!_buttonItemData && buttonParent) {
        for (engine::GameObject** slot : {&_buttonItemData, &_buttonItemIcon}) {
            *slot = ItemSlots::Create(buttonParent.Get(), 1.6f);
            (*slot)->transform().SetLocalPosition({-169.0f, -36.0f, 0.0f});
        }
    }
    SetShown(info, false);
    for (engine::GameObject* slot : {_buttonItemData, _buttonItemIcon}) {
        if (slot)
            slot->SetActive(false);
    }
    SetShown(labelCount, false);
    SetShown(labelTotalCount, false);
    SetShown(labelMessage, false);
    // Drops the callback of an earlier question, so a new one cannot confirm the old purchase. A
    // caller therefore has to set onOK after SetupMessage, not before.
    onOK = {};
}

void UIPanelPurchasePopup::SetupMessage(BuyType type, int value, std::string_view title,
                                        std::string_view message) {
    Reset();
    SetLabel(labelTitle, title);
    SetLabel(labelMessage, message);
    // Reset has just hidden this label, so it is shown again here.
    SetShown(labelMessage, true);
    const CurrencyType currency = Utility::GetCurrencyType(type);
    engine::UILabel* price = labelCurrency.Get();
    if (currency != CurrencyType::None) {
        if (engine::UISprite* icon = currencyIcon.Get()) {
            // An earlier message without an in-game currency may have hidden the icon.
            icon->gameObject().SetActive(true);
            icon->SetSpriteName(Utility::GetCurrencyIcon(currency));
        }
        UISystem* ui = UISystem::instance();
        UIColorSetting* colors = ui ? ui->GetColorSetting() : nullptr;
        // Holding exactly the price is enough: for 100, owning 99 gives the lack colour and 100
        // the abundance colour.
        if (price && colors)
            price->SetColor(GameInfo::GetCurrencyCount(currency) < value
                                ? colors->GetLackColorCurrency(currency)
                                : colors->GetAbundanceColorCurrency(currency));
    } else {
        SetShown(currencyIcon, false);
        // White removes the tint that an earlier currency price left on the label.
        if (price)
            price->SetColor(glm::vec4(1.0f));
    }
    SetLabel(labelCurrency, Utility::GetPurchasePriceName(type, value));
}

void UIPanelPurchasePopup::OnOK() {
    // The callback is taken out and the panel hidden before it runs. It can then open this pop-up
    // again with a callback of its own, which would otherwise be closed or cleared right after.
    engine::Callback<> callback = std::move(onOK);
    onOK = {};
    HidePanelOf(*this);
    if (callback)
        callback();
}

void UIPanelPurchasePopup::OnClose() {
    // Closes without running onOK. The callback stays stored until the next Reset drops it.
    HidePanelOf(*this);
}

void RegisterStoreScreenComponents() {
    using Store = UIPanelItemStore;
    engine::RegisterComponent<Store>("UIPanelItemStore")
        .Inherits<UIPanelBase>()
        .Field("toggles",
               [](Store& store, const engine::Json& value, engine::LoadContext& ctx) {
                   // The shape of the whole list is checked before anything is changed, so a value
                   // that is not an array, or has an entry without a type or toggle, leaves the
                   // existing toggles untouched.
                   if (!value.is_array())
                       return false;
                   for (const engine::Json& entry : value) {
                       if (!entry.is_object() || !entry.contains("type") || !entry.contains("toggle"))
                           return false;
                   }
                   // The toggle handles are resolved once the whole template has loaded, in place: the
                   // list is sized first and never moves afterwards.
                   store.toggles.assign(value.size(), {});
                   for (std::size_t i = 0; i < value.size(); ++i) {
                       Store::ToggleInfo& info = store.toggles[i];
                       // Here a failing entry rejects the field after the list has been resized,
                       // with the entries before it already read.
                       if (!engine::ReadField(value[i]["type"], info.type, ctx) ||
                           !engine::ReadField(value[i]["toggle"], info.toggle, ctx))
                           return false;
                   }
                   return true;
               })
        .Field("scrollView", &Store::scrollView)
        .Field("grid", &Store::grid)
        .Message("ShowChest", &Store::ShowChest)
        .Message("ShowGem", &Store::ShowGem)
        .Message("ShowGold", &Store::ShowGold)
        .Message("ShowStamina", &Store::ShowStamina)
        .Message("ShowCashPakage", &Store::ShowCashPakage)
        .Message("ShowFreeGem", &Store::ShowFreeGem);
    engine::RegisterComponent<UIButtonStore>("UIButtonStore")
        .Field("spriteIcon", &UIButtonStore::spriteIcon)
        .Field("spritePrice", &UIButtonStore::spritePrice)
        .Field("labelPrice", &UIButtonStore::labelPrice)
        .Field("labelProductReward", &UIButtonStore::labelProductReward)
        .Field("labelProductName", &UIButtonStore::labelProductName)
        .Field("labelEndTime", &UIButtonStore::labelEndTime)
        .Field("buttonBuy", &UIButtonStore::buttonBuy)
        .Field("soldOut", &UIButtonStore::soldOut)
        .Field("up", &UIButtonStore::up)
        .Message("OnBuy", &UIButtonStore::OnBuy)
        .Message("ShowStorePopup", &UIButtonStore::ShowStorePopup);
    engine::RegisterComponent<UIPanelStorePopup>("UIPanelStorePopup")
        .Inherits<UIPanelBase>()
        .Field("iconImage", &UIPanelStorePopup::iconImage)
        .Field("labelName", &UIPanelStorePopup::labelName)
        .Field("labelDesc", &UIPanelStorePopup::labelDesc)
        .Message("OnClose", &UIPanelStorePopup::OnClose);
    engine::RegisterComponent<UIPanelSpecialPackage>("UIPanelSpecialPackage")
        .Inherits<UIPanelBase>()
        .Field("labelProductName", &UIPanelSpecialPackage::labelProductName)
        .Field("labelPrice", &UIPanelSpecialPackage::labelPrice)
        .Field("spritePrice", &UIPanelSpecialPackage::spritePrice)
        .Field("grid", &UIPanelSpecialPackage::grid)
        .Message("OnBuy", &UIPanelSpecialPackage::OnBuy)
        .Message("OnClose", &UIPanelSpecialPackage::OnClose);
    // The item slot is not a field, since Setup creates it at run time.
    engine::RegisterComponent<UIButtonPackage>("UIButtonPackage")
        .Field("labelItemName", &UIButtonPackage::labelItemName)
        .Field("imagePivot", &UIButtonPackage::imagePivot);
    using Purchase = UIPanelPurchasePopup;
    // The item slots and onOK are set in code and have no template name.
    engine::RegisterComponent<Purchase>("UIPanelPurchasePopup")
        .Inherits<UIPanelBase>()
        .Field("info", &Purchase::info)
        .Field("labelTitle", &Purchase::labelTitle)
        .Field("labelMessage", &Purchase::labelMessage)
        .Field("currencyIcon", &Purchase::currencyIcon)
        .Field("labelCurrency", &Purchase::labelCurrency)
        .Field("buttonParent", &Purchase::buttonParent)
        .Field("labelName", &Purchase::labelName)
        .Field("labelCount", &Purchase::labelCount)
        .Field("labelTotalCount", &Purchase::labelTotalCount)
        .Message("OnOK", &Purchase::OnOK)
        .Message("OnClose", &Purchase::OnClose);
}

} // namespace qorn

/*
 * Fills the rebirth panel from the player's current grade and turns its two buttons into a
 * confirmed rebirth. OnEnable loads the grade's row into rebornData, and the price, reward slots
 * and buttons are drawn from that row. A press passes IsVaild, then asks the player to confirm,
 * and the callback made by RebornLater calls Reborn, which hands the row to ActionManager. The
 * granted items leave as a "RebornEvent" broadcast, so this panel does not show them itself.
 */
#include "screens/UIPanelReborn.h"

#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "meta/ActionManager.h"
#include "screens/UIButtonItem.h"
#include "screens/UICharacterStatus.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

namespace qorn {

namespace {

constexpr std::string_view kPurchasePopup = "Panel Purchase Popup";

std::string_view Text(std::string_view key) {
    return engine::Localization::Main().Get(key);
}

// A null list is broadcast as an empty one, so listeners receive a list either way.
void AnnounceReborn(const ActionManager::ItemList* granted) {
    engine::EventBus::Global().Broadcast<ActionManager::ItemList>(
        "RebornEvent", granted ? *granted : ActionManager::ItemList{});
}

} // namespace

void UIPanelReborn::Awake() {
    UIPanelBase::Awake();
    // The slots are made once here and refilled at each enable. Without a grid, rewards stays
    // empty and the slot loop in OnEnable has nothing to do.
    if (engine::UIGrid* grid = rewardGrid.Get()) {
        for (UIButtonItemData* button :
             UIButtonItemBase::CreateButtonList<UIButtonItemData>(&grid->transform(), kRewardSlots, 1.0f))
            rewards.emplace_back(button);
        grid->Reposition();
    }
}

void UIPanelReborn::OnEnable() {
    rebornData = GameData::instance().GetRebornData(GameInfo::GetRebornPointToRebornGrade());
    if (!rebornData) {
        // Closed once the show that enabled it has finished.
        closePending_ = true;
        return;
    }
    const RebornData& data = *rebornData;
    const CurrencyType currency = Utility::GetCurrencyType(data.buyType);
    if (engine::UITexture* icon = spriteCurrency.Get()) {
        // Hidden without a currency; its picture or its atlas stand-in with one.
        icon->gameObject().SetActive(currency != CurrencyType::None);
        Utility::SetIconTexture(*icon,
                                currency != CurrencyType::None ? Utility::GetCurrencyIcon(currency) : "");
    }
    if (engine::UILabel* price = labelCurrency.Get())
        price->SetText(Utility::GetPurchasePriceName(data.buyType, data.price));
    // Null entries are dropped so the slots fill without gaps. With reward items A, null, B the
    // list becomes A, B: slots 0 and 1 are shown, 2 and 3 hidden. A fifth item would have no slot.
    std::vector<ItemDataConstPtr> items;
    for (const ItemDataConstPtr& item : data.rewardItems)
        if (item)
            items.push_back(item);
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        UIButtonItemData* button = rewards[i].Get();
        if (!button)
            continue;
        button->gameObject().SetActive(i < items.size());
        if (i < items.size())
            button->Setup(*items[i]);
    }
    // Both kinds of rebirth are asked for through buttons, but these are enabled only when the
    // grade's row has a positive point value.
    for (const auto& button : buttonReborns)
        if (button)
            button->SetIsEnabled(data.point > 0);
    if (engine::GameObject* paid = buttonPaid.Get())
        paid->SetActive(currency != CurrencyType::None);
}

void UIPanelReborn::LateUpdate() {
    UIPanelBase::LateUpdate();
    if (closePending_) {
        // Cleared before OnBack, so one failed enable closes the panel once.
        closePending_ = false;
        OnBack();
    }
}

bool UIPanelReborn::IsVaild(bool isPaid) {
    // The level is checked first and for both kinds: level 4 is refused, level 5 goes on.
    if (GameInfo::level < kMinLevel) {
        Utility::ShowMessageBox(Text("reborn_fail_title"),
                                engine::Localization::Main().Format("reborn_fail_msg", kMinLevel),
                                MessageBoxType::OK);
        return false;
    }
    if (!isPaid)
        return true;
    if (!rebornData)
        return false;
    const CurrencyType currency = Utility::GetCurrencyType(rebornData->buyType);
    if (currency == CurrencyType::None) {
        // Nothing could be charged: the rebirth would be confirmed and then refused.
        Utility::ShowMessageBox(Text("reborn_fail_title"), Text("reborn_paid_unavailable_msg"),
                                MessageBoxType::OK);
        return false;
    }
    return Utility::IsSatisfyCurrency(currency, rebornData->price, true);
}

void UIPanelReborn::Reborn(int priceType) {
    // Reads rebornData at the moment the box is answered, not when the question was put.
    ActionManager::instance().OnReborn(static_cast<PriceType>(priceType), rebornData, &AnnounceReborn);
}

engine::Callback<> UIPanelReborn::RebornLater(int priceType) {
    // The box may outlive the panel (a scene switch meanwhile): the answer then does nothing.
    return [self = engine::Handle<UIPanelReborn>(this), priceType] {
        if (UIPanelReborn* panel = self.Get())
            panel->Reborn(priceType);
    };
}

void UIPanelReborn::OnRebornFree() {
    // IsVaild(false) does not look at the row, so it is tested here, and first, so that a missing
    // row raises no level box.
    if (!rebornData || !IsVaild(false))
        return;
    Utility::ShowMessageBox(Text("reborn"), Text("reborn_msg"), MessageBoxType::OKCANCEL,
                            RebornLater(static_cast<int>(PriceType::Free)));
}

void UIPanelReborn::OnRebornPaid() {
    // A true result implies that rebornData is set, which the dereferences below rely on.
    if (!IsVaild(true))
        return;
    Utility::ShowPurchasePopupMessage(Text("reborn"), Text("reborn_gem_msg"), rebornData->price,
                                      rebornData->buyType, RebornLater(static_cast<int>(PriceType::Paid)));
    // Until the purchase pop-up ships, the same question goes in a plain box.
    UISystem* ui = UISystem::instance();
    // This test has to follow the request above, because the pop-up's presence is what suppresses
    // the plain box.
    if (ui && !ui->IsActivePanel(kPurchasePopup))
        Utility::ShowMessageBox(Text("reborn"), Text("reborn_gem_msg"), MessageBoxType::OKCANCEL,
                                RebornLater(static_cast<int>(PriceType::Paid)));
}

void UIPanelReborn::OnBack() {
    UISystem* ui = UISystem::instance();
    if (!ui)
        return;
    ui->HidePanel(&transform());
    // The character panel is brought back after this one is hidden, and only if FindPanel finds
    // it.
    if (ui->FindPanel(UIPanelCharacterStatus::kName))
        ui->ShowPanel(UIPanelCharacterStatus::kName);
}

// rewards and rebornData are not registered: Awake and OnEnable fill them at run time.
void RegisterRebornPanel() {
    engine::RegisterComponent<UIPanelReborn>("UIPanelReborn")
        .Inherits<UIPanelBase>()
        .Field("rewardGrid", &UIPanelReborn::rewardGrid)
        .Field("spriteCurrency", &UIPanelReborn::spriteCurrency)
        .Field("labelCurrency", &UIPanelReborn::labelCurrency)
        .Field("buttonReborns", &UIPanelReborn::buttonReborns)
        .Field("buttonPaid", &UIPanelReborn::buttonPaid)
        .Message("OnRebornFree", &UIPanelReborn::OnRebornFree)
        .Message("OnRebornPaid", &UIPanelReborn::OnRebornPaid)
        .Message("OnBack", &UIPanelReborn::OnBack);
}

} // namespace qorn

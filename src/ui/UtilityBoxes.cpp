// Message boxes, the shared pop-ups and the lobby shortcuts: every one goes through the panel manager.
#include "ui/Utility.h"

#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "state/FieldTable.h"
#include "state/GameInfo.h"
#include "state/ItemInfo.h"
#include "ui/UIPanelMessageBox.h"
#include "ui/UISystem.h"
#include "ui/UtilityLookup.h"
#include "ui/UtilityPopups.h"

namespace qorn {

using UtilityLookup::Text;
using UtilityLookup::TextFormat;

namespace {

// Panels are addressed by name, so each string has to match the name the panel manager knows.
// Where a name is used in two places, as in showing and hiding the connecting panel, sharing the
// constant keeps the two in step.
constexpr std::string_view kConnecting = "Panel Connecting";
constexpr std::string_view kRewardPopup = "Panel Reward Popup";
constexpr std::string_view kItemPopup = "Panel ItemPopup";
constexpr std::string_view kPurchasePopup = "Panel Purchase Popup";
constexpr std::string_view kItemStore = "Panel ItemStore";
// Serves both as the name the target scene is compared with and as the scene that gets loaded, so
// the test for being in the lobby and the move to it cannot drift apart.
constexpr std::string_view kLobbyScene = "Lobby";

// The panel's component of type T once shown; null when the manager, the panel or T is missing.
template <class T>
T* ShowPanelAs(std::string_view name) {
    UISystem* ui = UISystem::instance();
    return ui ? ui->ShowPanel<T>(name) : nullptr;
}

// Asks the manager for the message box and then reads the component from its game object. Null
// covers a missing manager, box or component, so callers need one test before they touch the
// handlers.
UIPanelMessageBox* FreshMessageBox() {
    UISystem* ui = UISystem::instance();
    engine::Transform* box = ui ? ui->ShowMessageBox() : nullptr;
    return box ? box->gameObject().GetComponent<UIPanelMessageBox>() : nullptr;
}

// A product without an item counts as 0, so its confirmation text still gets a number and the null
// item is not read.
int32_t ProductItemCount(const ProductData& data) {
    return data.item ? data.item->count : 0;
}

// The callback can run after this call has returned, once the lobby is entered, and it captures
// only a view of the name. Pass text that lives as long as the program, such as the literals used
// below.
void ShowPanelInTab(UIMenuList::TabType tab, std::string_view panel) {
    Utility::SetLobbyMenuTab(tab, [panel] {
        if (UISystem* ui = UISystem::instance()) {
            ui->ShowPanel(panel);
        }
    });
}

} // namespace

// ---- message boxes ----

void Utility::ShowMessageBox(std::string_view title, std::string_view message, MessageBoxType type,
                             engine::Callback<> onOk, engine::Callback<> onCancel,
                             engine::Callback<> onDeactive) {
    UIPanelMessageBox* box = FreshMessageBox();
    if (!box) {
        return;
    }
    // The texts and type are set first, then the handlers are attached to the prepared box.
    box->Setup(title, message, type);
    // One callback serves both OK and Yes, so the caller need not match it to the box type. It is
    // copied into the first handler and moved into the second, and that order matters because a
    // moved-from callback must not be copied. No and Cancel below are paired the same way.
    if (onOk) {
        box->onOK = onOk;
        box->onYes = std::move(onOk);
    }
    if (onCancel) {
        box->onNo = onCancel;
        box->onCancel = std::move(onCancel);
    }
    // An empty argument leaves the box's own handler as it is. The custom variant below differs:
    // it assigns its three handlers even when they are empty.
    if (onDeactive) {
        box->onDeactive = std::move(onDeactive);
    }
}

void Utility::ShowMessageBoxCustom(std::string_view title, std::string_view message,
                                   std::string_view buttonMessage1, std::string_view buttonMessage2,
                                   engine::Callback<> onButton1, engine::Callback<> onButton2,
                                   engine::Callback<> onCancel) {
    UIPanelMessageBox* box = FreshMessageBox();
    if (!box) {
        return;
    }
    box->SetupCustom(title, message, buttonMessage1, buttonMessage2);
    box->onCustom_1 = std::move(onButton1);
    box->onCustom_2 = std::move(onButton2);
    box->onCancel = std::move(onCancel);
}

// Pair this with HideConnecting. No count of nested requests is kept here, so two overlapping
// operations have to agree on who hides the panel.
void Utility::ShowConneting() {
    if (UISystem* ui = UISystem::instance()) {
        ui->ShowPanel(kConnecting, false);
    }
}

void Utility::HideConnecting() {
    if (UISystem* ui = UISystem::instance()) {
        ui->HidePanel(kConnecting, false);
    }
}

// ---- pop-ups ----

void Utility::ShowRewardPopup(std::string_view text, int32_t soundIndex,
                              const std::vector<std::shared_ptr<ItemInfo>>& list,
                              engine::Callback<> callback) {
    // When the panel cannot be shown, the callback is dropped without being called. Code that must
    // continue after the popup cannot rely on it alone.
    IRewardPopup* popup = ShowPanelAs<IRewardPopup>(kRewardPopup);
    if (!popup) {
        return;
    }
    popup->Setup(text, soundIndex, list);
    popup->SetOnDeactive(std::move(callback));
}

// Copies the span into a temporary vector, since the full overload takes a vector. The copied
// pointers share ownership of the items, and the callback is left empty. Like the two overloads
// below, it passes -1 as the sound index.
void Utility::ShowRewardPopup(std::span<const std::shared_ptr<ItemInfo>> items) {
    ShowRewardPopup(Text("reward_popup_message_1"), -1, {items.begin(), items.end()}, {});
}

void Utility::ShowRewardPopup(const std::vector<std::shared_ptr<ItemInfo>>& list,
                              engine::Callback<> callback) {
    ShowRewardPopup(Text("reward_popup_message_1"), -1, list, std::move(callback));
}

void Utility::ShowRewardPopup(std::string_view text, const std::vector<std::shared_ptr<ItemInfo>>& list,
                              engine::Callback<> callback) {
    ShowRewardPopup(text, -1, list, std::move(callback));
}

// Returns the finished text, not its key. A gift type without a case gives an empty string, which
// callers have to expect.
std::string Utility::GetRewardTextByGiftType(GiftRewardType type) {
    switch (type) {
    case GiftRewardType::Event:
        return Text("reward_popup_message_type1");
    case GiftRewardType::SystemCheck:
        return Text("reward_popup_message_type2");
    case GiftRewardType::Special:
        return Text("reward_popup_message_type3");
    case GiftRewardType::CrossPromotion:
        return Text("reward_popup_message_type4");
    default:
        return {};
    }
}

void Utility::ShowItemPopup(ItemType type, int32_t id, int32_t grade, int32_t count) {
    if (IItemPopup* popup = ShowPanelAs<IItemPopup>(kItemPopup)) {
        popup->Setup(type, id, grade, count);
    }
}

void Utility::ShowItemPopup(const std::shared_ptr<ItemInfo>& item) {
    if (IItemPopup* popup = ShowPanelAs<IItemPopup>(kItemPopup)) {
        popup->Setup(item);
    }
}

void Utility::ShowPurchasePopupMessage(std::string_view title, std::string_view message, int32_t value,
                                       BuyType buyType, engine::Callback<> onOK) {
    if (IPurchasePopup* popup = ShowPanelAs<IPurchasePopup>(kPurchasePopup)) {
        popup->SetupMessage(buyType, value, title, message);
        popup->SetOnOK(std::move(onOK));
    }
}

// Asks for confirmation and runs the callback on Yes; nothing is run on No. Null data returns
// without calling it.
void Utility::ShowProductBuyPopup(const ProductData* data, engine::Callback<> callback) {
    if (!data) {
        return;
    }
    // Products bought by watching an ad skip the confirmation, whatever their product type, so
    // this test has to come before the switch.
    if (data->buyType == BuyType::AD) {
        callback();
        return;
    }
    switch (data->type) {
    case ProductType::Stamina:
        ShowMessageBox(Text("stamina_shop_title"),
                       TextFormat("stamina_shop_message", ProductItemCount(*data)), MessageBoxType::YESNO,
                       std::move(callback));
        break;
    case ProductType::Package:
        ShowMessageBox(Text("chest_shop_title"), TextFormat("chest_shop_message", GetProductName(data->id)),
                       MessageBoxType::YESNO, std::move(callback));
        break;
    case ProductType::Gold:
        ShowMessageBox(Text("cashstore_popup_title"),
                       TextFormat("cashstore_popup_message", ProductItemCount(*data)), MessageBoxType::YESNO,
                       std::move(callback));
        break;
    default:
        // Other product types have no confirmation text, so the purchase goes on at once.
        callback();
        break;
    }
}

void Utility::ShowFieldErrorMessage(int32_t id) {
    const GameData& data = GameData::instance();
    FieldTable::FieldPtr field = FieldTable::FindFieldInfo(id);
    FieldDataPtr record = data.GetFieldData(id);
    // Follows the chain from the field's record to the field it depends on. Each step is guarded,
    // so a missing record ends in a null conditionField and no box is shown.
    FieldDataPtr condition = record ? data.GetFieldData(record->conditionField) : nullptr;
    FieldTable::FieldPtr conditionField = condition ? FieldTable::FindFieldInfo(condition->id) : nullptr;
    if (!field || !conditionField) {
        return;
    }
    const std::string normal = Text("difficulty_normal");
    // Indexes are shown plus one: a field with index 4 that depends on index 3 passes 4 and then
    // 5, the required field first.
    ShowMessageBox(Text("popup_title_1"),
                   TextFormat("popup_message_1", normal, conditionField->index + 1, normal, field->index + 1),
                   MessageBoxType::OK);
}

// ---- lobby shortcuts ----

Utility::LobbyRoute& Utility::lobbyRoute() {
    // Built on first use and returned by reference, so a caller can replace either function and
    // later calls use the replacement. With no active scene the name is empty, which counts as not
    // being in the lobby.
    static LobbyRoute route{[]() -> std::string {
                                engine::Scene* scene = engine::SceneManager::GetActiveScene();
                                return scene ? scene->name() : std::string();
                            },
                            [] {
                                engine::SceneManager::LoadScene(kLobbyScene);
                            }};
    return route;
}

void Utility::SetLobbyMenuTab(UIMenuList::TabType tabType, engine::Callback<> callback) {
    LobbyRoute& route = lobbyRoute();
    const std::string target = route.targetScene ? route.targetScene() : std::string();
    if (target != kLobbyScene) {
        // The tab and callback are stored before the move, so they are already in place when the
        // lobby starts. A second request made before then overwrites the first.
        GameInfo::lobbyTabType = static_cast<int32_t>(tabType);
        GameInfo::onLobbyEnter = std::move(callback);
        route.moveLobby();
        return;
    }
    // Already in the lobby with no tab to select: nothing is sent and the callback is not run.
    // Outside the lobby, None is still stored and the move still happens.
    if (tabType == UIMenuList::TabType::None) {
        return;
    }
    engine::EventBus::Global().Broadcast<UIMenuList::TabType, engine::Callback<>>(UIMenuList::kSetupLobbyTab,
                                                                                  tabType, callback);
}

// Sent at once in whatever scene is active; unlike SetLobbyMenuTab, nothing is kept for a later
// lobby entry.
void Utility::ResetLobbyTab() {
    engine::EventBus::Global().Broadcast<>(UIMenuList::kResetLobbyTab);
}

void Utility::ShowPanelChamionMode() {
    ShowPanelInTab(UIMenuList::TabType::Arena, "Panel Select Champion");
}

void Utility::ShowPanelChallenge() {
    ShowPanelInTab(UIMenuList::TabType::Arena, "Panel Challenge Enter");
}

void Utility::ShowPanelCharacterStatus() {
    // Passes a callback that does nothing instead of an empty one, so invoking it is valid.
    SetLobbyMenuTab(UIMenuList::TabType::Character, [] {});
}

void Utility::ShowPanelReborn() {
    ShowPanelCharacterStatus();
}

void Utility::ShowCashStore(ProductType openType) {
    SetLobbyMenuTab(UIMenuList::TabType::Shop, [openType] {
        UISystem* ui = UISystem::instance();
        // The tab is applied only if the store panel is active when the callback runs; otherwise
        // the lobby stays on the shop tab and openType is ignored.
        if (!ui || !ui->IsActivePanel(kItemStore)) {
            return;
        }
        if (auto* store = ui->FindPanel<IItemStoreTabs>(kItemStore)) {
            store->SetupTab(openType);
        }
    });
}

void Utility::OpenMarketPage() {
    engine::Device::Instance().OpenURL(marketPageUrl);
}

} // namespace qorn

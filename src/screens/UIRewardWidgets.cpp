/*
 * Fills the item icon slots of the reward pop-ups and keeps the small account widgets in step with
 * the game state. Both pop-ups pass their items to a UIRewardItemList, which reuses one fixed set
 * of slots and hides them all before it shows anything. The currency bar, the currency count and
 * the red dot work by events: each subscribes on the global bus when enabled, redraws from the
 * shared state, and drops its subscription when disabled. The currency bar also runs a timer
 * between events for the recharge countdown. The registration at the end ties these components to
 * the names that templates use.
 */
#include "screens/UIRewardWidgets.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "meta/AdvertisementView.h"
#include "meta/Rechargeable.h"
#include "screens/ScreenItemSlots.h"
#include "screens/StoreScreenParts.h"
#include "state/GameInfo.h"
#include "ui/UIColorSetting.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

#include <algorithm>
#include <chrono>

namespace qorn {
namespace {

using namespace ScreenParts;

engine::EventBus& Bus() {
    return engine::EventBus::Global();
}

} // namespace

// ---- item list ----

void UIRewardItemList::ResetButtons() {
    // Without a grid the slots are created directly under this component's own object.
    engine::GameObject* parent = grid ? &grid->gameObject() : &gameObject();
    // Slots are made only while the list is still empty, so every later Setup reuses the same
    // objects.
    if (buttonDatas.empty()) {
        for (int i = 0; i < kSlots; ++i)
            buttonDatas.push_back(ItemSlots::Create(parent, 1.0f));
    }
    if (buttonInfos.empty()) {
        for (int i = 0; i < kSlots; ++i)
            buttonInfos.push_back(ItemSlots::Create(parent, 1.0f, true));
    }
    // Both sets are hidden whatever comes next, because one Setup may show owned items and the
    // next one item references. Leftovers of the other set would stay on screen beside the new
    // icons.
    for (auto* list : {&buttonDatas, &buttonInfos}) {
        for (engine::GameObject* button : *list)
            button->SetActive(false);
    }
}

void UIRewardItemList::Reposition() {
    if (engine::UIGrid* shown = grid.Get())
        shown->Reposition();
}

void UIRewardItemList::Setup(std::span<const ItemInfoPtr> items) {
    ResetButtons();
    // Items beyond the slots are dropped: of 13 items the first 10 are shown.
    const std::size_t shown = std::min<std::size_t>(items.size(), buttonInfos.size());
    for (std::size_t i = 0; i < shown; ++i) {
        buttonInfos[i]->SetActive(true);
        ItemSlots::Show(buttonInfos[i], items[i]);
    }
    Reposition();
}

// The index must lie within buttonDatas. Both callers ensure it by running ResetButtons first and
// stopping at kSlots.
void UIRewardItemList::ShowData(int index, const ItemData& item) {
    engine::GameObject* button = buttonDatas[static_cast<std::size_t>(index)];
    button->SetActive(true);
    ItemSlots::Show(button, item);
}

void UIRewardItemList::Setup(std::span<const ItemDataConstPtr> items) {
    ResetButtons();
    // A null or None entry leaves its slot hidden but still uses up its index, so item, None, item
    // lights slots 0 and 2.
    for (int i = 0; i < kSlots && i < static_cast<int>(items.size()); ++i) {
        const ItemDataConstPtr& item = items[static_cast<std::size_t>(i)];
        if (item && item->type != ItemType::None)
            ShowData(i, *item);
    }
    Reposition();
}

void UIRewardItemList::Setup(std::span<const ItemData> items) {
    ResetButtons();
    // Indices count as in the pointer version: a None entry keeps its slot hidden and the next
    // item does not move up.
    for (int i = 0; i < kSlots && i < static_cast<int>(items.size()); ++i) {
        if (items[static_cast<std::size_t>(i)].type != ItemType::None)
            ShowData(i, items[static_cast<std::size_t>(i)]);
    }
    Reposition();
}

// ---- reward pop-up ----

void UIPanelRewardPopup::Awake() {
    UIPanelBase::Awake();
    // The sound is started by PlaySound once a clip has been chosen, not by the source waking up.
    if (engine::AudioSource* source = audioSource.Get())
        source->playOnAwake = false;
}

void UIPanelRewardPopup::Setup(std::string_view text, int soundIndex, const std::vector<ItemInfoPtr>& list) {
    // The explicit span selects the other overload. Passing the vector itself would call this
    // function again without end.
    Setup(text, soundIndex, std::span<const ItemInfoPtr>(list));
}

void UIPanelRewardPopup::Setup(std::string_view text, int soundIndex, std::span<const ItemInfoPtr> items) {
    SetLabel(label, text);
    PlaySound(soundIndex);
    if (UIRewardItemList* list = itemList.Get())
        list->Setup(items);
}

void UIPanelRewardPopup::PlaySound(int index) {
    playedClip_.clear();
    // With three clips, indices 0 to 2 pick one; -1 or 3 leaves the name empty and so falls
    // through to the default, as does an empty entry in the list.
    if (index >= 0 && index < static_cast<int>(soundClips.size()))
        playedClip_ = soundClips[static_cast<std::size_t>(index)];
    if (playedClip_.empty())
        playedClip_ = defaultSoundClip;
    // The choice is already stored at this point, so playedClip() reports it even when there is no
    // audio source.
    engine::AudioSource* source = audioSource.Get();
    if (!source)
        return;
    // With no name at all the source gets a null clip, which also takes away the sound of an
    // earlier opening. The check below then skips playing.
    source->SetClip(playedClip_.empty() ? nullptr : engine::AudioClip::Load(playedClip_));
    if (source->clip())
        source->Play();
}

void UIPanelRewardPopup::OnOK() {
    // Only hides the panel. The callback is left to OnDeactive.
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(cachedTransform);
}

void UIPanelRewardPopup::OnDeactive() {
    UIPanelBase::OnDeactive();
    // Taken out first: the callback may open this pop-up again with a callback of its own.
    engine::Callback<> callback = std::move(onDeactive);
    // Emptied explicitly rather than relying on the moved-from state, so a second OnDeactive finds
    // nothing to run.
    onDeactive = {};
    if (callback)
        callback();
}

// ---- possible rewards ----

void UIPanelRewardPossibilityPopup::SetTexts(std::string_view title, std::string_view message) {
    SetLabel(labelTitle, title);
    SetLabel(labelMessage, message);
}

void UIPanelRewardPossibilityPopup::Setup(std::string_view title, std::string_view message,
                                          std::span<const ItemInfoPtr> items) {
    SetTexts(title, message);
    if (UIRewardItemList* list = itemList.Get())
        list->Setup(items);
}

void UIPanelRewardPossibilityPopup::Setup(std::string_view title, std::string_view message,
                                          std::span<const ItemDataConstPtr> items) {
    SetTexts(title, message);
    if (UIRewardItemList* list = itemList.Get())
        list->Setup(items);
}

void UIPanelRewardPossibilityPopup::OnOK() {
    // The callback runs while the pop-up is still up. OnClose alone dismisses it without calling
    // onOK.
    if (onOK)
        onOK();
    OnClose();
}

void UIPanelRewardPossibilityPopup::OnClose() {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(cachedTransform);
}

// ---- currency bar ----

void UIAsset::OnEnable() {
    // Events raised while the bar was disabled were not heard, so it reads everything anew.
    UpdateAssetInfo();
    listener_ = engine::EventSubscription(
        Bus(), Bus().AddListener<>("UpdateAssetInfo", [this] { UpdateAssetInfo(); }));
}

void UIAsset::OnDisable() {
    // Ends the subscription, whose lambda holds a plain this pointer and must not outlast the
    // component.
    listener_ = {};
}

void UIAsset::UpdateAssetInfo() {
    const Rechargeable& stamina = Rechargeable::Instance();
    std::string staminaText = UtilityLookup::TextFormat("gagebar", stamina.defaultCount, kStaminaCap);
    // Stamina beyond the regular gauge is appended as a separate part: an expandCount of 5 adds "
    // +5" after the gauge text.
    if (stamina.expandCount > 0)
        staminaText = engine::Format("{0} {1}", staminaText, engine::Format("+{0}", stamina.expandCount));
    SetLabel(labelStamina, staminaText);
    SetLabel(labelAdvancedTicket, std::to_string(GameInfo::GetCurrencyCount(CurrencyType::AdvancedTicket)));
    SetLabel(labelGold, std::to_string(GameInfo::GetCurrencyCount(CurrencyType::Gold)));
    SetLabel(labelCube, std::to_string(GameInfo::GetCurrencyCount(CurrencyType::Cube)));
    // The state label follows at once, not a whole interval later.
    elpasedTime = updateIntervalTime;
    // A delta of zero is enough, since the elapsed time already equals the interval and passes the
    // check.
    UpdateTimer(0.0f);
}

void UIAsset::Update() {
    UpdateTimer(engine::Time::deltaTime());
}

void UIAsset::UpdateTimer(float delta) {
    // Frame times add up until the interval is reached, then start again from zero without
    // carrying the rest over. With an interval of 1 second and frames of 0.4, the label is
    // refreshed on the third frame, at 1.2.
    elpasedTime += delta;
    if (elpasedTime < updateIntervalTime)
        return;
    elpasedTime = 0.0f;
    const Rechargeable& stamina = Rechargeable::Instance();
    if (stamina.isMax()) {
        SetLabel(labelStaminaState, "Max");
        return;
    }
    const DateTime now = LocalNow();
    // Once the charge time has passed the label keeps its last text, as the difference would be
    // negative.
    if (now > stamina.nextChargeTime)
        return;
    // Fractions of a second are cut off: 125.9 seconds left become 125 and show as 2:05. Minutes
    // do not roll over into hours, so 3700 seconds show as 61:40.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(stamina.nextChargeTime - now).count();
    SetLabel(labelStaminaState,
             engine::Format("{0}:{1:D2}", static_cast<int>(left / 60), static_cast<int>(left % 60)));
}

void UIAsset::OpenStoreStamina() {
    Utility::ShowCashStore(ProductType::Stamina);
}

void UIAsset::OpenStoreGold() {
    Utility::ShowCashStore(ProductType::Gold);
}

void UIAsset::OpenStoreCube() {
    Utility::ShowCashStore(ProductType::Cube);
}

void UIAsset::OpenAdvancedTicket() {
    Utility::ShowPanelReborn();
}

// ---- currency count ----

void UICurrencyDisplay::Initialize(CurrencyType type, int32_t max) {
    // Type and threshold are stored before the refresh below, which reads both.
    currencyType = type;
    maxValue = max;
    if (engine::UISprite* icon = mark.Get())
        icon->SetSpriteName(Utility::GetCurrencyIcon(type));
    UpdateAssetInfo();
}

void UICurrencyDisplay::OnEnable() {
    listener_ = engine::EventSubscription(
        Bus(), Bus().AddListener<>("UpdateAssetInfo", [this] { UpdateAssetInfo(); }));
    // Shows the current count at once instead of waiting for the next event.
    UpdateAssetInfo();
}

void UICurrencyDisplay::OnDisable() {
    listener_ = {};
}

void UICurrencyDisplay::UpdateAssetInfo() {
    engine::UILabel* label = currency.Get();
    if (!label)
        return;
    const int32_t owned = GameInfo::GetCurrencyCount(currencyType);
    // The count is written before the colours are looked up, so it appears even when no colour
    // setting is available.
    label->SetText(std::to_string(owned));
    UIColorSetting* colors = Colors();
    if (!colors)
        return;
    // Cubes and gold have colours of their own; every other currency shares the asset colours.
    const glm::vec4* lack = &colors->lackAsset;
    const glm::vec4* abundance = &colors->abundanceAsset;
    if (currencyType == CurrencyType::Cube) {
        lack = &colors->lackCube;
        abundance = &colors->abundanceCube;
    } else if (currencyType == CurrencyType::Gold) {
        lack = &colors->lackGold;
        abundance = &colors->abundanceGold;
    }
    // Reaching maxValue counts as enough: with 100 needed, 99 gets the lack colour and 100 the
    // abundance colour.
    label->SetColor(owned < maxValue ? *lack : *abundance);
}

// ---- red dot ----

void UIAlarm::OnEnable() {
    listener_ =
        engine::EventSubscription(Bus(), Bus().AddListener<>("UpdateAlarm", [this] { UpdateAlarm(); }));
    // The alarm may have changed while this was disabled, so the dot is set straight away.
    UpdateAlarm();
}

void UIAlarm::OnDisable() {
    listener_ = {};
}

void UIAlarm::UpdateAlarm() {
    // The cast keeps the bits of type_ as they are, so a combination of flags passes through
    // unchanged.
    if (engine::GameObject* dot = up_.Get())
        dot->SetActive(AlarmSystem::GetAlarm(static_cast<uint32_t>(type_)));
}

// ---- banner ----

void UIBanner::OnEnable() {
    AdvertisementView::Instance().ShowBanner();
}

void UIBanner::OnDisable() {
    AdvertisementView::Instance().HideBanner();
}

void RegisterRewardWidgets() {
    // The strings are the names templates refer to, so renaming a C++ member is harmless while its
    // string stays the same.
    engine::RegisterComponent<UIRewardItemList>("UIRewardItemList").Field("grid", &UIRewardItemList::grid);
    engine::RegisterComponent<UIPanelRewardPopup>("UIPanelRewardPopup")
        .Inherits<UIPanelBase>()
        .Field("label", &UIPanelRewardPopup::label)
        .Field("itemList", &UIPanelRewardPopup::itemList)
        .Field("defaultSoundClip", &UIPanelRewardPopup::defaultSoundClip)
        .Field("soundClips", &UIPanelRewardPopup::soundClips)
        .Field("audioSource", &UIPanelRewardPopup::audioSource)
        .Message("OnOK", &UIPanelRewardPopup::OnOK);
    engine::RegisterComponent<UIPanelRewardPossibilityPopup>("UIPanelRewardPossibilityPopup")
        .Inherits<UIPanelBase>()
        .Field("labelTitle", &UIPanelRewardPossibilityPopup::labelTitle)
        .Field("labelMessage", &UIPanelRewardPossibilityPopup::labelMessage)
        .Field("itemList", &UIPanelRewardPossibilityPopup::itemList)
        .Message("OnOK", &UIPanelRewardPossibilityPopup::OnOK)
        .Message("OnClose", &UIPanelRewardPossibilityPopup::OnClose);
    engine::RegisterComponent<UIAsset>("UIAsset")
        .Field("labelAdvancedTicket", &UIAsset::labelAdvancedTicket)
        .Field("labelStamina", &UIAsset::labelStamina)
        .Field("labelGold", &UIAsset::labelGold)
        .Field("labelCube", &UIAsset::labelCube)
        .Field("labelStaminaState", &UIAsset::labelStaminaState)
        .Field("updateIntervalTime", &UIAsset::updateIntervalTime)
        .Message("OpenStoreStamina", &UIAsset::OpenStoreStamina)
        .Message("OpenStoreGold", &UIAsset::OpenStoreGold)
        .Message("OpenStoreCube", &UIAsset::OpenStoreCube)
        .Message("OpenAdvancedTicket", &UIAsset::OpenAdvancedTicket);
    // The type and threshold are fields too, so a template can preset a count without any call to
    // Initialize.
    engine::RegisterComponent<UICurrencyDisplay>("UICurrencyDisplay")
        .Field("mark", &UICurrencyDisplay::mark)
        .Field("currency", &UICurrencyDisplay::currency)
        .Field("currencyType", &UICurrencyDisplay::currencyType)
        .Field("maxValue", &UICurrencyDisplay::maxValue);
    engine::RegisterComponent<UIAlarm>("UIAlarm").Field("type_", &UIAlarm::type_).Field("up_", &UIAlarm::up_);
    engine::RegisterComponent<UIBanner>("UIBanner");
}

} // namespace qorn

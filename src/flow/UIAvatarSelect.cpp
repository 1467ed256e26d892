/*
 * Fills one selectable entry of the creation screen and reports its choice to the owner through a
 * callback. Setup stores the id, kind and callback first, and later taps read them. A locked entry
 * shows the advert button in place of the toggle; ShowAds asks for a video, and OnAdResult swaps
 * the two on success.
 */
#include "flow/UIAvatarSelect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "meta/AdvertisementView.h"
#include "ui/Utility.h"

namespace qorn {

namespace {
// The two lists of the creation screen switch apart: one chosen entry per item kind.
constexpr int kToggleGroupBase = 70;
} // namespace

void UIAvatarSelect::Setup(ItemType type, const AvatarSetting& setting, bool startActive,
                           ChangeCallback change) {
    onChange = std::move(change);
    id = setting.id;
    itemType = type;

    // Made once: a repeated Setup reuses the slot, so the tap callback is not added twice.
    if (!buttonItem && imagePivot) {
        if (IItemSlotButton* slot = ItemSlotButtons::Create(&imagePivot->transform(), 1.0f)) {
            buttonItem = &slot->slotComponent();
            slot->AddClickCallback([this] { OnShowMaxStatus(); });
        }
    }
    if (IItemSlotButton* slot = itemButton())
        slot->SetupIconTier(Utility::GetItemIcon(id, type), Utility::GetItemTier(type, id));

    if (engine::UILabel* label = labelName.Get())
        label->SetText(Utility::GetItemName(type, id));

    if (engine::GameObject* ads = buttonAds.Get())
        ads->SetActive(!setting.unlock);
    if (UIToggleDefault* toggle = toggleCheck.Get()) {
        // The group is 70 plus the enum value of the kind, so two entries share a group exactly
        // when their kinds match.
        toggle->group = kToggleGroupBase + static_cast<int>(type);
        toggle->gameObject().SetActive(setting.unlock);
        toggle->Set(startActive);
    }
}

void UIAvatarSelect::ChangeAvatar() {
    if (onChange)
        onChange(itemType, id);
}

void UIAvatarSelect::OnShowMaxStatus() {
    Utility::ShowItemPopup(Utility::GetMaxStatsInfo(itemType, id));
}

void UIAvatarSelect::ShowAds() {
    Utility::ShowConneting();
    AdvertisementView& adverts = AdvertisementView::Instance();
    // The entry may be gone (the screen left) when the result comes.
    engine::Handle<UIAvatarSelect> self(this);
    // The waiting notice shown above has to be hidden on both paths: by OnAdResult while the entry
    // lives, else here.
    adverts.AddResultOnce([self](std::string_view adId, bool success) {
        if (UIAvatarSelect* entry = self.Get())
            entry->OnAdResult(adId, success);
        else if (adId == AdvertisementView::REWARD_VIDEO)
            Utility::HideConnecting();
    });
    adverts.ShowVideo();
}

void UIAvatarSelect::OnAdResult(std::string_view adId, bool success) {
    if (adId != AdvertisementView::REWARD_VIDEO)
        return;
    Utility::HideConnecting();
    // An unsuccessful video leaves the button in place, so it can be tapped again.
    if (!success)
        return;
    if (engine::GameObject* ads = buttonAds.Get())
        ads->SetActive(false);
    // Only shown, not switched on: the player still has to pick the entry.
    if (UIToggleDefault* toggle = toggleCheck.Get())
        toggle->gameObject().SetActive(true);
}

void RegisterAvatarSelect() {
    engine::RegisterComponent<UIAvatarSelect>("UIAvatarSelect")
        .Field("labelName", &UIAvatarSelect::labelName)
        .Field("imagePivot", &UIAvatarSelect::imagePivot)
        .Field("toggleCheck", &UIAvatarSelect::toggleCheck)
        .Field("buttonAds", &UIAvatarSelect::buttonAds)
        .Message("ChangeAvatar", &UIAvatarSelect::ChangeAvatar)
        .Message("ShowAds", &UIAvatarSelect::ShowAds);
}

} // namespace qorn

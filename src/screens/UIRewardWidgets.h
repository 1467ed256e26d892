#pragma once

// The shared pieces of the game screens: the reward pop-up every grant ends in, the possible-rewards
// pop-up, the grid of up to ten item icons both use, and the widgets screen templates place (the
// currency bar, a currency count coloured by sufficiency, the red dot of an alarm, the banner advert).

#include "data/Enums.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "meta/AlarmSystem.h"
#include "state/ItemData.h"
#include "state/ItemInfo.h"
#include "ui/UIPanelBase.h"
#include "ui/UtilityPopups.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// Up to ten items in a grid: owned items on one set of slots, item references on another.
class UIRewardItemList : public engine::Component {
public:
    static constexpr int kSlots = 10;
    engine::Handle<engine::UIGrid> grid;
    std::vector<engine::GameObject*> buttonDatas;
    std::vector<engine::GameObject*> buttonInfos;

    // Makes both sets of slots on the first call; hides all twenty.
    void ResetButtons();
    void Setup(std::span<const ItemInfoPtr> items);
    void Setup(std::span<const ItemDataConstPtr> items);
    void Setup(std::span<const ItemData> items);

private:
    void Reposition();
    void ShowData(int index, const ItemData& item);
};

class UIPanelRewardPopup : public UIPanelBase, public IRewardPopup {
public:
    static constexpr const char* kName = "Panel Reward Popup";
    engine::Handle<engine::UILabel> label;
    engine::Handle<UIRewardItemList> itemList;
    engine::Callback<> onDeactive;
    // Sound resources; the index of Setup picks one, anything else plays the default.
    std::string defaultSoundClip;
    std::vector<std::string> soundClips;
    engine::Handle<engine::AudioSource> audioSource;

    void Setup(std::string_view text, int soundIndex, const std::vector<ItemInfoPtr>& list) override;
    void Setup(std::string_view text, int soundIndex, std::span<const ItemInfoPtr> items);
    void SetOnDeactive(engine::Callback<> callback) override { onDeactive = std::move(callback); }
    void PlaySound(int index);
    void OnOK();
    void OnDeactive() override;
    // The sound resource the last PlaySound chose.
    const std::string& playedClip() const { return playedClip_; }

protected:
    void Awake() override;

private:
    std::string playedClip_;
};

// Possible rewards with a title and a message. No screen opens it yet.
class UIPanelRewardPossibilityPopup : public UIPanelBase {
public:
    static constexpr const char* kName = "Panel RewardPossibilityPopup";
    engine::Handle<engine::UILabel> labelTitle;
    engine::Handle<engine::UILabel> labelMessage;
    engine::Handle<UIRewardItemList> itemList;
    engine::Callback<> onOK;

    void Setup(std::string_view title, std::string_view message, std::span<const ItemInfoPtr> items);
    void Setup(std::string_view title, std::string_view message, std::span<const ItemDataConstPtr> items);
    void OnOK();
    void OnClose();

private:
    void SetTexts(std::string_view title, std::string_view message);
};

// The currency bar: stamina with its recharge timer, the advanced ticket, gold and cubes, and the
// shortcuts to the store tabs. Every label may be absent.
class UIAsset : public engine::Component {
public:
    static constexpr int32_t kStaminaCap = 50;
    engine::Handle<engine::UILabel> labelAdvancedTicket, labelStamina, labelGold, labelCube,
        labelStaminaState;
    float updateIntervalTime = 1.0f;
    float elpasedTime = 0.0f;

    void UpdateAssetInfo();
    void OpenStoreStamina();
    void OpenStoreGold();
    void OpenStoreCube();
    void OpenAdvancedTicket();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateTimer(float delta);
    engine::EventSubscription listener_;
};

// One currency's count, coloured by whether it reaches maxValue.
class UICurrencyDisplay : public engine::Component {
public:
    engine::Handle<engine::UISprite> mark;
    engine::Handle<engine::UILabel> currency;
    CurrencyType currencyType = CurrencyType::None;
    int32_t maxValue = 0;

    void Initialize(CurrencyType type, int32_t max);
    void UpdateAssetInfo();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventSubscription listener_;
};

// A red dot shown while any alarm flag of type_ is raised.
class UIAlarm : public engine::Component {
public:
    int32_t type_ = 0; // AlarmSystem::AlaramType flags
    engine::Handle<engine::GameObject> up_;

    void UpdateAlarm();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventSubscription listener_;
};

// The banner advert shows while this is enabled.
class UIBanner : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterRewardWidgets();

} // namespace qorn

#pragma once

// "Panel Reborn": the free rebirth (levels back to 1 for the grade's reward) and the paid one (levels
// kept, the grade's price charged), opened from the character tab.

#include "data/StoreData.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "ui/UIPanelBase.h"

#include <memory>
#include <string_view>
#include <vector>

namespace qorn {

class UIButtonItemData;

class UIPanelReborn : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Reborn";
    static constexpr int kRewardSlots = 4;
    static constexpr int kMinLevel = 5;

    std::vector<engine::Handle<UIButtonItemData>> rewards;
    engine::Handle<engine::UIGrid> rewardGrid;
    engine::Handle<engine::UITexture> spriteCurrency;
    engine::Handle<engine::UILabel> labelCurrency;
    std::vector<engine::Handle<engine::UIButton>> buttonReborns;
    // The paid rebirth's button: hidden while the grade's buy type names no currency to charge.
    engine::Handle<engine::GameObject> buttonPaid;
    std::shared_ptr<const RebornData> rebornData;

    void OnRebornFree();
    void OnRebornPaid();
    void OnBack();
    // Level 5 or more; for the paid rebirth also a currency to charge that the player holds enough of.
    // A refusal explains itself in one box.
    bool IsVaild(bool isPaid);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Reborn(int priceType);
    engine::Callback<> RebornLater(int priceType);
    bool closePending_ = false;
};

void RegisterRebornPanel();

} // namespace qorn

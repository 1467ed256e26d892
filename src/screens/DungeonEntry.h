#pragma once

#include "data/Enums.h"
#include "data/GameData.h"
#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "ui/UIPanelBase.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qorn {

// One consumable kind offered before a play: bought for gold while not owned, then ticked to take it.
class UIButtonConsumeItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "UI/Button Consumable";
    engine::Handle<engine::UISprite> spriteCheck; // enabled: ticked
    engine::Handle<engine::UITexture> spriteIcon;
    engine::Handle<engine::UILabel> labelName, labelDesc, labelCount, labelPrice;
    std::vector<engine::Handle<engine::GameObject>> buttons; // 0 buy, 1 choose
    ConsumableDataPtr data;

    int32_t id() const { return data ? data->id : 0; }
    bool isChecked() const { return spriteCheck && spriteCheck->enabled(); }
    void SetChecked(bool checked);

    void Initialize(ConsumableType type);
    void Setup();
    void Choice();
    // The price is the design record's; gold short of it offers the gold store instead.
    void Buy();
    void ShowGoldStore();

private:
    void ShowControls(bool owned);
    void ShowCount(int32_t count);
};

// The consumables of an entry panel and its two start buttons.
class UIDungeonInfo : public engine::Component {
public:
    using JoinCallback = engine::Callback<bool, const std::vector<int32_t>&>;
    std::vector<ConsumableType> consumables;
    engine::Handle<engine::UIGrid> grid;
    std::vector<engine::Handle<UIButtonConsumeItem>> consumableList;
    std::vector<int32_t> selectedConsumable;
    JoinCallback onJoinDungeon;

    void Initialize(JoinCallback callback);
    void Setup();
    void OnJoinNormalDungeon() { OnJoinDungeon(false); }
    void OnJoinAdvancedDungeon() { OnJoinDungeon(true); }
    void OnJoinDungeon(bool isAdvanced);
};

// The base of the entry panels: the record entered and the consumables widget on the same panel.
class UIPanelDungeonEnter : public UIPanelBase {
public:
    DungeonDataPtr data;
    engine::Handle<UIDungeonInfo> dungeonInfo;

    virtual void Setup(const DungeonDataPtr& record);
    virtual void Enter(bool isAdvanced, const std::vector<int32_t>& selectedConsumableList) {}
    virtual void OnBack() {}

protected:
    void Awake() override;
};

// "Panel Dungeon Enter": the chosen dungeon's cost, stars and level, and the start of its play.
class UIPanelNormalDungeonEnter : public UIPanelDungeonEnter {
public:
    static constexpr std::string_view kName = "Panel Dungeon Enter";
    // The connecting indicator's own time-out: an interstitial that sends no result by then is given
    // up and the play starts anyway.
    static constexpr float kInterstitialTimeout = 10.0f;

    engine::Handle<engine::UILabel> labelFieldName, labelDungeonName, labelDungeonBestScore,
        labelCharacterLevel, labelRequireLevel, labelStamina, labelTicket;
    std::vector<engine::Handle<engine::GameObject>> rewardGrades;

    void Setup(const DungeonDataPtr& record) override;
    void Enter(bool isAdvanced, const std::vector<int32_t>& selectedConsumableList) override;
    void OnBack() override;

    // After a paid entry: every third entry since the start shows the interstitial first; the switch to
    // the dungeon follows its result, or the time-out, whichever comes first.
    static void EnterContinuation();

protected:
    void OnActive() override;
};

// "Panel Challenge Enter": the endless challenge's ticket cost, best score and consumables.
class UIPanelChallengeEnter : public UIPanelDungeonEnter {
public:
    static constexpr std::string_view kName = "Panel Challenge Enter";
    engine::Handle<engine::UILabel> labelStamina, labelScore;

    void Enter(bool isAdvanced, const std::vector<int32_t>& selectedConsumableList) override;

protected:
    void Awake() override;
    void OnEnable() override;
};

void RegisterDungeonEntryComponents();

} // namespace qorn

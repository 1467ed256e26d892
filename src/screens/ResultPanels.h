#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "meta/AdvertisementView.h"
#include "meta/MissionSystem.h"
#include "screens/ScreenParts.h"
#include "screens/UIRewardWidgets.h"
#include "stages/ResultScreens.h"
#include "state/ItemInfo.h"
#include "ui/UIPanelBase.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qorn {

// "Panel Dungeon Victory": the run's score, time, stars, rewards and treasures, and a rewarded video
// that grants the run's gold and treasures once more.
class UIPanelDungeonVictory : public UIPanelBase {
public:
    static constexpr std::string_view kName = DungeonVictoryResult::kPanel;
    static constexpr int kSlotCount = 10;

    engine::Handle<engine::UILabel> labelDungeonName, labelScore, labelBattleTime, labelBestScroe, labelGold;
    engine::Handle<engine::UIGrid> rewardGrid, treasureGrid, adGrid, starGrid;
    engine::Handle<engine::GameObject> rootReward, rootTreasure, bestRecord, buttonAds;
    std::vector<engine::Handle<engine::GameObject>> stars;
    int32_t tempGold = 0;
    // Copies of the run's treasures: the bonus is built from them after the run's list has moved on.
    std::vector<ItemInfoPtr> tempTreasureList;
    bool hasTreasureList = false;
    screens::ItemInfoSlots rewardButtonList, treasureButtonList, adRewardButtonList;
    engine::Callback<> onExit;

    void Setup(const DungeonVictoryResult& result);
    void OnAds();
    void MoveLobby();
    void Exit();
    void OnExit(engine::Callback<> onMove);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAdvertResult(bool success);
    void DropAdvertListener();
    AdvertisementView::ListenerId adListener_ = 0;
};

// The defeat panels: the run's damage and time, and one revival for 50 cubes or a rewarded video.
class UIPanelDefeatBase : public UIPanelBase {
public:
    static constexpr int32_t kReviveCubePrice = 50;
    engine::Handle<engine::UILabel> labelDamage, labelBattleTime, labelReviveCost;
    engine::Handle<engine::GameObject> explantion, buttonReviveCube, buttonReviveAD;
    engine::Callback<> onExit;

    void Setup(int32_t damage, float battleTime);
    // The stage's form: the figures and the exit.
    void SetupResult(const DefeatResult& result);
    void ReviveCube();
    void ReviveAD();
    virtual void Exit();

protected:
    void OnEnable() override;
    void HideSelf();
};

class UIPanelDungeonDefeat : public UIPanelDefeatBase {
public:
    static constexpr std::string_view kName = "Panel Dungeon Defeat";
};

// The challenge and champion defeats close before their exit runs.
class UIPanelChallengeDefeat : public UIPanelDefeatBase {
public:
    static constexpr std::string_view kName = "Panel Challenge Defeat";
    void Exit() override;
};

class UIPanelChampionModeDefeat : public UIPanelDefeatBase {
public:
    static constexpr std::string_view kName = "Panel ChampionMode Defeat";
    void Exit() override;
};

class UIPanelChallengeClear : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Challenge Clear";
    engine::Handle<engine::UILabel> labelScore;
    engine::Handle<engine::UIGrid> treasureGrid;
    engine::Handle<engine::GameObject> bestMark, rootTreasure;
    screens::ItemInfoSlots treasureButtonList;

    void Setup(int32_t depth, int32_t score, bool bestScore, const std::vector<ItemInfoPtr>& treasureList);
    void SetupResult(const ChallengeClearResult& result) {
        Setup(result.depth, result.score, result.bestScore, result.treasures);
    }
    void MoveLobby();
    void Exit();
    void OnExit(engine::Callback<> onMove) { onMove(); }

protected:
    void Awake() override;
};

class UIPanelChampionModeClear : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel ChampionMode Clear";
    engine::Handle<engine::UILabel> labelTotalPoint, labelCurrentPoint;
    engine::Handle<engine::UIGrid> treasureGrid;
    engine::Handle<engine::GameObject> rootTreasure;
    screens::ItemInfoSlots treasureButtonList;

    void Setup(int32_t currentPoint, int32_t totalPoint, const std::vector<ItemInfoPtr>& rewardList);
    void SetupResult(const ChampionClearResult& result) {
        Setup(result.currentPoint, result.totalPoint, result.rewards);
    }
    void MoveLobby();
    void Exit();
    void OnExit(engine::Callback<> onMove) { onMove(); }

protected:
    void Awake() override;
};

// "Panel Treasure Popup": each treasure a box gives, one after the other.
class UIPanelTreasurePopup : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Treasure Popup";
    engine::Handle<engine::GameObject> create_position_, popup_;
    engine::Handle<engine::UILabel> label_item_name_;
    engine::Handle<UIButtonItemInfo> reward_item_;
    std::deque<ItemInfoPtr> reward_queue_;
    bool isPlaying = false;

    void Setup(const ItemInfoPtr& item);
    void FinishPopup();
    void OnActive() override;
    void OnDeactive() override;

protected:
    void Awake() override;

private:
    void StartPopup(const ItemInfoPtr& item);
};

// "Panel Tutorial Result": what the tutorial's clear granted.
class UIPanelTutorialResult : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Tutorial Result";
    engine::Handle<UIRewardItemList> itemList;
    engine::Callback<> onDeactive;

    void Setup(const std::vector<ItemInfoPtr>& items);
    void OnOK();
    void OnActive() override;
    void OnDeactive() override;
};

// "Panel Clear Popup": missions and achievements just completed, one notice after the other.
class UIPanelClearPopup : public UIPanelBase {
public:
    static constexpr std::string_view kName = MissionSystem::kClearPopupPanel;
    engine::Handle<engine::GameObject> popupObj;
    engine::Handle<engine::UILabel> labelTitle, labelMessage;
    bool isPlaying = false;
    std::deque<std::pair<std::string, std::string>> clearQueue;
    // The panel's own sound source, found on the panel when it is made.
    engine::Handle<engine::AudioSource> audioSource;

    void Setup(const MissionSystem::ClearRecord& record);
    void Setup(std::string title, std::string message);
    void FinisiPopup();

protected:
    void Awake() override;
};

void RegisterResultPanelComponents();

} // namespace qorn

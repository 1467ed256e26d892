#pragma once

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/ScreenParts.h"
#include "screens/UIRankingScreens.h"
#include "state/ChampionModeInfo.h"
#include "ui/UIHudCounters.h"
#include "ui/UIPanelBase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

enum class ChallengeModeType : int32_t { Infinite = 0, Champion = 1 };

// One extra mode of the mode selection: the player's rank and best score in it.
class UIChallengeModeInfo : public engine::Component {
public:
    engine::Handle<UIRankingGrade> ranking_grade_;
    engine::Handle<engine::UILabel> label_ranking_, label_score_, label_title_;
    ChallengeModeType mode_type_ = ChallengeModeType::Infinite;
    // What the widget showed last (a rank below 0 shows 0).
    int32_t rank = 0, userCount = 0;

    static RankType GetRankTypeByModeType(ChallengeModeType mode);
    static int32_t GetScoreByModeType(ChallengeModeType mode);
    static std::string GetTitleByModeType(ChallengeModeType mode);

    void Setup(ChallengeModeType mode);
    void OnEnter();
};

// "Panel Select Mode": the endless challenge and the champion arena.
class UIPanelSelectMode : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Select Mode";
    std::vector<engine::Handle<UIChallengeModeInfo>> mode_info_list_;

protected:
    void OnEnable() override;
};

// One champion on offer; hidden without its monster record.
class UIChampionInfo : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "UI/Champion Info";
    engine::Handle<engine::GameObject> object_win_;
    engine::Handle<engine::UITexture> image_;
    engine::Handle<engine::UILabel> label_name_;
    engine::Handle<UIStatusMini> stats_;
    int32_t id_ = 0;

    void Setup(const ChampionInfoPtr& info);
    void OnSelect();
};

// "Panel Select Champion": the player's five champions and the paid redraw of the list.
class UIPanelSelectChampion : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Select Champion";
    static constexpr int32_t kChampionCount = 5;
    static constexpr int32_t kResetCubePrice = 5;
    engine::Handle<engine::UIGrid> grid_;
    std::vector<engine::Handle<UIChampionInfo>> champion_list_;

    void UpdateChampionList();
    void OnReset();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// One hint about a champion, sold for gold before the fight.
class UIHint : public engine::Component {
public:
    static constexpr int32_t kHintGoldPrice = 1000;
    engine::Handle<engine::UILabel> label_hint_;
    engine::Handle<engine::GameObject> object_buy_button_;
    int32_t index_ = 0;
    int32_t id_ = 0;

    void Setup(int32_t id, int32_t index);
    void OnBuy();
};

// "Panel ChampionMode Enter": one champion previewed on the lobby character, its possible rewards and
// hints, and the fight.
class UIPanelChampionModeEnter : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel ChampionMode Enter";
    engine::Handle<engine::UIGrid> grid_;
    engine::Handle<engine::UILabel> label_name_;
    std::vector<engine::Handle<UIHint>> hint_list_;
    int32_t id_ = 0;
    screens::ItemDataSlots button_list_;

    void Setup(int32_t id);
    void OnEnter();

protected:
    void OnDisable() override;
};

void RegisterModeSelectComponents();

} // namespace qorn

/*
 * Declares small widgets that are told what to show and two panels that tell them. UIRankingInfo
 * and UIButtonRanking pass their rank and count on to a UIRankingGrade, which looks up the reward
 * row that gives the mark its text and colour. UIPanelRankingStatus keeps one current list,
 * described by its type, its mode and its data source, and its Fill methods read that state.
 */
#pragma once

// The ranking screens: the player's standing in the three rankings, the ranked lists and the season
// reward tables, and the final standings of a finished season.

#include "data/Enums.h"
#include "data/StoreData.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "meta/RankingManager.h"
#include "ui/UIPanelBase.h"
#include "ui/UIWrapContentExtension.h"

#include <memory>
#include <vector>

namespace qorn {

// The grade mark; either widget may be absent.
class UIRankingGrade : public engine::Component {
public:
    engine::Handle<engine::UISprite> sprite_line_;
    engine::Handle<engine::UILabel> label_grade_;

    void Setup(RankType type, int32_t rank, int32_t count);
    void Setup(const RankRewardData* row);
};

// The summary of one ranking.
class UIRankingInfo : public engine::Component {
public:
    engine::Handle<engine::UILabel> label_title_, label_rank_, label_score_;
    engine::Handle<UIRankingGrade> ranking_grade_;

    void Setup(RankType type, int32_t userID);
    void Setup(RankType type, int32_t rank, int32_t count, int32_t score);
};

// One row of a ranked list. It stores none of the values it is given, so it can be refilled for
// another entry.
class UIButtonRanking : public engine::Component {
public:
    engine::Handle<engine::UILabel> label_rank_, label_score_, label_name_;
    engine::Handle<UIRankingGrade> ranking_grade_;

    void Setup(RankType type, const std::string& name, int32_t rank, int32_t score, int32_t count);
};

// One row of a reward table. Init must have run before Setup can show any items.
class UIButtonRankReward : public engine::Component {
public:
    engine::Handle<UIRankingGrade> ranking_grade_;
    engine::Handle<engine::UILabel> label_rank_;
    engine::Handle<engine::UIGrid> grid_;
    // Slots made by Init under grid_, or under the row itself when there is no grid.
    std::vector<engine::GameObject*> buttonList;

    void Init();
    void Setup(const RankRewardData* row);
};

class UIPanelRankingStatus : public UIPanelBase {
public:
    static constexpr const char* kName = "Panel Ranking";
    static constexpr const char* kRankingTemplate = "UI/Button Ranking";
    static constexpr const char* kRewardTemplate = "UI/Button Rank Reward";
    // Limits the ranked lists only; reward tables are shown whole.
    static constexpr int kMaxRows = 100;
    // Ordered by RankType value, since the position selects the ranking.
    std::vector<engine::Handle<UIRankingInfo>> ranking_infos_;
    engine::Handle<engine::UIScrollView> scroll_view_ranking_, scroll_view_reward_;
    engine::Handle<UIWrapContentExtension> wrap_content_ranking_, wrap_content_reward_;
    engine::Handle<engine::GameObject> button_prev_season_info_;
    engine::Handle<engine::UILabel> label_season_remain_time_;
    // The view and wrap list on show. SetupList empties both handles first, so they stay empty
    // when the data could not be found.
    engine::Handle<engine::UIScrollView> current_scroll_view_;
    engine::Handle<UIWrapContentExtension> current_wrap_content_;
    // Together with isRanking being false, this makes the Type1 reward table the list set up at
    // the first showing.
    RankType current_rank_type_ = RankType::Type1;
    bool isRanking = false;
    bool chosen = false; // a list has been chosen once
    // At most one of this and rank_reward_list_ is set: SetupList clears both, then loads the one
    // that the mode calls for.
    std::shared_ptr<RankItemGroup> rank_group_;
    const std::vector<RankRewardDataPtr>* rank_reward_list_ = nullptr;
    int64_t remainShown = -1;

    void OnClickTab(RankType type, bool ranking);
    void RankingAreaRecord() { OnClickTab(RankType::Type1, true); }
    void RankingChallenge() { OnClickTab(RankType::Type2, true); }
    void RankingChampionMode() { OnClickTab(RankType::Type3, true); }
    void RewardAreaRecord() { OnClickTab(RankType::Type1, false); }
    void RewardChallenge() { OnClickTab(RankType::Type2, false); }
    void RewardChampionMode() { OnClickTab(RankType::Type3, false); }
    void OnActive() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetupList(RankType type, bool ranking);
    void SetupSummaries();
    void FillRanking(engine::GameObject& item, int realIndex);
    void FillReward(engine::GameObject& item, int realIndex);
};

class UIPanelSeasonResult : public UIPanelBase {
public:
    static constexpr const char* kName = "Panel SeasonResult";
    std::vector<engine::Handle<UIRankingInfo>> ranking_infos_;
    engine::Handle<engine::GameObject> button_reward_;
    // The panel's own copy of the standings, sent back by OnReward.
    std::vector<RankData> rank_data_list;

    void Setup(const std::vector<RankData>* dataList);
    void OnReward();
    void OnBack();
    void OnActive() override;
    void OnDeactive() override;

private:
    void UpdateRewardButton();
    engine::EventSubscription listener_;
};

void RegisterRankingScreens();

} // namespace qorn

/*
 * Draws the player's standings, the ranked lists, the reward tables and the results of a season.
 * In UIPanelRankingStatus, SetupList records the chosen type and mode, fetches the matching data
 * and gives the wrap list its row count; the wrap list's update callback then fills rows through
 * FillRanking or FillReward. Showing the panel draws what it already has, asks ActionManager to
 * reset the lists, and sets up again when the answer arrives. UIPanelSeasonResult stands apart: it
 * works from its own copy of the standings and sends that copy when the reward is claimed.
 */
#include "screens/UIRankingScreens.h"

#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "screens/ScreenItemSlots.h"
#include "screens/StoreScreenParts.h"
#include "state/GameInfo.h"
#include "ui/UIColorSetting.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace qorn {
namespace {

using namespace ScreenParts;
using UtilityLookup::Text;

} // namespace

// ---- grade mark and summary ----

void UIRankingGrade::Setup(RankType type, int32_t rank, int32_t count) {
    // The local pointer holds the row for the length of the call; the overload below does not keep
    // the bare pointer it gets.
    RankRewardDataPtr row = GameData::instance().GetRankRewardData(type, rank, count);
    Setup(row.get());
}

// A null row hides both widgets. Because list rows are reused, this also removes a mark left by
// the entry shown before.
void UIRankingGrade::Setup(const RankRewardData* row) {
    SetShown(label_grade_, row != nullptr);
    SetShown(sprite_line_, row != nullptr);
    if (!row)
        return;
    SetLabel(label_grade_, Text(row->textKey));
    UISystem* ui = UISystem::instance();
    UIColorSetting* colors = ui ? ui->GetColorSetting() : nullptr;
    // Without a colour table the text is still set and the widgets keep the colours they had.
    if (!colors)
        return;
    const glm::vec4 color = colors->GetRankGradeColor(row->grade);
    if (engine::UILabel* label = label_grade_.Get())
        label->SetColor(color);
    if (engine::UISprite* line = sprite_line_.Get())
        line->SetColor(color);
}

// Three outcomes: with no group the summary gets rank -1, count 0 and score 0; with a group that
// lacks the player it gets rank -1 and the real user count; otherwise it gets the player's own
// rank and score.
void UIRankingInfo::Setup(RankType type, int32_t userID) {
    std::shared_ptr<RankItemGroup> group = RankingManager::Instance().GetRankItemGroupByType(type);
    if (!group) {
        Setup(type, -1, 0, 0);
        return;
    }
    std::shared_ptr<RankItem> entry = group->GetRankItemByUserID(userID);
    if (!entry)
        Setup(type, -1, group->rankUserCount(), 0);
    else
        Setup(type, entry->rank(), group->rankUserCount(), entry->score());
}

void UIRankingInfo::Setup(RankType type, int32_t rank, int32_t count, int32_t score) {
    // The title's text key is built from the type, so a new RankType needs a text whose key is
    // LowerName's result followed by "_ranking".
    SetLabel(label_title_, Text(engine::Format("{0}_ranking", LowerName(type))));
    SetLabel(label_rank_, Utility::GetRankAndPercentText(rank, count));
    SetLabel(label_score_, Utility::GetRankScoreText(type, score));
    if (UIRankingGrade* grade = ranking_grade_.Get())
        grade->Setup(type, rank, count);
}

// Score comes before count here, while UIRankingInfo::Setup takes count before score. Both are
// int32_t, so swapped arguments would compile without complaint.
void UIButtonRanking::Setup(RankType type, const std::string& name, int32_t rank, int32_t score,
                            int32_t count) {
    SetLabel(label_rank_, Utility::GetRankText(rank));
    SetLabel(label_name_, name);
    SetLabel(label_score_, Utility::GetRankScoreText(type, score));
    if (UIRankingGrade* grade = ranking_grade_.Get())
        grade->Setup(type, rank, count);
}

// Makes the two item slots that Setup fills, so it has to run before Setup, and once per row: a
// second call would append two more slots.
void UIButtonRankReward::Init() {
    engine::GameObject* parent = grid_ ? &grid_->gameObject() : &gameObject();
    for (int i = 0; i < 2; ++i)
        buttonList.push_back(ItemSlots::Create(parent, 1.0f));
    if (engine::UIGrid* grid = grid_.Get())
        grid->Reposition();
}

void UIButtonRankReward::Setup(const RankRewardData* row) {
    // Nothing in this method switches the row back on; FillReward does that before it calls Setup.
    if (!row) {
        gameObject().SetActive(false);
        return;
    }
    if (UIRankingGrade* grade = ranking_grade_.Get())
        grade->Setup(row);
    SetLabel(label_rank_, Utility::GetRankConditionName(row->conditionType, row->conditionValue));
    for (std::size_t i = 0; i < buttonList.size(); ++i) {
        // The reference extends the life of the temporary pointer that the conditional yields, so
        // it stays valid through the loop body. A row with one reward item shows slot 0 and hides
        // slot 1; a third item would not be drawn.
        const ItemDataConstPtr& item = i < row->rewardItems.size() ? row->rewardItems[i] : nullptr;
        buttonList[i]->SetActive(item != nullptr);
        if (item)
            ItemSlots::Show(buttonList[i], *item);
    }
}

// ---- ranking panel ----

void UIPanelRankingStatus::Awake() {
    UIPanelBase::Awake();
    if (UIWrapContentExtension* wrap = wrap_content_ranking_.Get()) {
        wrap->onCreateItem = [] {
            return GameHelper::Instantiate(kRankingTemplate);
        };
        // realIndex is the position in the data and selects the entry; the index before it is
        // ignored.
        wrap->onUpdateItem = [this](engine::GameObject& item, int, int realIndex) {
            FillRanking(item, realIndex);
        };
    }
    if (UIWrapContentExtension* wrap = wrap_content_reward_.Get()) {
        wrap->onCreateItem = [] {
            engine::GameObject* made = GameHelper::Instantiate(kRewardTemplate);
            // Init runs as soon as the row is made, so its slots exist by the time FillReward
            // first reaches it.
            if (auto* row = made ? made->GetComponent<UIButtonRankReward>() : nullptr)
                row->Init();
            return made;
        };
        wrap->onUpdateItem = [this](engine::GameObject& item, int, int realIndex) {
            FillReward(item, realIndex);
        };
    }
}

void UIPanelRankingStatus::SetupSummaries() {
    // The position doubles as the RankType value, so the summaries must be listed in enum order.
    // Entries past the third are left alone.
    for (std::size_t i = 0; i < ranking_infos_.size() && i < 3; ++i) {
        if (UIRankingInfo* info = ranking_infos_[i].Get())
            info->Setup(static_cast<RankType>(i), GameInfo::userID);
    }
}

void UIPanelRankingStatus::OnActive() {
    UIPanelBase::OnActive();
    SetupSummaries();
    // A list chosen earlier is refreshed and scrolled back to its start. At the first showing
    // there is no current view, so both views are hidden until SetupList picks one.
    if (engine::UIScrollView* view = current_scroll_view_.Get()) {
        if (UIWrapContentExtension* wrap = current_wrap_content_.Get())
            wrap->UpdateItemCount();
        view->gameObject().SetActive(true);
        view->ResetPosition();
    } else {
        SetShown(scroll_view_ranking_, false);
        SetShown(scroll_view_reward_, false);
    }
    // One named previous season, in either of the two rankings, is enough to show the button.
    SetShown(button_prev_season_info_, !GameInfo::rankKeyChallenge->prevRecordSeasonName.empty() ||
                                           !GameInfo::rankKeyAreaRecord->prevRecordSeasonName.empty());
    // The list is asked for again; offline the answer comes at once and sets up what was on show
    // (at the first showing, the area record's reward table).
    engine::Handle<UIPanelRankingStatus> self(this);
    ActionManager::Instance().OnResetRankingList([self] {
        // The answer may arrive after the panel has gone, so it is reached through a handle.
        if (!self)
            return;
        // Calls SetupList directly, because OnClickTab would ignore a request for the list already
        // on show and the new data would not appear.
        self->SetupList(self->current_rank_type_, self->isRanking);
        self->SetupSummaries();
    });
}

void UIPanelRankingStatus::OnClickTab(RankType type, bool ranking) {
    // Pressing the tab on show does nothing. chosen is needed because the initial field values
    // already describe the Type1 reward table: without it, a first press on that tab would be
    // dropped as a repeat.
    if (chosen && type == current_rank_type_ && ranking == isRanking)
        return;
    SetupList(type, ranking);
}

// Clears the old list completely before loading the new one. If the data is missing, the early
// return therefore leaves both views hidden and no source from which a row could be filled.
void UIPanelRankingStatus::SetupList(RankType type, bool ranking) {
    chosen = true;
    rank_group_.reset();
    rank_reward_list_ = nullptr;
    current_rank_type_ = type;
    isRanking = ranking;
    SetShown(scroll_view_ranking_, false);
    SetShown(scroll_view_reward_, false);
    current_scroll_view_ = {};
    current_wrap_content_ = {};
    int count = 0;
    if (ranking) {
        rank_group_ = RankingManager::Instance().GetRankItemGroupByType(type);
        if (!rank_group_)
            return;
        current_scroll_view_ = scroll_view_ranking_;
        current_wrap_content_ = wrap_content_ranking_;
        // The ranked list is capped: 250 entries give 100 rows, 40 entries give 40.
        count = std::min(rank_group_->GetCountOfRankItem(), kMaxRows);
    } else {
        // Borrowed from GameData and not owned here; null means the type has no table.
        rank_reward_list_ = GameData::instance().GetRankRewardDataList(type);
        if (!rank_reward_list_)
            return;
        current_scroll_view_ = scroll_view_reward_;
        current_wrap_content_ = wrap_content_reward_;
        count = static_cast<int>(rank_reward_list_->size());
    }
    if (engine::UIScrollView* view = current_scroll_view_.Get()) {
        view->gameObject().SetActive(true);
        // Filling rows reads rank_group_, rank_reward_list_ and current_rank_type_, so those are
        // set before the count is handed over.
        if (UIWrapContentExtension* wrap = current_wrap_content_.Get())
            wrap->UpdateItemCount(count);
        view->ResetPosition();
    }
}

void UIPanelRankingStatus::FillRanking(engine::GameObject& item, int realIndex) {
    // The index is checked again here, cap included, and a row outside the range is hidden. With
    // 250 entries index 99 is the last one shown; index 100 and negative indexes are hidden.
    const bool shown = rank_group_ && realIndex >= 0 && realIndex < kMaxRows &&
                       realIndex < rank_group_->GetCountOfRankItem();
    item.SetActive(shown);
    if (!shown)
        return;
    std::shared_ptr<RankItem> entry = rank_group_->GetRankItemByIndex(realIndex);
    auto* row = item.GetComponent<UIButtonRanking>();
    if (entry && row)
        row->Setup(current_rank_type_, entry->name(), entry->rank(), entry->score(),
                   rank_group_->rankUserCount());
}

void UIPanelRankingStatus::FillReward(engine::GameObject& item, int realIndex) {
    // Unlike the ranked list, the reward table is not cut at kMaxRows.
    const bool shown =
        rank_reward_list_ && realIndex >= 0 && realIndex < static_cast<int>(rank_reward_list_->size());
    item.SetActive(shown);
    if (!shown)
        return;
    if (auto* row = item.GetComponent<UIButtonRankReward>())
        row->Setup((*rank_reward_list_)[static_cast<std::size_t>(realIndex)].get());
}

void UIPanelRankingStatus::Update() {
    engine::UILabel* label = label_season_remain_time_.Get();
    if (!label)
        return;
    // Time left until the season ends, negative once it is over: 90 seconds before the end gives
    // 90.0 and shows the label, 5 seconds after gives -5.0 and hides it.
    const double seconds =
        std::chrono::duration<double>(RankingManager::Instance().finishTime() - LocalNow()).count();
    const bool shown = seconds > 0.0;
    // Update runs repeatedly, so the label is switched only when its state has to change.
    if (label->gameObject().activeSelf() != shown)
        label->gameObject().SetActive(shown);
    if (shown)
        SetCountdown(label_season_remain_time_, remainShown, seconds,
                     [seconds] { return Utility::GetRankRemainSeasonTime(std::max(seconds, 0.0)); });
}

// ---- season result ----

void UIPanelSeasonResult::OnActive() {
    UIPanelBase::OnActive();
    // The listener captures a bare this, so the subscription is held while the panel is active and
    // replaced by an empty one in OnDeactive.
    listener_ = engine::EventSubscription(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<>("UpdateItem", [this] { UpdateRewardButton(); }));
    // Sets the button at once instead of waiting for the first "UpdateItem" event.
    UpdateRewardButton();
}

void UIPanelSeasonResult::OnDeactive() {
    UIPanelBase::OnDeactive();
    listener_ = {};
}

void UIPanelSeasonResult::UpdateRewardButton() {
    SetShown(button_reward_, GameInfo::IsExistRankRewardList());
}

void UIPanelSeasonResult::Setup(const std::vector<RankData>* dataList) {
    if (!dataList) {
        OnBack();
        return;
    }
    // Copied because OnReward sends the standings later, when the caller's vector may no longer
    // exist.
    rank_data_list = *dataList;
    // Stops at the shortest of the standings, the summaries and three. The type comes from the
    // entry, so the order of the standings decides which summary shows which ranking.
    for (std::size_t i = 0; i < rank_data_list.size() && i < ranking_infos_.size() && i < 3; ++i) {
        const RankData& entry = rank_data_list[i];
        if (UIRankingInfo* info = ranking_infos_[i].Get())
            info->Setup(entry.type, entry.rank, entry.count, entry.score);
    }
}

void UIPanelSeasonResult::OnReward() {
    engine::Handle<UIPanelSeasonResult> self(this);
    ActionManager::Instance().OnRankingReward(rank_data_list, [self](const ActionManager::ItemList* items) {
        // The pop-up does not depend on the panel, so the items are shown even if it has closed. A
        // null or empty list shows nothing, but the button is still refreshed.
        if (items && !items->empty())
            Utility::ShowRewardPopup(*items, {});
        if (self)
            self->UpdateRewardButton();
    });
}

void UIPanelSeasonResult::OnBack() {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(cachedTransform);
}

void RegisterRankingScreens() {
    engine::RegisterComponent<UIRankingGrade>("UIRankingGrade")
        .Field("sprite_line_", &UIRankingGrade::sprite_line_)
        .Field("label_grade_", &UIRankingGrade::label_grade_);
    engine::RegisterComponent<UIRankingInfo>("UIRankingInfo")
        .Field("label_title_", &UIRankingInfo::label_title_)
        .Field("label_rank_", &UIRankingInfo::label_rank_)
        .Field("label_score_", &UIRankingInfo::label_score_)
        .Field("ranking_grade_", &UIRankingInfo::ranking_grade_);
    engine::RegisterComponent<UIButtonRanking>("UIButtonRanking")
        .Field("label_rank_", &UIButtonRanking::label_rank_)
        .Field("label_score_", &UIButtonRanking::label_score_)
        .Field("label_name_", &UIButtonRanking::label_name_)
        .Field("ranking_grade_", &UIButtonRanking::ranking_grade_);
    engine::RegisterComponent<UIButtonRankReward>("UIButtonRankReward")
        .Field("ranking_grade_", &UIButtonRankReward::ranking_grade_)
        .Field("label_rank_", &UIButtonRankReward::label_rank_)
        .Field("grid_", &UIButtonRankReward::grid_);
    using Panel = UIPanelRankingStatus;
    // Messages are bound to the six wrappers, each with a fixed type and mode, and not to
    // OnClickTab, which needs both as arguments.
    engine::RegisterComponent<Panel>("UIPanelRankingStatus")
        .Inherits<UIPanelBase>()
        .Field("ranking_infos_", &Panel::ranking_infos_)
        .Field("scroll_view_ranking_", &Panel::scroll_view_ranking_)
        .Field("scroll_view_reward_", &Panel::scroll_view_reward_)
        .Field("wrap_content_ranking_", &Panel::wrap_content_ranking_)
        .Field("wrap_content_reward_", &Panel::wrap_content_reward_)
        .Field("button_prev_season_info_", &Panel::button_prev_season_info_)
        .Field("label_season_remain_time_", &Panel::label_season_remain_time_)
        .Message("RankingAreaRecord", &Panel::RankingAreaRecord)
        .Message("RankingChallenge", &Panel::RankingChallenge)
        .Message("RankingChampionMode", &Panel::RankingChampionMode)
        .Message("RewardAreaRecord", &Panel::RewardAreaRecord)
        .Message("RewardChallenge", &Panel::RewardChallenge)
        .Message("RewardChampionMode", &Panel::RewardChampionMode);
    engine::RegisterComponent<UIPanelSeasonResult>("UIPanelSeasonResult")
        .Inherits<UIPanelBase>()
        .Field("ranking_infos_", &UIPanelSeasonResult::ranking_infos_)
        .Field("button_reward_", &UIPanelSeasonResult::button_reward_)
        .Message("OnReward", &UIPanelSeasonResult::OnReward)
        .Message("OnBack", &UIPanelSeasonResult::OnBack);
}

} // namespace qorn

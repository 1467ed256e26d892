/*
 * Leads from the mode selection to a champion fight: mode cards show rank and score, the champion
 * list opens one champion's entry panel, and that panel starts the game. The chosen monster id
 * travels along through Setup calls, while wins, hints and scores are read from the shared
 * GameInfo state on each refresh. Purchases run through nested callbacks that hold handles,
 * because the component may be gone when the answer comes. The entry panel changes the player's
 * avatar and the lobby camera, and its OnDisable uses id_ to tell whether there is anything to
 * undo.
 */
#include "screens/ModeSelect.h"

#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "flow/SceneLoad.h"
#include "meta/ActionManager.h"
#include "meta/PurchaseManager.h"
#include "meta/RankingManager.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "ui/UIMenuList.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

#include <algorithm>
#include <string>

namespace qorn {

using UtilityLookup::Text;

namespace {

// Goes through the event bus, so the panels need no pointer to whatever moves the camera.
void ChangeLobbyCamera(LobbyCameraViewType view) {
    engine::EventBus::Global().Broadcast<LobbyCameraViewType>(UIMenuList::kChangeLobbyCamera, view);
}

} // namespace

// ---- mode selection ----

RankType UIChallengeModeInfo::GetRankTypeByModeType(ChallengeModeType mode) {
    // A mode without a case falls out of the switch to rank type 0, so Setup still has a type to
    // look up.
    switch (mode) {
    case ChallengeModeType::Infinite:
        return static_cast<RankType>(1);
    case ChallengeModeType::Champion:
        return static_cast<RankType>(2);
    }
    return static_cast<RankType>(0);
}

// Both info objects are used without a null check, so they have to exist before a card for their
// mode is set up.
int32_t UIChallengeModeInfo::GetScoreByModeType(ChallengeModeType mode) {
    switch (mode) {
    case ChallengeModeType::Infinite:
        return GameInfo::challengeClearInfo->score;
    case ChallengeModeType::Champion:
        return GameInfo::championModeInfo->score;
    }
    return 0;
}

// These titles are fixed strings, not keys looked up with Text; other modes get an empty title.
std::string UIChallengeModeInfo::GetTitleByModeType(ChallengeModeType mode) {
    switch (mode) {
    case ChallengeModeType::Infinite:
        return "Infinite Arena";
    case ChallengeModeType::Champion:
        return "Champion Challenge";
    }
    return {};
}

void UIChallengeModeInfo::Setup(ChallengeModeType mode) {
    mode_type_ = mode;
    const RankType type = GetRankTypeByModeType(mode);
    std::shared_ptr<RankItemGroup> group = RankingManager::Instance().GetRankItemGroupByType(type);
    std::shared_ptr<RankItem> mine = group ? group->GetRankItemByUserID(GameInfo::userID) : nullptr;
    // A player without a ranking entry gets max(-1, 0) = 0, and a missing group counts 0 users, so
    // the grade and the label do not receive a negative number.
    rank = std::max(mine ? mine->rank() : -1, 0);
    userCount = std::max(group ? group->rankUserCount() : 0, 0);
    if (UIRankingGrade* grade = ranking_grade_.Get())
        grade->Setup(type, rank, userCount);
    screens::SetLabel(label_ranking_, std::to_string(rank));
    screens::SetLabel(label_score_, std::to_string(GetScoreByModeType(mode)));
    screens::SetLabel(label_title_, GetTitleByModeType(mode));
}

void UIChallengeModeInfo::OnEnter() {
    UISystem* ui = UISystem::instance();
    if (!ui)
        return;
    // Other modes have no panel, so their cards ignore the tap.
    if (mode_type_ == ChallengeModeType::Infinite)
        ui->ShowPanel("Panel Challenge Enter");
    else if (mode_type_ == ChallengeModeType::Champion)
        ui->ShowPanel(UIPanelSelectChampion::kName);
}

void UIPanelSelectMode::OnEnable() {
    UIPanelBase::OnEnable();
    // A card's place in the list decides its mode, so the list has to follow the order of the
    // enum's values. This replaces any mode_type_ set through the registered field.
    for (std::size_t i = 0; i < mode_info_list_.size(); ++i)
        if (mode_info_list_[i])
            mode_info_list_[i]->Setup(static_cast<ChallengeModeType>(i));
}

// ---- champion list ----

void UIChampionInfo::Setup(const ChampionInfoPtr& info) {
    // An empty champion place or an unknown monster hides the entry. The entry is switched on
    // again below, since a later refresh may fill a place that was hidden before.
    MonsterDataPtr record = info ? GameData::instance().GetMonsterData(info->monsterID) : nullptr;
    if (!record) {
        gameObject().SetActive(false);
        return;
    }
    id_ = info->monsterID;
    gameObject().SetActive(true);
    screens::SetShown(object_win_, info->isWin);
    if (stats_)
        stats_->Setup(record->stats);
    screens::SetLabel(label_name_, Text(record->name));
    if (image_)
        Utility::SetIconTexture(*image_, record->prefab);
}

void UIChampionInfo::OnSelect() {
    // The panel is shown before its Setup, which may hide it again if the champion has no data.
    if (UISystem* ui = UISystem::instance())
        if (auto* enter = ui->ShowPanel<UIPanelChampionModeEnter>(UIPanelChampionModeEnter::kName))
            enter->Setup(id_);
}

void UIPanelSelectChampion::Awake() {
    UIPanelBase::Awake();
    // Entries are made once and then refilled. A failed one is left out, so the entries after it
    // move up and show the champion of their new place in the list.
    for (int32_t i = 0; i < kChampionCount; ++i) {
        engine::GameObject* made =
            screens::MakeUnder(UIChampionInfo::kTemplate, grid_ ? &grid_->transform() : nullptr);
        if (UIChampionInfo* info = made ? made->GetComponent<UIChampionInfo>() : nullptr)
            champion_list_.emplace_back(info);
    }
    screens::RepositionGrid(grid_);
}

void UIPanelSelectChampion::OnEnable() {
    // The refresh relies on Awake having made the entries. "ActiveStats" is paired with the
    // broadcast in OnDisable, so each of the two needs the other.
    UIPanelBase::OnEnable();
    engine::EventBus::Global().Broadcast<bool>("ActiveStats", true);
    UpdateChampionList();
}

void UIPanelSelectChampion::OnDisable() {
    engine::EventBus::Global().Broadcast<bool>("ActiveStats", false);
    UIPanelBase::OnDisable();
}

void UIPanelSelectChampion::UpdateChampionList() {
    // The list position is the champion index; a null result makes the entry hide itself.
    for (std::size_t i = 0; i < champion_list_.size(); ++i)
        if (champion_list_[i])
            champion_list_[i]->Setup(GameInfo::championModeInfo->GetChampionInfoByIndex(static_cast<int>(i)));
}

void UIPanelSelectChampion::OnReset() {
    // The reset sits inside the purchase callback, so it waits for the purchase and not just for
    // the answer to the question. It changes shared state and goes ahead even if the panel is
    // gone; just the redraw needs the handle.
    Utility::ShowMessageBox("", Text("champion_list_reset_msg"), MessageBoxType::YESNO,
                            [self = engine::Handle<UIPanelSelectChampion>(this)] {
                                PurchaseManager::Instance().Buy(BuyType::Cube, kResetCubePrice, [self] {
                                    GameInfo::championModeInfo->ResetChampionInfoAll();
                                    if (UIPanelSelectChampion* panel = self.Get())
                                        panel->UpdateChampionList();
                                });
                            });
}

// ---- champion entry ----

void UIHint::Setup(int32_t id, int32_t index) {
    id_ = id;
    index_ = index;
    ChampionInfoPtr info = GameInfo::championModeInfo->GetChampionInfoByID(id);
    ChampionMonsterDataPtr record = GameData::instance().GetChampionMonsterData(id);
    // Without champion info the hint counts as not bought, so the buy button shows and the label
    // is hidden.
    const bool bought = info && info->GetHintByIndex(index);
    screens::SetShown(object_buy_button_, !bought);
    if (label_hint_) {
        label_hint_->gameObject().SetActive(bought);
        // Guards the key lookup: with three keys, index 3 or a negative index gives an empty text
        // instead of a read outside the list.
        const bool known = record && index >= 0 && static_cast<std::size_t>(index) < record->hintKeys.size();
        label_hint_->SetText(bought && known ? Text(record->hintKeys[static_cast<std::size_t>(index)]) : "");
    }
}

void UIHint::OnBuy() {
    Utility::ShowMessageBox(
        "", Text("champion_hint_reset_msg"), MessageBoxType::YESNO, [self = engine::Handle<UIHint>(this)] {
            PurchaseManager::Instance().Buy(BuyType::Gold, kHintGoldPrice, [self] {
                UIHint* hint = self.Get();
                if (!hint)
                    return;
                // The hint has to be marked before Setup runs again, because Setup reads that mark
                // to swap the buy button for the text.
                if (ChampionInfoPtr info = GameInfo::championModeInfo->GetChampionInfoByID(hint->id_))
                    info->SetHintByIndex(hint->index_, true);
                hint->Setup(hint->id_, hint->index_);
            });
        });
}

void UIPanelChampionModeEnter::Setup(int32_t id) {
    // Old rewards are hidden before the lookups, so they do not linger if the champion turns out
    // to have no data.
    button_list_.HideAll();
    id_ = id;
    const GameData& data = GameData::instance();
    ChampionMonsterDataPtr champion = data.GetChampionMonsterData(id);
    MonsterDataPtr monster = data.GetMonsterData(id);
    if (!champion || !monster) {
        // Cleared before the panel is hidden: OnDisable reads id_, and 0 tells it to leave the
        // avatar and camera alone.
        id_ = 0;
        if (UISystem* ui = UISystem::instance())
            ui->HidePanel(&transform());
        return;
    }
    ChampionInfoPtr info = GameInfo::championModeInfo->GetChampionInfoByID(champion->id);
    screens::SetLabel(label_name_, Text(monster->name));
    // The rewards are rolled anew on each Setup and used just for the display here. They are
    // copied because a vector of ItemDataPtr does not convert to one of ItemDataConstPtr.
    std::vector<ItemDataPtr> rolled = CreateSystem::GetRandomItemDataList(champion->rewardId);
    const std::vector<ItemDataConstPtr> rewards(rolled.begin(), rolled.end());
    // Adds just the missing buttons: 2 present and 5 rewards make 3 more. The break is needed
    // because a failed Add would otherwise keep the loop running forever.
    while (button_list_.buttons().size() < rewards.size())
        if (!button_list_.Add(grid_ ? &grid_->transform() : nullptr))
            break;
    button_list_.Fill(rewards);
    screens::RepositionGrid(grid_);
    // The position in hint_list_ is the hint's index, so it also picks which text the hint shows
    // and which one a purchase unlocks.
    for (std::size_t i = 0; i < hint_list_.size(); ++i)
        if (hint_list_[i])
            hint_list_[i]->Setup(info ? info->monsterID : id, static_cast<int32_t>(i));
    // Puts the monster's look and weapon on the player's own actor as a preview, which is why
    // OnDisable has to dress it again.
    Utility::ChangeActorAvatar(GameInfo::currentPlayer.Get(), monster->prefab, monster->weaponType,
                               monster->weaponResorceName);
    ChangeLobbyCamera(LobbyCameraViewType::Champion);
}

void UIPanelChampionModeEnter::OnDisable() {
    // Runs just after a successful Setup. The avatar comes back only when both the worn avatar and
    // weapon are known, but the camera changes either way.
    if (id_ != 0) {
        if (GameInfo::equipAvatar && GameInfo::equipWeapon)
            GameInfo::ChangeActorAvatar(GameInfo::equipAvatar->id, GameInfo::equipWeapon->id);
        ChangeLobbyCamera(LobbyCameraViewType::Max);
    }
    UIPanelBase::OnDisable();
}

void UIPanelChampionModeEnter::OnEnter() {
    // Without a champion there is nothing to enter. The scene change waits in the callback, so it
    // does not start before ChampionGameEnter calls back.
    if (id_ == 0)
        return;
    ActionManager::instance().ChampionGameEnter(
        id_, [] { SceneLoad::instance().MoveScene(Scenes::kChampionMode, Scenes::kSpawnDefault); });
}

// Names here have to match those used in templates and messages. Members such as id_,
// champion_list_ and button_list_ are not registered, since Awake and Setup fill them at run time.
void RegisterModeSelectComponents() {
    engine::RegisterComponent<UIChallengeModeInfo>("UIChallengeModeInfo")
        .Field("ranking_grade_", &UIChallengeModeInfo::ranking_grade_)
        .Field("label_ranking_", &UIChallengeModeInfo::label_ranking_)
        .Field("label_score_", &UIChallengeModeInfo::label_score_)
        .Field("label_title_", &UIChallengeModeInfo::label_title_)
        .Field("mode_type_", &UIChallengeModeInfo::mode_type_)
        .Message("OnEnter", &UIChallengeModeInfo::OnEnter);
    engine::RegisterComponent<UIPanelSelectMode>("UIPanelSelectMode")
        .Inherits<UIPanelBase>()
        .Field("mode_info_list_", &UIPanelSelectMode::mode_info_list_);
    engine::RegisterComponent<UIChampionInfo>("UIChampionInfo")
        .Field("object_win_", &UIChampionInfo::object_win_)
        .Field("image_", &UIChampionInfo::image_)
        .Field("label_name_", &UIChampionInfo::label_name_)
        .Field("stats_", &UIChampionInfo::stats_)
        .Message("OnSelect", &UIChampionInfo::OnSelect);
    engine::RegisterComponent<UIPanelSelectChampion>("UIPanelSelectChampion")
        .Inherits<UIPanelBase>()
        .Field("grid_", &UIPanelSelectChampion::grid_)
        .Message("OnReset", &UIPanelSelectChampion::OnReset);
    engine::RegisterComponent<UIHint>("UIHint")
        .Field("label_hint_", &UIHint::label_hint_)
        .Field("object_buy_button_", &UIHint::object_buy_button_)
        .Message("OnBuy", &UIHint::OnBuy);
    engine::RegisterComponent<UIPanelChampionModeEnter>("UIPanelChampionModeEnter")
        .Inherits<UIPanelBase>()
        .Field("grid_", &UIPanelChampionModeEnter::grid_)
        .Field("label_name_", &UIPanelChampionModeEnter::label_name_)
        .Field("hint_list_", &UIPanelChampionModeEnter::hint_list_)
        .Message("OnEnter", &UIPanelChampionModeEnter::OnEnter);
}

} // namespace qorn

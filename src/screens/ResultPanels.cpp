/*
 * Fills and drives the panels shown at the end of a run, plus two pop-ups that show treasures and
 * completion notices one at a time. The result panels receive their figures through Setup and put
 * items into slots, which the victory and clear panels create in Awake, so Awake has to run first.
 * Leaving goes through a scene move, another panel or a stored callback. The victory panel also
 * keeps the run's gold and treasures for a bonus that is granted when a rewarded video reports
 * success. In both pop-ups an isPlaying flag sends later entries to a queue, and finishing one
 * entry starts the next or hides the panel. The registration at the end exposes fields and methods
 * to the engine by name.
 */
#include "screens/ResultPanels.h"

#include "data/Enums.h"
#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/text/Format.h"
#include "flow/SceneLoad.h"
#include "meta/ActionManager.h"
#include "screens/DungeonLists.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

#include <array>

namespace qorn {

using UtilityLookup::Text;
using UtilityLookup::TextFormat;

namespace {

// The points of a result screen with thousands separators. "#,###" writes nothing for 0, which left
// a result's caption over an empty space: a result always shows its number.
std::string ResultPoints(int32_t points) {
    // 0 takes its own branch and gives "0", while 12345 goes through the format and gives
    // "12,345".
    return points == 0 ? std::string("0") : engine::ToText(points, "#,###");
}

// Does nothing when no UISystem instance exists, so the panel then stays as it is.
void HidePanel(engine::Component& panel) {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(&panel.transform());
}

// Shows the section with its buttons filled when there are items, hides it otherwise.
void FillSection(const engine::Handle<engine::GameObject>& root, screens::ItemInfoSlots& slots,
                 const engine::Handle<engine::UIGrid>& grid, const std::vector<ItemInfoPtr>& items) {
    // An empty list hides the root and returns before Fill, so the slots keep their earlier
    // contents out of sight until a later call brings items. The root is shown before the slots
    // are filled and the grid is laid out.
    screens::SetShown(root, !items.empty());
    if (items.empty())
        return;
    slots.Fill(items);
    if (grid)
        grid->repositionNow = true;
    screens::RepositionGrid(grid);
}

} // namespace

// ---- victory ----

void UIPanelDungeonVictory::Awake() {
    // The slots are made once here and refilled by each result; Setup and the advert bonus rely on
    // them being there.
    UIPanelBase::Awake();
    rewardButtonList.Create(rewardGrid, kSlotCount);
    treasureButtonList.Create(treasureGrid, kSlotCount);
    adRewardButtonList.Create(adGrid, kSlotCount);
}

// The advert listener goes first, while the panel is still whole, so a video that ends later finds
// no entry for it.
void UIPanelDungeonVictory::OnDestroy() {
    DropAdvertListener();
    UIPanelBase::OnDestroy();
}

void UIPanelDungeonVictory::Setup(const DungeonVictoryResult& result) {
    // A listener left from the previous result must go before the amounts below change, or a late
    // video would grant this run's gold and treasures without a new press.
    DropAdvertListener();
    // The gold and treasures are kept because the video's result arrives after this call has
    // returned, when the result object may no longer exist.
    tempGold = result.gold;
    tempTreasureList = result.treasures;
    hasTreasureList = true;
    screens::SetLabel(labelGold, engine::ToText(result.gold, "#,#"));
    screens::SetLabel(labelDungeonName, result.dungeonName);
    screens::SetLabel(labelScore, engine::ToText(result.score));
    screens::SetLabel(labelBestScroe, engine::ToText(result.bestScore));
    screens::SetLabel(labelBattleTime, Utility::ConvertTimeScore(result.battleTime, false));
    // The mark depends on equality alone: 1200 against a best of 1200 shows it, 1100 against 1200
    // does not. A run that only ties the best therefore shows it too.
    screens::SetShown(bestRecord, result.score == result.bestScore);
    LightStars(stars, result.starFlag,
               {ClearRewardConditionType::NormalClear, ClearRewardConditionType::ClearinOneMinute,
                ClearRewardConditionType::ClearinHpPercent});
    screens::RepositionGrid(starGrid);
    FillSection(rootReward, rewardButtonList, rewardGrid, result.rewards);
    FillSection(rootTreasure, treasureButtonList, treasureGrid, result.treasures);
    // The bonus row stays hidden until a video succeeds, and the button comes back in case an
    // earlier result on this panel had used it up.
    if (adGrid)
        adGrid->gameObject().SetActive(false);
    screens::SetShown(buttonAds, true);
}

// An id of 0 means no listener is registered. Resetting it after removal makes repeated calls do
// nothing, which lets Setup, OnAds, OnAdvertResult and OnDestroy call this without checking first.
void UIPanelDungeonVictory::DropAdvertListener() {
    if (adListener_ != 0)
        AdvertisementView::Instance().RemoveResult(adListener_);
    adListener_ = 0;
}

void UIPanelDungeonVictory::OnAds() {
    // A hidden button means this result's bonus was already granted, so the press is ignored. An
    // unset button handle does not block the video.
    if (buttonAds && !buttonAds->activeSelf())
        return;
    // The indicator stays up until OnAdvertResult hides it, whether the video succeeded or not.
    Utility::ShowConneting();
    // A press after the indicator's time-out replaces the listener of the press before, so one video
    // never grants twice.
    DropAdvertListener();
    // Kept until the rewarded video's own result: another advert's result leaves it in place.
    adListener_ = AdvertisementView::Instance().AddResult(
        [self = engine::Handle<UIPanelDungeonVictory>(this)](std::string_view id, bool success) {
            if (id != AdvertisementView::REWARD_VIDEO)
                return;
            // The handle is resolved when the result arrives, not when the button was pressed,
            // because the panel can be destroyed while the video plays.
            if (UIPanelDungeonVictory* panel = self.Get())
                panel->OnAdvertResult(success);
        });
    // Started only after the listener is registered, so a result reported during this very call is
    // still received.
    AdvertisementView::Instance().ShowVideo();
}

// Takes the listener away before anything is granted, so a second report for the same video finds
// none. A failed video returns with the button still shown, and the player can press it again.
void UIPanelDungeonVictory::OnAdvertResult(bool success) {
    DropAdvertListener();
    Utility::HideConnecting();
    if (!success)
        return;
    screens::SetShown(buttonAds, false);
    // Setup sets the flag even for an empty treasure list, so this stops the grant only when there
    // is no gold and no result has been set up.
    if (tempGold <= 0 && !hasTreasureList)
        return;
    std::vector<ItemInfoPtr> bonus;
    // Gold becomes an ordinary item entry so that it passes through the same slots, grant and
    // pop-up as the treasures. With 500 gold the list starts with one entry of 500; with 0 it
    // holds treasures only.
    if (tempGold > 0)
        bonus.push_back(
            CreateSystem::CreateCurrency(Utility::GetCurrencyIDFromType(CurrencyType::Gold), tempGold));
    for (ItemInfoPtr& item : CreateSystem::CreateItemList(tempTreasureList))
        bonus.push_back(std::move(item));
    if (adGrid)
        adGrid->gameObject().SetActive(true);
    adRewardButtonList.Fill(bonus);
    screens::RepositionGrid(adGrid);
    // The items are added to the account before the broadcasts and the save, so listeners read the
    // raised amounts and the saved account contains the bonus.
    GameInfo::IncreaseItemList(bonus);
    // The bonus is announced and kept at once: a crash before the next save must not lose it.
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    engine::EventBus::Global().Broadcast<>("UpdateAssetInfo");
    UISystem::hooks().saveAccount();
    Utility::ShowRewardPopup(bonus, {});
}

void UIPanelDungeonVictory::OnExit(engine::Callback<> onMove) {
    // The stored callback runs before the scene move begins, so its work is done while this
    // screen's scene is still the current one.
    onExit();
    onMove();
}

void UIPanelDungeonVictory::MoveLobby() {
    OnExit([] { SceneLoad::instance().MoveLobby(); });
}

void UIPanelDungeonVictory::Exit() {
    OnExit([] { SceneLoad::instance().MoveCheckpoint(); });
}

// ---- defeats ----

void UIPanelDefeatBase::OnEnable() {
    // Both revive buttons start hidden each time the panel is enabled. Setup decides whether they
    // appear, so it has to run after enabling or its choice is undone.
    UIPanelBase::OnEnable();
    screens::SetShown(buttonReviveCube, false);
    screens::SetShown(buttonReviveAD, false);
}

void UIPanelDefeatBase::Setup(int32_t damage, float battleTime) {
    // With no revival left, the explanation and both buttons are hidden. With one left, the advert
    // button shows regardless of cubes, while the cube button also needs the price: 49 cubes leave
    // only the advert, 50 show both.
    const bool canRevive = GameInfo::reviveCount > 0;
    screens::SetShown(explantion, canRevive);
    screens::SetShown(buttonReviveAD, canRevive);
    screens::SetShown(buttonReviveCube,
                      canRevive && Utility::IsSatisfyCurrency(CurrencyType::Cube, kReviveCubePrice, false));
    // The cast drops the fraction, so 75.9 seconds is shown as 75.
    screens::SetLabel(labelBattleTime, Utility::ConvertTimeString(static_cast<int32_t>(battleTime)));
    screens::SetLabel(labelDamage, engine::ToText(damage, "#,##0"));
    screens::SetLabel(labelReviveCost, std::to_string(kReviveCubePrice));
}

void UIPanelDefeatBase::SetupResult(const DefeatResult& result) {
    // The exit is stored before the figures are filled in, and Exit later calls whatever was
    // stored last.
    onExit = result.onExit;
    Setup(result.damage, result.battleTime);
}

void UIPanelDefeatBase::HideSelf() {
    HidePanel(*this);
}

void UIPanelDefeatBase::ReviveCube() {
    // The first argument picks the way to pay: false for cubes here, true for the advert in
    // ReviveAD. The panel hides only when OnRevive calls back, so until then it stays open, and
    // the handle covers a panel destroyed in the meantime.
    ActionManager::instance().OnRevive(false, [self = engine::Handle<UIPanelDefeatBase>(this)] {
        if (UIPanelDefeatBase* panel = self.Get())
            panel->HideSelf();
    });
}

void UIPanelDefeatBase::ReviveAD() {
    ActionManager::instance().OnRevive(true, [self = engine::Handle<UIPanelDefeatBase>(this)] {
        if (UIPanelDefeatBase* panel = self.Get())
            panel->HideSelf();
    });
}

void UIPanelDefeatBase::Exit() {
    // This base form leaves the panel open and only runs the callback; the dungeon defeat uses it
    // unchanged.
    onExit();
}

void UIPanelChallengeDefeat::Exit() {
    HideSelf();
    onExit();
}

void UIPanelChampionModeDefeat::Exit() {
    HideSelf();
    onExit();
}

// ---- clears ----

void UIPanelChallengeClear::Awake() {
    UIPanelBase::Awake();
    treasureButtonList.Create(treasureGrid, UIPanelDungeonVictory::kSlotCount);
}

// The first parameter, the depth, is accepted but not shown. The best mark follows the caller's
// flag instead of a comparison made here.
void UIPanelChallengeClear::Setup(int32_t, int32_t score, bool bestScore,
                                  const std::vector<ItemInfoPtr>& treasureList) {
    screens::SetLabel(labelScore, ResultPoints(score));
    screens::SetShown(bestMark, bestScore);
    FillSection(rootTreasure, treasureButtonList, treasureGrid, treasureList);
}

void UIPanelChallengeClear::MoveLobby() {
    SceneLoad::instance().MoveLobby();
}

void UIPanelChallengeClear::Exit() {
    // Leads back to the challenge's own panel, so the player can go again without passing through
    // the lobby.
    Utility::ShowPanelChallenge();
}

void UIPanelChampionModeClear::Awake() {
    UIPanelBase::Awake();
    treasureButtonList.Create(treasureGrid, UIPanelDungeonVictory::kSlotCount);
}

void UIPanelChampionModeClear::Setup(int32_t currentPoint, int32_t totalPoint,
                                     const std::vector<ItemInfoPtr>& rewardList) {
    screens::SetLabel(labelTotalPoint, ResultPoints(totalPoint));
    screens::SetLabel(labelCurrentPoint, ResultPoints(currentPoint));
    FillSection(rootTreasure, treasureButtonList, treasureGrid, rewardList);
}

void UIPanelChampionModeClear::MoveLobby() {
    SceneLoad::instance().MoveLobby();
}

void UIPanelChampionModeClear::Exit() {
    Utility::ShowPanelChamionMode();
}

// ---- treasure pop-up ----

void UIPanelTreasurePopup::Awake() {
    UIPanelBase::Awake();
    // The item button is created only once and only when its position is set. Without it the
    // pop-up still shows the item's name, and FinishPopup has to be called by other means.
    if (!reward_item_ && create_position_)
        reward_item_ = UIButtonItemBase::CreateButton<UIButtonItemInfo>(&create_position_->transform(), 1.0f);
    // A tap on the item ends the pop-up like a tap beside it.
    if (reward_item_)
        engine::UIEventDelegate::Add(reward_item_->callbackList,
                                     [self = engine::Handle<UIPanelTreasurePopup>(this)] {
                                         if (UIPanelTreasurePopup* popup = self.Get())
                                             popup->FinishPopup();
                                     });
}

void UIPanelTreasurePopup::OnActive() {
    UIPanelBase::OnActive();
    // The panel opens with its pop-up part hidden; StartPopup reveals it once there is an item to
    // show.
    screens::SetShown(popup_, false);
}

void UIPanelTreasurePopup::OnDeactive() {
    UIPanelBase::OnDeactive();
    // Entries still waiting are dropped on closing. The flag must be cleared as well, or the next
    // Setup would queue its item behind a pop-up that is no longer shown.
    isPlaying = false;
    reward_queue_.clear();
    screens::SetShown(popup_, false);
}

void UIPanelTreasurePopup::Setup(const ItemInfoPtr& item) {
    if (!item)
        return;
    // With items A, B and C arriving in a row, A is shown at once while B and C wait. Finishing A
    // shows B, finishing B shows C, and finishing C hides the panel.
    if (isPlaying) {
        reward_queue_.push_back(item);
        return;
    }
    StartPopup(item);
}

void UIPanelTreasurePopup::StartPopup(const ItemInfoPtr& item) {
    isPlaying = true;
    screens::SetShown(popup_, true);
    if (reward_item_)
        reward_item_->Setup(item);
    screens::SetLabel(label_item_name_, Utility::GetItemName(item.get()));
}

void UIPanelTreasurePopup::FinishPopup() {
    isPlaying = false;
    if (!reward_queue_.empty()) {
        // The pointer is copied out before pop_front, which destroys the queue's own element.
        ItemInfoPtr next = reward_queue_.front();
        reward_queue_.pop_front();
        StartPopup(next);
        return;
    }
    HidePanel(*this);
}

// ---- tutorial result ----

void UIPanelTutorialResult::OnActive() {
    UIPanelBase::OnActive();
    // The tutorial's clear shows this panel by name; what it granted is kept by the action.
    Setup(ActionManager::instance().tutorialRewardList);
}

void UIPanelTutorialResult::Setup(const std::vector<ItemInfoPtr>& items) {
    // Without a list widget the call does nothing.
    if (UIRewardItemList* list = itemList.Get())
        list->Setup(std::span<const ItemInfoPtr>(items));
}

void UIPanelTutorialResult::OnOK() {
    SceneLoad::instance().MoveCheckpoint();
}

void UIPanelTutorialResult::OnDeactive() {
    // The base class finishes its own closing before the callback runs, so the callback sees a
    // panel already deactivated.
    UIPanelBase::OnDeactive();
    onDeactive();
}

// ---- clear notices ----

void UIPanelClearPopup::Awake() {
    UIPanelBase::Awake();
    audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void UIPanelClearPopup::Setup(const MissionSystem::ClearRecord& record) {
    // A mission is preferred over an achievement, and a record with neither shows nothing. The
    // texts are looked up by built keys: mission 7 gives "repeatmission_7", and achievement 3 in
    // phase 2 gives "achievements_name_3_2".
    if (record.mission) {
        Setup(Text(UtilityLookup::LowerName(record.mission->missionType) + "_mission_complete"),
              Text("repeatmission_" + std::to_string(record.mission->id)));
    } else if (record.achievement) {
        Setup(Text("achievements_complete"),
              Text(engine::Format("achievements_name_{0}_{1}", record.achievement->id,
                                  record.achievement->phase)));
    }
}

void UIPanelClearPopup::Setup(std::string title, std::string message) {
    // A notice arriving during another is stored as finished text, so the record it came from is
    // not needed later.
    if (isPlaying) {
        clearQueue.emplace_back(std::move(title), std::move(message));
        return;
    }
    isPlaying = true;
    // Shown afresh for each notice: its show (and the fade that ends it) starts over.
    screens::SetShown(popupObj, false);
    screens::SetShown(popupObj, true);
    screens::SetLabel(labelTitle, title);
    screens::SetLabel(labelMessage, message);
}

void UIPanelClearPopup::FinisiPopup() {
    // Has to be cleared before Setup is called below: with the flag still set, Setup would put the
    // notice back at the end of the queue and nothing would be shown.
    isPlaying = false;
    if (!clearQueue.empty()) {
        // The strings are moved into local variables first, so they outlive the removal of the
        // queue's front element.
        auto [title, message] = std::move(clearQueue.front());
        clearQueue.pop_front();
        Setup(std::move(title), std::move(message));
        return;
    }
    HidePanel(*this);
}

namespace {

// The defeat panels share their fields and methods, so one template registers them all. "Setup" is
// bound to SetupResult, which takes the stage's result and also stores the exit.
template <class Panel>
void RegisterDefeat(const char* name) {
    engine::RegisterComponent<Panel>(name)
        .template Inherits<UIPanelBase>()
        .Field("labelDamage", &Panel::labelDamage)
        .Field("labelBattleTime", &Panel::labelBattleTime)
        .Field("labelReviveCost", &Panel::labelReviveCost)
        .Field("explantion", &Panel::explantion)
        .Field("buttonReviveCube", &Panel::buttonReviveCube)
        .Field("buttonReviveAD", &Panel::buttonReviveAD)
        .Message("Setup", &Panel::SetupResult)
        .Message("ReviveCube", &Panel::ReviveCube)
        .Message("ReviveAD", &Panel::ReviveAD)
        .Message("Exit", &Panel::Exit);
}

} // namespace

// The strings are the names the engine knows, separate from the C++ identifiers: renaming a member
// leaves its string as it was. Spellings such as "labelBestScroe" and "FinisiPopup" must stay in
// step with whatever refers to them by name.
void RegisterResultPanelComponents() {
    using Victory = UIPanelDungeonVictory;
    engine::RegisterComponent<Victory>("UIPanelDungeonVictory")
        .Inherits<UIPanelBase>()
        .Field("labelDungeonName", &Victory::labelDungeonName)
        .Field("labelScore", &Victory::labelScore)
        .Field("labelBattleTime", &Victory::labelBattleTime)
        .Field("labelBestScroe", &Victory::labelBestScroe)
        .Field("labelGold", &Victory::labelGold)
        .Field("rewardGrid", &Victory::rewardGrid)
        .Field("treasureGrid", &Victory::treasureGrid)
        .Field("adGrid", &Victory::adGrid)
        .Field("starGrid", &Victory::starGrid)
        .Field("rootReward", &Victory::rootReward)
        .Field("rootTreasure", &Victory::rootTreasure)
        .Field("bestRecord", &Victory::bestRecord)
        .Field("buttonAds", &Victory::buttonAds)
        .Field("stars", &Victory::stars)
        .Message("Setup", &Victory::Setup)
        .Message("OnAds", &Victory::OnAds)
        .Message("MoveLobby", &Victory::MoveLobby)
        .Message("Exit", &Victory::Exit);
    RegisterDefeat<UIPanelDungeonDefeat>("UIPanelDungeonDefeat");
    RegisterDefeat<UIPanelChallengeDefeat>("UIPanelChallengeDefeat");
    RegisterDefeat<UIPanelChampionModeDefeat>("UIPanelChampionModeDefeat");
    // "Setup" is bound to SetupResult, which unpacks the result object into the separate arguments
    // of Setup; the champion clear below does the same.
    engine::RegisterComponent<UIPanelChallengeClear>("UIPanelChallengeClear")
        .Inherits<UIPanelBase>()
        .Field("labelScore", &UIPanelChallengeClear::labelScore)
        .Field("treasureGrid", &UIPanelChallengeClear::treasureGrid)
        .Field("bestMark", &UIPanelChallengeClear::bestMark)
        .Field("rootTreasure", &UIPanelChallengeClear::rootTreasure)
        .Message("Setup", &UIPanelChallengeClear::SetupResult)
        .Message("MoveLobby", &UIPanelChallengeClear::MoveLobby)
        .Message("Exit", &UIPanelChallengeClear::Exit);
    engine::RegisterComponent<UIPanelChampionModeClear>("UIPanelChampionModeClear")
        .Inherits<UIPanelBase>()
        .Field("labelTotalPoint", &UIPanelChampionModeClear::labelTotalPoint)
        .Field("labelCurrentPoint", &UIPanelChampionModeClear::labelCurrentPoint)
        .Field("treasureGrid", &UIPanelChampionModeClear::treasureGrid)
        .Field("rootTreasure", &UIPanelChampionModeClear::rootTreasure)
        .Message("Setup", &UIPanelChampionModeClear::SetupResult)
        .Message("MoveLobby", &UIPanelChampionModeClear::MoveLobby)
        .Message("Exit", &UIPanelChampionModeClear::Exit);
    engine::RegisterComponent<UIPanelTreasurePopup>("UIPanelTreasurePopup")
        .Inherits<UIPanelBase>()
        .Field("create_position_", &UIPanelTreasurePopup::create_position_)
        .Field("popup_", &UIPanelTreasurePopup::popup_)
        .Field("label_item_name_", &UIPanelTreasurePopup::label_item_name_)
        .Message("Setup", &UIPanelTreasurePopup::Setup)
        .Message("FinishPopup", &UIPanelTreasurePopup::FinishPopup);
    engine::RegisterComponent<UIPanelTutorialResult>("UIPanelTutorialResult")
        .Inherits<UIPanelBase>()
        .Field("itemList", &UIPanelTutorialResult::itemList)
        .Message("OnOK", &UIPanelTutorialResult::OnOK);
    // Only the finishing step is registered as a message here; the two Setup overloads are reached
    // through direct C++ calls.
    engine::RegisterComponent<UIPanelClearPopup>("UIPanelClearPopup")
        .Inherits<UIPanelBase>()
        .Field("popupObj", &UIPanelClearPopup::popupObj)
        .Field("labelTitle", &UIPanelClearPopup::labelTitle)
        .Field("labelMessage", &UIPanelClearPopup::labelMessage)
        .Message("FinisiPopup", &UIPanelClearPopup::FinisiPopup);
}

} // namespace qorn

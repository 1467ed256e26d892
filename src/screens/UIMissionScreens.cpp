/*
 * Fills the mission panel's rows from MissionSystem and the design data, and redraws them after a
 * claim. A tab handler records itself in currentSetup, hides the rows of both lists, takes rows
 * through RowAt and ends in Finish for layout, scroll position and marks. A row's claim goes to
 * ActionManager, whose callback broadcasts kUpdateMissionPanel. The panel listens for that while
 * enabled and runs the recorded handler again, so rows need not redraw themselves.
 */
#include "screens/UIMissionScreens.h"

#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "meta/MissionSystem.h"
#include "meta/PurchaseManager.h"
#include "screens/ScreenItemSlots.h"
#include "screens/StoreScreenParts.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

#include <algorithm>
#include <chrono>

namespace qorn {
namespace {

using namespace ScreenParts;
using UtilityLookup::Text;
using UtilityLookup::TextFormat;

// From this player level on, a mission row shows its substitute gold in place of experience.
constexpr int32_t kMaxLevel = 999;
constexpr const char* kUpdateMissionPanel = "UpdateMissionPanel";

// The bar takes a fraction while the label takes the two numbers: 3 of 4 sets the bar to 0.75. A
// goal of 0 or less gives an empty bar instead of a division by zero.
void SetProgress(const engine::Handle<engine::UISlider>& bar, const engine::Handle<engine::UILabel>& label,
                 int32_t value, int32_t goal) {
    if (engine::UISlider* shown = bar.Get())
        shown->SetValue(goal > 0 ? static_cast<float>(value) / static_cast<float>(goal) : 0.0f);
    SetLabel(label, TextFormat("gagebar", value, goal));
}

// Accepts null, and skips a grid that is not active in the hierarchy. UIButtonMission::OnEnable
// calls it again for rows that were filled while hidden.
void Reposition(engine::GameObject* grid) {
    if (auto* shown = grid ? grid->GetComponent<engine::UIGrid>() : nullptr) {
        if (grid->activeInHierarchy())
            shown->Reposition();
    }
}

// Slots are made once per row and reused, so on later calls count has no effect. Without a parent
// the list stays empty.
void MakeSlots(std::vector<engine::GameObject*>& slots, engine::GameObject* parent, std::size_t count) {
    if (!slots.empty() || !parent)
        return;
    for (std::size_t i = 0; i < count; ++i)
        slots.push_back(ItemSlots::Create(parent, 1.0f));
}

// Slot i shows item i of the row; slots past the row's items are hidden.
void ShowItems(const std::vector<engine::GameObject*>& slots, std::size_t first,
               const std::array<ItemDataConstPtr, 2>& items) {
    for (std::size_t i = first; i < slots.size(); ++i) {
        // With first = 1 and three slots, slots[1] gets items[0] and slots[2] gets items[1]. Past
        // the last item the conditional yields a null pointer, and the const reference keeps that
        // temporary alive.
        const ItemDataConstPtr& item = i - first < items.size() ? items[i - first] : nullptr;
        // An unused reward entry can be null or carry ItemType::None; both hide the slot.
        const bool used = item && item->type != ItemType::None;
        slots[i]->SetActive(used);
        if (used)
            ItemSlots::Show(slots[i], *item);
    }
}

void BroadcastUpdate() {
    engine::EventBus::Global().Broadcast<>(kUpdateMissionPanel);
}

} // namespace

// ---- panel ----

void UIPanelMission::OnEnable() {
    // The listener exists just while the panel is enabled, so the Refresh below picks up what
    // changed in between.
    listener_ = engine::EventSubscription(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<>(kUpdateMissionPanel, [this] { Refresh(); }));
    Refresh();
}

void UIPanelMission::OnDisable() {
    listener_ = {};
    UIPanelBase::OnDisable();
}

// Before a tab has been opened currentSetup is null and there is nothing to redraw.
void UIPanelMission::Refresh() {
    if (currentSetup)
        (this->*currentSetup)();
}

// Both lists are cleared whichever tab opens, because mission and achievement rows share one grid.
void UIPanelMission::HideRows() {
    ScreenParts::HideRows(buttonMissionList);
    ScreenParts::HideRows(buttonAchievementList);
}

// The rows are laid out before the scroll view is reset, since the reset depends on where they
// ended up.
void UIPanelMission::Finish() {
    if (engine::UIGrid* shown = grid.Get())
        shown->Reposition();
    if (engine::UIScrollView* view = scroll.Get())
        view->ResetPosition();
    UpdateMarks();
}

void UIPanelMission::ShowMissions(MissionType type) {
    HideRows();
    std::size_t used = 0;
    engine::GameObject* parent = grid ? &grid->gameObject() : &gameObject();
    for (const auto& mission : *MissionSystem::Instance().missionList) {
        if (!mission || mission->missionType != type)
            continue;
        // used counts matching missions and not list positions, so the rows of one type fill the
        // list from its start without gaps.
        if (UIButtonMission* row = RowAt(buttonMissionList, used++, kMissionTemplate, parent, true)) {
            // Activated before Setup, because the reward grid's layout is skipped while the row is
            // inactive.
            row->gameObject().SetActive(true);
            row->Setup(mission, type);
        }
    }
    Finish();
}

void UIPanelMission::OnDailyMission() {
    // Recorded so that a later refresh returns to this tab.
    currentSetup = &UIPanelMission::OnDailyMission;
    ShowMissions(MissionType::Daily);
}

void UIPanelMission::OnWeeklyMission() {
    currentSetup = &UIPanelMission::OnWeeklyMission;
    ShowMissions(MissionType::Weekly);
}

// Achievements have no type to filter by: each non-null record gets a row, taken from a list
// separate from the mission rows.
void UIPanelMission::OnAchievement() {
    currentSetup = &UIPanelMission::OnAchievement;
    HideRows();
    std::size_t used = 0;
    engine::GameObject* parent = grid ? &grid->gameObject() : &gameObject();
    for (const auto& achievement : *MissionSystem::Instance().achievementList) {
        if (!achievement)
            continue;
        if (UIButtonAchievement* row =
                RowAt(buttonAchievementList, used++, kAchievementTemplate, parent, true)) {
            row->gameObject().SetActive(true);
            row->Setup(achievement);
        }
    }
    Finish();
}

// The marks cover all three tabs, not just the open one, in the order daily, weekly, achievements
// that spriteUps must follow.
void UIPanelMission::UpdateMarks() {
    const MissionSystem& missions = MissionSystem::Instance();
    const bool marks[] = {missions.isRewardDailyMission(), missions.isRewardWeeklyMission(),
                          missions.isRewardAchievement()};
    for (std::size_t i = 0; i < spriteUps.size() && i < 3; ++i)
        SetShown(spriteUps[i], marks[i]);
}

// ---- mission row ----

void UIButtonMission::OnEnable() {
    if (engine::UIGrid* shown = rewardGrid.Get())
        Reposition(&shown->gameObject());
}

void UIButtonMission::Setup(const std::shared_ptr<MissionInfo>& info, MissionType type) {
    if (!info)
        return;
    // Kept for OnReward, which claims whatever record the row was last given.
    current = info;
    missionType = type;
    MissionDataPtr data = GameData::instance().GetMissionData(info->id);
    if (!data)
        return;
    SetLabel(title, Text("repeatmission_" + std::to_string(info->id)));
    // Rows are reused, so the store button is switched off first; just the flat-rate branch below
    // turns it on again.
    SetShown(storeButton, false);
    const int32_t goal = data->completeValue;
    const CompleteType kind = data->completeType;
    if (kind == CompleteType::ConnectTime || kind == CompleteType::BuyWeeklyFlat ||
        kind == CompleteType::BuyMonthFlat) {
        // These kinds are either done or not, so the bar shows 0/1 or 1/1. For ConnectTime the
        // goal packs two hours into one number and would make no sense as an amount.
        const bool done = info->value == goal;
        SetProgress(progress, labelProgress, done ? 1 : 0, 1);
        if (kind != CompleteType::ConnectTime) {
            const DateTime end = PurchaseManager::Instance().GetFlatEndTime(kind);
            // kMinDateTime marks a missing end time; the plain title then stays and no store
            // button appears.
            if (end != kMinDateTime) {
                // Rounded down to whole days: 36 hours left gives 1, and an end 5 hours in the
                // past gives -1.
                const auto days = std::chrono::floor<std::chrono::days>(end - LocalNow()).count();
                SetLabel(title,
                         TextFormat(engine::Format("repeatmission_{0}_1", info->id), static_cast<int>(days)));
                SetShown(storeButton, !done);
            }
        }
        // Exactly one of the three shows: claimed, waiting, or ready to claim.
        SetShown(clear, info->isReward);
        SetShown(waitforReward, !info->isReward && !done);
        SetShown(rewardButton, !info->isReward && done);
    } else {
        // Capped for display, so 12 of 10 reads as 10 of 10.
        const int32_t shown = std::min(info->value, goal);
        SetProgress(progress, labelProgress, shown, goal);
        SetShown(waitforReward, false);
        SetShown(clear, info->isReward);
        // The goal > 0 test keeps a mission without a goal from being claimable straight away.
        SetShown(rewardButton, !info->isReward && goal > 0 && shown >= goal);
    }
    SetRewards(*data);
}

// Slot 0 holds experience or gold, slots 1 and 2 the two reward items. The grid is laid out last,
// once it is settled which slots are visible.
void UIButtonMission::SetRewards(const MissionData& data) {
    engine::GameObject* grid = rewardGrid ? &rewardGrid->gameObject() : &gameObject();
    MakeSlots(rewards, grid, 3);
    if (rewards.empty())
        return;
    engine::GameObject* first = rewards[0];
    if (GameInfo::level < kMaxLevel) {
        first->SetActive(data.rewardExp > 0);
        ItemSlots::ShowIcon(first, "icon_exp_point", data.rewardExp);
    } else {
        first->SetActive(data.supersedeGold > 0);
        ItemSlots::ShowIcon(first, Utility::GetCurrencyIcon(CurrencyType::Gold), data.supersedeGold);
    }
    ShowItems(rewards, 1, data.rewardItems);
    Reposition(grid);
}

void UIButtonMission::OnReward() {
    // The callback captures nothing of the row, so it does not depend on the row still existing
    // when the answer arrives.
    ActionManager::Instance().RewardMission(current, [] { BroadcastUpdate(); });
}

void UIButtonMission::OnMoveStore() {
    Utility::ShowCashStore(ProductType::CashPackage);
}

bool UIButtonMission::TimeCheck(int32_t completeValue, bool isMin, int32_t hour) {
    // Hundreds are the start hour and the last two digits the end hour. For 1214 at hour 13, the
    // start check compares with 12 and is true, the end check compares with 14 and is false.
    return hour >= (isMin ? completeValue / 100 : completeValue % 100);
}

// ---- achievement row ----

void UIButtonAchievement::Setup(const std::shared_ptr<AchievementInfo>& info) {
    if (!info)
        return;
    achievementInfo = info;
    SetLabel(title, Text(engine::Format("achievements_name_{0}_{1}", info->id, info->phase)));
    // A claimed achievement needs no design data, so the lookup is skipped and both special cases
    // share the branch below.
    AchievementDataPtr data =
        info->isReward ? nullptr : GameData::instance().GetAchievementData(info->id, info->phase);
    if (info->isReward || !data) {
        // Claimed, or a phase the design data lacks: only the title and, once claimed, the mark.
        SetShown(rewardInfo, false);
        SetShown(rewardProgress, false);
        SetShown(rewardButton, false);
        SetShown(clear, info->isReward);
        return;
    }
    int32_t value = info->value;
    int32_t goal = data->completeValue;
    // For these two kinds the raw numbers are not an amount to count up, so they become done or
    // not done: value 25 against goal 30 shows as 0 of 1.
    if (data->completeType == CompleteType::StageClear ||
        data->completeType == CompleteType::ArmsEnhanceGrade) {
        value = value >= goal ? 1 : 0;
        goal = 1;
    }
    const bool running = value < goal;
    SetShown(rewardInfo, true);
    SetShown(rewardProgress, running);
    SetShown(rewardButton, !running);
    SetShown(clear, false);
    // Once the goal is reached the progress part is hidden, so its bar and label are left alone.
    if (running)
        SetProgress(progress, labelProgress, value, goal);
    // Two slots match the two entries of rewardItems, with no experience slot in front as mission
    // rows have.
    MakeSlots(rewards, rewardInfo ? rewardInfo.Get() : &gameObject(), 2);
    ShowItems(rewards, 0, data->rewardItems);
    Reposition(rewardInfo.Get());
}

void UIButtonAchievement::OnReward() {
    ActionManager::Instance().RewardAchievement(achievementInfo, [] { BroadcastUpdate(); });
}

void RegisterMissionScreens() {
    using Panel = UIPanelMission;
    // Field and message names are looked up as text, so renaming one here means renaming it in the
    // templates too.
    engine::RegisterComponent<Panel>("UIPanelMission")
        .Inherits<UIPanelBase>()
        .Field("grid", &Panel::grid)
        .Field("scroll", &Panel::scroll)
        .Field("spriteUps", &Panel::spriteUps)
        .Message("OnDailyMission", &Panel::OnDailyMission)
        .Message("OnWeeklyMission", &Panel::OnWeeklyMission)
        .Message("OnAchievement", &Panel::OnAchievement);
    engine::RegisterComponent<UIButtonMission>("UIButtonMission")
        .Field("rewardGrid", &UIButtonMission::rewardGrid)
        .Field("progress", &UIButtonMission::progress)
        .Field("labelProgress", &UIButtonMission::labelProgress)
        .Field("title", &UIButtonMission::title)
        .Field("storeButton", &UIButtonMission::storeButton)
        .Field("rewardButton", &UIButtonMission::rewardButton)
        .Field("waitforReward", &UIButtonMission::waitforReward)
        .Field("clear", &UIButtonMission::clear)
        .Message("OnReward", &UIButtonMission::OnReward)
        .Message("OnMoveStore", &UIButtonMission::OnMoveStore);
    engine::RegisterComponent<UIButtonAchievement>("UIButtonAchievement")
        .Field("title", &UIButtonAchievement::title)
        .Field("labelProgress", &UIButtonAchievement::labelProgress)
        .Field("progress", &UIButtonAchievement::progress)
        .Field("rewardInfo", &UIButtonAchievement::rewardInfo)
        .Field("rewardProgress", &UIButtonAchievement::rewardProgress)
        .Field("rewardButton", &UIButtonAchievement::rewardButton)
        .Field("clear", &UIButtonAchievement::clear)
        .Message("OnReward", &UIButtonAchievement::OnReward);
}

} // namespace qorn

/*
 * Shows the daily reward calendar and the timed free rewards, and claims both. The calendar is
 * redrawn from DailyRewardSystem when its panel is enabled and again when a claim is answered. The
 * free reward widgets share UIFreeReward::Step, which compares the info from GetCurrent with the
 * phase and clear state last seen, then calls SetupClearState and, after a change, SetupButton.
 * The button and the list row each supply their own versions of those two. Claimed items from
 * either system go through ShowGranted.
 */
#include "screens/UIRewardScreens.h"

#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "meta/DailyRewardSystem.h"
#include "meta/FreeRewardSystem.h"
#include "screens/ScreenItemSlots.h"
#include "screens/StoreScreenParts.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

#include <algorithm>

namespace qorn {
namespace {

using namespace ScreenParts;
using UtilityLookup::TextFormat;

// A null item shows no pop-up, and then after is not run either.
void ShowGranted(const ItemInfoPtr& item, engine::Callback<> after = {}) {
    if (item)
        Utility::ShowRewardPopup(std::vector<ItemInfoPtr>{item}, std::move(after));
}

} // namespace

// ---- daily reward ----

void UIPanelDailyReward::OnEnable() {
    UpdateCalendar();
}

void UIPanelDailyReward::UpdateCalendar() {
    const DailyRewardSystem& daily = DailyRewardSystem::Instance();
    // The two buttons exclude each other: while a reward is waiting, the claim button takes the
    // place of the close button.
    const bool rewardable = daily.isRewardable();
    SetShown(buttonReward, rewardable);
    SetShown(buttonClose, !rewardable);
    engine::GameObject* parent = grid ? &grid->gameObject() : &gameObject();
    const int count = daily.GetCountOfItemDataList();
    for (int i = 0; i < count; ++i) {
        UIButtonDailyReward* cell =
            RowAt(buttonList, static_cast<std::size_t>(i), kCellTemplate, parent, false);
        if (!cell)
            continue;
        cell->gameObject().SetActive(true);
        ItemDataPtr item = daily.GetItemDataByIndex(i);
        // With currentRewardIndex 2 and a reward waiting, cells 0 and 1 are marked received, cell
        // 2 is highlighted as day 3, and later cells are plain. With none waiting, no cell is
        // highlighted.
        cell->Setup(i + 1, rewardable && i == daily.currentRewardIndex, i < daily.currentRewardIndex,
                    item.get());
    }
    // Hides cells left over from a longer calendar. The clamp matters because a negative count
    // cast to size_t would become a huge index and the loop would hide nothing.
    for (std::size_t i = static_cast<std::size_t>(std::max(count, 0)); i < buttonList.size(); ++i) {
        if (buttonList[i])
            buttonList[i]->gameObject().SetActive(false);
    }
    if (engine::UIGrid* shown = grid.Get())
        shown->Reposition();
}

void UIPanelDailyReward::OnReward() {
    engine::Handle<UIPanelDailyReward> self(this);
    // The pop-up needs no panel, so the handle guards only the redraw.
    DailyRewardSystem::Instance().DailyReward([self](const ItemInfoPtr& item) {
        ShowGranted(item);
        if (self)
            self->UpdateCalendar();
    });
}

void UIPanelDailyReward::OnClose() {
    HidePanelOf(*this);
}

void UIPanelDailyReward::OnDeactive() {
    UIPanelBase::OnDeactive();
    // Taken out first, so it runs once whichever way the panel went.
    engine::Callback<> exit = std::move(onExit);
    // Emptied before the call, so an onExit that the callback itself sets is kept for the next
    // closing.
    onExit = {};
    if (exit)
        exit();
}

void UIButtonDailyReward::Setup(int day, bool highlight, bool received, const ItemData* item) {
    // The slot is made at the first Setup and reused, because the calendar is redrawn on the same
    // cells.
    if (!button_item_)
        button_item_ = ItemSlots::Create(image_pivot_ ? image_pivot_.Get() : &gameObject(), 1.0f);
    SetLabel(label_day_, TextFormat("time_day", day));
    SetShown(object_highlight_, highlight);
    SetShown(object_close_, received);
    button_item_->SetActive(item != nullptr);
    if (item)
        ItemSlots::Show(button_item_, *item);
}

// ---- free reward ----

void UIFreeReward::Update() {
    Step();
}

void UIFreeReward::Step() {
    std::shared_ptr<FreeRewardInfo> shown = GetCurrent();
    // With no current reward in the system the widget hides, even if it has an info of its own.
    if (!FreeRewardSystem::Instance().current || !shown) {
        gameObject().SetActive(false);
        return;
    }
    bool changed = false;
    // A new phase brings its clear state along, so the check below does not count the same change
    // again. Going from a cleared phase 1 to an uncleared phase 2 leads to one SetupButton call.
    if (currentPhase != shown->phase) {
        currentPhase = shown->phase;
        currentClear = shown->isClear;
        changed = true;
    }
    if (currentClear != shown->isClear) {
        currentClear = shown->isClear;
        changed = true;
    }
    // Runs at every step because the countdown moves on its own; the item slot is redrawn only
    // after a change.
    SetupClearState();
    if (changed)
        SetupButton();
}

void UIFreeReward::SetupButton() {
    if (!buttonItem)
        buttonItem = ItemSlots::Create(imagePivot ? imagePivot.Get() : &gameObject(), 1.0f);
}

void UIFreeReward::SetupClearState() {
    if (!currentClear)
        UpdateRemainTime();
}

void UIFreeReward::ShowPhaseItem(int phase, bool attention) {
    // The qualified name makes this the base version, which just creates the slot. A virtual call
    // would reach the derived SetupButton, which calls ShowPhaseItem again without end.
    UIFreeReward::SetupButton();
    FreeRewardDataPtr row = GameData::instance().GetFreeRewardData(phase);
    buttonItem->SetActive(row && row->item);
    if (row && row->item)
        ItemSlots::Show(buttonItem, *row->item);
    ItemSlots::SetAttention(buttonItem, attention);
}

void UIFreeReward::OnReward() {
    // The callback touches nothing of the widget, so it does not matter if the widget is gone. The
    // new state is picked up by a later Step.
    ActionManager::Instance().OnFreeReward(currentPhase, [](const ItemInfoPtr& item) { ShowGranted(item); });
}

std::shared_ptr<FreeRewardInfo> UIButtonFreeReward::GetCurrent() {
    return FreeRewardSystem::Instance().current;
}

void UIButtonFreeReward::UpdateRemainTime() {
    const float remain = FreeRewardSystem::Instance().remainTime();
    SetCountdown(labelRemainTime, remainShown, remain,
                 [remain] { return Utility::ConvertTimeScore(remain, true); });
}

void UIButtonFreeReward::SetupButton() {
    // The attention mark follows the clear state, so it is on when the reward can be collected.
    ShowPhaseItem(currentPhase, currentClear);
}

void UIButtonFreeReward::SetupClearState() {
    UIFreeReward::SetupClearState();
    SetShown(remainTimeObj, !currentClear);
    SetShown(buttonRewardObj, currentClear);
}

void UIButtonFreeReward::OnClick() {
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel(kListPanel);
}

void UIButtonFreeRewardState::Setup(const std::shared_ptr<FreeRewardInfo>& info) {
    rewardInfo = info;
    if (info)
        SetLabel(labelTitle, TextFormat("free_reward_sequence", info->phase));
    // Steps at once so the row is drawn without waiting for its first Update.
    Step();
}

void UIButtonFreeRewardState::UpdateRemainTime() {
    const float remain = FreeRewardSystem::Instance().remainTime();
    SetCountdown(labelRemainTime, remainShown, remain,
                 [remain] { return Utility::ConvertTimeScore(remain, true); });
    // The remaining time belongs to the system's current phase, while the row's length comes from
    // this widget's phase. SetupClearState hides the countdown object on rows of other phases.
    FreeRewardDataPtr row = GameData::instance().GetFreeRewardData(currentPhase);
    engine::UISlider* bar = progressRemainTime.Get();
    // The bar fills as time runs out: with 150 of 600 seconds left it stands at 1 - 0.25 = 0.75. A
    // length of zero gives a full bar and avoids the division; the clamp keeps a remainder longer
    // than the length at 0.
    if (row && bar)
        bar->SetValue(1.0f - std::clamp(row->time > 0.0f ? remain / row->time : 0.0f, 0.0f, 1.0f));
}

void UIButtonFreeRewardState::SetupButton() {
    ShowPhaseItem(currentPhase, false);
}

void UIButtonFreeRewardState::SetupClearState() {
    // A row with isReward set shows the lock alone, and the return skips the countdown as well.
    if (rewardInfo && rewardInfo->isReward) {
        SetShown(remainTimeObj, false);
        SetShown(buttonRewardObj, false);
        SetShown(lockObj, true);
        return;
    }
    UIFreeReward::SetupClearState();
    const std::shared_ptr<FreeRewardInfo>& current = FreeRewardSystem::Instance().current;
    // Compared by phase, not by pointer. The current row shows its countdown or, once clear, its
    // claim button; the other rows that get here show neither, and no lock.
    const bool isCurrent = current && rewardInfo && current->phase == rewardInfo->phase;
    SetShown(remainTimeObj, isCurrent && !currentClear);
    SetShown(buttonRewardObj, isCurrent && currentClear);
    SetShown(lockObj, false);
}

void UIPanelFreeReward::OnActive() {
    UIPanelBase::OnActive();
    // Every old row is hidden first, so rows beyond the present list count stay hidden.
    HideRows(buttonList);
    FreeRewardSystem& rewards = FreeRewardSystem::Instance();
    engine::GameObject* parent = grid ? &grid->gameObject() : &gameObject();
    for (int i = 0; i < rewards.GetListCount(); ++i) {
        UIButtonFreeRewardState* row =
            RowAt(buttonList, static_cast<std::size_t>(i), kRowTemplate, parent, true);
        if (!row)
            continue;
        if (auto* drag = row->GetComponent<engine::UIDragScrollView>())
            drag->scrollView = scrollView;
        // Must come before Setup, whose Step may switch the row off again when no reward is
        // current.
        row->gameObject().SetActive(true);
        row->Setup(rewards.GetInfoByIndex(i));
    }
    if (engine::UIGrid* shown = grid.Get())
        shown->Reposition();
    // Comes after the grid is laid out, so the view is reset against the final row positions.
    if (engine::UIScrollView* view = scrollView.Get())
        view->ResetPosition();
}

void UIPanelFreeReward::OnClose() {
    HidePanelOf(*this);
}

void RegisterRewardScreens() {
    using Daily = UIPanelDailyReward;
    engine::RegisterComponent<Daily>("UIPanelDailyReward")
        .Inherits<UIPanelBase>()
        .Field("buttonReward", &Daily::buttonReward)
        .Field("buttonClose", &Daily::buttonClose)
        .Field("grid", &Daily::grid)
        .Message("OnReward", &Daily::OnReward)
        .Message("OnClose", &Daily::OnClose);
    engine::RegisterComponent<UIButtonDailyReward>("UIButtonDailyReward")
        .Field("object_close_", &UIButtonDailyReward::object_close_)
        .Field("object_highlight_", &UIButtonDailyReward::object_highlight_)
        .Field("image_pivot_", &UIButtonDailyReward::image_pivot_)
        .Field("label_day_", &UIButtonDailyReward::label_day_);
    // Registered ahead of the two components that inherit it. It exposes only imagePivot; OnReward
    // is registered by each derived component.
    engine::RegisterComponent<UIFreeReward>("UIFreeReward").Field("imagePivot", &UIFreeReward::imagePivot);
    engine::RegisterComponent<UIButtonFreeReward>("UIButtonFreeReward")
        .Inherits<UIFreeReward>()
        .Field("remainTimeObj", &UIButtonFreeReward::remainTimeObj)
        .Field("buttonRewardObj", &UIButtonFreeReward::buttonRewardObj)
        .Field("labelRemainTime", &UIButtonFreeReward::labelRemainTime)
        .Message("OnReward", &UIButtonFreeReward::OnReward)
        .Message("OnClick", &UIButtonFreeReward::OnClick);
    using State = UIButtonFreeRewardState;
    engine::RegisterComponent<State>("UIButtonFreeRewardState")
        .Inherits<UIFreeReward>()
        .Field("lockObj", &State::lockObj)
        .Field("remainTimeObj", &State::remainTimeObj)
        .Field("buttonRewardObj", &State::buttonRewardObj)
        .Field("labelRemainTime", &State::labelRemainTime)
        .Field("labelTitle", &State::labelTitle)
        .Field("progressRemainTime", &State::progressRemainTime)
        .Message("OnReward", &State::OnReward);
    engine::RegisterComponent<UIPanelFreeReward>("UIPanelFreeReward")
        .Inherits<UIPanelBase>()
        .Field("grid", &UIPanelFreeReward::grid)
        .Field("scrollView", &UIPanelFreeReward::scrollView)
        .Message("OnClose", &UIPanelFreeReward::OnClose);
}

} // namespace qorn

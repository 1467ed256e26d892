/*
 * Static calls in, HUD and device calls out: the slot functions go to the current skill bar and
 * the stance functions to the current stance selector, while vibration and the warning panel go
 * through the callbacks in Battle::Hooks. No state is kept here; the widget handle is read again
 * on each call, so a view destroyed between two calls is skipped.
 */
#include "battle/BattleController.h"

#include "battle/BattleHooks.h"
#include "battle/ClientNames.h"
#include "battle/HudViews.h"

namespace qorn {

void BattleController::HighlightSlot(int index, float time) {
    if (Battle::SkillBarView* bar = Battle::SkillBarView::current.Get())
        bar->Highlight(index, time);
}

void BattleController::FocusSlotOn(int index) {
    if (Battle::SkillBarView* bar = Battle::SkillBarView::current.Get())
        bar->FocusOn(index);
}

void BattleController::FocusSlotOff(int index) {
    if (Battle::SkillBarView* bar = Battle::SkillBarView::current.Get())
        bar->FocusOff(index);
}

void BattleController::HighlightStance(int number, float time) {
    if (Battle::StanceSelectorView* selector = Battle::StanceSelectorView::current.Get())
        selector->Highlight(number, time);
}

void BattleController::FocusStanceOn(int number) {
    if (Battle::StanceSelectorView* selector = Battle::StanceSelectorView::current.Get())
        selector->FocusOn(number);
}

void BattleController::FocusStanceOff(int number) {
    if (Battle::StanceSelectorView* selector = Battle::StanceSelectorView::current.Get())
        selector->FocusOff(number);
}

void BattleController::OnVibrate(float time) {
    Battle::Hooks::vibrate(time);
}

void BattleController::ShowWarning() {
    // The false is the replay argument; ClientActor passes true for its damage panel.
    Battle::Hooks::showPanel(ClientNames::kWarningPanel, false);
}

} // namespace qorn

#include "battle/BattleController.h"

#include "battle/ClientNames.h"
#include "stages/GameSettings.h"
#include "stages/PlayerCamera.h"
#include "ui/UIChangeState.h"
#include "ui/UISkillController.h"
#include "ui/UISystem.h"

namespace qorn {

void BattleController::HighlightSlot(int index, float time) {
    if (UISkillController* bar = UISkillController::current.Get())
        bar->Highlight(index, time);
}

void BattleController::FocusSlotOn(int index) {
    if (UISkillController* bar = UISkillController::current.Get())
        bar->FocusOn(index);
}

void BattleController::FocusSlotOff(int index) {
    if (UISkillController* bar = UISkillController::current.Get())
        bar->FocusOff(index);
}

void BattleController::HighlightStance(int number, float time) {
    if (UIChangeState* selector = UIChangeState::current.Get())
        selector->Highlight(number, time);
}

void BattleController::FocusStanceOn(int number) {
    if (UIChangeState* selector = UIChangeState::current.Get())
        selector->FocusOn(number);
}

void BattleController::FocusStanceOff(int number) {
    if (UIChangeState* selector = UIChangeState::current.Get())
        selector->FocusOff(number);
}

void BattleController::OnVibrate(float time) {
    if (!GameSettings::isVibrateCancel())
        KestravaPluginManager::OnVibrate(time);
}

void BattleController::ShowWarning() {
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel(ClientNames::kWarningPanel, false);
}

} // namespace qorn

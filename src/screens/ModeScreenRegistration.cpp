/*
 * Registers the mode screens group by group, then installs the handler that passes mission clears
 * on to their popup.
 */
#include "screens/ModeScreenRegistration.h"

#include "meta/MissionSystem.h"
#include "screens/DungeonEntry.h"
#include "screens/DungeonLists.h"
#include "screens/ModeSelect.h"
#include "screens/ResultPanels.h"
#include "screens/ScreenParts.h"
#include "ui/UISystem.h"

namespace qorn {

void RegisterModeScreenComponents() {
    screens::RegisterScreenPartComponents();
    RegisterDungeonListComponents();
    RegisterDungeonEntryComponents();
    RegisterModeSelectComponents();
    RegisterResultPanelComponents();
    // The mission system has just shown the panel; each completion becomes one notice.
    MissionSystem::onClearPopup = [](const std::vector<MissionSystem::ClearRecord>& records) {
        // The panel is looked up on each call instead of being captured, so the handler holds no
        // pointer that could go stale; without a panel the notices are dropped.
        UISystem* ui = UISystem::instance();
        UIPanelClearPopup* panel = ui ? ui->FindPanel<UIPanelClearPopup>(UIPanelClearPopup::kName) : nullptr;
        if (!panel)
            return;
        for (const MissionSystem::ClearRecord& record : records)
            panel->Setup(record);
    };
}

} // namespace qorn

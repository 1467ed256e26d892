#include "screens/ScreenRegistration.h"

#include "screens/HeroScreenRegistration.h"
#include "screens/ModeScreenRegistration.h"
#include "screens/StoreScreenRegistration.h"
#include "screens/UIButtonItem.h"
#include "screens/UIExpSlider.h"
#include "screens/UIItemContent.h"
#include "screens/UIItemStatus.h"
#include "screens/UIPanelInventory.h"
#include "screens/UIPanelItemUpgrade.h"

namespace qorn {

void RegisterScreenComponents() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    // Item slots and the item screens.
    RegisterButtonItemComponents();
    RegisterItemContentComponents();
    RegisterItemStatusComponents();
    RegisterInventoryComponents();
    RegisterItemUpgradeComponents();
    RegisterExpSliderComponents();
    // Hero screens: character, abilities, rebirth, collection, avatar selection.
    RegisterHeroScreenComponents();
    // Dungeon and field lists, entries, mode selection, champions and results.
    RegisterModeScreenComponents();
    // Store, missions, rewards and rankings.
    RegisterStoreScreens();
}

} // namespace qorn

#include "screens/ScreenRegistration.h"

#include "screens/HeroScreenRegistration.h"
#include "screens/UIButtonItem.h"

namespace qorn {

void RegisterScreenComponents() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    // Item slots and the item screens.
    RegisterButtonItemComponents();
    // Hero screens: character, abilities, rebirth, collection, avatar selection.
    RegisterHeroScreenComponents();
}

} // namespace qorn

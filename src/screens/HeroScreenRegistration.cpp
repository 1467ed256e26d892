/*
 * Gathers the hero screens' separate registration functions behind one call, so that startup code
 * needs just one name; a new hero screen adds its own call here.
 */
#include "screens/HeroScreenRegistration.h"

#include "screens/UIAbilityScreens.h"
#include "screens/UICharacterStatus.h"
#include "screens/UICharacterViews.h"
#include "screens/UIPanelAvatarSelect.h"
#include "screens/UIPanelCollection.h"
#include "screens/UIPanelReborn.h"

namespace qorn {

void RegisterHeroScreenComponents() {
    RegisterCharacterStatusComponents();
    RegisterCharacterViewComponents();
    RegisterAbilityScreens();
    RegisterRebornPanel();
    RegisterCollectionPanel();
    RegisterAvatarSelectPanel();
}

} // namespace qorn

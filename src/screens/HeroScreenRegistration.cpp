#include "screens/HeroScreenRegistration.h"

#include "screens/UICharacterStatus.h"
#include "screens/UICharacterViews.h"

namespace qorn {

void RegisterHeroScreenComponents() {
    RegisterCharacterStatusComponents();
    RegisterCharacterViewComponents();
}

} // namespace qorn

/*
 * Runs the registrations of its five widget and screen groups in one fixed order; the guard
 * against a second run sits in the caller, RegisterScreenComponents.
 */
#include "screens/StoreScreenRegistration.h"

#include "screens/UIMissionScreens.h"
#include "screens/UIRankingScreens.h"
#include "screens/UIRewardScreens.h"
#include "screens/UIRewardWidgets.h"
#include "screens/UIStoreScreens.h"

namespace qorn {

void RegisterStoreScreens() {
    RegisterRewardWidgets();
    RegisterStoreScreenComponents();
    RegisterMissionScreens();
    RegisterRewardScreens();
    RegisterRankingScreens();
}

} // namespace qorn

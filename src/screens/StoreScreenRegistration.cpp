#include "screens/StoreScreenRegistration.h"

#include "screens/UIRewardWidgets.h"
#include "screens/UIStoreScreens.h"

namespace qorn {

void RegisterStoreScreens() {
    RegisterRewardWidgets();
    RegisterStoreScreenComponents();
}

} // namespace qorn

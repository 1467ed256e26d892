/*
 * Enters four service types in the singleton registry under their names; this has to happen before
 * the start-up scene is built, which makes the objects from these entries.
 */
#include "meta/MetaRegistration.h"

#include "foundation/MonoSingleton.h"
#include "meta/AccountData.h"
#include "meta/AdvertisementView.h"
#include "meta/PurchaseManager.h"
#include "meta/TimeEventSystem.h"

namespace qorn {

void RegisterMetaServices() {
    Util::RegisterMonoSingleton<Common::AccountData>("Common.AccountData");
    Util::RegisterMonoSingleton<TimeEventSystem>("TimeEventSystem");
    Util::RegisterMonoSingleton<PurchaseManager>("PurchaseManager");
    Util::RegisterMonoSingleton<AdvertisementView>("AdvertisementView");
}

} // namespace qorn

#pragma once

#include "foundation/MonoSingleton.h"

namespace qorn {

// Keeps the advert products in its own section of the saved account. The player state calls its account seam
// on every load and save; this build has no such records yet, so there is nothing to copy.
class AdvertisementView : public Util::MonoSingleton<AdvertisementView> {
public:
    void ResetInfo() override {}

    void LoadFromAccountData() {}
    void SaveToAccountData() {}
};

} // namespace qorn

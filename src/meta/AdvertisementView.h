#pragma once

#include "foundation/MonoSingleton.h"

namespace qorn {

// Keeps the advert products in its own section of the saved account. The player state calls its account seam
// on every load and save; it holds no records, so both calls copy nothing.
class AdvertisementView : public Util::MonoSingleton<AdvertisementView> {
public:
    void ResetInfo() override {}

    void LoadFromAccountData() {}
    void SaveToAccountData() {}
};

} // namespace qorn

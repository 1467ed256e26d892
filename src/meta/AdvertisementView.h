#pragma once

#include "foundation/MonoSingleton.h"

namespace qorn {

// Keeps the advert products in its own section of the saved account. The player state calls its account
// seam on every load and save. Until the system is built the hooks copy nothing: the records stay in
// Common::AdvertisementInvnetory as loaded and are written back with the next save.
class AdvertisementView : public Util::MonoSingleton<AdvertisementView> {
public:
    void ResetInfo() override {}

    void LoadFromAccountData() {}
    void SaveToAccountData() {}
};

} // namespace qorn

#pragma once

#include "foundation/MonoSingleton.h"

namespace qorn {

// Keeps the purchase count, the pass end times and the product records in its own section of the saved
// account. The player state calls its account seam on every load and save. Until the system is built the
// hooks copy nothing: the records stay in Common::ProductInventory (and the account's billingCount) as
// loaded and are written back with the next save.
class PurchaseManager : public Util::MonoSingleton<PurchaseManager> {
public:
    void ResetInfo() override {}

    void LoadFromAccountData() {}
    void SaveToAccountData() {}
};

} // namespace qorn

#pragma once

#include "data/DateTime.h"
#include "foundation/Singleton.h"

namespace qorn {

// Keeps the free reward phases in its own section of the saved account. The player state calls its account
// seam on every load and save. Until the system is built the hooks copy nothing: the records stay in
// Common::FreeRewardInventory as loaded and are written back with the next save.
class FreeRewardSystem : public Singleton<FreeRewardSystem> {
public:
    void Init() override {}
    void UnInit() override {}

    void LoadFromAccountData() {}
    void SaveToAccountData() {}
    void ResetInfo() {}
    void Update(DateTime) {}
};

} // namespace qorn

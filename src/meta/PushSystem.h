#pragma once

#include "data/DateTime.h"
#include "foundation/Singleton.h"

namespace qorn {

// Keeps the two time-window reward records in its own section of the saved account. The player state calls
// its account seam on every load and save. Until the system is built the hooks copy nothing: the records
// stay in Common::RewardInventory (its two records) as loaded and are written back with the next save.
class PushSystem : public Singleton<PushSystem> {
public:
    void Init() override {}
    void UnInit() override {}

    void LoadFromAccountData() {}
    void SaveToAccountData() {}
    void ResetInfo() {}
    void Update(DateTime) {}
    // Prepares the reminders; the device offers no notification service here.
    void RegisterPush() {}
};

} // namespace qorn

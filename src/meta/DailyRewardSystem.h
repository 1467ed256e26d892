#pragma once

#include "foundation/Singleton.h"

namespace qorn {

// Keeps the daily reward index and reset time in its own section of the saved account. The player state
// calls its account seam on every load and save. Until the system is built the hooks copy nothing: the
// records stay in Common::RewardInventory (its index and reset time) as loaded and are written back with
// the next save.
class DailyRewardSystem : public Singleton<DailyRewardSystem> {
public:
    void Init() override {}
    void UnInit() override {}

    void LoadFromAccountData() {}
    void SaveToAccountData() {}
    void ResetInfo() {}
};

} // namespace qorn

#pragma once

#include "foundation/Singleton.h"

namespace qorn {

// Keeps the daily reward index and reset time in its own section of the saved account. The player state calls
// its account seam on every load and save; this build has no such records yet, so there is nothing to copy.
class DailyRewardSystem : public Singleton<DailyRewardSystem> {
public:
    void Init() override {}
    void UnInit() override {}

    void LoadFromAccountData() {}
    void SaveToAccountData() {}
};

} // namespace qorn

#pragma once

#include "foundation/Singleton.h"

namespace qorn {

// Keeps the two time-window reward records in its own section of the saved account. The player state calls
// its account seam on every load and save; it holds no records, so both calls copy nothing.
class PushSystem : public Singleton<PushSystem> {
public:
    void Init() override {}
    void UnInit() override {}

    void LoadFromAccountData() {}
    void SaveToAccountData() {}
};

} // namespace qorn

#pragma once

#include "foundation/Singleton.h"

#include <chrono>
#include <cstdint>

namespace qorn {

// The stamina: a natural count that recharges by one point every 6 minutes up to 50, and an expanded
// count above that cap, filled by grants and spent first. The per-frame recharge belongs to the meta
// timers.
class Rechargeable : public Singleton<Rechargeable> {
public:
    using Clock = std::chrono::system_clock;
    static constexpr int32_t kMaxCount = 50;
    static constexpr std::chrono::minutes kChargeInterval{6};

    void Init() override {}
    void UnInit() override {}

    int32_t currentTotalCount() const;
    bool isMax() const { return defaultCount >= kMaxCount; }

    void UpdateValue(int32_t value);
    void IncreaseValue(int32_t value);
    void DecreaseValue(int32_t value);

    void LoadFromAccountData();
    void SaveToAccountData();
    void ResetInfo();

    bool isLoadFromAccountData() const { return _isLoadFromAccountData; }

    int32_t defaultCount = 0;
    int32_t expandCount = 0;
    Clock::time_point nextChargeTime = Clock::time_point::min(); // min: unset
    Clock::time_point maxChargeTime = Clock::time_point::min();

private:
    bool _isLoadFromAccountData = false;
};

} // namespace qorn

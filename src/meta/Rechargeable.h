#pragma once

#include "data/DateTime.h"
#include "foundation/Singleton.h"

#include <chrono>
#include <cstdint>

namespace qorn {

// The stamina: a natural count that recharges by one point every 6 minutes up to 50, and an expanded
// count above that cap, filled by grants and spent first. While the expanded count is above 0 the natural
// count is full. The meta timers run the recharge once per frame with the local time.
class Rechargeable : public Singleton<Rechargeable> {
public:
    static constexpr int32_t kMaxCount = 50;
    static constexpr std::chrono::minutes kChargeInterval{6};

    void Init() override {}
    void UnInit() override {}

    int32_t currentTotalCount() const;
    bool isMax() const { return defaultCount >= kMaxCount; }

    void UpdateValue(int32_t value);
    // A grant: fills the natural count first, the rest goes above the cap. The charge times stay.
    void IncreaseValue(int32_t value);
    // A spend at the local time (the caller has tested the amount): the expanded count pays first.
    void DecreaseValue(int32_t value);
    void DecreaseValue(int32_t value, DateTime now);
    // The per-frame recharge; only once the state was loaded from the account.
    void Update(DateTime now);

    void LoadFromAccountData();
    void SaveToAccountData();
    void ResetInfo();

    bool isLoadFromAccountData() const { return _isLoadFromAccountData; }

    int32_t defaultCount = 0;
    int32_t expandCount = 0;
    DateTime nextChargeTime = kMinDateTime; // the minimum date-time: unset
    DateTime maxChargeTime = kMinDateTime;

private:
    bool _isLoadFromAccountData = false;
};

} // namespace qorn

/*
 * Counts stamina in two parts, a natural count that refills with time and an expanded count on top
 * of it. Spending sets the charge times, and Update compares them with the clock to add the points
 * that have fallen due. The state is copied from the account on load and back on save; until it is
 * loaded, Update does nothing.
 */
#include "meta/Rechargeable.h"

#include "engine/base/EventBus.h"
#include "meta/AccountData.h"
#include "state/Saturating.h"

#include <algorithm>
#include <string>

namespace qorn {

namespace {

void BroadcastAssets() {
    engine::EventBus::Global().Broadcast<>("UpdateAssetInfo");
}

} // namespace

int32_t Rechargeable::currentTotalCount() const {
    return SaturatingAdd(defaultCount, expandCount);
}

void Rechargeable::UpdateValue(int32_t value) {
    defaultCount = std::min(value, kMaxCount);
}

void Rechargeable::IncreaseValue(int32_t value) {
    if (defaultCount >= kMaxCount) {
        expandCount = SaturatingAdd(expandCount, value);
        return;
    }
    int32_t sum = SaturatingAdd(defaultCount, value);
    // With 45 points, a grant of 10 makes 55: the natural count becomes 50 and 5 go to the
    // expanded count.
    if (sum > kMaxCount) {
        expandCount = SaturatingAdd(expandCount, sum - kMaxCount);
    }
    defaultCount = std::min(sum, kMaxCount);
}

void Rechargeable::DecreaseValue(int32_t value) {
    DecreaseValue(value, LocalNow());
}

void Rechargeable::DecreaseValue(int32_t value, DateTime now) {
    if (value <= 0) {
        return;
    }
    if (expandCount >= 1) {
        if (value <= expandCount) {
            expandCount -= value;
            return;
        }
        // The overdraw comes out of the natural count, which never goes below 0; it recharges from now.
        const int32_t overdraw = value - expandCount;
        expandCount = 0;
        // Counting down from the cap relies on the natural count being full while the expanded one
        // is above 0. With 3 expanded points, a spend of 5 leaves 48, the next point due in 6
        // minutes and the full charge in 12.
        defaultCount = std::max(kMaxCount - overdraw, 0);
        nextChargeTime = now + kChargeInterval;
        maxChargeTime = now + kChargeInterval * (kMaxCount - defaultCount);
        return;
    }
    // A spend larger than the natural count takes only what is there.
    const int32_t taken = std::min(value, defaultCount);
    if (taken <= 0) {
        return;
    }
    // A next charge time in the past means no recharge is running, so a new one starts now.
    // Otherwise the next point keeps its time and only the full charge moves, by 18 minutes for 3
    // points.
    if (nextChargeTime < now) {
        nextChargeTime = now + kChargeInterval;
        maxChargeTime = now + kChargeInterval * taken;
    } else {
        maxChargeTime += kChargeInterval * taken;
    }
    defaultCount -= taken;
}

void Rechargeable::Update(DateTime now) {
    if (!_isLoadFromAccountData) {
        return;
    }
    if (defaultCount >= kMaxCount) {
        // Full, whether a recharge ran before or not (a new account has no charge times yet).
        return;
    }
    // After a long absence this fills the count in one step. An unset time counts as passed too.
    if (maxChargeTime <= now) {
        defaultCount = kMaxCount;
        BroadcastAssets();
        return;
    }
    bool added = false;
    // Catches up on several intervals at once: if the next point was due 13 minutes ago, 3 points
    // are added and the next is due in 5 minutes, as long as the cap is not reached.
    while (nextChargeTime <= now) {
        defaultCount = std::min(defaultCount + 1, kMaxCount);
        added = true;
        if (defaultCount >= kMaxCount) {
            nextChargeTime = now;
            break;
        }
        nextChargeTime += kChargeInterval;
    }
    if (added) {
        BroadcastAssets();
    }
}

void Rechargeable::LoadFromAccountData() {
    Common::AccountData& account = Common::AccountData::Instance();
    defaultCount = account.currency.ap;
    expandCount = account.rechargeData.expandCount;
    // An empty text, or one that is no date, is unset.
    nextChargeTime = ParseDateTimeOrMin(account.rechargeData.nextChargeTimeString);
    maxChargeTime = ParseDateTimeOrMin(account.rechargeData.maxChargeTimeString);
    _isLoadFromAccountData = true;
}

void Rechargeable::SaveToAccountData() {
    Common::AccountData& account = Common::AccountData::Instance();
    account.currency.ap = defaultCount;
    account.rechargeData.expandCount = expandCount;
    account.rechargeData.nextChargeTimeString = FormatDateTime(nextChargeTime);
    account.rechargeData.maxChargeTimeString = FormatDateTime(maxChargeTime);
}

void Rechargeable::ResetInfo() {
    // Without this, Update would take the cleared count and unset times for a finished recharge
    // and fill the stamina.
    _isLoadFromAccountData = false;
    defaultCount = 0;
    expandCount = 0;
    nextChargeTime = kMinDateTime;
    maxChargeTime = kMinDateTime;
}

} // namespace qorn

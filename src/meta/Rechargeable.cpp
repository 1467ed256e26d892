#include "meta/Rechargeable.h"

#include "data/DateTime.h"
#include "meta/AccountData.h"
#include "state/Saturating.h"

#include <algorithm>
#include <string>

namespace qorn {

namespace {

// Times are kept in the account as date text in local time; an empty text is unset, and a text that is
// no date reads as unset too.
std::string TimeToText(Rechargeable::Clock::time_point time) {
    if (time == Rechargeable::Clock::time_point::min()) {
        return {};
    }
    return FormatDateTime(ToLocalTime(time));
}

Rechargeable::Clock::time_point TextToTime(const std::string& text) {
    return ToSystemTime(ParseDateTimeOrMin(text));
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
    if (sum > kMaxCount) {
        expandCount = SaturatingAdd(expandCount, sum - kMaxCount);
    }
    defaultCount = std::min(sum, kMaxCount);
}

void Rechargeable::DecreaseValue(int32_t value) {
    Clock::time_point now = Clock::now();
    if (expandCount > 0) {
        if (value <= expandCount) {
            expandCount -= value;
            return;
        }
        int32_t rest = value - expandCount;
        expandCount = 0;
        defaultCount = std::max(defaultCount - rest, 0);
        int32_t missing = kMaxCount - defaultCount;
        nextChargeTime = now + kChargeInterval;
        maxChargeTime = now + kChargeInterval * missing;
        return;
    }
    int32_t taken = std::min(value, defaultCount);
    defaultCount -= taken;
    if (maxChargeTime == Clock::time_point::min() || maxChargeTime < now) {
        nextChargeTime = now + kChargeInterval;
        maxChargeTime = now + kChargeInterval * taken;
    } else {
        maxChargeTime += kChargeInterval * taken;
    }
}

void Rechargeable::LoadFromAccountData() {
    Common::AccountData& account = Common::AccountData::Instance();
    defaultCount = account.currency.ap;
    expandCount = account.rechargeData.expandCount;
    nextChargeTime = TextToTime(account.rechargeData.nextChargeTimeString);
    maxChargeTime = TextToTime(account.rechargeData.maxChargeTimeString);
    _isLoadFromAccountData = true;
}

void Rechargeable::SaveToAccountData() {
    Common::AccountData& account = Common::AccountData::Instance();
    account.currency.ap = defaultCount;
    account.rechargeData.expandCount = expandCount;
    account.rechargeData.nextChargeTimeString = TimeToText(nextChargeTime);
    account.rechargeData.maxChargeTimeString = TimeToText(maxChargeTime);
}

void Rechargeable::ResetInfo() {
    _isLoadFromAccountData = false;
    defaultCount = 0;
    expandCount = 0;
    nextChargeTime = Clock::time_point::min();
    maxChargeTime = Clock::time_point::min();
}

} // namespace qorn

#pragma once

#include "data/DateTime.h"
#include "data/Enums.h"
#include "engine/base/Callback.h"
#include "foundation/MonoSingleton.h"
#include "meta/AccountData.h"
#include "state/ItemData.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <vector>

namespace qorn {

// Keeps the purchase count, the pass end times and the product records in its own section of the saved
// account. The player state calls its account seam on every load and save. Until the system is built the
// hooks copy nothing: the records stay in Common::ProductInventory (and the account's billingCount) as
// loaded and are written back with the next save; the pass end times are read and cleared there.
class PurchaseManager : public Util::MonoSingleton<PurchaseManager> {
public:
    static constexpr int32_t kWeeklyFlatId = 95001;
    static constexpr int32_t kMonthFlatId = 95002;

    void ResetInfo() override {}

    void LoadFromAccountData() {}
    void SaveToAccountData() {}

    // A purchase paid in a currency: the price is taken (refused with the currency's message when short;
    // Gold and Cube spent count for the missions), the items are created and granted, the account is
    // saved and the caller hears the granted list. Items that create nothing leave everything as it was.
    void Buy(BuyType buyType, int32_t price, const std::vector<ItemData>& items,
             engine::Callback<const std::vector<ItemInfoPtr>&> callback);

    // When the pass ends; the minimum date-time when it is not owned.
    DateTime GetFlatEndTime(int32_t id) const {
        const std::string* text = FlatEndText(id);
        return text ? ParseDateTimeOrMin(*text) : kMinDateTime;
    }
    void ResetFlatTime(int32_t id) {
        if (std::string* text = FlatEndText(id)) {
            text->clear();
        }
    }

private:
    static std::string* FlatEndText(int32_t id) {
        Common::ProductInventory& section = Common::AccountData::Instance().productInventory;
        if (id == kWeeklyFlatId)
            return &section.weeklyFlatEndTime;
        if (id == kMonthFlatId)
            return &section.monthFlatEndTime;
        return nullptr;
    }
};

} // namespace qorn

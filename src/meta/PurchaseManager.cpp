/*
 * Takes payment for goods and grants them. The Buy methods that name their goods first check that
 * something would be granted, then give Payment a callback that acquires them; it runs at once for
 * game money and cash, and later, on the result, for an advert. The Acquire methods that take
 * goods build an item list and end in Grant. Purchase counts and pass end times are loaded from
 * the account, and the package on offer is drawn from the purchase records.
 */
#include "meta/PurchaseManager.h"

#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "engine/base/Random.h"
#include "meta/AccountData.h"
#include "meta/ActionManager.h"
#include "meta/AdvertisementView.h"
#include "meta/MissionSystem.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "ui/Utility.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace qorn {

namespace {

// Passes are tracked by an end time alone, so they have no purchase record.
bool IsFlatPass(int32_t id) {
    return id == PurchaseManager::kWeeklyFlatId || id == PurchaseManager::kMonthFlatId;
}

// One row with a slot above 0 and an item is enough; id 0 stands for no reward list.
bool RewardListGrants(int32_t rewardId) {
    if (rewardId == 0) {
        return false;
    }
    const std::vector<RewardDataPtr>* rows = GameData::instance().GetRewardDataList(rewardId);
    return rows && std::any_of(rows->begin(), rows->end(),
                               [](const RewardDataPtr& row) { return row && row->slot > 0 && row->item; });
}

bool ItemGrants(const ItemData* item) {
    return item && item->type != ItemType::None;
}

// Whether acquiring the product can grant anything: checked before paying, so that no price is taken
// for a product that would grant nothing.
bool ProductGrants(const ProductData& row) {
    return ItemGrants(row.item.get()) || RewardListGrants(row.rewardID);
}

// The date (midnight) `days` days after now.
DateTime DateAfterDays(int days) {
    // Rounding down to the day shortens the last day: 7 days from a Monday at 15:00 end on the
    // next Monday at 00:00.
    return DateTime{std::chrono::floor<std::chrono::days>(LocalNow() + std::chrono::days{days})};
}

} // namespace

void PurchaseManager::ResetInfo() {
    billingCount = 0;
    weeklyFlatEndTime = monthFlatEndTime = kMinDateTime;
    // A new list instead of emptying the old one, which the account section may still share after
    // a load or a save.
    productInfoList = MakeRecordList<ProductInfo>();
    currentPakage.reset();
    pakageList.clear();
}

// ---- buying ----

void PurchaseManager::Buy(int32_t productId, ItemsCallback callback) {
    ProductDataPtr row = GameData::instance().GetProductData(productId);
    // An unknown product, or one that grants nothing, ends here without payment and without a call
    // to the caller.
    if (!row || !ProductGrants(*row)) {
        return;
    }
    Payment(row->buyType, row->price, row->id, [this, row, callback] {
        // The count or pass time changes before Acquire, which ends in the save, so the save holds
        // both it and the goods.
        CompletePurchase(row.get());
        Acquire(*row, callback);
        ActionManager::instance().ShopLog(row->id);
    });
}

// Here the caller's callback does the granting, so there is nothing to check before paying.
void PurchaseManager::Buy(BuyType buyType, int32_t price, engine::Callback<> callback) {
    Payment(buyType, price, 0, [this, callback] { Acquire(callback); });
}

void PurchaseManager::Buy(BuyType buyType, int32_t price, std::vector<ItemDataConstPtr> itemList,
                          ItemsCallback callback) {
    if (std::none_of(itemList.begin(), itemList.end(),
                     [](const auto& item) { return ItemGrants(item.get()); })) {
        return;
    }
    // Shared ownership keeps the list alive for an advert result that comes after this call has
    // returned, without copying the items along with the callback.
    auto items = std::make_shared<const std::vector<ItemDataConstPtr>>(std::move(itemList));
    Payment(buyType, price, 0, [this, items, callback] { Acquire(*items, callback); });
}

void PurchaseManager::Buy(BuyType buyType, int32_t price, int32_t rewardId, ItemsCallback callback) {
    if (!RewardListGrants(rewardId)) {
        return;
    }
    Payment(buyType, price, 0, [this, rewardId, callback] { Acquire(rewardId, callback); });
}

void PurchaseManager::Buy(BuyType buyType, int32_t price, ItemDataConstPtr itemData, ItemsCallback callback) {
    if (!ItemGrants(itemData.get())) {
        return;
    }
    Payment(buyType, price, 0, [this, itemData, callback] { Acquire(*itemData, callback); });
}

// ---- payment ----

void PurchaseManager::Payment(BuyType buyType, int32_t price, int32_t productId,
                              engine::Callback<> callback) {
    // The callback runs only once the payment has succeeded; a kind not listed drops it silently.
    switch (buyType) {
    case BuyType::Cube:
    case BuyType::Gold:
    case BuyType::Stamina:
    case BuyType::AdvancedTicket:
        PaymentGameMoney(Utility::GetCurrencyType(buyType), price, std::move(callback));
        break;
    case BuyType::AD:
        PaymentAD(productId, std::move(callback));
        break;
    case BuyType::Cash:
        callback(); // no payment service offline
        break;
    default:
        break;
    }
}

void PurchaseManager::PaymentGameMoney(CurrencyType currencyType, int32_t price,
                                       engine::Callback<> callback) {
    if (!Utility::IsSatisfyCurrency(currencyType, price, true)) {
        return;
    }
    // Spending is counted before the callback, so that the save at the end of the acquisition
    // comes after it. Stamina and tickets are not counted.
    if (currencyType == CurrencyType::Cube) {
        MissionSystem::Instance().IncreaseValue(CompleteType::CubeUseCount, price);
    } else if (currencyType == CurrencyType::Gold) {
        MissionSystem::Instance().IncreaseValue(CompleteType::GoldUseCount, price);
    }
    GameInfo::DecreaseCurrency(currencyType, price);
    callback();
}

void PurchaseManager::PaymentAD(int32_t productId, engine::Callback<> callback) {
    AdvertisementView& adverts = AdvertisementView::Instance();
    std::shared_ptr<AdvertisementInfo> info = adverts.FindAdvertisementInfo(productId);
    if (!info || !info->isViewEnable) {
        return;
    }
    Utility::ShowConneting();
    auto next = std::make_shared<engine::Callback<>>(std::move(callback));
    // The listener is added before the video is started, so that a result given at once is not
    // missed.
    adverts.AddResultOnce([info, next](std::string_view id, bool success) {
        if (id != AdvertisementView::REWARD_VIDEO) {
            return;
        }
        Utility::HideConnecting();
        if (!success) {
            return;
        }
        // A failed view has returned by now, so it costs no waiting time and grants nothing.
        info->AddCoolTime(kAdvertCoolTime);
        (*next)();
    });
    adverts.ShowVideo();
}

// ---- completion ----

void PurchaseManager::CompletePurchase(const ProductData* data) {
    if (!data || data->id == 0) {
        return;
    }
    // The new end counts from today and replaces the old one, so days left on a pass are not
    // added: a month pass bought on 1 March ends on 31 March.
    if (data->id == kMonthFlatId) {
        monthFlatEndTime = DateAfterDays(30);
    } else if (data->id == kWeeklyFlatId) {
        weeklyFlatEndTime = DateAfterDays(7);
    } else if (std::shared_ptr<ProductInfo> info = GetProductInfo(data->id)) {
        info->buyCount += 1;
    }
    // Only products paid with cash raise this count; a purchase without a product id does not.
    if (data->buyType == BuyType::Cash) {
        billingCount += 1;
    }
}

// ---- acquisition ----

// The items are granted, the caller hears them, and only then is the account saved and the change
// announced: whatever the caller changes in its callback is part of the same save.
void PurchaseManager::Grant(Items items, ItemsCallback callback) {
    // With nothing to grant the caller is not called and nothing is saved.
    if (items.empty()) {
        return;
    }
    GameInfo::IncreaseItemList(items);
    callback(items);
    GameInfo::UpdateItemBroadCast();
}

void PurchaseManager::Acquire(engine::Callback<> callback) {
    callback();
    GameInfo::UpdateItemBroadCast();
}

void PurchaseManager::Acquire(const ProductData& data, ItemsCallback callback) {
    Grant(CreateSystem::GetProductRewardItemList(&data).value_or(Items{}), std::move(callback));
}

void PurchaseManager::Acquire(int32_t rewardId, ItemsCallback callback) {
    Grant(CreateSystem::GetRandomItemList(rewardId), std::move(callback));
}

void PurchaseManager::Acquire(const ItemData& itemData, ItemsCallback callback) {
    // The span needs an array to point into, and this copy lives until Grant returns.
    const ItemData one[] = {itemData};
    Grant(CreateSystem::CreateItemList(std::span<const ItemData>(one)), std::move(callback));
}

void PurchaseManager::Acquire(const std::vector<ItemDataConstPtr>& itemList, ItemsCallback callback) {
    Grant(CreateSystem::CreateItemList(std::span<const ItemDataConstPtr>(itemList)), std::move(callback));
}

// ---- records and passes ----

std::shared_ptr<ProductInfo> PurchaseManager::GetProductInfo(int32_t productId) const {
    auto found = std::find_if(productInfoList->begin(), productInfoList->end(),
                              [productId](const auto& info) { return info && info->id == productId; });
    return found == productInfoList->end() ? nullptr : *found;
}

// A product that is not a pass gets the earliest date, which reads as a pass long ended.
DateTime PurchaseManager::GetFlatEndTime(int32_t productId) const {
    if (productId == kMonthFlatId) {
        return monthFlatEndTime;
    }
    return productId == kWeeklyFlatId ? weeklyFlatEndTime : kMinDateTime;
}

DateTime PurchaseManager::GetFlatEndTime(CompleteType completeType) const {
    if (completeType == CompleteType::BuyMonthFlat) {
        return monthFlatEndTime;
    }
    return completeType == CompleteType::BuyWeeklyFlat ? weeklyFlatEndTime : kMinDateTime;
}

void PurchaseManager::ResetFlatTime(int32_t productId) {
    if (productId == kMonthFlatId) {
        monthFlatEndTime = kMinDateTime;
    } else if (productId == kWeeklyFlatId) {
        weeklyFlatEndTime = kMinDateTime;
    }
}

void PurchaseManager::SetupRandomPakage() {
    pakageList.clear();
    const DateTime now = LocalNow();
    const GameData& tables = GameData::instance();
    for (const std::shared_ptr<ProductInfo>& info : *productInfoList) {
        ProductDataPtr row = info ? tables.GetProductData(info->id) : nullptr;
        if (!row || row->type != ProductType::CashPackage) {
            continue;
        }
        // The package on offer is left out so that a new draw changes it, and compared by id
        // because a load can replace the record. With two open packages the offer alternates
        // between them.
        if ((currentPakage && currentPakage->id == info->id) || info->buyCount >= info->purchaselimit) {
            continue;
        }
        if (now >= ParseDateTimeOrMin(info->endTime)) {
            info->endTime = FormatDateTime(kMinDateTime); // the offer has run out
        } else {
            pakageList.push_back(info);
        }
    }
    currentPakage.reset();
    if (!pakageList.empty()) {
        // Range has to leave out its upper bound: with 3 packages the index must be 0, 1 or 2.
        const int pick =
            engine::GetRandom(engine::RandomStream::General).Range(0, static_cast<int>(pakageList.size()));
        currentPakage = pakageList[static_cast<std::size_t>(pick)];
    }
    engine::EventBus::Global().Broadcast<>("UpdateItem");
}

// ---- the account ----

void PurchaseManager::LoadFromAccountData() {
    Common::AccountData& account = Common::AccountData::Instance();
    Common::ProductInventory& section = account.productInventory;
    billingCount = account.billingCount;
    weeklyFlatEndTime = ParseDateTimeOrMin(section.weeklyFlatEndTime);
    monthFlatEndTime = ParseDateTimeOrMin(section.monthFlatEndTime);
    productInfoList = section.productInfoList;

    const GameData& tables = GameData::instance();
    // Passes and products gone from the design data lose their record; this edits the account's
    // own list, since the pointer is shared.
    std::erase_if(*productInfoList, [&](const std::shared_ptr<ProductInfo>& info) {
        return !info || IsFlatPass(info->id) || !tables.GetProductData(info->id);
    });
    for (const ProductDataPtr& row : tables.GetProductDatas()) {
        if (std::shared_ptr<ProductInfo> info = GetProductInfo(row->id)) {
            // A changed limit or end time makes it a new offer, so the count starts again: 1
            // bought of 1 becomes 0 of 3 when the limit rises to 3.
            if (info->purchaselimit != row->purchaselimit || info->endTime != row->endTime) {
                info->purchaselimit = row->purchaselimit;
                info->endTime = row->endTime;
                info->buyCount = 0;
            }
        } else if (!IsFlatPass(row->id)) {
            auto fresh = std::make_shared<ProductInfo>();
            fresh->id = row->id;
            fresh->purchaselimit = row->purchaselimit;
            fresh->endTime = row->endTime;
            productInfoList->push_back(std::move(fresh));
        }
    }
    // Comes last, because the draw reads the limits and end times just brought up to date.
    SetupRandomPakage();
}

// After ResetInfo the list is a new one, so it is handed over here along with the count and the
// end times.
void PurchaseManager::SaveToAccountData() {
    Common::AccountData& account = Common::AccountData::Instance();
    Common::ProductInventory& section = account.productInventory;
    account.billingCount = billingCount;
    section.weeklyFlatEndTime = FormatDateTime(weeklyFlatEndTime);
    section.monthFlatEndTime = FormatDateTime(monthFlatEndTime);
    section.productInfoList = productInfoList;
}

} // namespace qorn

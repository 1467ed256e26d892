#pragma once

#include "data/DateTime.h"
#include "data/Enums.h"
#include "data/StoreData.h"
#include "engine/base/Callback.h"
#include "foundation/MonoSingleton.h"
#include "meta/AccountRecords.h"
#include "state/ItemData.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qorn {

// The in-game store. Every purchase runs payment (a game currency, a rewarded video, or cash, which
// has no counterpart offline and continues at once), completion (buy counts, pass end dates) and
// acquisition (items created and granted, the account saved, "UpdateItem" and "UpdateAssetInfo"
// broadcast). A callback runs only after a completed purchase; a refusal calls nothing back.
//
// It keeps the end dates of the weekly (95001) and monthly (95002) flat passes, draws the special
// package on offer, and shares its purchase records with the product section of the saved account.
class PurchaseManager : public Util::MonoSingleton<PurchaseManager> {
public:
    static constexpr int32_t kWeeklyFlatId = 95001;
    static constexpr int32_t kMonthFlatId = 95002;
    static constexpr float kAdvertCoolTime = 3600.0f;

    using Items = std::vector<ItemInfoPtr>;
    using ItemsCallback = engine::Callback<const Items&>;
    using ProductInfoList = RecordList<ProductInfo>;

    int32_t billingCount = 0;
    DateTime weeklyFlatEndTime = kMinDateTime;
    DateTime monthFlatEndTime = kMinDateTime;
    std::shared_ptr<ProductInfo> currentPakage;
    std::vector<std::shared_ptr<ProductInfo>> pakageList;
    SharedRecordList<ProductInfo> productInfoList = MakeRecordList<ProductInfo>();

    // A soft restart: the manager takes a list of its own, so the account's records stay as they are.
    void ResetInfo() override;

    // A store product (store screen, special package).
    void Buy(int32_t productId, ItemsCallback callback);
    // A price alone (champion-list reset, champion hint): the callback runs, then the account is saved
    // and the change announced, so the caller's own change is saved with the payment.
    void Buy(BuyType buyType, int32_t price, engine::Callback<> callback);
    // A price, then the listed items (decomposition, consumables); a reward roll; one item.
    void Buy(BuyType buyType, int32_t price, std::vector<ItemDataConstPtr> itemList, ItemsCallback callback);
    // The same with the items by value (the actions build them on the spot).
    void Buy(BuyType buyType, int32_t price, const std::vector<ItemData>& items, ItemsCallback callback) {
        std::vector<ItemDataConstPtr> itemList;
        itemList.reserve(items.size());
        for (const ItemData& item : items)
            itemList.push_back(std::make_shared<const ItemData>(item));
        Buy(buyType, price, std::move(itemList), std::move(callback));
    }
    void Buy(BuyType buyType, int32_t price, int32_t rewardId, ItemsCallback callback);
    void Buy(BuyType buyType, int32_t price, ItemDataConstPtr itemData, ItemsCallback callback);

    void Payment(BuyType buyType, int32_t price, int32_t productId, engine::Callback<> callback);
    void PaymentGameMoney(CurrencyType currencyType, int32_t price, engine::Callback<> callback);
    void PaymentAD(int32_t productId, engine::Callback<> callback);
    void CompletePurchase(const ProductData* data);

    void Acquire(engine::Callback<> callback);
    void Acquire(const ProductData& data, ItemsCallback callback);
    void Acquire(int32_t rewardId, ItemsCallback callback);
    void Acquire(const ItemData& itemData, ItemsCallback callback);
    void Acquire(const std::vector<ItemDataConstPtr>& itemList, ItemsCallback callback);

    std::shared_ptr<ProductInfo> GetProductInfo(int32_t productId) const;
    DateTime GetFlatEndTime(int32_t productId) const;
    DateTime GetFlatEndTime(CompleteType completeType) const;
    void ResetFlatTime(int32_t productId);

    // Draws the special package among the cash packages still on sale (never the one on offer).
    void SetupRandomPakage();

    void LoadFromAccountData();
    void SaveToAccountData();

private:
    void Grant(Items items, ItemsCallback callback);
};

} // namespace qorn

#include "meta/PurchaseManager.h"

#include "data/Currency.h"
#include "engine/base/EventBus.h"
#include "meta/GameSave.h"
#include "meta/MissionSystem.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "ui/Utility.h"

namespace qorn {

void PurchaseManager::Buy(BuyType buyType, int32_t price, const std::vector<ItemData>& items,
                          engine::Callback<const std::vector<ItemInfoPtr>&> callback) {
    std::vector<ItemInfoPtr> created;
    for (const ItemData& data : items) {
        if (ItemInfoPtr item = CreateSystem::CreateItem(data)) {
            created.push_back(item);
        }
    }
    if (created.empty()) {
        return;
    }
    const CurrencyType currency = CurrencyOfBuyType(buyType);
    if (price > 0) {
        if (!Utility::IsSatisfyCurrency(currency, price, true)) {
            return;
        }
        if (currency == CurrencyType::Gold) {
            MissionSystem::Instance().IncreaseValue(CompleteType::GoldUseCount, price);
        } else if (currency == CurrencyType::Cube) {
            MissionSystem::Instance().IncreaseValue(CompleteType::CubeUseCount, price);
        }
        GameInfo::DecreaseCurrency(currency, price);
    }
    GameInfo::IncreaseItemList(created);
    GameSave::Save(false, nullptr);
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    engine::EventBus::Global().Broadcast<>("UpdateAssetInfo");
    callback(created);
}

} // namespace qorn

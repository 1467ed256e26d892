#pragma once

#include "data/Enums.h"
#include "state/ItemData.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class Random;
}

namespace qorn {

struct ProductData;

// The factory of owned item records: new records from item references, copies with fresh equipment
// uids (taken from GameInfo::serialNumberCount), and the weighted reward roll, one item per slot.
class CreateSystem {
public:
    CreateSystem() = delete;

    // Nothing for None, Max or another value.
    static ItemInfoPtr CreateItem(ItemType type, int32_t id, int32_t grade, int32_t count);
    static ItemInfoPtr CreateItem(const ItemData& data);
    // A copy by the record's kind; equipment gets a new uid.
    static ItemInfoPtr CreateItem(const ItemInfo& info);
    template <typename T>
    static std::shared_ptr<T> CreateItem(const ItemInfo& info) {
        return std::dynamic_pointer_cast<T>(CreateItem(info));
    }

    static std::vector<ItemInfoPtr> CreateItemList(std::span<const ItemDataPtr> datas);
    static std::vector<ItemInfoPtr> CreateItemList(std::span<const ItemDataConstPtr> datas);
    static std::vector<ItemInfoPtr> CreateItemList(std::span<const ItemData> datas);
    static std::vector<ItemInfoPtr> CreateItemList(std::span<const ItemInfoPtr> list);
    template <typename T>
    static std::vector<std::shared_ptr<T>> CreateItemList(std::span<const std::shared_ptr<T>> list) {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& info : list) {
            if (info) {
                if (auto copy = CreateItem<T>(*info)) {
                    result.push_back(std::move(copy));
                }
            }
        }
        return result;
    }

    // Levels and grades below 1 become 1; a negative enhance counts as its absolute value.
    static WeaponInfoPtr CreateWeapon(int32_t id, int32_t level, int32_t grade, int32_t enhance,
                                      uint16_t enhanceFailCount);
    static ArmorInfoPtr CreateArmor(int32_t id, int32_t level, int32_t grade, int32_t enhance,
                                    uint16_t enhanceFailCount);
    static AvatarInfoPtr CreateAvatar(int32_t id, int32_t level, int32_t grade, int32_t enhance,
                                      uint16_t enhanceFailCount);
    static WeaponInfoPtr CreateWeapon(int32_t id) { return CreateWeapon(id, 1, 1, 0, 0); }
    static ArmorInfoPtr CreateArmor(int32_t id) { return CreateArmor(id, 1, 1, 0, 0); }
    static AvatarInfoPtr CreateAvatar(int32_t id) { return CreateAvatar(id, 1, 1, 0, 0); }
    static CombinableInfoPtr CreateCombinable(int32_t id, int32_t count);
    static ConsumableInfoPtr CreateConsumable(int32_t id, int32_t count);
    static CurrencyInfoPtr CreateCurrency(int32_t id, int32_t count);
    static ExpInfoPtr CreateExp(int32_t value);
    // Nothing when the Ability table has no row for the id.
    static AbilityInfoPtr CreateAbility(int32_t id, int32_t count);
    static AbilityInfoPtr CreateAbility(int32_t id, int32_t count, int32_t level, int32_t grade);

    // The reward roll: at most one item per distinct slot above 0, in ascending slot order. Draws from
    // the general random stream unless a generator is given.
    static std::vector<ItemDataPtr> GetRandomItemDataList(int32_t rewardListId,
                                                          engine::Random* random = nullptr);
    static std::vector<ItemInfoPtr> GetRandomItemList(int32_t rewardListId, engine::Random* random = nullptr);
    // Nothing when the Dungeon table has no row for the id.
    static std::optional<std::vector<ItemInfoPtr>> GetDungeonRewardList(int32_t dungeonId);
    // The drawn rewards, then the product's own item; nothing for no product.
    static std::optional<std::vector<ItemInfoPtr>> GetProductRewardItemList(const ProductData* data);
};

} // namespace qorn

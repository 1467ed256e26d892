/*
 * Builds item records and rolls rewards into them. The reward path runs from table rows to cloned
 * item references in GetRandomItemDataList, then through CreateItemList to finished records, which
 * the dungeon and product calls hand on. Weapons, armors and avatars share one helper that takes
 * the next uid from a counter in GameInfo, so uids stay distinct as long as that counter is not
 * set back. The product call also raises mission counters, so it must run once per purchase and
 * not as a preview.
 */
#include "state/CreateSystem.h"

#include "data/Currency.h"
#include "data/GameData.h"
#include "engine/base/Random.h"
#include "meta/MissionSystem.h"
#include "state/GameInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qorn {

namespace {

// Common to the three equipment kinds, so their uids form one sequence. The values are brought
// into range here: level 0 becomes 1, grade -2 becomes 1 and enhance -3 becomes 3.
template <typename Equipment>
std::shared_ptr<Equipment> MakeEquipment(int32_t id, int32_t level, int32_t grade, int32_t enhance,
                                         uint16_t enhanceFailCount) {
    auto item = std::make_shared<Equipment>();
    item->uid = GameInfo::serialNumberCount++;
    item->id = id;
    item->level = std::max(level, 1);
    item->grade = std::max(grade, 1);
    // The smallest int has no positive counterpart; it ends at the largest one.
    item->enhance = enhance == INT32_MIN ? INT32_MAX : std::abs(enhance);
    item->enhanceFailCount = enhanceFailCount;
    return item;
}

} // namespace

// Equipment takes the grade but ignores the count, giving one piece at level 1 without
// enhancement. The stacked kinds take the count and ignore the grade, and Exp ignores the id as
// well. An ability goes through the overload that checks the table, so it can come back null.
ItemInfoPtr CreateSystem::CreateItem(ItemType type, int32_t id, int32_t grade, int32_t count) {
    switch (type) {
    case ItemType::Weapon:
        return CreateWeapon(id, 1, grade, 0, 0);
    case ItemType::Armor:
        return CreateArmor(id, 1, grade, 0, 0);
    case ItemType::Avatar:
        return CreateAvatar(id, 1, grade, 0, 0);
    case ItemType::Combinable:
        return CreateCombinable(id, count);
    case ItemType::Consumable:
        return CreateConsumable(id, count);
    case ItemType::Currency:
        return CreateCurrency(id, count);
    case ItemType::Exp:
        return CreateExp(count);
    case ItemType::Ability:
        return CreateAbility(id, count);
    default:
        return nullptr;
    }
}

ItemInfoPtr CreateSystem::CreateItem(const ItemData& data) {
    return CreateItem(data.type, data.itemId, data.grade, data.count);
}

// The casts are unchecked and rely on GetItemType matching the record's real class; a new item
// kind needs its own case here or its copies come back null.
ItemInfoPtr CreateSystem::CreateItem(const ItemInfo& info) {
    switch (info.GetItemType()) {
    case ItemType::Weapon: {
        const auto& item = static_cast<const WeaponInfo&>(info);
        return CreateWeapon(item.id, item.level, item.grade, item.enhance, item.enhanceFailCount);
    }
    case ItemType::Armor: {
        const auto& item = static_cast<const ArmorInfo&>(info);
        return CreateArmor(item.id, item.level, item.grade, item.enhance, item.enhanceFailCount);
    }
    case ItemType::Avatar: {
        const auto& item = static_cast<const AvatarInfo&>(info);
        return CreateAvatar(item.id, item.level, item.grade, item.enhance, item.enhanceFailCount);
    }
    case ItemType::Combinable: {
        const auto& item = static_cast<const CombinableInfo&>(info);
        return CreateCombinable(item.id, item.count);
    }
    case ItemType::Consumable: {
        const auto& item = static_cast<const ConsumableInfo&>(info);
        return CreateConsumable(item.id, item.count);
    }
    case ItemType::Currency: {
        const auto& item = static_cast<const CurrencyInfo&>(info);
        return CreateCurrency(item.id, item.value);
    }
    case ItemType::Exp:
        return CreateExp(static_cast<const ExpInfo&>(info).value);
    case ItemType::Ability: {
        const auto& item = static_cast<const AbilityInfo&>(info);
        // The four-argument overload keeps the level and grade and makes no table check, so an
        // owned ability is copied even without a row.
        return CreateAbility(item.id, item.count, item.level, item.grade);
    }
    default:
        return nullptr;
    }
}

// Null references and those that yield no record are left out, so the result can be shorter than
// the input and positions need not match.
std::vector<ItemInfoPtr> CreateSystem::CreateItemList(std::span<const ItemDataPtr> datas) {
    std::vector<ItemInfoPtr> result;
    for (const ItemDataPtr& data : datas) {
        if (data) {
            if (ItemInfoPtr item = CreateItem(*data)) {
                result.push_back(std::move(item));
            }
        }
    }
    return result;
}

std::vector<ItemInfoPtr> CreateSystem::CreateItemList(std::span<const ItemDataConstPtr> datas) {
    std::vector<ItemInfoPtr> result;
    for (const ItemDataConstPtr& data : datas) {
        if (data) {
            if (ItemInfoPtr item = CreateItem(*data)) {
                result.push_back(std::move(item));
            }
        }
    }
    return result;
}

std::vector<ItemInfoPtr> CreateSystem::CreateItemList(std::span<const ItemData> datas) {
    std::vector<ItemInfoPtr> result;
    for (const ItemData& data : datas) {
        if (ItemInfoPtr item = CreateItem(data)) {
            result.push_back(std::move(item));
        }
    }
    return result;
}

// The result holds new records, not shared pointers to the old ones, so changing a copy's fields
// leaves the source list alone.
std::vector<ItemInfoPtr> CreateSystem::CreateItemList(std::span<const ItemInfoPtr> list) {
    std::vector<ItemInfoPtr> result;
    for (const ItemInfoPtr& info : list) {
        if (info) {
            if (ItemInfoPtr copy = CreateItem(*info)) {
                result.push_back(std::move(copy));
            }
        }
    }
    return result;
}

WeaponInfoPtr CreateSystem::CreateWeapon(int32_t id, int32_t level, int32_t grade, int32_t enhance,
                                         uint16_t enhanceFailCount) {
    auto weapon = MakeEquipment<WeaponInfo>(id, level, grade, enhance, enhanceFailCount);
    WeaponDataPtr row = GameData::instance().GetWeaponData(id);
    // The type is looked up from the id and not passed in; an id without a row still gives a
    // weapon, with type None.
    weapon->type = row ? row->type : WeaponType::None;
    return weapon;
}

ArmorInfoPtr CreateSystem::CreateArmor(int32_t id, int32_t level, int32_t grade, int32_t enhance,
                                       uint16_t enhanceFailCount) {
    auto armor = MakeEquipment<ArmorInfo>(id, level, grade, enhance, enhanceFailCount);
    ArmorDataPtr row = GameData::instance().GetArmorData(id);
    // Max marks an armor whose id has no row, where a weapon would get None.
    armor->type = row ? row->type : ArmorType::Max;
    return armor;
}

AvatarInfoPtr CreateSystem::CreateAvatar(int32_t id, int32_t level, int32_t grade, int32_t enhance,
                                         uint16_t enhanceFailCount) {
    return MakeEquipment<AvatarInfo>(id, level, grade, enhance, enhanceFailCount);
}

CombinableInfoPtr CreateSystem::CreateCombinable(int32_t id, int32_t count) {
    auto item = std::make_shared<CombinableInfo>();
    item->id = id;
    item->count = count;
    return item;
}

ConsumableInfoPtr CreateSystem::CreateConsumable(int32_t id, int32_t count) {
    auto item = std::make_shared<ConsumableInfo>();
    item->id = id;
    item->count = count;
    return item;
}

CurrencyInfoPtr CreateSystem::CreateCurrency(int32_t id, int32_t count) {
    auto item = std::make_shared<CurrencyInfo>();
    item->id = id;
    // The currency kind follows from the item id, so a caller cannot pass a kind that disagrees
    // with it.
    item->type = CurrencyOfItemId(id);
    item->value = count;
    return item;
}

ExpInfoPtr CreateSystem::CreateExp(int32_t value) {
    auto item = std::make_shared<ExpInfo>();
    item->value = value;
    return item;
}

// A new ability starts at level 1 and grade 1, once the table is known to have it.
AbilityInfoPtr CreateSystem::CreateAbility(int32_t id, int32_t count) {
    if (!GameData::instance().GetAbilityData(id)) {
        return nullptr;
    }
    return CreateAbility(id, count, 1, 1);
}

// Takes the values as given, without the lower bound of 1 that equipment gets.
AbilityInfoPtr CreateSystem::CreateAbility(int32_t id, int32_t count, int32_t level, int32_t grade) {
    auto item = std::make_shared<AbilityInfo>();
    item->id = id;
    item->count = count;
    item->level = level;
    item->grade = grade;
    return item;
}

std::vector<ItemDataPtr> CreateSystem::GetRandomItemDataList(int32_t rewardListId, engine::Random* random) {
    std::vector<ItemDataPtr> result;
    const GameData& tables = GameData::instance();
    // The scan below needs the rows of a slot next to each other, so the sort has to come before
    // the list is read.
    tables.SortRewardDataListBySlot(rewardListId);
    const std::vector<RewardDataPtr>* stored = tables.GetRewardDataList(rewardListId);
    if (!stored || stored->empty()) {
        return result;
    }
    const std::vector<RewardDataPtr>& rows = *stored;
    engine::Random& draw = random ? *random : engine::GetRandom(engine::RandomStream::General);

    // Starting at 0 means that rows of slot 0 at the head of the list are skipped and never
    // rolled.
    int32_t previousSlot = 0;
    for (std::size_t start = 0; start < rows.size(); ++start) {
        if (!rows[start]) {
            break; // empty rows are sorted last
        }
        int32_t slot = rows[start]->slot;
        // The outer loop still visits the remaining rows of a slot already rolled; this check
        // passes over them, so a slot is drawn once.
        if (slot == previousSlot) {
            continue;
        }
        std::size_t end = start;
        // Summed in 64 bits so that large ratios cannot overflow before the clamp to the int
        // range.
        int64_t sum = 0;
        while (end < rows.size() && rows[end] && rows[end]->slot == slot) {
            sum += rows[end]->ratio;
            ++end;
        }
        // A range of 0 to S, both ends included.
        int64_t upper = std::clamp<int64_t>(sum + 1, 0, INT32_MAX);
        // With ratios 30 and 70 the sum is 100 and r runs from 0 to 100. The first row is taken
        // for 0 to 30, the second for 31 to 100.
        int64_t r = draw.Range(0, static_cast<int>(upper));
        int64_t total = 0;
        for (std::size_t i = start; i < end; ++i) {
            total += rows[i]->ratio;
            if (total >= r) {
                // A chosen row without an item still ends the roll, so its ratio acts as the
                // chance that the slot gives nothing.
                if (rows[i]->item) {
                    // Cloned so that the caller gets its own reference and not the pointer held by
                    // the table row.
                    result.push_back(rows[i]->item->Clone());
                }
                break;
            }
        }
        previousSlot = slot;
    }
    return result;
}

std::vector<ItemInfoPtr> CreateSystem::GetRandomItemList(int32_t rewardListId, engine::Random* random) {
    std::vector<ItemDataPtr> drawn = GetRandomItemDataList(rewardListId, random);
    return CreateItemList(std::span<const ItemDataPtr>(drawn));
}

std::optional<std::vector<ItemInfoPtr>> CreateSystem::GetDungeonRewardList(int32_t dungeonId) {
    if (!GameData::instance().GetDungeonData(dungeonId)) {
        return std::nullopt;
    }
    // The dungeon's id doubles as its reward list id. A known dungeon with no reward rows gives an
    // empty list, which differs from the nullopt of an unknown one.
    return GetRandomItemList(dungeonId);
}

std::optional<std::vector<ItemInfoPtr>> CreateSystem::GetProductRewardItemList(const ProductData* data) {
    if (!data) {
        return std::nullopt;
    }
    std::vector<ItemInfoPtr> items = GetRandomItemList(data->rewardID);
    // The slot counter rises just when the roll gave something; the product's own item does not
    // count towards it.
    if (!items.empty()) {
        char name[32];
        // The counter is found by name: sortNo 3 gives "Slot03Count". A number without a matching
        // CompleteType raises nothing.
        std::snprintf(name, sizeof name, "Slot%02dCount", data->sortNo);
        if (std::optional<CompleteType> counter = EnumFromName<CompleteType>(name)) {
            MissionSystem::Instance().IncreaseValue(*counter, 1);
        }
    }
    if (data->item && data->item->type != ItemType::None) {
        if (ItemInfoPtr item = CreateItem(*data->item)) {
            // Gold and stamina purchases count once per call, whatever the amount, and currency
            // among the drawn rewards is not counted here.
            if (item->GetItemType() == ItemType::Currency) {
                auto type = static_cast<const CurrencyInfo&>(*item).type;
                if (type == CurrencyType::Gold) {
                    MissionSystem::Instance().IncreaseValue(CompleteType::GoldBuyCount, 1);
                } else if (type == CurrencyType::Stamina) {
                    MissionSystem::Instance().IncreaseValue(CompleteType::StaminaBuyCount, 1);
                }
            }
            // The move leaves item empty, so the currency check has to come first.
            items.push_back(std::move(item));
        }
    }
    return items;
}

} // namespace qorn

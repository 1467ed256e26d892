/*
 * Exercises OrderedMap both as a sequence and as a lookup table. Entries go in through TryAdd or
 * GetOrAdd; iteration, front and back are then compared with the order of first insertion, while
 * Find and Contains look the same entries up by key. The second test repeats the lookups with
 * string, pair and enum keys.
 */
#include "data/OrderedMap.h"
#include "data/Enums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorn {
namespace {

TEST(OrderedMap, WalksInInsertionOrderAndRefusesRepeatedKeys) {
    OrderedMap<int, std::string> map;
    // Many keys in a scrambled order: the walk follows insertion, whatever the index does.
    std::vector<int> keys;
    for (int i = 0; i < 1000; ++i) {
        // 7919 and 1000 share no factor, so each remainder occurs once: 1000 distinct keys from
        // -500 to 499, beginning -500, 419, 338.
        keys.push_back((i * 7919) % 1000 - 500);
    }
    for (int key : keys) {
        EXPECT_TRUE(map.TryAdd(key, std::to_string(key)));
    }
    // The refused add must also leave the stored value alone; the walk below would find "again"
    // otherwise.
    EXPECT_FALSE(map.TryAdd(keys[3], "again"));
    ASSERT_EQ(map.size(), keys.size());
    std::size_t i = 0;
    for (const auto& [key, value] : map) {
        EXPECT_EQ(key, keys[i++]);
        EXPECT_EQ(value, std::to_string(key));
    }
    for (int key : keys) {
        ASSERT_NE(map.Find(key), nullptr);
        EXPECT_EQ(*map.Find(key), std::to_string(key));
    }
    EXPECT_EQ(map.Find(5000), nullptr);
    EXPECT_EQ(map.front().first, keys.front());
    EXPECT_EQ(map.back().first, keys.back());
}

TEST(OrderedMap, KeysOfEveryKindTheStoreUses) {
    OrderedMap<std::string, int> names;
    names.TryAdd("bleeding", 1);
    EXPECT_EQ(*names.Find(std::string_view("bleeding")), 1);
    EXPECT_FALSE(names.Contains(std::string_view("Bleeding")));

    OrderedMap<std::pair<ItemType, int32_t>, int> pairs;
    pairs.TryAdd({ItemType::Weapon, 1}, 1);
    EXPECT_TRUE(pairs.TryAdd({ItemType::Avatar, 1}, 2));
    EXPECT_EQ(*pairs.Find(std::pair(ItemType::Avatar, 1)), 2);

    OrderedMap<WeaponType, std::vector<int>> lists;
    lists.GetOrAdd(WeaponType::Axe).push_back(1);
    lists.GetOrAdd(WeaponType::Sword).push_back(2);
    // The second request for Axe returns the list already there, so 3 joins 1 and Axe keeps its
    // place at the front.
    lists.GetOrAdd(WeaponType::Axe).push_back(3);
    EXPECT_EQ(lists.front().first, WeaponType::Axe);
    EXPECT_EQ(*lists.Find(WeaponType::Axe), (std::vector<int>{1, 3}));
    lists.clear();
    EXPECT_TRUE(lists.empty());
    EXPECT_FALSE(lists.Contains(WeaponType::Axe));
}

} // namespace
} // namespace qorn

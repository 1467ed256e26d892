/*
 * Checks item records on their way to JSON and back, along with the ids, counts and part types
 * they report. Missing keys keep the defaults, values of the wrong type throw JsonReadError, and
 * the enhance fail count alone is shown being pulled into range. Round trips mostly compare the
 * saved JSON of both records, so a field that is never saved would go unnoticed there; the key
 * lists guard against that. Each test builds its own records and shares nothing with the others.
 */
#include "state/ItemInfo.h"
#include "state/ItemData.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

// Returns the keys in iteration order. The comparisons below expect the order of saving, so Json
// must keep insertion order; sorted keys would put "enhance" before "uid".
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

TEST(ItemInfo, EmptyObjectKeepsTheDefaults) {
    AbilityInfo ability;
    ability.LoadFromJsonData(Json::object());
    EXPECT_EQ(ability.id, 0);
    EXPECT_EQ(ability.count, 0);
    EXPECT_EQ(ability.grade, 1);
    EXPECT_EQ(ability.level, 1);
    WeaponInfo weapon;
    weapon.LoadFromJsonData(Json::object());
    EXPECT_EQ(weapon.uid, 0);
    EXPECT_EQ(weapon.type, WeaponType::None);
    // A null value counts as an empty record, while an array throws, as BrokenRecordsFail shows.
    weapon.LoadFromJsonData(Json()); // no object at all
    EXPECT_EQ(weapon.id, 0);
}

TEST(ItemInfo, KindsIdsAndCounts) {
    ExpInfo exp;
    exp.value = 40;
    EXPECT_EQ(exp.GetItemId(), 0);
    EXPECT_EQ(exp.GetItemCount(), 40);
    WeaponInfo weapon;
    weapon.id = 1001;
    // A weapon reports a count of 0 even with an id set, so the count can't tell whether an item
    // is there.
    EXPECT_EQ(weapon.GetItemCount(), 0);
    EXPECT_EQ(weapon.GetItemId(), 1001);
    EXPECT_EQ(weapon.GetPartsType(), PartsType::Weapon);
    EXPECT_TRUE(weapon.IsEquipable());
    EXPECT_EQ(AvatarInfo().GetPartsType(), PartsType::Avatar);
    // Headgear is also the answer for equipment without a kind, so the parts type alone doesn't
    // prove that an item is headgear.
    EXPECT_EQ(EquipmentInfo().GetPartsType(), PartsType::Headgear);
    EXPECT_EQ(EquipmentInfo().GetItemType(), ItemType::None);
    ArmorInfo boots;
    boots.type = ArmorType::Boots;
    EXPECT_EQ(boots.GetPartsType(), PartsType::Boots);
    EXPECT_FALSE(CombinableInfo().IsEquipable());
    CurrencyInfo gold;
    gold.value = 7;
    EXPECT_EQ(gold.GetItemCount(), 7);
}

TEST(ItemInfo, RecordsRoundTrip) {
    WeaponInfo weapon;
    weapon.uid = 12;
    weapon.id = 1001;
    weapon.grade = 3;
    weapon.level = 4;
    weapon.enhance = 5;
    // The highest value the range allows; it must come back unchanged.
    weapon.enhanceFailCount = 65535;
    weapon.type = WeaponType::OnehandSword;
    Json saved = weapon.SaveToJsonData();
    EXPECT_EQ(Keys(saved), (std::vector<std::string>{"uid", "id", "grade", "level", "enhance",
                                                     "enhanceFailCount", "type"}));
    EXPECT_EQ(saved["type"], "OnehandSword");
    WeaponInfo read;
    read.LoadFromJsonData(saved);
    EXPECT_EQ(read.SaveToJsonData(), saved);

    ArmorInfo armor;
    armor.type = ArmorType::Leggings;
    armor.uid = 3;
    ArmorInfo armorRead;
    armorRead.LoadFromJsonData(armor.SaveToJsonData());
    EXPECT_EQ(armorRead.type, ArmorType::Leggings);
    EXPECT_EQ(armorRead.uid, 3);
    EXPECT_EQ(Keys(AvatarInfo().SaveToJsonData()).size(), 6u);

    CurrencyInfo currency;
    currency.type = CurrencyType::AdvancedTicket;
    currency.id = 93000;
    // Negative amounts survive the round trip and are not raised to 0.
    currency.value = -4;
    EXPECT_EQ(Keys(currency.SaveToJsonData()), (std::vector<std::string>{"type", "id", "value"}));
    CurrencyInfo currencyRead;
    currencyRead.LoadFromJsonData(currency.SaveToJsonData());
    EXPECT_EQ(currencyRead.SaveToJsonData(), currency.SaveToJsonData());

    AbilityInfo ability;
    ability.id = 500;
    ability.count = 2;
    ability.grade = 3;
    ability.level = 4;
    AbilityInfo abilityRead;
    abilityRead.LoadFromJsonData(ability.SaveToJsonData());
    // The stats are ordered id, level, grade, unlike the assignments above. The distinct values 4
    // and 3 would expose a swap.
    EXPECT_EQ(*abilityRead.GetAbilityStats(), (AbilityStats{500, 4, 3}));

    ConsumableInfo consumable;
    consumable.id = 50001;
    consumable.count = 3;
    auto copy = consumable.Clone();
    EXPECT_EQ(copy->SaveToJsonData(), consumable.SaveToJsonData());
}

// Each input has a single defect, so each throw has one cause. Nothing is checked about the
// weapon's fields after a failed load.
TEST(ItemInfo, BrokenRecordsFail) {
    WeaponInfo weapon;
    EXPECT_THROW(weapon.LoadFromJsonData(Json{{"uid", "7"}}), JsonReadError);
    EXPECT_THROW(weapon.LoadFromJsonData(Json{{"type", "Spear"}}), JsonReadError);
    EXPECT_THROW(weapon.LoadFromJsonData(Json{{"type", 1}}), JsonReadError);
    EXPECT_THROW(weapon.LoadFromJsonData(Json{{"grade", 1.5}}), JsonReadError);
    // This is 2 to the power of 32, one past the unsigned 32-bit range. A plain cast to 32 bits
    // would quietly turn it into grade 0.
    EXPECT_THROW(weapon.LoadFromJsonData(Json{{"grade", 4294967296LL}}), JsonReadError);
    EXPECT_THROW(weapon.LoadFromJsonData(Json::array()), JsonReadError);
    EXPECT_THROW(CurrencyInfo().LoadFromJsonData(Json{{"type", "gold"}}), JsonReadError);
}

TEST(ItemInfo, FailCountIsHeldInItsRange) {
    // The first pair is spelled out because the element type is deduced from it; bare braces have
    // no type. Unlike an oversized grade, 70000 doesn't throw but becomes 65535, and -3 becomes 0.
    for (auto [stored, read] : {std::pair(70000, 65535), {-3, 0}, {12, 12}}) {
        EquipmentInfo item;
        item.LoadFromJsonData(Json{{"enhanceFailCount", stored}});
        EXPECT_EQ(item.enhanceFailCount, read) << stored;
    }
}

TEST(ItemData, CopyCloneClearAndJson) {
    ItemData item(ItemType::Weapon, 1001, 2, 1);
    auto clone = item.Clone();
    EXPECT_EQ(*clone, item);
    ItemData copy;
    copy.Copy(item);
    EXPECT_EQ(copy, item);
    ItemData read;
    read.LoadFromJsonData(item.SaveToJsonData());
    EXPECT_EQ(read, item);
    EXPECT_EQ(Keys(item.SaveToJsonData()), (std::vector<std::string>{"type", "itemId", "grade", "count"}));
    // Clear comes last because the checks above compare against the filled item.
    item.Clear();
    EXPECT_EQ(item.SaveToJsonData()["type"], "None");
    EXPECT_EQ(item.itemId, 0);
}

} // namespace
} // namespace qorn

/*
 * Checks the texts and icon names the Utility facade builds for items, currencies, consumables,
 * skills and the arena, using a few design rows made for the purpose. SetUp enters those rows into
 * the fixture's tables, so a lookup meets either a known record or an id left out on purpose, such
 * as 999. The first test runs without localisation rows and compares raw keys; the second loads
 * two rows and expects English. The base class empties the localisation table after each test, so
 * neither depends on running first.
 */
#include "UtilityFixture.h"

#include "state/CreateSystem.h"
#include "ui/Utility.h"

#include <functional>

namespace qorn::test {
namespace {

// With no localisation table every text reads as its key, so these rows show the keys as built.
class UtilityDisplayTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        // The icon is expected to be this resource name and the parts name to carry tier 3, while
        // the weapon's own name is keyed by its id.
        AddWeaponRow(1205, WeaponType::OnehandSword, 3, "onehand_sword_05");
        AddAvatarRow(3002, 2, "hero_02");
        // The 4 is the resource number, and the expected name armor_chest_name_4 is built from it
        // and the type, not from id 2101.
        AddArmorRow(2101, ArmorType::Chest, 4);
        auto healing = std::make_shared<ConsumableData>();
        healing->id = 71003;
        healing->type = ConsumableType::Healing;
        tables->consumableDatas.TryAdd(healing->id, healing);
        // Entered under its type as well, because icons and ids of consumables are asked for by
        // ConsumableType. Attack gets no row, so its icon must come out empty.
        tables->consumableDatasByType.TryAdd(healing->type, healing);
    }
};

TEST_F(UtilityDisplayTest, KeysIconsAndNames) {
    // The text is a callable, so each lookup runs inside the loop below, next to the label that
    // names it when it fails.
    struct Case {
        const char* what;
        std::function<std::string()> text;
        const char* expected;
    };
    // Missing records don't all behave alike. For id 999 the weapon and armour names are empty,
    // the avatar name key is still built, and the armour parts name falls back to a word.
    const Case cases[] = {
        {"weapon icon is the record's resource", [] { return Utility::GetItemIcon(1205, ItemType::Weapon); },
         "onehand_sword_05"},
        {"exp icon whatever the id", [] { return Utility::GetItemIcon(5, ItemType::Exp); }, "icon_exp_point"},
        {"armour icon by type", [] { return Utility::GetItemIcon(2101, ItemType::Armor); }, "armor_chest"},
        {"avatar icon", [] { return Utility::GetItemIcon(3002, ItemType::Avatar); }, "hero_02"},
        {"ability item icon", [] { return Utility::GetItemIcon(7, ItemType::Ability); }, "abilityitem_7"},
        {"kind without icon", [] { return Utility::GetItemIcon(7, ItemType::None); }, ""},
        {"exp has no name", [] { return Utility::GetItemName(ItemType::Exp, 5); }, ""},
        {"weapon name", [] { return Utility::GetItemName(ItemType::Weapon, 1205); }, "weapon_name_1205"},
        {"weapon without record", [] { return Utility::GetWeaponName(999); }, ""},
        {"armour name by type and number", [] { return Utility::GetItemName(ItemType::Armor, 2101); },
         "armor_chest_name_4"},
        {"armour without record: no lookup", [] { return Utility::GetArmorName(999); }, ""},
        {"avatar name looked up without record", [] { return Utility::GetAvatarName(999); },
         "avatar_name_999"},
        {"weapon parts name", [] { return Utility::GetPartsName(ItemType::Weapon, 1205); },
         "weapon_type_onehandsword_tier_3"},
        {"avatar parts name", [] { return Utility::GetPartsName(ItemType::Avatar, 3002); }, "avatar_tier_2"},
        {"armour parts name without record is Max",
         [] { return Utility::GetPartsName(ItemType::Armor, 999); }, "max"},
        {"currency icon of None", [] { return Utility::GetCurrencyIcon(CurrencyType::None); }, "currency_0"},
        {"currency name by type", [] { return Utility::GetCurrencyName(CurrencyType::Stamina); },
         "currency_name_94000"},
        {"consumable icon by type", [] { return Utility::GetConsumableIcon(ConsumableType::Healing); },
         "consumable_71003"},
        {"consumable icon of a missing type",
         [] { return Utility::GetConsumableIcon(ConsumableType::Attack); }, ""},
        {"weapon type icon", [] { return Utility::GetWeaponTypeIcon(WeaponType::OnehandSword); },
         "weapon_type_onehandsword"},
        {"skill second description", [] { return Utility::GetSkillDesc2(12); }, "skill_desc1_12"},
        {"arena depth, not looked up", [] { return Utility::GetArenaDepthName(3); }, "BATTLE 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text(), c.expected) << c.what;
    }

    EXPECT_EQ(Utility::GetItemTier(ItemType::Weapon, 1205), 3);
    // The armour row exists, yet its tier is expected to be 0, the same answer a null item gives.
    EXPECT_EQ(Utility::GetItemTier(ItemType::Armor, 2101), 0);
    EXPECT_EQ(Utility::GetItemTier(nullptr), 0);
    EXPECT_EQ(Utility::GetWeaponType(999), WeaponType::None);
    EXPECT_EQ(Utility::GetArmorType(999), ArmorType::Max);
    EXPECT_EQ(Utility::GetConsumableId(ConsumableType::Healing), 71003);
    // The created item is a temporary that lives until the end of this statement, so the raw
    // pointer stays valid for the whole call.
    EXPECT_EQ(Utility::GetItemName(CreateSystem::CreateCurrency(92000, 10).get()), "currency_name_92000");
}

TEST_F(UtilityDisplayTest, TextsComeFromTheTable) {
    // The weapon name needs both this text and the row from SetUp, since without a record it is
    // empty. The field number fills {0}, so 4 gives "Area 4".
    LoadTexts("weapon_name_1205,Moon Edge\ndifficulty_level,Area {0}\n");
    EXPECT_EQ(Utility::GetWeaponName(1205), "Moon Edge");
    EXPECT_EQ(Utility::GetFieldName(4), "Area 4");
}

} // namespace
} // namespace qorn::test

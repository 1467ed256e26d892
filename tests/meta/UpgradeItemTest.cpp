/*
 * Checks the preview built for upgrading a weapon or an armour piece: whether it is at its
 * maximum, whether the step is allowed, what kind of item it consumes and what it is called. Each
 * test fills the design tables first, creates an item, and passes it to Setup with the upgrade
 * type and the flags of its slot. The preview then answers from the item and the table rows, so
 * rows have to be in place before Setup runs.
 */
#include "meta/UpgradeItem.h"
#include "MetaFixture.h"
#include "engine/text/Localization.h"
#include "state/CreateSystem.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

// Gives each test one axe and one pair of gloves without grade or level rows; a test adds the rows
// its case depends on.
class UpgradeItemTest : public test::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // Names are read as their text keys, whatever table an earlier test of this program loaded.
        engine::Localization::Main().Clear();
        AddWeapon(1001, WeaponType::Axe);
        AddArmor(3000, ArmorType::Gloves);
    }
    // Adds a row for every grade from 0 up to and including last, so the argument decides where
    // the table ends.
    void AddWeaponGrades(int32_t last) {
        for (int32_t g = 0; g <= last; ++g) {
            auto row = std::make_shared<EquipmentGradeData>();
            row->value = g;
            row->maxLevel = 10;
            row->maxEnhance = 5;
            tables->weaponGradeDatas.GetOrAdd(WeaponType::Axe).TryAdd(g, row);
        }
    }
    // The requirement belongs to the level being reached: the row of level 1 holds the dungeon
    // needed to go from 0 to 1.
    void AddWeaponLevel(int32_t level, int32_t requireDungeon) {
        auto row = std::make_shared<EquipmentLevelData>();
        row->value = level;
        row->requireDungeonClearId = requireDungeon;
        tables->weaponLevelDatas.GetOrAdd(WeaponType::Axe).TryAdd(level, row);
    }

    // Slot flags that permit every upgrade tried with them here. The second one is for grades, and
    // the armour test turns it off.
    EquipmentTable::EquipmentTableInfo allOwned{false, true, true, true};
};

TEST_F(UpgradeItemTest, GradeCapIsTenOrTheEndOfTheTable) {
    // Rows go up to 11, one past the cap. Grade 10 must still count as the maximum although a next
    // row exists, while grade 9 still has next stats to show.
    AddWeaponGrades(11);
    struct Case {
        int32_t grade;
        bool max;
    };
    for (const Case& c : {Case{10, true}, Case{9, false}}) {
        UpgradeItemWeapon preview;
        preview.Setup(UpgradeType::Grade, CreateSystem::CreateWeapon(1001, 1, c.grade, 0, 0), allOwned);
        EXPECT_EQ(preview.isMaxium, c.max) << c.grade;
        EXPECT_EQ(preview.GetNextStats().has_value(), !c.max) << c.grade;
        EXPECT_EQ(preview.GetCombinableType(), ItemType::Weapon);
    }
    // A new, empty table replaces the old one, because rows 5 to 11 would otherwise remain and
    // grade 4 would not be the last. The weapon row has to be added again for the same reason.
    tables = std::make_shared<GameData>();
    GameData::ReplaceInstance(tables);
    AddWeapon(1001, WeaponType::Axe);
    AddWeaponGrades(4);
    UpgradeItemWeapon preview;
    preview.Setup(UpgradeType::Grade, CreateSystem::CreateWeapon(1001, 1, 4, 0, 0), allOwned);
    // Grade 4 is well below ten, so here the maximum comes from the missing row of grade 5.
    EXPECT_TRUE(preview.isMaxium);
}

TEST_F(UpgradeItemTest, LevelStepNeedsItsDungeonClearedAndArmourGradeNeverUpgrades) {
    AddWeaponGrades(1);
    AddWeaponLevel(1, 1005);
    AddWeaponLevel(2, 0);
    UpgradeItemWeapon level;
    // The item is at level 0, so the step asks for the row of level 1 and its dungeon 1005, which
    // has not been cleared. Not being at the maximum and not being upgradeable are separate
    // answers.
    level.Setup(UpgradeType::Level, CreateSystem::CreateWeapon(1001, 1, 1, 0, 0), allOwned);
    EXPECT_FALSE(level.isMaxium);
    EXPECT_FALSE(level.isUpgradeable());
    // A level consumes materials, whereas the weapon's grade in the test above consumes copies of
    // the weapon.
    EXPECT_EQ(level.GetCombinableType(), ItemType::Combinable);
    EXPECT_EQ(level.GetEnhancePercent(), 0.0f);

    UpgradeItemWeapon grade;
    grade.Setup(UpgradeType::Grade, CreateSystem::CreateWeapon(1001, 1, 1, 0, 0), allOwned);
    EXPECT_TRUE(grade.isRequrieDungeonClear);

    UpgradeItemArmor armor;
    EquipmentTable::EquipmentTableInfo armourSlot{false, false, true, true}; // armour slots never grade
    armor.Setup(UpgradeType::Grade, CreateSystem::CreateArmor(3000), armourSlot);
    EXPECT_FALSE(armor.isUpgradeable());
    EXPECT_EQ(armor.GetGrade(), 0);
    EXPECT_EQ(armor.partsType, PartsType::Gloves);
    // Even when asked for a grade, an armour piece names materials, unlike a weapon.
    EXPECT_EQ(armor.GetCombinableType(), ItemType::Combinable);
}

// The preview names the part of its item and its tier as the item screens do: a weapon by kind and
// tier, an armour piece by its part (no tier).
TEST_F(UpgradeItemTest, PreviewNamesThePartAndTheTier) {
    // The row is built by hand because the fixture's helper takes no tier. It uses its own id, so
    // the axe from SetUp stays as it is.
    auto row = std::make_shared<WeaponData>();
    row->id = 1002;
    row->type = WeaponType::Axe;
    row->tier = 2;
    tables->weaponDatas.TryAdd(1002, row);
    UpgradeItemWeapon weapon;
    weapon.Setup(UpgradeType::Grade, CreateSystem::CreateWeapon(1002, 1, 1, 0, 0), allOwned);
    EXPECT_EQ(weapon.GetTier(), 2);
    // With the text table emptied, the lookup returns the key itself, which lets the test check
    // how the key is put together from kind and tier.
    EXPECT_EQ(weapon.GetPartsName(), "weapon_type_axe_tier_2");
    UpgradeItemArmor armor;
    armor.Setup(UpgradeType::Level, CreateSystem::CreateArmor(3000), allOwned);
    EXPECT_EQ(armor.GetTier(), 0);
    EXPECT_EQ(armor.GetPartsName(), "gloves");
}

} // namespace
} // namespace qorn

/*
 * Checks the Utility helpers that work on item records, table rows and live game objects. The
 * first two tests fill the fixture's tables with small rows, create items from them, and compare
 * sort order, summed stats, maximum previews and material counts. The other two use no fixture:
 * each builds its own Engine, creates objects under it, and calls Shutdown after the last check.
 * Within a test the order of steps matters, because later expectations depend on rows, parents and
 * active flags set earlier.
 */
#include "UtilityFixture.h"

#include "data/CharacterStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "state/CreateSystem.h"
#include "ui/Utility.h"

#include <algorithm>
#include <vector>

namespace qorn::test {
namespace {

class UtilitySceneTest : public UtilityTest {
protected:
    // Works for level and grade rows alike because both have the three fields it sets. The attack
    // value is the first of the eight stats and the rest are zero, so a sum shows up in
    // attackPower alone. Copies go into the first upgrade requirement only.
    template <typename Row>
    static std::shared_ptr<Row> StepRow(int32_t value, int32_t attack, int32_t copies = 0) {
        auto row = std::make_shared<Row>();
        row->value = value;
        row->stats = CharacterStats(attack, 0, 0, 0, 0, 0, 0, 0);
        row->upgradeRequirement.counts[0] = copies;
        return row;
    }
};

TEST_F(UtilitySceneTest, SortsPutHigherTierThenHigherIdFirstAndMissingLast) {
    AddWeaponRow(1203, WeaponType::Sword, 3);
    AddWeaponRow(1205, WeaponType::Sword, 3);
    AddWeaponRow(1401, WeaponType::Sword, 4);
    AddAvatarRow(3001, 1);
    // 999 has no weapon row, yet it still yields an item whose id can be read, so it takes part in
    // the sort. The input order differs from the expected one, so an unsorted list would fail.
    std::vector<WeaponInfoPtr> weapons = {CreateSystem::CreateWeapon(1203), CreateSystem::CreateWeapon(999),
                                          CreateSystem::CreateWeapon(1401), CreateSystem::CreateWeapon(1205)};
    // A negative result means the first item goes earlier. Testing with < 0 makes equal items
    // compare false both ways, which std::sort requires.
    std::sort(weapons.begin(), weapons.end(), [](const WeaponInfoPtr& a, const WeaponInfoPtr& b) {
        return Utility::SortWeapon(a.get(), b.get()) < 0;
    });
    std::vector<int32_t> order;
    for (const WeaponInfoPtr& w : weapons) {
        order.push_back(w->id);
    }
    EXPECT_EQ(order, (std::vector<int32_t>{1401, 1205, 1203, 999}));

    const AvatarInfoPtr avatar = CreateSystem::CreateAvatar(3001);
    EXPECT_EQ(Utility::SortEqupment(weapons[0].get(), avatar.get()), 0); // different kinds
    // After the sort, index 0 is 1401 (tier 4) and index 1 is 1205 (tier 3), so the result must be
    // negative.
    EXPECT_LT(Utility::SortEqupment(weapons[0].get(), weapons[1].get()), 0);
    EXPECT_EQ(Utility::SortEqupment(nullptr, avatar.get()), 0);
}

TEST_F(UtilitySceneTest, StatsPreviewsAndMaterialCounts) {
    // The table key must match the step asked for below: level 3 gives 10 and grade 2 gives 100,
    // so the sum is 110. Boots get no rows here and come out as default stats.
    tables->armorLevelDatas.GetOrAdd(ArmorType::Belt).TryAdd(3, StepRow<EquipmentLevelData>(3, 10));
    tables->armorGradeDatas.GetOrAdd(ArmorType::Belt).TryAdd(2, StepRow<EquipmentGradeData>(2, 100));
    // No enhance row: it adds nothing.
    EXPECT_EQ(Utility::GetArmorStat(ArmorType::Belt, 3, 2, 1).attackPower, 110);
    EXPECT_EQ(Utility::GetArmorStat(ArmorType::Boots, 3, 2, 1), CharacterStats());

    // The preview takes its level and enhance from this row's limits, 60 and 15, and its grade
    // from the row's 10. It is the only Axe grade row this test has added when the preview is
    // requested; rows 0 and 2 follow later.
    auto best = StepRow<EquipmentGradeData>(10, 0);
    best->maxLevel = 60;
    best->maxEnhance = 15;
    tables->weaponGradeDatas.GetOrAdd(WeaponType::Axe).TryAdd(10, best);
    AddWeaponRow(1301, WeaponType::Axe, 2);
    // The cast gives null both for a missing preview and for one of another kind, so the assertion
    // below covers both before anything is dereferenced.
    auto preview = std::dynamic_pointer_cast<WeaponInfo>(Utility::GetMaxStatsInfo(ItemType::Weapon, 1301));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->type, WeaponType::Axe);
    EXPECT_EQ((std::array{preview->id, preview->grade, preview->level, preview->enhance}),
              (std::array{1301, 10, 60, 15}));
    EXPECT_EQ(Utility::GetMaxStatsInfo(ItemType::Weapon, 999), nullptr); // no record, no kind
    EXPECT_EQ(Utility::GetMaxStatsInfo(ItemType::Armor, 2101), nullptr);
    auto avatar = Utility::GetMaxStatsInfo(ItemType::Avatar, 3001); // no grade row: defaults
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->grade, 0);

    // Copies spent to reach grade 3: the rows of grades 0, 1 and 2; grade 1 is missing and adds nothing.
    tables->weaponGradeDatas.GetOrAdd(WeaponType::Axe).TryAdd(0, StepRow<EquipmentGradeData>(0, 0, 1));
    tables->weaponGradeDatas.GetOrAdd(WeaponType::Axe).TryAdd(2, StepRow<EquipmentGradeData>(2, 0, 3));
    // At grade 3 the sum is 1 from row 0, nothing for the missing row 1, and 3 from row 2, making
    // 4. Row 10 lies above the current grade and does not count.
    WeaponInfoPtr weapon = CreateSystem::CreateWeapon(1301, 1, 3, 0, 0);
    EXPECT_EQ(Utility::GetRequireMaterialCountByUpgradeType(UpgradeType::Grade, weapon.get()), 4);
    EXPECT_EQ(Utility::GetRequireMaterialCountByUpgradeType(UpgradeType::Grade, nullptr), 0);
    // At grade 0 no step has been taken yet, so even row 0's single copy is left out.
    weapon->grade = 0;
    EXPECT_EQ(Utility::GetRequireMaterialCountByUpgradeType(UpgradeType::Grade, weapon.get()), 0);
}

// A slot button as the item rows use it: shown or hidden, and set up with one item.
class FakeSlot : public engine::Component {
public:
    void Setup(int item) { shown = item; }
    // Starts at 0, which is none of the item values used below, so a slot that was never set up
    // can be told apart.
    int shown = 0;
};

TEST(UtilitySceneObjectsTest, ItemButtonsShowOneItemEachAndHideTheRest) {
    engine::Engine engine(QORN_SOURCE_ASSETS);
    std::vector<FakeSlot*> slots;
    for (int i = 0; i < 3; ++i) {
        slots.push_back(&engine::GameObject::Create("Slot").AddComponent<FakeSlot>());
    }
    // The list becomes slot, null, slot, slot. Items 7, 8 and 9 go to indexes 0, 1 and 2, so 8 is
    // dropped with the null entry instead of moving on to the next button. Index 3 has no item and
    // is hidden.
    slots.insert(slots.begin() + 1, nullptr); // button i takes item i; a missing button is skipped
    Utility::SetupItemButtons(slots, std::vector<int>{7, 8, 9});
    EXPECT_EQ(slots[0]->shown, 7);
    EXPECT_EQ(slots[2]->shown, 9);
    EXPECT_TRUE(slots[2]->gameObject().activeSelf());
    EXPECT_FALSE(slots[3]->gameObject().activeSelf());
    // C++ has no zero-length arrays, so the empty span is a length of 0 over a one-element array.
    const int none[] = {0};
    Utility::SetupItemButtons(slots, std::span<const int>(none, 0));
    EXPECT_FALSE(slots[0]->gameObject().activeSelf());
    engine.Shutdown();
}

TEST(UtilitySceneObjectsTest, SearchScrollCheckAndVectors) {
    engine::Engine engine(QORN_SOURCE_ASSETS);
    engine::GameObject& root = engine::GameObject::Create("Root");
    engine::GameObject& hidden = engine::GameObject::Create("Hidden");
    engine::GameObject& inner = engine::GameObject::Create("Target");
    engine::GameObject& later = engine::GameObject::Create("Target");
    // Root holds Hidden and then the later Target, while the inner Target sits under Hidden. Both
    // targets share a name, so the pointer returned tells which path the search took.
    hidden.transform().SetParent(&root.transform(), false);
    inner.transform().SetParent(&hidden.transform(), false);
    later.transform().SetParent(&root.transform(), false);
    hidden.SetActive(false);
    EXPECT_EQ(Utility::Search(&root, "Target"), &inner); // depth first, inactive included
    // The inner target was never deactivated itself; it is passed over because its parent is
    // inactive.
    EXPECT_EQ(Utility::SearchExcludeInactive(&root, "Target"), &later);
    // Null comes back even though the starting object bears the name.
    EXPECT_EQ(Utility::SearchExcludeInactive(&hidden, "Hidden"), nullptr);
    EXPECT_EQ(Utility::Search(nullptr, "Target"), nullptr);

    // Moves the inner target out of Hidden and scales it by 2 on every axis. This comes after the
    // searches because it changes the tree they rely on.
    Utility::SetParent(&root, &inner, 2.0f, false);
    EXPECT_EQ(inner.transform().parent(), &root.transform());
    EXPECT_EQ(inner.transform().localScale(), glm::vec3(2.0f));

    engine::GameObject& view = engine::GameObject::Create("View");
    auto& panel = view.AddComponent<engine::UIPanel>();
    panel.clipping = engine::UIPanel::Clipping::Clip;
    // The region is 300 wide and 200 high. The vertical checks measure against the height and the
    // horizontal one against the width.
    panel.SetBaseClipRegion({0.0f, 0.0f, 300.0f, 200.0f});
    auto& scroll = view.AddComponent<engine::UIScrollView>();
    scroll.movement = engine::UIScrollView::Movement::Vertical;
    Utility::UIScrollCheck(&scroll, 50.0f, 4); // 200 fits in 200
    EXPECT_FALSE(scroll.enabled());
    // Five cells of 50 need 250, more than the 200 available, so scrolling is switched back on
    // after the exact fit had turned it off.
    Utility::UIScrollCheck(&scroll, 50.0f, 5);
    EXPECT_TRUE(scroll.enabled());
    scroll.movement = engine::UIScrollView::Movement::Horizontal;
    // The same 300 would overflow the height of 200, so the disabled result shows that the
    // movement axis picks the side compared.
    Utility::UIScrollCheck(&scroll, 50.0f, 6); // 300 fits in 300
    EXPECT_FALSE(scroll.enabled());

    // The angle is in degrees and signed: +z to +x is positive, and swapping the arguments flips
    // the sign.
    EXPECT_NEAR(Utility::VectorAngle({0, 0, 1}, {1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Utility::VectorAngle({1, 0, 0}, {0, 0, 1}), -90.0f, 1e-4f);
    // The quarter turn between +z and +x, applied to +z, lands on +x.
    const glm::vec3 turned = Utility::GetVectorRotate2D({0, 0, 1}, {1, 0, 0}, {0, 0, 1});
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
    // Both angles are in degrees and the last argument is the length. Zero angles point along +y,
    // and 90 with 90 points along +z.
    const glm::vec3 up = Utility::GetSphereVector(0.0f, 0.0f, 5.0f);
    EXPECT_NEAR(up.y, 5.0f, 1e-5f);
    const glm::vec3 side = Utility::GetSphereVector(90.0f, 90.0f, 2.0f);
    EXPECT_NEAR(side.z, 2.0f, 1e-5f);
    // The y component is dropped and z becomes the second one.
    EXPECT_EQ(Utility::GetVector3ToVector2({1, 2, 3}), glm::vec2(1, 3));
    engine.Shutdown();
}

} // namespace
} // namespace qorn::test

// The avatar selection panel over the shipped templates, handed its list as the scene does and driven
// by taps: selecting shows the right buttons, equip equips and moves the check, a shorter list hides
// the toggles past it, and a record decomposed meanwhile is taken again when shown.

#include "HeroScreenFixture.h"

#include "engine/base/EventBus.h"
#include "screens/UIButtonItem.h"
#include "screens/UIPanelAvatarSelect.h"

namespace qorn::test {
namespace {

// Opens the panel on two swords of different designs, with the first one equipped, and records
// each selection the panel announces.
class AvatarSelectPanelTest : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        AddWeapon(11001, WeaponType::Sword);
        AddWeapon(12001, WeaponType::Sword);
        // The row of the highest grade, there for the button that shows a design at its maximum.
        // No lower grade has a row yet, which the upgrade mark test relies on.
        auto best = std::make_shared<EquipmentGradeData>();
        best->value = 10;
        tables->weaponGradeDatas.GetOrAdd(WeaponType::Sword).TryAdd(10, best);
        first = CreateSystem::CreateWeapon(11001);
        second = CreateSystem::CreateWeapon(12001);
        GameInfo::weaponList->push_back(first);
        GameInfo::weaponList->push_back(second);
        GameInfo::equipWeapon = first;
        // The callback writes into the fixture's own list. The subscription is the last member and
        // so is destroyed first, before the list it writes to.
        listener = engine::EventSubscription(engine::EventBus::Global(),
                                             engine::EventBus::Global().AddListener<ItemType, int>(
                                                 "SelectAvatar", [this](const ItemType& type, const int& id) {
                                                     selected.emplace_back(type, id);
                                                 }));
        panel = ui->ShowPanel<UIPanelAvatarSelect>(UIPanelAvatarSelect::kName);
        ASSERT_NE(panel, nullptr);
        // The list is handed over through the interface, as the scene does, while the tests
        // inspect the concrete panel.
        view = panel;
        view->Setup({first, second});
        Frames(20);
    }
    // Toggles stand in the order of the list passed to Setup, so 0 is design 11001 and 1 is 12001.
    UIToggleAvatarSelect& Toggle(int i) { return *panel->toggleList[static_cast<std::size_t>(i)]; }
    static bool Checked(UIToggleAvatarSelect& t) { return t.toggleCheck->value(); }

    WeaponInfoPtr first, second;
    UIPanelAvatarSelect* panel = nullptr;
    IAvatarSelectView* view = nullptr;
    std::vector<std::pair<ItemType, int>> selected;
    engine::EventSubscription listener;
};

TEST_F(AvatarSelectPanelTest, SelectThenEquipMovesTheCheck) {
    ASSERT_EQ(panel->toggleList.size(), 2u);
    EXPECT_TRUE(Checked(Toggle(0)));
    EXPECT_FALSE(Checked(Toggle(1)));
    // Nothing has been selected yet. The check marks the equipped sword, which is a different
    // thing from the selection.
    EXPECT_FALSE(Shown(panel->buttonEquip));

    Tap(Toggle(0).gameObject());
    EXPECT_FALSE(Shown(panel->buttonEquip)) << "already equipped";
    EXPECT_TRUE(Shown(panel->buttonMaxStats));
    EXPECT_FALSE(Shown(panel->buttonBuy));
    Tap(Toggle(1).gameObject());
    EXPECT_TRUE(Shown(panel->buttonEquip));
    // Both taps are announced in order, including the one on the sword that was already equipped.
    EXPECT_EQ(selected,
              (std::vector<std::pair<ItemType, int>>{{ItemType::Weapon, 11001}, {ItemType::Weapon, 12001}}));

    Tap(*panel->buttonEquip);
    // The same record that was handed to the panel becomes the equipped one, and the check moves
    // with it.
    EXPECT_EQ(GameInfo::equipWeapon, second);
    EXPECT_TRUE(Checked(Toggle(1)));
    EXPECT_FALSE(Checked(Toggle(0)));
    EXPECT_FALSE(Shown(panel->buttonEquip)) << "the equipped design needs no equip button";

    Tap(*panel->buttonMaxStats);
    EXPECT_TRUE(ui->IsActivePanel("Panel ItemPopup")) << "the design at its maximum";
}

TEST_F(AvatarSelectPanelTest, ASecondSetupReusesTogglesAndHidesThosePastTheList) {
    // Remembers the address of the first toggle to prove that it is refilled and not created
    // again.
    UIToggleAvatarSelect* kept = &Toggle(0);
    view->Setup({second});
    Frames(2);
    // The list keeps its two toggles although one item was passed; the second is hidden and stays
    // available for a longer list.
    ASSERT_EQ(panel->toggleList.size(), 2u);
    EXPECT_EQ(&Toggle(0), kept);
    EXPECT_EQ(Toggle(0).equipmentInfo, second);
    EXPECT_TRUE(Shown(Toggle(0).gameObject()));
    EXPECT_FALSE(Shown(Toggle(1).gameObject()));
    EXPECT_EQ(TextOf(Toggle(0).labelName), Utility::GetItemName(second.get()));
}

TEST_F(AvatarSelectPanelTest, EnoughSpareCopiesForTheNextGradeShowTheUpgradeMark) {
    auto row = std::make_shared<EquipmentGradeData>();
    row->value = 1;
    // One spare copy is enough to reach grade 1.
    row->upgradeRequirement.counts = {1, 0, 0, 0};
    tables->weaponGradeDatas.GetOrAdd(WeaponType::Sword).TryAdd(1, row);
    // The new row is in the table by now, but the mark was worked out during the earlier Setup and
    // does not change by itself.
    EXPECT_FALSE(Shown(Toggle(1).buttonItem->spriteUp)) << "no row when the list was set up";
    GameInfo::weaponList->push_back(CreateSystem::CreateWeapon(12001)); // a spare copy
    // A second Setup works the marks out again, now with both the row and the spare copy present.
    view->Setup({first, second});
    EXPECT_TRUE(Shown(Toggle(1).buttonItem->spriteUp));
    EXPECT_FALSE(Shown(Toggle(0).buttonItem->spriteUp)) << "11001 has no spare copy";
}

TEST_F(AvatarSelectPanelTest, ARecordGoneWhileHiddenIsTakenAgainWhenShown) {
    // Hidden first, so the change to the inventory happens while the panel is not shown.
    panel->gameObject().SetActive(false);
    // The shown copy of 12001 was decomposed; another copy of the design remains.
    GameInfo::weaponList->erase(GameInfo::weaponList->begin() + 1);
    WeaponInfoPtr other = CreateSystem::CreateWeapon(12001);
    GameInfo::weaponList->push_back(other);
    // Showing the panel again is what triggers the lookup; no new Setup is made. The toggle finds
    // its replacement by design, which is why another copy of 12001 will do.
    panel->gameObject().SetActive(true);
    EXPECT_EQ(Toggle(1).equipmentInfo, other);
}

} // namespace
} // namespace qorn::test

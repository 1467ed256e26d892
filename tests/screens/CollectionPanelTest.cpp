// The collection tab over the shipped template, driven by taps: the three lists in their orders with
// their locks, the maximum record behind a tap, and the preview mode with its way back (the switch,
// the back key, and hiding the tab).

#include "HeroScreenFixture.h"

#include "foundation/CommandStack.h"
#include "screens/UIButtonItem.h"
#include "screens/UIPanelCollection.h"
#include "ui/UIMenuList.h"

namespace qorn::test {
namespace {

// Shows the collection tab over a small set of designs and reads its cells back as one string of
// ids and locks. Set-up fills the design tables and the owned items, then subscribes to the camera
// events, and shows the panel last, so the first list is built from complete data. The tests tap
// tabs, cells and the preview switch; the preview is followed through the panel's flag, the camera
// views posted and the number of commands on the back-key stack.
class CollectionPanelTest : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        // Added out of the order expected on screen: the list must put 12001 first for its tier 3,
        // then 11002 before 11001, which share tier 1.
        for (auto [id, tier] : {std::pair{11001, 1}, {12001, 3}, {11002, 1}}) {
            auto row = std::make_shared<WeaponData>();
            row->id = id;
            row->type = WeaponType::Sword;
            row->tier = tier;
            tables->weaponDatas.TryAdd(id, row);
        }
        auto best = std::make_shared<EquipmentGradeData>();
        // The top grade record for swords: its value 10 and level 50 are what a tapped weapon cell
        // must describe.
        best->value = 10;
        best->maxLevel = 50;
        best->maxEnhance = 9;
        tables->weaponGradeDatas.GetOrAdd(WeaponType::Sword).TryAdd(10, best);
        AddAvatar(21001);
        AddAvatar(21002);
        AddAbility(100);
        AddAbility(101);
        AddAbility(102);
        // Ability 101 is left out, so the ability list must skip it. The two ids are given in
        // falling order while the list shows them rising. The cast is needed because the table
        // hands out const records.
        for (int id : {102, 100})
            std::const_pointer_cast<AbilityData>(tables->GetAbilityData(id))->visible = true;
        // Owning 11001 and 21001 is what takes the lock off their cells; the other designs stay
        // locked.
        GameInfo::equipWeapon = CreateSystem::CreateWeapon(11001);
        GameInfo::weaponList->push_back(GameInfo::equipWeapon);
        GameInfo::equipAvatar = CreateSystem::CreateAvatar(21001);
        GameInfo::avatarList->push_back(GameInfo::equipAvatar);
        engine::EventBus& bus = engine::EventBus::Global();
        listeners.emplace_back(bus, bus.AddListener<LobbyCameraViewType>(
                                        UIMenuList::kChangeLobbyCamera,
                                        [this](const LobbyCameraViewType& view) { views.push_back(view); }));
        panel = ui->ShowPanel<UIPanelCollection>(UIPanelCollection::kName);
        ASSERT_NE(panel, nullptr);
        Frames(20);
    }
    // "id:locked" of each shown cell, in order.
    std::string Cells() const {
        // Hidden cells are passed over, because cells stay in the list for reuse: after three
        // weapons, two avatars leave one cell switched off.
        std::string out;
        for (const auto& cell : panel->toggleList)
            if (cell && cell->gameObject().activeSelf())
                out += (out.empty() ? "" : " ") + std::to_string(cell->id) +
                       (Shown(cell->button->spriteLock) ? "L" : "");
        return out;
    }
    // The index is not checked, so it must be below the number of cells made so far.
    UIToggleCollection& Cell(int i) { return *panel->toggleList[static_cast<std::size_t>(i)]; }

    UIPanelCollection* panel = nullptr;
    std::vector<LobbyCameraViewType> views;
    std::vector<engine::EventSubscription> listeners;
};

TEST_F(CollectionPanelTest, ListsEveryDesignInOrderWithLocksAndTheMaximumBehindATap) {
    EXPECT_EQ(Cells(), "12001L 11002L 11001") << "higher tier first, then higher id; owned ones unlocked";
    Tap(Cell(0).button->gameObject()); // a locked design still opens its maximum description
    ASSERT_NE(Cell(0).info, nullptr);
    EXPECT_EQ(Cell(0).info->id, 12001);
    EXPECT_EQ(Cell(0).info->grade, 10);
    EXPECT_EQ(Cell(0).info->level, 50);
    ASSERT_TRUE(ui->IsActivePanel("Panel ItemPopup"));
    // The pop-up is closed before the tabs of the panel are tapped.
    ui->HidePanel("Panel ItemPopup", true);

    Tap(At(panel, "Tab Avatars"));
    EXPECT_EQ(Cells(), "21002L 21001");
    // This is the cell that kept the record of 12001; without the reset it would go on holding a
    // weapon while showing avatar 21002.
    EXPECT_EQ(Cell(0).info, nullptr) << "a new set-up drops the kept record";
    Tap(At(panel, "Tab Abilities"));
    EXPECT_EQ(Cells(), "100L 102L") << "visible abilities only, by id";
    EXPECT_EQ(panel->toggleList.size(), 3u) << "cells are reused across the lists";
}

TEST_F(CollectionPanelTest, PreviewDressesTheHeroAndEveryWayOutRestoresIt) {
    Tap(At(panel, "Toggle Preview"));
    ASSERT_TRUE(panel->isPreviewMode);
    EXPECT_EQ(views.back(), LobbyCameraViewType::CollectionPreview);
    // Entering the preview puts one command on the stack, which is what the back key takes off
    // later.
    EXPECT_EQ(CommandStack::Instance().Count(), 1u);
    Tap(Cell(0).button->gameObject()); // locked 12001
    EXPECT_EQ(panel->currentWeaponId, 12001);
    EXPECT_TRUE(Shown(Cell(0).highLight));
    EXPECT_EQ(Cell(0).info, nullptr) << "no description in preview mode";
    Tap(Cell(2).button->gameObject());
    // The highlight moves with the choice: the cell chosen before has to lose it.
    EXPECT_FALSE(Shown(Cell(0).highLight));
    EXPECT_EQ(panel->currentWeaponId, 11001);

    // The back key pops the preview's command, which switches the toggle off.
    CommandStack::Instance().Remove(true);
    EXPECT_FALSE(panel->isPreviewMode);
    EXPECT_FALSE(panel->togglePreview->value());
    EXPECT_EQ(views.back(), LobbyCameraViewType::Collection);

    // Hiding the tab mid-preview leaves the preview too.
    Tap(At(panel, "Toggle Preview"));
    Tap(Cell(1).button->gameObject());
    ASSERT_TRUE(panel->isPreviewMode);
    // Counted after the preview has posted its own view, so that hiding the tab can be shown to
    // add none.
    const std::size_t turns = views.size();
    ui->HidePanel(UIPanelCollection::kName, true);
    EXPECT_FALSE(panel->isPreviewMode);
    EXPECT_FALSE(panel->togglePreview->value());
    // The command must go with the preview; left on the stack, it would take the next press of the
    // back key for a preview already over.
    EXPECT_EQ(CommandStack::Instance().Count(), 0u);
    EXPECT_EQ(views.size(), turns) << "the tab shown next turns the camera";

    // The ability list switches the preview off.
    ui->ShowPanel(UIPanelCollection::kName);
    Frames(20);
    Tap(At(panel, "Toggle Preview"));
    Tap(At(panel, "Tab Abilities"));
    // Abilities have no preview, so changing to their list ends the mode and clears its command as
    // the other ways out do.
    EXPECT_FALSE(panel->isPreviewMode);
    EXPECT_EQ(CommandStack::Instance().Count(), 0u);
}

} // namespace
} // namespace qorn::test

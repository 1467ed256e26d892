// The item screens over the shipped templates and design tables, with a hero made as the creation
// screen makes one, driven by taps: the item popup, the inventory with its decomposition, and the road
// from an equipped slot through the item status to an upgrade and its result popups.

#include "ScreenFixture.h"

#include "engine/base/Files.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Resources.h"
#include "engine/ui/UIToggle.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIButtonItem.h"
#include "screens/UIItemStatus.h"
#include "screens/UIPanelInventory.h"
#include "screens/UIPanelItemUpgrade.h"
#include "state/EquipmentTable.h"
#include "state/GameInfo.h"
#include "ui/UIMenuList.h"
#include "ui/UIPanelMessageBox.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace qorn::test {
namespace {

using screens::Text;

// Reads panels by name, so tests can check what is on screen without holding pointers to widgets.
class ItemScreensTest : public PackScreenTest {
protected:
    bool Active(std::string_view panel) const { return ui->IsActivePanel(panel); }
    // A missing panel, a missing child and a child under an inactive parent all give false. The
    // search goes by name alone, so the child may sit at any depth.
    bool Shown(std::string_view panel, std::string_view name) {
        engine::GameObject* root = PanelObject(panel);
        engine::GameObject* found = root ? GameHelper::Search(root, name) : nullptr;
        return found != nullptr && found->activeInHierarchy();
    }
    std::string LabelIn(std::string_view panel, std::string_view name) {
        engine::GameObject* found = GameHelper::Search(PanelObject(panel), name);
        auto* label = found ? found->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text() : "<none>";
    }
};

// Builds each panel through the UI system and checks the kind its template gives it, then reads
// the template files as plain JSON to check the text keys and sprite names they mention.
TEST_F(ItemScreensTest, EveryTemplateBuildsCleanWithItsKind) {
    struct Case {
        const char* name;
        PanelType kind;
    };
    const Case cases[] = {{"Panel Inventory", PanelType::MainLobby}, {"Panel ItemPopup", PanelType::ToolTip},
                          {"Panel ItemStatus", PanelType::Main},     {"Panel ItemUpgrade", PanelType::Main},
                          {"Panel Result Popup", PanelType::Popup},  {"Panel Level Up", PanelType::Popup}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* tm = ui->CreatePanel(c.name);
        ASSERT_NE(tm, nullptr);
        auto* panel = tm->gameObject().GetComponent<UIPanelBase>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->type, c.kind);
    }
    // The inventory cell is not a panel, so it is loaded and instantiated directly instead of
    // going through CreatePanel.
    auto cell = engine::Resources::LoadTemplate("UI/Button Inventory");
    ASSERT_TRUE(cell);
    EXPECT_NE(engine::Instantiate(cell)->GetComponent<UIButtonInventory>(), nullptr);
    EXPECT_EQ(Issues(), "");

    // Every text key is in the table and every sprite in the placeholder atlas.
    const std::string atlas =
        engine::ReadWholeFile(std::filesystem::path(QORN_SOURCE_ASSETS) / "UI/Atlas/Common.json")
            .value_or("");
    // A std::function held by name, because the lambda has to call itself for nested objects and
    // arrays.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            for (const auto& [field, value] : node.items()) {
                if (field == "key" && value.is_string()) {
                    EXPECT_TRUE(engine::Localization::Main().Exists(value.get<std::string>())) << value;
                }
                // The name is searched with its quotes, so "Star" is not satisfied by an entry
                // called "Star2". If the atlas file could not be read, its text is empty and this
                // check is skipped.
                if (field == "spriteName" && value.is_string() && !atlas.empty()) {
                    EXPECT_NE(atlas.find("\"" + value.get<std::string>() + "\""), std::string::npos) << value;
                }
                walk(value);
            }
        } else if (node.is_array()) {
            for (const auto& value : node) {
                walk(value);
            }
        }
    };
    for (const char* name :
         {"Button Item", "Button Inventory", "Panel Inventory", "Panel ItemPopup", "Panel ItemStatus",
          "Panel ItemUpgrade", "Panel Result Popup", "Panel Level Up"}) {
        SCOPED_TRACE(name);
        // A template missing from the source assets gives an empty stream, and the parse then
        // throws, which fails the test.
        std::ifstream file(std::filesystem::path(QORN_SOURCE_ASSETS) / "UI" /
                           (std::string(name) + ".template.json"));
        walk(nlohmann::json::parse(file));
    }
}

// Covers the three outcomes of asking for an item's description: a weapon shows stats and an
// ability, a material shows the owned count, and experience or an item id of 0 opens nothing.
TEST_F(ItemScreensTest, ASlotOpensTheDescriptionAndNothingOpensForExpOrNoItem) {
    auto* slot = UIButtonItemBase::CreateButton<UIButtonItemData>(UIParent(), 1.0f);
    ASSERT_NE(slot, nullptr);
    slot->Setup(ItemData(ItemType::Weapon, kWeapon, 3, 0));
    Tap(slot->gameObject());
    ASSERT_TRUE(Active("Panel ItemPopup"));
    EXPECT_EQ(LabelIn("Panel ItemPopup", "Name"), Utility::GetItemName(ItemType::Weapon, kWeapon));
    EXPECT_TRUE(Shown("Panel ItemPopup", "Skill Info")) << "the weapon carries an ability";
    EXPECT_NE(LabelIn("Panel ItemPopup", "Stats Name"), "");
    TapIn("Panel ItemPopup", "Button Close");
    // Closing takes some frames, so the panel is checked only after they have run.
    Frames(30);
    EXPECT_FALSE(Active("Panel ItemPopup"));

    // The first entry has a valid amount but is experience; the second is a weapon with id 0. Each
    // must be turned down for its own reason.
    for (const ItemData& nothing :
         {ItemData(ItemType::Exp, 1, 0, 500), ItemData(ItemType::Weapon, 0, 0, 0)}) {
        Utility::ShowItemPopup(nothing.type, nothing.itemId, nothing.grade, nothing.count);
        EXPECT_FALSE(Active("Panel ItemPopup")) << EnumName(nothing.type);
    }
    // The same rule through the overload that takes a created item instead of type, id, grade and
    // count.
    Utility::ShowItemPopup(CreateSystem::CreateExp(40));
    EXPECT_FALSE(Active("Panel ItemPopup"));

    // Materials show the owned count instead of stats.
    Grant(CreateSystem::CreateCombinable(40004, 6));
    // The slot itself says 2 while the hero owns 6. The two numbers differ so that the check below
    // proves the popup shows the owned count and not the slot's.
    slot->Setup(ItemData(ItemType::Combinable, 40004, 0, 2));
    Tap(slot->gameObject());
    ASSERT_TRUE(Active("Panel ItemPopup"));
    EXPECT_EQ(LabelIn("Panel ItemPopup", "Desc Top"), Utility::GetOwnedItemCountText(6));
    EXPECT_FALSE(Shown("Panel ItemPopup", "Stats Name"));
    EXPECT_FALSE(Shown("Panel ItemPopup", "Skill Info"));
}

// Starts each test with the inventory open, reached through the lobby menu, and with a known set
// of items: four swords counting the worn one, two pieces of material 40004 and 5000 gold.
class InventoryTest : public ItemScreensTest {
protected:
    void SetUp() override {
        ItemScreensTest::SetUp();
        // Two spare copies of the worn sword (one raised two grades) and a higher-tier sword.
        spare = CreateSystem::CreateWeapon(kWeapon);
        graded = CreateSystem::CreateWeapon(kWeapon);
        graded->grade = 3;
        better = CreateSystem::CreateWeapon(11003);
        // The three swords stay reachable through the fixture's pointers, so tests can later ask
        // for the cell of one exact copy.
        for (const auto& w : {spare, graded, better}) {
            GameInfo::IncreaseWeapon(w);
        }
        GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(40004, 2));
        GameInfo::IncreaseCurrency(CurrencyType::Gold, 5000);
        // Sent once, after all items are in place and before the inventory is opened.
        GameInfo::UpdateItemBroadCast();
        engine::GameObject* bar = engine::Instantiate(engine::Resources::LoadTemplate("UI/Lobby Menu"));
        ASSERT_NE(bar, nullptr);
        bar->transform().SetParent(ui->cachedTransform, false);
        menu = bar->GetComponent<UIMenuList>();
        Frames(1);
        Tap(menu->toggles[2]->gameObject()); // the lobby's Inventory tab
        ASSERT_TRUE(Active("Panel Inventory"));
        inventory = ui->FindPanel<UIPanelInventory>("Panel Inventory");
    }
    // The list keeps cells that are switched off when a tab needs fewer of them, so only active
    // ones count. The result keeps the order of the list, which the sorting checks rely on.
    std::vector<ItemInfoPtr> ShownCells() const {
        std::vector<ItemInfoPtr> out;
        for (UIButtonInventory* cell : inventory->buttonList) {
            if (cell->gameObject().activeSelf()) {
                out.push_back(cell->currentItem);
            }
        }
        return out;
    }
    // Compares pointers, not item ids: spare, graded and the worn sword share one id and could not
    // be told apart otherwise. Returns null when the item has no cell on the current tab.
    UIButtonInventory* CellOf(const ItemInfoPtr& item) const {
        for (UIButtonInventory* cell : inventory->buttonList) {
            if (cell->gameObject().activeSelf() && cell->currentItem == item) {
                return cell;
            }
        }
        return nullptr;
    }
    void TapCell(const ItemInfoPtr& item) {
        UIButtonInventory* cell = CellOf(item);
        ASSERT_NE(cell, nullptr);
        // The tap goes to the item button inside the cell, not to the cell's own object.
        Tap(cell->button->gameObject());
    }

    UIMenuList* menu = nullptr;
    UIPanelInventory* inventory = nullptr;
    WeaponInfoPtr spare, graded, better;
};

// Walks from materials to weapons and back, checking both the contents and the order of the cells.
TEST_F(InventoryTest, TabsListTheOwnedItemsWithTheWornOneFirst) {
    Frames(1);
    ASSERT_EQ(ShownCells().size(), 1u) << "the materials tab is on when the panel opens";
    EXPECT_EQ(ShownCells()[0]->GetItemId(), 40004);
    TapIn("Panel Inventory", "Tab Weapon");
    const std::vector<ItemInfoPtr> weapons = ShownCells();
    ASSERT_EQ(weapons.size(), 4u);
    EXPECT_EQ(weapons[0], GameInfo::equipWeapon) << "worn first, whatever its tier";
    // Only the first two places are fixed here. The order of the two remaining copies, spare and
    // graded, is not checked.
    EXPECT_EQ(weapons[1], better);
    EXPECT_TRUE(CellOf(GameInfo::equipWeapon)->button->spriteEquip->gameObject().activeSelf());

    TapIn("Panel Inventory", "Tab Item");
    // Going from four weapons back to one material shows that the surplus cells are switched off
    // and the first one is filled anew.
    ASSERT_EQ(ShownCells().size(), 1u);
    EXPECT_EQ(ShownCells()[0]->GetItemId(), 40004);

    TapIn("Panel Inventory", "Tab Weapon");
    TapCell(better);
    EXPECT_TRUE(Active("Panel ItemPopup")) << "outside decomposition a tap describes the item";
}

TEST_F(InventoryTest, ACellTemplateWithoutItsComponentLeavesNoObjectInTheGrid) {
    // The cell template as a broken pack would hold it: the same object without its component.
    auto shipped = engine::Resources::LoadTemplate(UIButtonInventory::kTemplate);
    ASSERT_NE(shipped, nullptr);
    // A copy of the JSON, so the shipped template object itself stays as it was.
    nlohmann::json broken = shipped->root();
    auto& components = broken["components"];
    components.erase(
        std::remove_if(components.begin(), components.end(),
                       [](const nlohmann::json& c) { return c.value("type", "") == "UIButtonInventory"; }),
        components.end());
    // Replaces the cached entry, so the next load of the cell template gets the broken one. This
    // works only while the key matches the one the loader uses: "template:" followed by the
    // template's path.
    engine.assetCache()["template:" + std::string(UIButtonInventory::kTemplate)] =
        std::make_shared<const engine::Template>(std::string(UIButtonInventory::kTemplate), shipped->file(),
                                                 broken);
    std::vector<std::string> reports;
    // The sink holds a reference to reports, so the previous one has to be put back before this
    // test's locals go away.
    auto previous = engine::ContentLog::SetSink(
        [&](const engine::ContentIssue& issue) { reports.push_back(issue.file + ": " + issue.message); });

    // Both counts are taken before the tab change. Afterwards an equal child count shows that no
    // half-built object was left in the grid, and an equal list size that no null or broken cell
    // was recorded.
    const int cells = inventory->grid->transform().childCount();
    const std::size_t made = inventory->buttonList.size();
    TapIn("Panel Inventory", "Tab Weapon"); // four weapons: more cells than the materials tab made
    Frames(1);
    engine::ContentLog::SetSink(std::move(previous));
    EXPECT_EQ(inventory->grid->transform().childCount(), cells);
    EXPECT_EQ(inventory->buttonList.size(), made);
    EXPECT_FALSE(reports.empty()) << "the broken template is reported";
}

// Follows one decomposition from choosing two copies, through dropping and choosing one again, to
// the confirmed result in the hero's belongings.
TEST_F(InventoryTest, DecomposingMergesTheYieldOfTheSelectionAndRemovesIt) {
    TapIn("Panel Inventory", "Tab Weapon");
    TapIn("Panel Inventory", "Button Decompose");
    UIDecompose& area = *inventory->decomposePanel;
    ASSERT_TRUE(area.gameObject().activeSelf());
    EXPECT_TRUE(Shown("Panel Inventory", "Not Selected"));

    TapCell(GameInfo::equipWeapon); // worn: cannot be chosen
    EXPECT_TRUE(area.decomposeItemList.empty());
    TapCell(spare);
    TapCell(graded);
    ASSERT_EQ(area.decomposeItemList.size(), 2u);
    EXPECT_TRUE(CellOf(spare)->IsChecked());
    ASSERT_EQ(area.rewardItemList.size(), 1u) << "both copies yield into one entry";
    const int perCopy = GameData::instance().GetDecomposeData(ItemType::Weapon, kWeapon)->item->count;
    // The graded copy is worth as many plain copies as its grade took, and never less than one.
    // With a yield of 2 per copy and a worth of 3, for example, the pair would give 2 * (1 + 3) =
    // 8.
    const int gradedTimes =
        std::max(1, Utility::GetRequireMaterialCountByUpgradeType(UpgradeType::Grade, graded.get()));
    // Were this 1, the total below would be the same whether or not the grade is taken into
    // account.
    EXPECT_GT(gradedTimes, 1);
    EXPECT_EQ(area.rewardItemList[0].count, perCopy * (1 + gradedTimes));
    EXPECT_EQ(area.labelPrice->text(), "200");
    // The yield slot lies over the area's window and takes the tap itself.
    Tap(area.buttonList.at(0)->gameObject());
    EXPECT_TRUE(Active("Panel ItemPopup"));
    // The popup must be out of the way before the next tap, which is meant for a cell beneath it.
    ui->HidePanel("Panel ItemPopup", true);
    TapCell(graded); // deselect: the other copy's share stays
    EXPECT_EQ(area.rewardItemList[0].count, perCopy);
    // Chosen again, so that the confirmation below covers both copies.
    TapCell(graded);

    // The swords yield the same material the hero already holds, so the result is checked as a
    // gain over this count.
    const int before = GameInfo::GetCombinableCount(40004);
    TapIn("Panel Inventory", "Button Confirm");
    ASSERT_TRUE(Active("Panel MessageBox"));
    TapIn("Panel MessageBox", "Button Yes");
    EXPECT_EQ(GameInfo::GetCombinableCount(40004), before + perCopy * (1 + gradedTimes));
    EXPECT_FALSE(GameInfo::IsExistWeapon(spare));
    EXPECT_FALSE(GameInfo::IsExistWeapon(graded));
    // The price shown for the two copies is taken once: 5000 - 200 leaves 4800.
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 5000 - 200);
    // Four swords less the two decomposed ones: the worn sword and the higher-tier one remain.
    EXPECT_EQ(ShownCells().size(), 2u) << "the tab is rebuilt without them";
    EXPECT_TRUE(area.decomposeItemList.empty());
}

// Separates two things a tab change touches: the choosing mode stays on, while the list of chosen
// items is emptied.
TEST_F(InventoryTest, OnlyWeaponsAndAvatarsCanBeChosenAndClosingEndsTheChoice) {
    TapIn("Panel Inventory", "Tab Item");
    TapIn("Panel Inventory", "Button Decompose");
    UIDecompose& area = *inventory->decomposePanel;
    TapCell(ShownCells().at(0));
    EXPECT_TRUE(area.decomposeItemList.empty()) << "a material would yield and stay";
    EXPECT_FALSE(inventory->buttonList[0]->IsChecked());

    TapIn("Panel Inventory", "Tab Weapon"); // switching tabs keeps choosing
    TapCell(spare);
    EXPECT_EQ(area.decomposeItemList.size(), 1u);
    TapIn("Panel Inventory", "Tab Avatar");
    EXPECT_TRUE(area.decomposeItemList.empty()) << "a new tab starts a new choice";
    EXPECT_TRUE(inventory->buttonList[0]->decomposeMode);

    // Opening the area put one command on the stack, and the tab changes since then added none.
    EXPECT_EQ(CommandStack::Instance().Count(), 1u);
    CommandStack::Instance().Remove(true); // the back key closes the area
    EXPECT_FALSE(area.gameObject().activeSelf());
    EXPECT_FALSE(inventory->buttonList[0]->decomposeMode);
}

// Provides one equipment slot and the way from it to the upgrade panel. Tests hand out items and
// gold first, then call OpenUpgrade, press the upgrade button and read the outcome through Played.
class UpgradeTest : public ItemScreensTest {
protected:
    void SetUp() override {
        ItemScreensTest::SetUp();
        engine::GameObject& holder = engine::GameObject::Create("Weapon Slot");
        holder.SetLayer("UI");
        holder.transform().SetParent(UIParent(), false);
        slot = &holder.AddComponent<UIButtonItemStatus>();
    }
    // Opens the worn weapon's status from its slot and the upgrade of a kind from its button.
    void OpenUpgrade(const char* stepButton) {
        // The table is brought up to date first, then the slot is switched off and on so that it
        // sets itself up again with whatever the test granted after SetUp.
        EquipmentTable::UpdateAll();
        slot->gameObject().SetActive(false);
        slot->gameObject().SetActive(true);
        Tap(slot->buttonItem->gameObject());
        ASSERT_TRUE(Active("Panel ItemStatus"));
        TapIn("Panel ItemStatus", stepButton);
        ASSERT_TRUE(Active("Panel ItemUpgrade"));
    }
    // Null until a result popup has been created for the first time.
    UIPanelResultPopup* Result() { return ui->FindPanel<UIPanelResultPopup>("Panel Result Popup"); }
    // The event root shown, with "+" or "-" for its Success or Fail child.
    std::string Played() {
        // Turns the popup into one short text: "EquipmentLevel+" is a level step that succeeded,
        // "EquipmentEnhance-" an enhancement that failed. "closed" means no popup is showing,
        // "none" that it is showing without an active event. If both children were active the text
        // would end in "+-", so an exact comparison also catches that.
        UIPanelResultPopup* popup = Result();
        if (popup == nullptr || !popup->gameObject().activeSelf()) {
            return "closed";
        }
        for (const auto& e : popup->eventList) {
            if (e.root->activeSelf()) {
                return e.root->name() + (e.success->activeSelf() ? "+" : "") +
                       (e.fail->activeSelf() ? "-" : "");
            }
        }
        return "none";
    }

    UIButtonItemStatus* slot = nullptr;
};

// Takes the sword from level 1 to 2 for 140 gold and one material, then goes back through the
// panels to see that each shows the new state.
TEST_F(UpgradeTest, ALevelStepSpendsItsPriceAndPlaysItsSuccess) {
    WeaponInfoPtr sword = GameInfo::equipWeapon;
    Grant(CreateSystem::CreateCombinable(40001, 5));
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 1000);
    OpenUpgrade("Button Level Up");
    EXPECT_TRUE(slot->buttonItem->spriteUp->gameObject().activeSelf()) << "a step can be taken";
    EXPECT_EQ(LabelIn("Panel ItemUpgrade", "Cost"), "140");
    EXPECT_NE(LabelIn("Panel ItemUpgrade", "Next"), "") << "the stats after the step";

    auto* materials = ui->FindPanel<UIPanelItemUpgrade>("Panel ItemUpgrade")->combinableList.Get();
    Tap(materials->combinableList.at(0)->gameObject()); // a material slot over the window describes it
    EXPECT_TRUE(Active("Panel ItemPopup"));
    ui->HidePanel("Panel ItemPopup", true);
    TapIn("Panel ItemUpgrade", "Button Upgrade");
    EXPECT_EQ(sword->level, 2);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 1000 - 140);
    // One of the five granted pieces is used up by the step.
    EXPECT_EQ(GameInfo::GetCombinableCount(40001), 4);
    EXPECT_EQ(Played(), "EquipmentLevel+");
    EXPECT_EQ(LabelIn("Panel ItemUpgrade", "Cost"), "180") << "the panel shows the next step";
    TapIn("Panel Result Popup", "Button Close");
    EXPECT_EQ(Played(), "closed");
    // This step does not lift the hero's level, so closing the result must not bring up the
    // level-up popup.
    EXPECT_FALSE(Active("Panel Level Up"));
    TapIn("Panel ItemUpgrade", "Button Close");
    Frames(30);
    ASSERT_TRUE(Active("Panel ItemStatus")) << "the covered status comes back";
    EXPECT_EQ(LabelIn("Panel ItemStatus", "Level"), engine::Localization::Main().Format("level_text", 2));
}

// The gold covers the price of 140, so the lack of material is the only thing that can stop the
// step.
TEST_F(UpgradeTest, WithoutTheMaterialsOneBoxSaysSoAndNothingIsSpent) {
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 1000);
    OpenUpgrade("Button Level Up");
    TapIn("Panel ItemUpgrade", "Button Upgrade");
    EXPECT_EQ(GameInfo::equipWeapon->level, 1);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 1000);
    ASSERT_TRUE(Active("Panel MessageBox"));
    EXPECT_EQ(LabelIn("Panel MessageBox", "Title"), Text("character_popup_title_3"));
    EXPECT_EQ(Played(), "closed");
}

TEST_F(UpgradeTest, AFailedEnhanceCostsItsPriceAndPlaysTheFailure) {
    Grant(CreateSystem::CreateCombinable(40004, 3));
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 2000);
    // The chance in the first step is 100%, so a roll within the usual range could not fail. 1.5
    // lies above even that and forces the failure.
    ActionManager::rollEnhance = [] {
        return 1.5f;
    }; // above any chance
    OpenUpgrade("Button Enhance Up");
    EXPECT_TRUE(Shown("Panel ItemUpgrade", "Enhance Percent"));
    TapIn("Panel ItemUpgrade", "Button Upgrade");
    EXPECT_EQ(GameInfo::equipWeapon->enhance, 0);
    EXPECT_EQ(GameInfo::equipWeapon->enhanceFailCount, 1);
    // A failed attempt is charged like a successful one: 2000 - 500 leaves 1500, while the
    // enhancement stays at 0.
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 2000 - 500);
    EXPECT_EQ(Played(), "EquipmentEnhance-");
    // The base chance of the first step is 100%, so one failure earned a tenth of it.
    EXPECT_EQ(LabelIn("Panel ItemUpgrade", "Enhance Percent"), "Bonus chance +10%");
}

// A grade step of a weapon whose ability the hero owns plays three popups in a row: the weapon's
// result, the ability's, then the level-up. Each closes before the next opens, so none is lost.
TEST_F(UpgradeTest, AGradeStepChainsTheAbilityResultAndTheLevelUp) {
    WeaponInfoPtr sword = GameInfo::equipWeapon;
    const int abilityId = GameData::instance().GetAbilityData(ItemType::Weapon, kWeapon)->id;
    // Owned before the step, since the ability's own result popup is expected only for an ability
    // the hero has.
    GameInfo::IncreaseAbility(CreateSystem::CreateAbility(abilityId, 0));
    // The grade whose next step lifts the hero a level.
    int grade = 1;
    // Tries each grade by raising the sword one step, noting the hero's level, then lowering it
    // again and recomputing. Because the higher grade is tried first, the loop stops with the
    // sword and the stats at the lower one, ready for the real step. Stats are updated before the
    // level each time.
    for (; grade < 9; ++grade) {
        sword->grade = grade + 1;
        GameInfo::UpdateStats();
        GameInfo::UpdateLevel();
        const int raised = GameInfo::level;
        sword->grade = grade;
        GameInfo::UpdateStats();
        GameInfo::UpdateLevel();
        if (raised > GameInfo::level) {
            break;
        }
    }
    // Without such a grade the level-up popup would have no reason to appear, so the test stops
    // here with a clear message.
    ASSERT_LT(grade, 9) << "no grade step of the sword raises the level";
    const int levelBefore = GameInfo::level;
    // Spare copies of the same sword are what a grade step uses up; together with the gold they
    // leave nothing to block it.
    for (int i = 0; i < 12; ++i) {
        GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(kWeapon));
    }
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 100000);
    GameInfo::UpdateItemBroadCast();
    OpenUpgrade("Button Grade Up");
    EXPECT_TRUE(Shown("Panel ItemUpgrade", "Grade")) << "a grade step shows the copies it takes";

    TapIn("Panel ItemUpgrade", "Button Upgrade");
    EXPECT_EQ(sword->grade, grade + 1);
    EXPECT_EQ(Played(), "EquipmentGrade+");
    TapIn("Panel Result Popup", "Button Close");
    EXPECT_EQ(Played(), "AbilityGrade+");
    // The level has already risen, but its popup waits until the ability's result is closed too.
    EXPECT_FALSE(Active("Panel Level Up"));
    TapIn("Panel Result Popup", "Button Close");
    Frames(30);
    EXPECT_EQ(Played(), "closed");
    ASSERT_TRUE(Active("Panel Level Up"));
    // The popup must show the level from before the step, which the game state no longer holds by
    // now.
    EXPECT_EQ(LabelIn("Panel Level Up", "Previous"), std::to_string(levelBefore));
    EXPECT_EQ(LabelIn("Panel Level Up", "Next"), std::to_string(GameInfo::level));
    TapIn("Panel Level Up", "Button Close");
    EXPECT_FALSE(Active("Panel Level Up"));
}

// Looks at the status panel for an item without grades, then at the upgrade panel for an item that
// has no further level, and counts the camera changes along the way.
TEST_F(UpgradeTest, AnArmourHasNoGradeStepAndAStepAtItsCapShowsTheMaximum) {
    std::vector<LobbyCameraViewType> views;
    // The listener writes into views by reference. The subscription is declared after views and so
    // is destroyed before it.
    engine::EventSubscription heard(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<LobbyCameraViewType>(
            UIMenuList::kChangeLobbyCamera, [&views](const LobbyCameraViewType& v) { views.push_back(v); }));
    engine::GameObject& holder = engine::GameObject::Create("Chest Slot");
    // Kept inactive while the component is added and its type set, so that it first becomes active
    // as a chest slot and not with its default type.
    holder.SetActive(false);
    holder.SetLayer("UI");
    holder.transform().SetParent(UIParent(), false);
    auto& chestSlot = holder.AddComponent<UIButtonItemStatus>();
    chestSlot.type = PartsType::Chest;
    holder.SetActive(true);
    ASSERT_EQ(chestSlot.item, GameInfo::equippedArmors[static_cast<std::size_t>(ArmorType::Chest)]);
    Tap(chestSlot.buttonItem->gameObject());
    ASSERT_TRUE(Active("Panel ItemStatus"));
    EXPECT_EQ(views, std::vector<LobbyCameraViewType>{LobbyCameraViewType::CharacterDetail});
    EXPECT_FALSE(Shown("Panel ItemStatus", "Button Grade Up"));
    EXPECT_FALSE(Shown("Panel ItemStatus", "Grade"));
    EXPECT_TRUE(Shown("Panel ItemStatus", "Button Level Up"));
    EXPECT_TRUE(Shown("Panel ItemStatus", "Button Enhance Up"));
    EXPECT_FALSE(Shown("Panel ItemStatus", "Skill Info"));
    // Closed here so that OpenUpgrade starts from the slot again and brings the status panel up a
    // second time.
    ui->HidePanel("Panel ItemStatus", true);

    // The worn sword at its grade's level cap: no controls, no materials, the maximum notice.
    WeaponInfoPtr sword = GameInfo::equipWeapon;
    // Sets the level straight to the most its current grade allows, without paying for the steps
    // between.
    sword->level = GameData::instance().GetEquipmentGradeData(sword.get(), sword->grade)->maxLevel;
    OpenUpgrade("Button Level Up");
    // One change came from the chest's status and one from the sword's.
    EXPECT_EQ(views.size(), 2u) << "every showing turns the camera";
    EXPECT_TRUE(Shown("Panel ItemUpgrade", "Maximum"));
    EXPECT_FALSE(Shown("Panel ItemUpgrade", "Controls"));
    EXPECT_FALSE(Shown("Panel ItemUpgrade", "Require"));
    // The arrow precedes each value a stat would have after the step, so its absence means no next
    // value is offered.
    EXPECT_EQ(LabelIn("Panel ItemUpgrade", "Next").find("\u25B6"), std::string::npos) << "no next values";
}

} // namespace
} // namespace qorn::test

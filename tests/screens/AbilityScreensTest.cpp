// The ability list, status and upgrade panels over the shipped templates, driven by taps: a level
// and a grade raised for their prices, each refusal with its box, an ability not owned and an owned
// ability without a design row.

#include "HeroScreenFixture.h"

#include "battle/ClientActor.h"
#include "screens/UIAbilityScreens.h"
#include "screens/UIButtonItem.h"
#include "screens/UICharacterStatus.h"
#include "screens/UIPanelItemUpgrade.h"
#include "state/AbilityTable.h"
#include "ui/UIColorSetting.h"

namespace qorn::test {
namespace {

// The material both abilities ask for when their level is raised.
constexpr int kMaterial = 40001;

// Puts two abilities in the tables and leaves the player owning neither, so each test chooses what
// is owned and how much the player can pay.
class AbilityScreensTest : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        AddAbility(100, kMaterial, 2); // level price 100 + 10 x level, grade price 2 + grade copies
        AddAbility(200, kMaterial, 2);
        AddCombinable(kMaterial);
    }
    void AddCombinable(int id) {
        auto row = std::make_shared<CombinableData>();
        row->id = id;
        tables->combinableDatas.TryAdd(id, row);
    }
    // Adds the ability to the player's list before rebuilding the ability table, so the rebuild
    // can see it. The returned pointer is the same record the list holds, and tests read level and
    // grade changes through it.
    AbilityInfoPtr Own(int id, int copies, int level, int grade) {
        AbilityInfoPtr owned = CreateSystem::CreateAbility(id, copies, level, grade);
        GameInfo::abilityList->push_back(owned);
        AbilityTable::Initialize();
        return owned;
    }
    UIPanelAbilityUpgrade* OpenUpgrade(UpgradeType type, const AbilityInfoPtr& info) {
        auto* panel = ui->ShowPanel<UIPanelAbilityUpgrade>(UIPanelAbilityUpgrade::kName);
        // A non-fatal check, because a fatal one cannot be used in a function that returns a
        // value. The panel may come back null, so callers assert on it before use.
        EXPECT_NE(panel, nullptr);
        if (panel)
            panel->Setup(type, info);
        Frames(20);
        return panel;
    }
    // The result pop-up plays the event's root; its close button hides it.
    void CloseResult(const char* event) {
        // The event name is also the name of the child object under the window, so finding it
        // shown proves that the right kind of result was played.
        auto* popup = ui->FindPanel<UIPanelResultPopup>(UIPanelResultPopup::kName);
        ASSERT_TRUE(popup && popup->gameObject().activeSelf());
        EXPECT_TRUE(Shown(At(popup, std::string("Window/") + event))) << event;
        Tap(At(popup, "Window/Button Close"));
        Frames(20);
    }
    // A hidden panel can still be found by name, so being found is not enough: it must also be
    // active. Null therefore covers both a panel not created and one that is hidden.
    UIPanelAbilityStatus* StatusPanel() const {
        auto* panel = ui->FindPanel<UIPanelAbilityStatus>(UIPanelAbilityStatus::kName);
        return panel && panel->gameObject().activeSelf() ? panel : nullptr;
    }
    UIPanelAbilityUpgrade* UpgradePanel() const {
        auto* panel = ui->FindPanel<UIPanelAbilityUpgrade>(UIPanelAbilityUpgrade::kName);
        return panel && panel->gameObject().activeSelf() ? panel : nullptr;
    }
};

TEST_F(AbilityScreensTest, TapsRaiseTheLevelForGoldAndMaterialThenTheGradeForCopies) {
    OwnGold(1000);
    OwnMaterial(kMaterial, 3);
    // Five copies, level 1, grade 1. With 1000 gold and 3 of the material this covers one level
    // and then one grade, with something left of each to check.
    AbilityInfoPtr owned = Own(100, 5, 1, 1);
    // The presented hero keeps its own copy of the ability's level and grade.
    ClientActor& hero = engine::GameObject::Create("Hero").AddComponent<ClientActor>();
    // The panels reach the hero through this pointer, so it has to be set before the upgrade and
    // is cleared at the end of the test.
    GameInfo::currentPlayer = &hero;
    hero.AddAbility(owned);

    auto* tab = ui->ShowPanel<UIPanelCharacterStatus>(UIPanelCharacterStatus::kName);
    ASSERT_NE(tab, nullptr);
    Frames(20);
    auto* list = tab->GetComponentInChildren<UIPanelAbility>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->buttonList.size(), 2u) << "one button per ability of the tables";
    // The first button is the owned ability 100 and the second is 200, which the player lacks.
    UIButtonItemInfo* slot = list->buttonList[0]->button.Get();
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(Shown(slot->spriteLock)) << "owned";
    EXPECT_TRUE(Shown(list->buttonList[1]->button->spriteLock)) << "not owned";

    Tap(slot->gameObject());
    UIPanelAbilityStatus* status = StatusPanel();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(TextOf(status->labelLevel), TextFormat("level_text", 1));
    EXPECT_TRUE(Shown(status->levelUp)) << "gold, material and level room are there";

    Tap(At(status, "Window/Buttons/Button LevelUp"));
    UIPanelAbilityUpgrade* upgrade = UpgradePanel();
    ASSERT_NE(upgrade, nullptr);
    // At level 1 the price is 100 + 10 x 1 = 110.
    EXPECT_EQ(TextOf(upgrade->labelPrice), "110");
    EXPECT_EQ(TextOf(upgrade->labelNextStat),
              TextFormat("level_status", 1) + " > " + TextFormat("level_status", 2));
    // Held against needed: three of the material, two asked for.
    EXPECT_EQ(TextOf(upgrade->combinableList[0]->labelCount), "3/2");
    Tap(At(upgrade, "Window/Level/Button Upgrade"));
    // One tap changes everything together: 1000 - 110 leaves 890 gold and 3 - 2 leaves one
    // material.
    EXPECT_EQ(owned->level, 2);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 890);
    EXPECT_EQ(GameInfo::GetCombinableCount(kMaterial), 1);
    EXPECT_EQ(TextOf(upgrade->labelLevel), TextFormat("level_text", 2)) << "refreshed on UpdateItem";
    ASSERT_NE(hero.GetAbility(100), nullptr);
    // The hero's separate copy has to follow, or the level shown in the panels and the one used by
    // the hero would differ.
    EXPECT_EQ(hero.GetAbility(100)->level, 2);
    CloseResult("AbilityLevel");

    Tap(At(upgrade, "Window/Button Back"));
    Frames(20);
    // The same panel object is expected back, not a new one, so the pointer taken earlier can
    // still be used for the next tap.
    ASSERT_EQ(StatusPanel(), status) << "the covered status panel comes back";
    Tap(At(status, "Window/Buttons/Button GradeUp"));
    upgrade = UpgradePanel();
    ASSERT_NE(upgrade, nullptr);
    // One panel serves both upgrades and shows the area of the type it was set up with.
    EXPECT_FALSE(Shown(upgrade->levelObj));
    // The price is 2 plus the current grade, so 3 copies. Taking them from 5 leaves the 2 checked
    // below.
    EXPECT_EQ(TextOf(upgrade->abilityItemButton->labelCount), "3") << "copies for grade 1 to 2";
    Tap(At(upgrade, "Window/Grade/Button Upgrade"));
    EXPECT_EQ(owned->grade, 2);
    EXPECT_EQ(GameInfo::GetAbilityCount(100), 2);
    EXPECT_EQ(hero.GetAbility(100)->grade, 2);
    CloseResult("AbilityGrade");
    // The hero belongs to this test, so the shared pointer must not go on referring to it.
    GameInfo::currentPlayer.Reset();
}

TEST_F(AbilityScreensTest, EachRefusalShowsItsBox) {
    // Each row sets up exactly one reason to refuse and names the box it must raise.
    struct Case {
        const char* name;
        UpgradeType type;
        int level, grade, copies, gold, material;
        // The expected title and message, joined by a bar in the form the box helper returns.
        std::string box;
    };
    const std::string levelWord(Text("character_level")), gradeWord(Text("character_grade"));
    // Level 10 is the cap of grade 2, since 2 x 5 = 10. One material is short of the 2 needed, 50
    // gold is short of 110, and 2 copies are short of 3. In the last row 99 copies cannot help,
    // because grade 5 is the highest. Where one thing is short, the rest is plentiful, so the box
    // can have no other cause.
    const Case cases[] = {
        // Level = grade x 5: the maximum box, however rich the player is.
        {"level at its cap", UpgradeType::Level, 10, 2, 0, 9999, 9,
         TextFormat("character_popup_title_2", levelWord) + "|" +
             TextFormat("character_popup_message_2", levelWord)},
        {"material short", UpgradeType::Level, 1, 1, 0, 9999, 1,
         std::string(Text("ability_popup_title_1")) + "|" + std::string(Text("ability_popup_message_1"))},
        {"gold short", UpgradeType::Level, 1, 1, 0, 50, 9,
         std::string(Text("not_enough_gold_title")) + "|" + std::string(Text("not_enough_gold_message"))},
        {"copies short", UpgradeType::Grade, 1, 1, 2, 0, 0,
         std::string(Text("ability_popup_title_2")) + "|" + std::string(Text("ability_popup_message_2"))},
        {"grade at its cap", UpgradeType::Grade, 1, 5, 99, 0, 0,
         TextFormat("character_popup_title_2", gradeWord) + "|" +
             TextFormat("character_popup_message_2", gradeWord)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case owned, since gold and materials would otherwise add up and
        // hide a shortage.
        ResetPlayerState();
        AbilityInfoPtr owned = Own(100, c.copies, c.level, c.grade);
        OwnGold(c.gold);
        OwnMaterial(kMaterial, c.material);
        UIPanelAbilityUpgrade* panel = OpenUpgrade(c.type, owned);
        ASSERT_NE(panel, nullptr);
        const bool grade = c.type == UpgradeType::Grade;
        // At the top grade the panel replaces the grade area with a plain OK button and a message.
        // There is nothing to tap, so the handler is called directly to check that it refuses by
        // itself.
        if (grade && c.grade == 5) {
            EXPECT_TRUE(Shown(panel->buttonOK));
            EXPECT_FALSE(Shown(panel->gradeObj));
            EXPECT_EQ(TextOf(panel->labelNextStat), TextFormat("character_popup_message_2", gradeWord));
            panel->OnUpgradeGrade(); // its button is hidden with the grade area
        } else {
            Tap(At(panel, grade ? "Window/Grade/Button Upgrade" : "Window/Level/Button Upgrade"));
        }
        EXPECT_EQ(BoxText(), c.box);
        // A refusal must leave the ability as it was, whichever check failed.
        EXPECT_EQ(owned->level, c.level);
        EXPECT_EQ(owned->grade, c.grade);
        // Compares the text of the name, not the pointer. Lack of gold is the case whose OK button
        // leads to the shop; the move is counted once.
        if (std::string_view(c.name) == "gold short") {
            PressBoxOK();
            EXPECT_EQ(GameInfo::lobbyTabType, static_cast<int>(UIMenuList::TabType::Shop))
                << "the store's tab";
            EXPECT_EQ(lobbyMoves, 1);
        }
        // Box and panel are both closed so that the next case cannot read a leftover box or reuse
        // an open panel.
        CloseBox();
        ui->HidePanel(UIPanelAbilityUpgrade::kName, true);
    }
}

TEST_F(AbilityScreensTest, PricesFollowTheLevelAndALowGoldPriceIsRed) {
    AbilityInfoPtr owned = Own(100, 0, 0, 1);
    // One gold short of the price of 100.
    OwnGold(99);
    UIPanelAbilityUpgrade* panel = OpenUpgrade(UpgradeType::Level, owned);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf(panel->labelPrice), "100") << "level 0: the base price alone";
    EXPECT_EQ(panel->labelPrice->color(), ui->GetColorSetting()->lackGold);
    // Adds to the 99 already held, making exactly 100. Having just the price counts as enough.
    OwnGold(1);
    // The panel repaints its price when this event arrives, so the color is checked after the
    // broadcast.
    engine::EventBus::Global().Broadcast("UpdateAssetInfo");
    EXPECT_EQ(panel->labelPrice->color(), ui->GetColorSetting()->abundanceGold) << "on UpdateAssetInfo";
}

TEST_F(AbilityScreensTest, AnAbilityNotOwnedShowsNoLevelGradeOrButtons) {
    // Nothing is owned at this point, so the ability table is built from an empty list.
    AbilityTable::Initialize();
    auto* status = ui->ShowPanel<UIPanelAbilityStatus>(UIPanelAbilityStatus::kName);
    ASSERT_NE(status, nullptr);
    // Set up from the design row, because there is no owned record to pass.
    status->Setup(tables->GetAbilityData(200));
    Frames(20);
    EXPECT_EQ(TextOf(status->labelName), Utility::GetAbilityItemName(200));
    EXPECT_FALSE(Shown(status->buttons));
    EXPECT_FALSE(Shown(status->labelLevel));
    EXPECT_FALSE(Shown(status->labelGrade));
    EXPECT_FALSE(Shown(status->buttonAbility->button->spriteLock)) << "shown as existing";
}

// An owned ability whose design row is gone: the panels show what they can and the buttons do nothing.
TEST_F(AbilityScreensTest, AnOwnedAbilityWithoutARowShowsWhatItCan) {
    // The tables hold 100 and 200, so this record has no design to take a price or a material
    // from.
    AbilityInfoPtr owned = Own(999, 3, 1, 1);
    OwnGold(1000);
    UIPanelAbilityUpgrade* panel = OpenUpgrade(UpgradeType::Level, owned);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf(panel->labelPrice), "0");
    EXPECT_FALSE(Shown(panel->combinableList[0]->labelCount)) << "no material to ask for";
    // The price reads 0, but that must not turn into a free upgrade: the tap leaves level and gold
    // unchanged.
    Tap(At(panel, "Window/Level/Button Upgrade"));
    EXPECT_EQ(owned->level, 1);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 1000);

    UIButtonAbilityStats& cell = engine::GameObject::Create("cell").AddComponent<UIButtonAbilityStats>();
    // Here the missing row affects a list cell: it stays without a button instead of holding an
    // empty one.
    cell.Setup(999, 3);
    EXPECT_FALSE(cell.button) << "an id the tables lack makes no slot";
}

} // namespace
} // namespace qorn::test

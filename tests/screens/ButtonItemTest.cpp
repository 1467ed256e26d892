// The item slot button over the shipped "UI/Button Item": what each form shows, the colours of the
// required count, taps with and without a handler, and an owned item checked again when shown.

#include "ScreenFixture.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/UIButtonItem.h"
#include "state/EquipmentTable.h"
#include "state/GameInfo.h"
#include "ui/UIColorSetting.h"
#include "ui/Utility.h"

#include <algorithm>

namespace qorn::test {
namespace {

// Builds item slot buttons from the shipped template under the fixture's UI parent, calls one of
// their set-up forms and compares a string naming the widgets left active. Set-up first puts one
// sword, one avatar and one armour into the design tables, so that the ids used by the cases have
// rows. The tests share no button; within a test the same button is often set up several times,
// which also shows that a later form clears what an earlier one lit. Two tests look instead at the
// depths and panels that widgets get when hung under a list row.
class ButtonItemTest : public ScreenTest {
protected:
    // The base set-up comes first, because the lines after it already use the fixture's UI parent
    // and tables.
    void SetUp() override {
        ScreenTest::SetUp();
        parent = UIParent();
        auto weapon = std::make_shared<WeaponData>();
        weapon->id = 11001;
        weapon->type = WeaponType::Sword;
        // Setup is never handed a tier, so the tier sprite depends on this row: 3 here is what
        // becomes "tier_3" in the test of the kinds.
        weapon->tier = 3;
        tables->weaponDatas.TryAdd(weapon->id, weapon);
        AddAvatar(21001);
        AddArmor(31001, ArmorType::Chest);
    }
    // The names of the shown widgets, in the order of the template's table.
    static std::string Shown(UIButtonItemBase& b) {
        // The order of this table is the order of the words in every expected string, so moving a
        // row means rewriting the expectations.
        const std::pair<const char*, engine::Component*> widgets[] = {{"bg1", b.abilityBackground_1.Get()},
                                                                      {"bg2", b.abilityBackground_2.Get()},
                                                                      {"up", b.spriteUp.Get()},
                                                                      {"icon", b.spriteIcon.Get()},
                                                                      {"equip", b.spriteEquip.Get()},
                                                                      {"lock", b.spriteLock.Get()},
                                                                      {"tier", b.spriteTier.Get()},
                                                                      {"count", b.labelCount.Get()},
                                                                      {"level", b.labelLevel.Get()},
                                                                      {"enhance", b.labelEnhance.Get()},
                                                                      {"grade", b.labelGrade.Get()}};
        std::string out;
        for (const auto& [name, widget] : widgets) {
            // A missing widget and a hidden one both drop out of the string. The widget's own flag
            // is read, not its state in the hierarchy, so the answer does not depend on whether
            // the button itself is hidden.
            if (widget != nullptr && widget->gameObject().activeSelf()) {
                // The space goes in front of each name but the first: "icon", then " count", gives
                // "icon count".
                out += out.empty() ? name : std::string(" ") + name;
            }
        }
        return out;
    }
    // Not owned here; fetched anew in SetUp for each test.
    engine::Transform* parent = nullptr;
};

TEST_F(ButtonItemTest, TheFactoryFindsEveryNamedWidgetAndHangsTheButtonAtTheScale) {
    auto* button = UIButtonItemBase::CreateButton<UIButtonItemData>(parent, 0.5f);
    ASSERT_NE(button, nullptr);
    // The cached pointer has to be the button's own transform, not that of the parent or of a
    // child widget.
    EXPECT_EQ(&button->transform(), button->cachedTransform);
    EXPECT_EQ(button->transform().parent(), parent);
    EXPECT_EQ(button->transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(Shown(*button), "icon") << "the template starts with the icon only";
    // Each reference is checked by itself because Shown() treats a null widget like a hidden one,
    // so a widget missing from the template would go unnoticed there. The list type is spelled out
    // since the elements are pointers to different widget classes, which share the base Component.
    for (engine::Component* w : std::initializer_list<engine::Component*>{
             button->abilityBackground_1.Get(), button->abilityBackground_2.Get(), button->spriteUp.Get(),
             button->spriteIcon.Get(), button->spriteEquip.Get(), button->spriteLock.Get(),
             button->spriteTier.Get(), button->labelCount.Get(), button->labelLevel.Get(),
             button->labelEnhance.Get(), button->labelGrade.Get()}) {
        EXPECT_NE(w, nullptr);
    }
    EXPECT_EQ(UIButtonItemBase::CreateButtonList<UIButtonItemInfo>(parent, 3, 1.0f).size(), 3u);
    // An unknown template gives null for a single button and an empty list for several, not a list
    // of nulls. Neither failure may leave an entry in Issues(), which is read last.
    EXPECT_EQ(UIButtonItemBase::CreateButton<UIButtonItemInfo>(parent, "UI/No Such Slot", 1.0f), nullptr);
    EXPECT_TRUE(
        UIButtonItemBase::CreateButtonList<UIButtonItemInfo>(parent, "UI/No Such Slot", 2, 1.0f).empty());
    EXPECT_EQ(Issues(), "");
}

// The row paints its background at depth 20, its title at 24 and its overlay at 40, so the widgets
// of the slot have to land between 25 and 39. The anchor carries no widget of its own; the slot
// has to find its place from the row around it.
TEST_F(ButtonItemTest, ASlotOnARowDrawsInTheRowsPanelBetweenWhatTheRowPaintsBeforeAndAfterIt) {
    // A row as the list screens make them: a background, a title, the slots' anchor, then the overlay
    // that dims a claimed row.
    engine::GameObject& list = engine::GameObject::Create("List");
    list.SetLayer("UI");
    list.transform().SetParent(parent, false);
    auto& listPanel = list.AddComponent<engine::UIPanel>();
    engine::GameObject& row = engine::GameObject::Create("Row");
    row.SetLayer("UI");
    row.transform().SetParent(&list.transform(), false);
    row.AddComponent<engine::UISprite>().SetDepth(20);
    engine::GameObject& title = engine::GameObject::Create("Title");
    title.transform().SetParent(&row.transform(), false);
    title.AddComponent<engine::UILabel>().SetDepth(24);
    engine::GameObject& anchor = engine::GameObject::Create("Rewards");
    anchor.transform().SetParent(&row.transform(), false);
    engine::GameObject& overlay = engine::GameObject::Create("Clear");
    overlay.transform().SetParent(&row.transform(), false);
    overlay.AddComponent<engine::UISprite>().SetDepth(40);

    auto* slot = UIButtonItemBase::CreateButton<UIButtonItemData>(&anchor.transform(), 1.0f);
    ASSERT_NE(slot, nullptr);
    Frames(1);
    // Both start beyond the expected depths, so the first widget found replaces them.
    int lowest = 1000, highest = -1;
    // Depths are collected from hidden widgets too, since a later set-up may show them and they
    // must then fit in the same gap. The panel is compared just for widgets active in the
    // hierarchy.
    for (engine::UIWidget* widget : slot->gameObject().GetComponentsInChildren<engine::UIWidget>(true)) {
        lowest = std::min(lowest, widget->depth());
        highest = std::max(highest, widget->depth());
        if (widget->gameObject().activeInHierarchy()) {
            EXPECT_EQ(widget->panel(), &listPanel) << widget->gameObject().name();
        }
    }
    EXPECT_GT(lowest, 24) << "above the row's background and title";
    EXPECT_LT(highest, 40) << "below the overlay painted after it";
}

TEST_F(ButtonItemTest, ARowMadeElsewhereDrawsInThePanelItIsHungUnder) {
    // The list screens make their rows at the scene's root and hang them under a list.
    engine::GameObject& list = engine::GameObject::Create("List");
    list.SetLayer("UI");
    list.transform().SetParent(parent, false);
    auto& listPanel = list.AddComponent<engine::UIPanel>();
    engine::GameObject& made = engine::GameObject::Create("Made Row");
    auto& background = made.AddComponent<engine::UISprite>();
    Frames(1);
    // The row has had a frame outside the list, so it is settled without the list's panel. The
    // check after SetParent then proves a real move from one panel to another, not a first
    // assignment.
    EXPECT_NE(background.panel(), &listPanel);
    Utility::SetParent(&list, &made, 1.0f, true);
    Frames(1);
    EXPECT_EQ(background.panel(), &listPanel);
}

TEST_F(ButtonItemTest, TheFormByKindShowsWhatEachKindHas) {
    // One row of input for the seven-argument Setup, with the answer it must return and the string
    // Shown() must give.
    struct Case {
        ItemType type;
        int id, grade, level, enhance, count;
        bool equipped;
        bool answer;
        const char* shown; // null: the button is hidden
    };
    // A zero grade, level, enhancement or count hides its own label: the first weapon row has
    // count 0 and shows all but the count, the second has zeros throughout and keeps icon and
    // tier. The last three rows are refused for an id of 0, a negative id or the kind None,
    // although their other numbers are all 1.
    const Case cases[] = {
        {ItemType::Weapon, 11001, 2, 5, 3, 0, true, true, "icon equip tier level enhance grade"},
        {ItemType::Weapon, 11001, 0, 0, 0, 0, false, true, "icon tier"},
        {ItemType::Armor, 31001, 5, 4, 0, 0, false, true, "icon level"}, // no tier, no grade, ever
        {ItemType::Avatar, 21001, 1, 1, 0, 0, false, true, "icon level grade"},
        {ItemType::Combinable, 41001, 0, 0, 0, 7, false, true, "icon count"},
        {ItemType::Consumable, 51001, 0, 0, 0, 0, false, true, "icon"},
        {ItemType::Exp, 1, 0, 0, 0, 250, false, true, "icon count"},
        {ItemType::Weapon, 0, 1, 1, 1, 1, false, false, nullptr},
        {ItemType::Weapon, -4, 1, 1, 1, 1, false, false, nullptr},
        {ItemType::None, 11001, 1, 1, 1, 1, false, false, nullptr},
    };
    // One button serves all the rows, so each row also checks that the previous one left nothing
    // behind: "equip" from the first must be gone in the second.
    auto* button = UIButtonItemBase::CreateButton<UIButtonItemBase>(parent, 1.0f);
    ASSERT_NE(button, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " " + std::to_string(c.id));
        // Switched on before each call, so that a button found hidden afterwards was hidden by
        // Setup itself.
        button->gameObject().SetActive(true);
        EXPECT_EQ(button->Setup(c.type, c.id, c.grade, c.level, c.enhance, c.count, c.equipped), c.answer);
        EXPECT_EQ(button->gameObject().activeSelf(), c.shown != nullptr);
        if (c.shown != nullptr) {
            EXPECT_EQ(Shown(*button), c.shown);
        }
    }
    // Shown() says which widgets are on but not what they hold, so the texts and the sprite name
    // are read here. The call also brings back a button that the last rows had refused.
    button->Setup(ItemType::Weapon, 11001, 2, 5, 3, 0, false);
    EXPECT_EQ(button->labelLevel->text(), "Lv5");
    EXPECT_EQ(button->labelEnhance->text(), "+3");
    EXPECT_EQ(button->labelGrade->text(), "2");
    EXPECT_EQ(button->spriteTier->spriteName(), "tier_3");
}

TEST_F(ButtonItemTest, TheRequiredCountIsRedWhileShortAndTheAbilityFormLocksWhatIsNotOwned) {
    auto* button = UIButtonItemBase::CreateButton<UIButtonItemData>(parent, 1.0f);
    ASSERT_NE(button, nullptr);
    const UIColorSetting& palette = *ui->GetColorSetting();
    // If the two colours were equal, the colour checks below could not tell a short count from a
    // full one.
    ASSERT_NE(palette.lackDefault, palette.abundanceDefault);

    // In this five-argument form the fourth number is what is owned and the fifth what is
    // required: 0 and 5 give "0/5" in the colour for a lack. The required count is not kept in
    // data, which holds the first four values.
    button->Setup(ItemType::Combinable, 41001, 0, 0, 5);
    EXPECT_EQ(Shown(*button), "icon count") << "zero owned still shows its count";
    EXPECT_EQ(button->labelCount->text(), "0/5");
    EXPECT_EQ(button->labelCount->color(), palette.lackDefault);
    EXPECT_EQ(button->data, ItemData(ItemType::Combinable, 41001, 0, 0));
    // Owning exactly the required number is enough: 5 of 5 takes the colour for abundance.
    button->Setup(ItemType::Weapon, 11001, 3, 5, 5);
    EXPECT_EQ(Shown(*button), "icon tier count");
    EXPECT_EQ(button->labelCount->color(), palette.abundanceDefault);
    button->Setup(ItemType::Combinable, 0, 0, 0, 0);
    EXPECT_EQ(Shown(*button), "") << "an empty material slot";

    // The two flags are flipped together between the calls: false, true lights the lock and the up
    // mark, while true, false clears both. The numbers follow the zero rule: 2 and 3 show level
    // and grade, and in the next call 4 shows the count instead.
    button->SetupAbilityItemStats(7, 2, 3, 0, false, true);
    EXPECT_EQ(Shown(*button), "bg1 bg2 up icon lock level grade");
    button->SetupAbilityItemStats(7, 0, 0, 4, true, false);
    EXPECT_EQ(Shown(*button), "bg1 bg2 icon count");

    // The ability backgrounds lit by the calls before must go off again, while the flag given with
    // the ItemData turns the up mark on.
    button->Setup(ItemData(ItemType::Weapon, 11001, 4, 0), true);
    EXPECT_EQ(Shown(*button), "up icon tier grade");
}

TEST_F(ButtonItemTest, ATapRunsTheHandlersAndAWidgetlessSlotStillWorks) {
    auto* button = UIButtonItemBase::CreateButton<UIButtonItemData>(parent, 1.0f);
    ASSERT_NE(button, nullptr);
    button->Setup(ItemData(ItemType::Weapon, 11001, 1, 0));
    int taps = 0;
    // The handler is added after Setup, straight to the list the button runs when tapped.
    engine::UIEventDelegate::Add(button->callbackList, [&taps] { ++taps; });
    Tap(button->gameObject());
    EXPECT_EQ(taps, 1);

    // A slot made on a bare object: every form skips the missing widgets.
    engine::GameObject& bare = engine::GameObject::Create("bare");
    // No template stands behind this object, so its widget references stay null and Initialize is
    // called by hand before the first form.
    auto& plain = bare.AddComponent<UIButtonItemInfo>();
    plain.Initialize();
    // Every number is 1 and the item is equipped, so the call has a reason to touch each kind of
    // widget that is missing. It must still answer true: the item is valid even when nothing can
    // draw it.
    EXPECT_TRUE(plain.Setup(ItemType::Weapon, 11001, 1, 1, 1, 1, true));
    plain.Setup(ItemType::Combinable, 41001, 0, 1, 2);
    // Nothing is compared from here on; running to the end without a crash is the check, including
    // a click with no handler added.
    plain.SetupAbilityItemStats(7, 1, 1, 1, false, true);
    plain.OnClick();
}

TEST_F(ButtonItemTest, AnOwnedItemIsCheckedAgainWhenTheSlotIsShown) {
    auto weapon = std::make_shared<WeaponInfo>();
    weapon->uid = 5;
    weapon->id = 11001;
    weapon->grade = 2;
    weapon->level = 3;
    GameInfo::weaponList->push_back(weapon);
    // The same record is owned and equipped, which is why "equip" appears below although Setup is
    // given no such flag. No enhancement is set, so that label stays off.
    GameInfo::equipWeapon = weapon;
    auto* button = UIButtonItemBase::CreateButton<UIButtonItemInfo>(parent, 1.0f);
    ASSERT_NE(button, nullptr);
    button->Setup(weapon);
    // Compares pointers: the slot holds the shared record itself, so a change made to it later can
    // be seen through the slot.
    EXPECT_EQ(button->itemInfo, weapon);
    EXPECT_EQ(Shown(*button), "icon equip tier level grade");

    button->Setup(ItemInfoPtr{}); // nothing to show: hidden, and the last item stays
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_EQ(button->itemInfo, weapon);

    button->gameObject().SetActive(false);
    weapon->level = 9; // upgraded while hidden
    // No Setup call follows the change of level; switching the slot on is what makes it read the
    // record again.
    button->gameObject().SetActive(true);
    EXPECT_EQ(button->labelLevel->text(), "Lv9");

    button->gameObject().SetActive(false);
    // The weapon leaves both the equipped place and the owned list. The local pointer still keeps
    // the record alive, so the null itemInfo below comes from the slot's check of ownership, not
    // from the record having expired.
    GameInfo::equipWeapon.reset();
    GameInfo::RemoveWeapon(weapon); // decomposed while hidden
    button->gameObject().SetActive(true);
    EXPECT_EQ(button->itemInfo, nullptr);
    EXPECT_EQ(Shown(*button), "");
}

} // namespace
} // namespace qorn::test

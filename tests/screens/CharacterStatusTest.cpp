// The character tab, its stats widget and equipped-item buttons, the rotation area and the hero
// templates as shipped.

#include "HeroScreenFixture.h"

#include "battle/ClientActor.h"
#include "engine/base/EventBus.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "flow/SceneLoad.h"
#include "screens/UIButtonItem.h"
#include "screens/UICharacterStatus.h"
#include "screens/UICharacterViews.h"
#include "screens/UIItemStatus.h"
#include "ui/UIMenuList.h"

namespace qorn::test {
namespace {

// Shows the hero panels through the UI system and reads back their texts, sprites and targets. A
// listener on the global event bus is added before each test body runs and appends every camera
// view posted, so a test can compare the whole sequence. The hero, the equipped items and the
// stats are put in place before a tab is shown, since nothing hands them to it afterwards. Taps
// then lead from the tab to the help box, the item kind to change or the item's status panel.
class CharacterStatusTest : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        engine::EventBus& bus = engine::EventBus::Global();
        listeners.emplace_back(bus, bus.AddListener<LobbyCameraViewType>(
                                        UIMenuList::kChangeLobbyCamera,
                                        [this](const LobbyCameraViewType& view) { views.push_back(view); }));
    }
    // Camera views in the order they were posted; comparing the whole vector also catches a view
    // posted twice.
    std::vector<LobbyCameraViewType> views;
    // Declared after views and so destroyed before it: the subscriptions, whose handler writes to
    // views, go first.
    std::vector<engine::EventSubscription> listeners;
};

TEST_F(CharacterStatusTest, EveryHeroTemplateBuildsClean) {
    for (const char* path :
         {"UI/Panel CharacterStatus", "UI/Panel CharacterRotation", "UI/Button AbilityStats",
          "UI/Panel AbilityStatus", "UI/Panel AbilityUpgrade", "UI/Panel Reborn", "UI/Toggle Collection",
          "UI/Panel Collection", "UI/Toggle Avatar", "UI/Panel AvatarSelect"}) {
        SCOPED_TRACE(path);
        // Loading and building are checked apart, so a failure tells a missing template from one
        // that cannot be built. The ASSERT ends the test at the first path that does not load.
        auto original = engine::Resources::LoadTemplate(path);
        ASSERT_NE(original, nullptr);
        EXPECT_NE(engine::Instantiate(original), nullptr);
    }
    // Read once after the loop, so it covers all the templates together.
    EXPECT_EQ(Issues(), "");
}

TEST_F(CharacterStatusTest, TheTabShowsTheHerosStatsWithTheirRates) {
    // The hero must exist and carry its tag before the tab is shown: the test never passes it on,
    // yet the status widget has to end up holding it.
    ClientActor& hero = engine::GameObject::Create("Hero").AddComponent<ClientActor>();
    hero.gameObject().SetTag("Player");
    *GameInfo::currentStats = CharacterStats(300, 125, 50, 40, 900, 80, 30, 20);
    auto* tab = ui->ShowPanel<UIPanelCharacterStatus>(UIPanelCharacterStatus::kName);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(views, std::vector<LobbyCameraViewType>{LobbyCameraViewType::Character});
    UIStatusPopup* status = tab->status.Get();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->actor.Get(), &hero);
    // Showing the stats also writes the health to the actor: 900 is the fifth number given to
    // CharacterStats.
    EXPECT_EQ(hero.maxHp, 900);
    // The first four stats fill this block and the last four the armour block. Each rated stat has
    // its own conversion: 125 gives 12.50% but 50 gives 25.00%, so one common factor would not do.
    EXPECT_EQ(TextOf(status->weaponStat), "300\n125(12.50%)\n50(25.00%)\n40(94.00%)");
    EXPECT_EQ(TextOf(status->armorStat), "900\n80(58.00%)\n30(3.00%)\n20(2.00%)");
    // The titles are a separate label whose lines must stay in the same order as the numbers, or
    // the two columns no longer match.
    EXPECT_EQ(TextOf(status->weaponTitle),
              std::string(Text("Attack_status")) + "\n" + std::string(Text("Penetration_status")) + "\n" +
                  std::string(Text("CriticalHit_status")) + "\n" + std::string(Text("Accuracy_status")));
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix. The power figure after the colour tag is left unchecked.
    EXPECT_EQ(TextOf(status->battlePower).rfind(std::string(Text("combat_power")) + " : [00FF00]", 0), 0u);

    Tap(At(tab, "Status/Button Help"));
    // BoxText() gives the box's two texts joined by "|".
    EXPECT_EQ(BoxText(), std::string(Text("help_notice")) + "|" +
                             std::string(Text("help_notice_combat_power_message1")));
}

TEST_F(CharacterStatusTest, WithoutAHeroTheTabStillTurnsTheCamera) {
    auto* tab = ui->ShowPanel<UIPanelCharacterStatus>(UIPanelCharacterStatus::kName);
    ASSERT_NE(tab, nullptr);
    // With no hero made, the actor reference is empty and the stat label stays blank, but the
    // camera event must still be posted exactly once.
    EXPECT_FALSE(tab->actor);
    EXPECT_EQ(TextOf(tab->status->weaponStat), "");
    EXPECT_EQ(views, std::vector<LobbyCameraViewType>{LobbyCameraViewType::Character});
}

TEST_F(CharacterStatusTest, TheEquippedButtonsShowTheirItemAndLeadToTheirKind) {
    auto row = std::make_shared<AvatarData>();
    // The row must be in the table before the avatar is created from its id; its resource name is
    // what the icon check below turns into a sprite name.
    row->id = 21001;
    row->resourceName = "Avatar_Knight";
    tables->avatarDatas.TryAdd(row->id, row);
    GameInfo::equipAvatar = CreateSystem::CreateAvatar(21001);
    auto* tab = ui->ShowPanel<UIPanelCharacterStatus>(UIPanelCharacterStatus::kName);
    ASSERT_NE(tab, nullptr);
    auto* avatar = At(tab, "Status/Button Avatar").GetComponent<UIButtonAvatarChange>();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->type, ItemType::Avatar);
    // The row sets no tier, and the button then draws the sprite of tier 0.
    EXPECT_EQ(avatar->spriteTier->spriteName(), UIButtonItemBase::TierSprite(0));
    // No picture ships: the item's icon draws its atlas stand-in.
    EXPECT_TRUE(avatar->icomImage->gameObject().activeSelf());
    EXPECT_EQ(avatar->icomImage->fallbackSprite(), Utility::GetIconSpriteName("Avatar_Knight"));

    // Any kind but Weapon and Avatar is taken as a weapon.
    UIButtonAvatarChange& armor = engine::GameObject::Create("b").AddComponent<UIButtonAvatarChange>();
    // The kind is corrected when the button comes on, so it is switched off, given its kind and
    // switched on again.
    armor.gameObject().SetActive(false);
    armor.type = ItemType::Armor;
    armor.gameObject().SetActive(true);
    EXPECT_EQ(armor.type, ItemType::Weapon);

    // Starts from the other kind, so that the tap has something to change.
    AvatarSelect::itemType = ItemType::Weapon;
    Tap(avatar->gameObject());
    EXPECT_EQ(AvatarSelect::itemType, ItemType::Avatar);
    ui->SetInputState(true); // the switch begun by the first tap turned input off
    Tap(At(tab, "Button Change Weapon"));
    EXPECT_EQ(AvatarSelect::itemType, ItemType::Weapon);
}

TEST_F(CharacterStatusTest, EveryEquippedPartHasASlotOnTheTabAndItsTapOpensTheItemsStatus) {
    // Equipping and owning are separate: the weapon is made the equipped one and then added to the
    // owned weapons.
    GameInfo::equipWeapon = CreateSystem::CreateWeapon(11001);
    GameInfo::IncreaseWeapon(GameInfo::equipWeapon);
    auto* tab = ui->ShowPanel<UIPanelCharacterStatus>(UIPanelCharacterStatus::kName);
    ASSERT_NE(tab, nullptr);
    std::vector<int> slots(static_cast<std::size_t>(PartsType::Max), 0);
    // The count is indexed by the slot's part, and at() throws for a value outside the range
    // instead of writing past the end.
    for (UIButtonItemStatus* slot : tab->gameObject().GetComponentsInChildren<UIButtonItemStatus>())
        ++slots.at(static_cast<std::size_t>(slot->type));
    // Every entry must be 1: a part without a slot leaves a 0 and a part with two slots a 2, and
    // either breaks the comparison.
    EXPECT_EQ(slots, std::vector<int>(slots.size(), 1)) << "one slot per part";

    auto* weapon = At(tab, "Equipment/Slot Weapon").GetComponent<UIButtonItemStatus>();
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(weapon->buttonItem, nullptr);
    EXPECT_EQ(weapon->item, GameInfo::equipWeapon);
    // The tap goes to the item button inside the slot, not to the slot object itself.
    Tap(weapon->buttonItem->gameObject());
    auto* status = ui->FindPanel<UIPanelItemStatus>(UIPanelItemStatus::kName);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->gameObject().activeSelf());
    // The same record, not a copy: what the status panel changes is the equipped weapon.
    EXPECT_EQ(status->itemInfo, GameInfo::equipWeapon);
}

TEST_F(CharacterStatusTest, TheDragAreaFollowsTheHeroAndTurnsIt) {
    auto* panel = ui->ShowPanel<UIPanelCharacterRotation>(UIPanelCharacterRotation::kName);
    ASSERT_NE(panel, nullptr);
    Frames(1);
    engine::GameObject& area = panel->widget->gameObject();
    EXPECT_FALSE(area.activeSelf()) << "no target";

    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Camera and hero share the height 1 and the hero stands 1 to the side, so just the sideways
    // offset of the area is in question.
    cameraObject.transform().SetPosition(glm::vec3(0.0f, 1.0f, -5.0f));
    engine::GameObject& hero = engine::GameObject::Create("Hero");
    hero.transform().SetPosition(glm::vec3(1.0f, 1.0f, 0.0f));
    // Setup only hands over the target; the area is placed and shown in the frame that follows.
    panel->Setup(&hero.transform(), &camera);
    Frames(1);
    ASSERT_TRUE(area.activeSelf());
    EXPECT_GT(area.transform().localPosition().x, 0.0f) << "right of the centre, like the hero";
    EXPECT_GT(panel->widget->width(), 0);
    EXPECT_EQ(panel->widget->height(), 722) << "the screen's height in UI units, plus 2";

    std::vector<glm::vec2> drags;
    engine::EventSubscription sub(engine::EventBus::Global(),
                                  engine::EventBus::Global().AddListener<glm::vec2>(
                                      "CharacterRotation", [&](const glm::vec2& d) { drags.push_back(d); }));
    // The drag is given to the component directly, without a simulated touch, and must reach the
    // bus with its value unchanged.
    area.GetComponent<UIDragCharacterRotation>()->OnDrag(glm::vec2(12.0f, 0.0f));
    EXPECT_EQ(drags, std::vector<glm::vec2>{glm::vec2(12.0f, 0.0f)});

    // Destroyed at once while the panel still refers to its transform, so the next frame has to
    // notice that the target is gone.
    engine::DestroyImmediate(&hero);
    Frames(1);
    EXPECT_FALSE(area.activeSelf()) << "the hero is gone";
}

} // namespace
} // namespace qorn::test

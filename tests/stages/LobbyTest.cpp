// The lobby scene: the hero on its pedestal, the camera's views by event, the drag that turns the hero.

#include "StageFixture.h"

#include "engine/core/Math.h"
#include "flow/SceneLoad.h"
#include "meta/GiftRewardData.h"
#include "meta/MissionSystem.h"
#include "screens/UIPanelAvatarSelect.h"
#include "stages/AvatarSelect.h"
#include "stages/Lobby.h"
#include "ui/UISystem.h"

namespace qorn::test {
namespace {

// Counts how often its object was switched on.
class EnableCounter : public engine::Component {
public:
    int enabled = 0;

protected:
    // Each switch-on adds one, so a test can tell an object that was played once from one that was
    // never played or was played twice.
    void OnEnable() override { ++enabled; }
};

// Gives each test a lobby that has already run two frames. The tests still assert the hero and the
// camera before using them, because a null there would end the whole run instead of failing one
// test.
class LobbyTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        lobby = &engine::GameObject::Create("Lobby").AddComponent<Lobby>();
        Frames(2);
    }
    Lobby* lobby = nullptr;
};

TEST_F(LobbyTest, CameraViewsAndTheHeroTurn) {
    ASSERT_TRUE(lobby->clientPlayer);
    ASSERT_TRUE(lobby->lobbyCamera);
    ClientActor& hero = *lobby->clientPlayer;
    LobbyCamera& camera = *lobby->lobbyCamera;
    const LobbyCamera::CameraSettings& character = camera.settings[0];
    // The setting's position is an offset added to the hero's position along the world axes, so
    // the distance between the camera and that point should be almost zero.
    EXPECT_NEAR(
        glm::distance(camera.transform().position(), hero.transform().position() + character.position), 0.0f,
        1e-3f)
        << "the first view is placed at once";

    // No frame is stepped between a broadcast and its checks, so the lobby has to react inside the
    // broadcast itself.
    bus.Broadcast<LobbyCamera::CameraViewType>("ChangeLobbyCamera", LobbyCamera::CameraViewType::Max);
    EXPECT_FALSE(hero.gameObject().activeSelf()) << "Max hides the hero";
    EXPECT_EQ(camera.currentSetting, &character) << "and keeps the last view";
    bus.Broadcast<LobbyCamera::CameraViewType>("ChangeLobbyCamera", LobbyCamera::CameraViewType::Inventory);
    EXPECT_TRUE(hero.gameObject().activeSelf());
    EXPECT_EQ(camera.currentSetting, &camera.settings[2]);

    const float before = engine::EulerAngles(hero.transform().rotation()).y;
    bus.Broadcast<glm::vec2>("CharacterRotation", glm::vec2(10.0f, 0.0f));
    const float after = engine::EulerAngles(hero.transform().rotation()).y;
    // Adding 360 before the remainder keeps the difference right across the wrap. From 5 to 355 it
    // gives 5 - 355 + 360 = 10, and from 180 to 170 it gives 370, which also leaves 10. A drag of
    // 10 to the right therefore lowers the yaw by 10.
    EXPECT_NEAR(std::fmod(before - after + 360.0f, 360.0f), 10.0f, 1e-2f);
}

// Every view of the shipped rig looks at the hero's face: the camera stands in front of the hero and
// looks back along the hero's facing, with the hero in its field of view.
TEST_F(LobbyTest, EveryViewFramesTheHeroFromTheFront) {
    ASSERT_TRUE(lobby->clientPlayer);
    ASSERT_TRUE(lobby->lobbyCamera);
    ClientActor& hero = *lobby->clientPlayer;
    LobbyCamera& camera = *lobby->lobbyCamera;
    const glm::vec3 facing = hero.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // Max serves as the number of views here, so each value below it is also an index into
    // settings.
    for (int view = 0; view < static_cast<int>(LobbyCamera::CameraViewType::Max); ++view) {
        // The camera's pose is read straight after this call with no frame between, so the view
        // has to be in place at once.
        camera.ChangeMode(static_cast<LobbyCamera::CameraViewType>(view), true);
        const glm::vec3 look = camera.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 toHero =
            hero.transform().position() + glm::vec3(0.0f, 0.9f, 0.0f) - camera.transform().position();
        // Both vectors have unit length, so a dot below -0.9 means the camera looks against the
        // hero's facing to within about 26 degrees.
        EXPECT_LT(glm::dot(look, facing), -0.9f) << "view " << view << " looks at the hero's back";
        // Only the sign matters here, so toHero keeps its full length. It is normalized further
        // down, where acos needs a true cosine.
        EXPECT_LT(glm::dot(toHero, facing), 0.0f) << "view " << view << " stands behind the hero";
        const float off = glm::degrees(std::acos(glm::dot(glm::normalize(toHero), look)));
        EXPECT_LT(off, camera.settings[static_cast<std::size_t>(view)].fov) << "view " << view;
    }
}

TEST_F(StageTest, DragWidgetTurnsItsTargetWhileItShowsTheCharacter) {
    engine::GameObject& target = engine::GameObject::Create("Hero");
    target.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    engine::GameObject& widget = engine::GameObject::Create("Drag");
    // The widget stays off until its target and background are set, so it is switched on with both
    // in place.
    widget.SetActive(false);
    auto& sprite = widget.AddComponent<engine::UISprite>();
    auto& drag = widget.AddComponent<DragCharacterRotation>();
    drag.targetTransform = &target;
    drag.spriteBackground = &sprite;
    widget.SetActive(true);
    drag.OnDrag({10.0f, 0.0f});
    // The drag of 10 is taken from the starting yaw: 30 - 10 = 20.
    EXPECT_NEAR(engine::EulerAngles(target.transform().rotation()).y, 20.0f, 1e-3f);
    drag.InfoRotation(false);
    EXPECT_EQ(sprite.height(), DragCharacterRotation::kInfoHeight);
    drag.OnDrag({10.0f, 0.0f});
    EXPECT_NEAR(engine::EulerAngles(target.transform().rotation()).y, 20.0f, 1e-3f)
        << "the info view holds still";
    // The reset has to undo both changes: the info view goes back to the character view, and the
    // yaw goes from 20 back to the 30 the target had before the first drag.
    drag.ResetRotation();
    EXPECT_TRUE(drag.isCharacter);
    EXPECT_EQ(sprite.height(), DragCharacterRotation::kSlotHeight);
    EXPECT_NEAR(engine::EulerAngles(target.transform().rotation()).y, 30.0f, 1e-3f);
}

// A rebirth's timelines: "Sequence 1" under the lobby plays, the missing "Sequence 2" is skipped, and
// the hero ends facing the camera with the input back on.
TEST_F(LobbyTest, RebirthPlaysItsTimelinesAndGivesTheInputBack) {
    ASSERT_TRUE(lobby->clientPlayer);
    ClientActor& hero = *lobby->clientPlayer;
    engine::GameObject& timeline = engine::GameObject::Create("Sequence 1");
    timeline.transform().SetParent(&lobby->transform(), false);
    // Switched off before the counter is added, so the count starts at zero and the one switch-on
    // expected later can only come from the rebirth.
    timeline.SetActive(false);
    const EnableCounter& played = timeline.AddComponent<EnableCounter>();
    // Starting at 90 leaves a quarter turn to the final 180, so a yaw between 95 and 175 partway
    // through shows that the hero is really turning.
    hero.transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(Lobby::WeaponClip("rebirth"), "sword_rebirth");

    const std::vector<ItemInfoPtr> granted = {CreateSystem::CreateCurrency(kGoldItemId, 5)};
    bus.Broadcast<std::vector<ItemInfoPtr>>("RebornEvent", granted);
    ASSERT_TRUE(lobby->rebirth.running());
    ASSERT_TRUE(UISystem::instance());
    // True when each camera present takes touches; null entries are skipped. An empty list would
    // also give true, so the first check, which expects false, proves that at least one camera was
    // switched off.
    const auto inputOn = [] {
        for (const auto& camera : UISystem::instance()->uiCameras)
            if (camera && !camera->useTouch)
                return false;
        return true;
    };
    EXPECT_FALSE(inputOn()) << "no touches while the hero turns";
    Frames(30);
    const float halfway = engine::EulerAngles(hero.transform().rotation()).y;
    EXPECT_GT(halfway, 95.0f);
    EXPECT_LT(halfway, 175.0f) << "turning, not snapped";
    // Stops as soon as the rebirth ends and after 1200 frames at the latest, so one that hangs
    // fails the next check instead of blocking the run.
    for (int i = 0; i < 60 * 20 && lobby->rebirth.running(); ++i)
        Frames(1);
    EXPECT_FALSE(lobby->rebirth.running()) << "a missing timeline does not hold the rebirth";
    EXPECT_EQ(played.enabled, 1);
    EXPECT_FALSE(timeline.activeSelf()) << "switched off once its clip ended";
    EXPECT_NEAR(engine::EulerAngles(hero.transform().rotation()).y, 180.0f, 1e-3f);
    EXPECT_EQ(hero.currentStateName(), "nonbattle_idle");
    EXPECT_TRUE(inputOn());
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

// Arriving in the lobby grants the waiting gift rewards through the entry pop-up chain.
TEST_F(StageTest, LobbyArrivalRunsTheEntryPopups) {
    auto gift = std::make_shared<GiftRewardData>();
    gift->rewardItemList = {std::make_shared<ItemData>(ItemType::Currency, kGoldItemId, 0, 40)};
    // The reward has to be waiting before the lobby is created, because the arrival is what grants
    // it. The gold is read before that too, so the check measures only the 40 added.
    GameInfo::rewardItemList = {gift};
    const int32_t before = GameInfo::GetCurrencyCount(CurrencyType::Gold);
    Lobby& lobby = engine::GameObject::Create("Lobby").AddComponent<Lobby>();
    // The first two frames run whatever the chain says, since it may not have started yet. After
    // that the loop follows the chain, for 300 frames at most.
    for (int i = 0; i < 60 * 5 && (lobby.entryPopups.running() || i < 2); ++i)
        Frames(1);
    EXPECT_TRUE(GameInfo::rewardItemList.empty());
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), before + 40);
    EXPECT_TRUE(MissionSystem::Instance().isNotifyEnable);
}

TEST_F(StageTest, AvatarSelectListsMainCopiesAndDressesOnChange) {
    const GameData& data = GameData::instance();
    const int sword = data.GetWeaponId(WeaponType::Sword, 0);
    const int axe = data.GetWeaponId(WeaponType::Axe, 0);
    // Three swords and one axe make four owned weapons but only two ids, hence the two entries
    // expected in the list.
    for (int i = 0; i < 3; ++i)
        GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(sword));
    GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(axe));
    // Both flags are raised so the test can show that opening the weapon list clears its own flag
    // and leaves the avatars' one alone.
    GameInfo::newWeapon = GameInfo::newAvatar = true;
    AvatarSelect::itemType = ItemType::Weapon;
    auto& scene = engine::GameObject::Create("Avatar Select").AddComponent<AvatarSelectScene>();
    Frames(2);
    ASSERT_EQ(scene.itemList.size(), 2u) << "three copies of a weapon list once";
    // Pointers are compared, not ids: the listed entry has to be the very copy GameInfo holds as
    // the main one.
    for (const EquipmentInfoPtr& item : scene.itemList)
        EXPECT_EQ(item, item->id == sword ? EquipmentInfoPtr(GameInfo::GetMainWeapon(sword))
                                          : EquipmentInfoPtr(GameInfo::GetMainWeapon(axe)));
    EXPECT_FALSE(GameInfo::newWeapon);
    EXPECT_TRUE(GameInfo::newAvatar);
    ASSERT_TRUE(scene.currentActor);
    EXPECT_EQ(scene.currentWeaponId, sword);
    bus.Broadcast<ItemType, int>("SelectAvatar", ItemType::Weapon, axe);
    EXPECT_EQ(scene.currentWeaponId, axe);
    // The message carries the sword's id while the axe is equipped. If the kind were ignored, the
    // weapon would change back to the sword and the next check would fail.
    bus.Broadcast<ItemType, int>("SelectAvatar", ItemType::Consumable, sword);
    EXPECT_EQ(scene.currentWeaponId, axe) << "other kinds change nothing";
}

// Only weapons and avatars are listed: another kind shows the panel as it stands, without a set-up
// that would empty it.
TEST_F(StageTest, AvatarSelectOfAnotherKindListsNothingAndLeavesThePanelAlone) {
    GameInfo::IncreaseWeapon(
        CreateSystem::CreateWeapon(GameData::instance().GetWeaponId(WeaponType::Sword, 0)));
    auto shownToggles = [] {
        auto* panel = UISystem::instance()->FindPanel<UIPanelAvatarSelect>(UIPanelAvatarSelect::kName);
        int shown = 0;
        // A missing panel counts as an empty list and null toggles are skipped, so the lambda can
        // be called at any time and then gives 0.
        for (const auto& toggle : panel ? panel->toggleList : decltype(panel->toggleList){})
            shown += toggle && toggle->gameObject().activeSelf() ? 1 : 0;
        return shown;
    };
    AvatarSelect::itemType = ItemType::Weapon;
    engine::GameObject& first = engine::GameObject::Create("Avatar Select");
    first.AddComponent<AvatarSelectScene>();
    Frames(2);
    // One sword is owned, so the weapon visit leaves one toggle showing. That is the state the
    // second visit must not disturb.
    ASSERT_EQ(shownToggles(), 1);
    // The first scene is removed at once, so only the second one is there when the kind changes.
    // The panel belongs to the UI system and keeps its toggle.
    engine::DestroyImmediate(&first);

    AvatarSelect::itemType = ItemType::Consumable;
    auto& scene = engine::GameObject::Create("Avatar Select").AddComponent<AvatarSelectScene>();
    Frames(2);
    EXPECT_TRUE(scene.itemList.empty());
    EXPECT_TRUE(UISystem::instance()->IsActivePanel(UIPanelAvatarSelect::kName));
    EXPECT_EQ(shownToggles(), 1) << "the panel was not set up";
}

} // namespace
} // namespace qorn::test

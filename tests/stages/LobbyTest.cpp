// The lobby scene: the hero on its pedestal, the camera's views by event, the drag that turns the hero.

#include "StageFixture.h"

#include "engine/core/Math.h"
#include "flow/SceneLoad.h"
#include "stages/AvatarSelect.h"
#include "stages/Lobby.h"

namespace qorn::test {
namespace {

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
    EXPECT_NEAR(
        glm::distance(camera.transform().position(), hero.transform().position() + character.position), 0.0f,
        1e-3f)
        << "the first view is placed at once";

    bus.Broadcast<LobbyCamera::CameraViewType>("ChangeLobbyCamera", LobbyCamera::CameraViewType::Max);
    EXPECT_FALSE(hero.gameObject().activeSelf()) << "Max hides the hero";
    EXPECT_EQ(camera.currentSetting, &character) << "and keeps the last view";
    bus.Broadcast<LobbyCamera::CameraViewType>("ChangeLobbyCamera", LobbyCamera::CameraViewType::Inventory);
    EXPECT_TRUE(hero.gameObject().activeSelf());
    EXPECT_EQ(camera.currentSetting, &camera.settings[2]);

    const float before = engine::EulerAngles(hero.transform().rotation()).y;
    bus.Broadcast<glm::vec2>("CharacterRotation", glm::vec2(10.0f, 0.0f));
    const float after = engine::EulerAngles(hero.transform().rotation()).y;
    EXPECT_NEAR(std::fmod(before - after + 360.0f, 360.0f), 10.0f, 1e-2f);
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

TEST_F(StageTest, AvatarSelectListsMainCopiesAndDressesOnChange) {
    const GameData& data = GameData::instance();
    const int sword = data.GetWeaponId(WeaponType::Sword, 0);
    const int axe = data.GetWeaponId(WeaponType::Axe, 0);
    for (int i = 0; i < 3; ++i)
        GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(sword));
    GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(axe));
    GameInfo::newWeapon = GameInfo::newAvatar = true;
    AvatarSelect::itemType = ItemType::Weapon;
    auto& scene = engine::GameObject::Create("Avatar Select").AddComponent<AvatarSelectScene>();
    Frames(2);
    ASSERT_EQ(scene.itemList.size(), 2u) << "three copies of a weapon list once";
    for (const EquipmentInfoPtr& item : scene.itemList)
        EXPECT_EQ(item, item->id == sword ? EquipmentInfoPtr(GameInfo::GetMainWeapon(sword))
                                          : EquipmentInfoPtr(GameInfo::GetMainWeapon(axe)));
    EXPECT_FALSE(GameInfo::newWeapon);
    EXPECT_TRUE(GameInfo::newAvatar);
    ASSERT_TRUE(scene.currentActor);
    EXPECT_EQ(scene.currentWeaponId, sword);
    bus.Broadcast<ItemType, int>("SelectAvatar", ItemType::Weapon, axe);
    EXPECT_EQ(scene.currentWeaponId, axe);
    bus.Broadcast<ItemType, int>("SelectAvatar", ItemType::Consumable, sword);
    EXPECT_EQ(scene.currentWeaponId, axe) << "other kinds change nothing";
}

} // namespace
} // namespace qorn::test

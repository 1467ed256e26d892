// The checkpoint hub arrived at through the scene switch: its area, where the hero stands, which
// portals show, the HUD it sets up and the entry pop-up chain at arrival.

#include "StageFixture.h"

#include "engine/render/Camera.h"
#include "flow/SceneLoad.h"
#include "meta/GiftRewardData.h"
#include "meta/MissionSystem.h"
#include "screens/DungeonEntry.h"
#include "stages/Checkpoint.h"
#include "stages/PlayerCamera.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <glm/geometric.hpp>

namespace qorn::test {
namespace {

class CheckpointTest : public StageTest {
protected:
    CheckpointTest() {
        StageBase::hudFactory = [](engine::Transform&) -> std::shared_ptr<StageHud> {
            return shared;
        };
    }
    ~CheckpointTest() override {
        StageBase::hudFactory = &MakePanelMainHud;
        shared = nullptr;
    }
    void SetUp() override {
        StageTest::SetUp();
        shared = hud;
    }

    // Switches to the hub as the flow does and steps until it stands.
    CheckPoint* Arrive(std::string_view spawnPoint) {
        SceneLoad::instance().MoveScene(Scenes::kCheckpoint, 0.1f, 0.1f, spawnPoint);
        // The switch is busy until it asks for the loading scene, which replaces every loaded scene.
        for (int i = 0; i < 600 && SceneLoad::instance().busy(); ++i)
            Frames(1);
        Frames(1);
        CheckPoint* hub = nullptr;
        for (int i = 0; i < 600 && (!hub || !hub->arrived() || Loading::isLoading); ++i) {
            Frames(1);
            hub = engine::FindObjectOfType<CheckPoint>();
        }
        return hub;
    }

    static inline std::shared_ptr<StageHud> shared;
};

int LastDungeonId() {
    for (const DungeonDataPtr& row : GameData::instance().GetDungeonDataList())
        if (!GameData::instance().GetNextDungeonData(row->id))
            return row->id;
    return 0;
}

TEST_F(CheckpointTest, HubAreaSpawnAndPortalsFollowTheDungeonToPlay) {
    struct Case {
        const char* name;
        int dungeonId;
        const char* spawnPoint;
        const char* area;
        bool roomPortal;
        bool besideSavePortal; // else on "Spawn Player"
    };
    const Case cases[] = {
        {"back from a run", 1001, Scenes::kSpawnCheckpointSave, "Checkpoint_F1", true, true},
        {"from the lobby", 1012, Scenes::kSpawnDefault, "Checkpoint_F2", true, false},
        // No dungeon after the last one: nothing to enter.
        {"at the last dungeon", LastDungeonId(), Scenes::kSpawnCheckpointSave, "Checkpoint_F3", false, true},
        // After the last dungeon is won the id names no row: the first dungeon's area stands in.
        {"after the last dungeon", 0, Scenes::kSpawnDefault, "Checkpoint_F1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud->calls.clear();
        GameInfo::dungeonId = c.dungeonId;
        CheckPoint* hub = Arrive(c.spawnPoint);
        ASSERT_TRUE(hub);
        ASSERT_TRUE(hub->background);
        EXPECT_NE(hub->background->name().find(c.area), std::string::npos) << hub->background->name();
        DungeonRoom* room = hub->dungeonRoom.Get();
        ASSERT_TRUE(room);
        ASSERT_TRUE(room->checkpointRoomPortal);
        EXPECT_EQ(room->checkpointRoomPortal->activeSelf(), c.roomPortal);
        ASSERT_TRUE(room->checkpointSavePortal);
        EXPECT_TRUE(room->checkpointSavePortal->activeSelf()) << "the save portal stands in the hub";

        ASSERT_TRUE(hub->clientPlayer);
        EXPECT_EQ(hub->clientPlayer->gameObject().tag(), "Player");
        // Arrivals from a run stand one unit to the left of the arrival marker.
        engine::GameObject* arrival = Utility::Search(hub->background.Get(), Scenes::kSpawnCheckpointSave);
        ASSERT_TRUE(arrival);
        const engine::Transform& at = arrival->transform();
        const glm::vec3 expected =
            c.besideSavePortal ? at.position() - at.right() : room->GetPlayerSpawnPoint();
        EXPECT_LT(glm::distance(hub->clientPlayer->transform().position(), expected), 0.05f);

        EXPECT_TRUE(hud->Has("ChangeLayer " + std::to_string(static_cast<int>(SceneLayerType::CheckPoint))));
        EXPECT_TRUE(hud->Has("SetupJoystick"));
        EXPECT_TRUE(hud->Has("ShowJoystick"));
        EXPECT_TRUE(hud->Has("SetupCheckpointAlarm " + Utility::GetDungeonName(c.dungeonId)));
        EXPECT_TRUE(hub->playerCamera);
    }
}

// Counts the player's entries into the trigger it sits on.
class TriggerProbe final : public engine::Component, public engine::TriggerListener {
public:
    int enters = 0;
    void OnTriggerEnter(engine::Collider& other) override { enters += other.CompareTag("Player") ? 1 : 0; }
};

// The stick runs the hero (a run state and a direction); the dungeon portal lies within its reach.
TEST_F(CheckpointTest, HeroWalksIntoTheDungeonPortal) {
    GameInfo::dungeonId = 1001;
    CheckPoint* hub = Arrive(Scenes::kSpawnDefault);
    ASSERT_TRUE(hub && hub->dungeonRoom && hub->dungeonRoom->checkpointRoomPortal && hub->clientPlayer);
    engine::GameObject& portal = *hub->dungeonRoom->checkpointRoomPortal;
    TriggerProbe& probe = portal.AddComponent<TriggerProbe>();
    ClientActor& hero = *hub->clientPlayer;
    const glm::vec3 start = hero.transform().position();
    for (int i = 0; i < 600 && probe.enters == 0; ++i) {
        glm::vec3 to = portal.transform().position() - hero.transform().position();
        to.y = 0.0f;
        hero.ChangeState("run");
        hero.moveDirection = glm::normalize(to);
        Frames(1);
    }
    EXPECT_GT(glm::distance(hero.transform().position(), start), 1.0f) << "the hero walks in the hub";
    EXPECT_EQ(probe.enters, 1);
    // The entry panel opens for the dungeon to play.
    auto* panel = UISystem::instance()->FindPanel<UIPanelDungeonEnter>(PortalRoom::kEnterPanel);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(UISystem::instance()->IsActivePanel(PortalRoom::kEnterPanel));
    ASSERT_TRUE(panel->data);
    EXPECT_EQ(panel->data->id, 1001);
}

// With the mouse a tap on the dungeon portal enters it; a tap elsewhere, or on a hidden portal, does not.
TEST_F(CheckpointTest, TapOnTheDungeonPortalEntersIt) {
    // The arrival's pop-up chain has shown the day's calendar already: nothing covers the hub.
    GameInfo::showDailyRewardPopup = true;
    for (const int dungeonId : {1001, LastDungeonId()}) {
        SCOPED_TRACE(dungeonId);
        GameInfo::dungeonId = dungeonId;
        CheckPoint* hub = Arrive(Scenes::kSpawnDefault);
        ASSERT_TRUE(hub && hub->dungeonRoom && hub->dungeonRoom->checkpointRoomPortal);
        const engine::Camera* camera = hub->playerCamera->GetComponentInChildren<engine::Camera>();
        ASSERT_TRUE(camera);
        engine::GameObject& portal = *hub->dungeonRoom->checkpointRoomPortal;
        const glm::vec3 at =
            camera->WorldToScreenPoint(portal.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
        ASSERT_GT(at.z, 0.0f) << "the portal stands in front of the camera";
        PortalDefault* entered = hub->TapAt(glm::vec2(at));
        if (portal.activeSelf())
            EXPECT_EQ(entered, portal.GetComponent<PortalRoom>());
        else
            EXPECT_EQ(entered, nullptr);
        const glm::vec3 floor = camera->WorldToScreenPoint(hub->clientPlayer->transform().position() +
                                                           glm::vec3(4.0f, 0.0f, 0.0f));
        EXPECT_EQ(hub->TapAt(glm::vec2(floor)), nullptr) << "the floor is no portal";
    }
}

// A scene door answers the player only, with a switch to its scene at the default spawn point.
TEST_F(CheckpointTest, SceneDoorSwitchesForThePlayerOnly) {
    GameInfo::dungeonId = 1001;
    CheckPoint* hub = Arrive(Scenes::kSpawnCheckpointSave);
    ASSERT_TRUE(hub && hub->clientPlayer);
    engine::GameObject& object = engine::GameObject::Create("Door");
    object.SetActive(false);
    PortalScene& door = object.AddComponent<PortalScene>();
    door.sceneName = Scenes::kLobby;
    object.SetActive(true);
    EXPECT_TRUE(door.door) << "the door's look stands under it";
    engine::GameObject& other = engine::GameObject::Create("Other");
    door.OnTriggerEnter(other.AddComponent<engine::SphereCollider>());
    EXPECT_EQ(SceneLoad::instance().sceneName(), Scenes::kCheckpoint);
    door.OnTriggerEnter(*hub->clientPlayer->GetComponent<engine::Collider>());
    EXPECT_EQ(SceneLoad::instance().sceneName(), Scenes::kLobby);
    EXPECT_EQ(SceneLoad::instance().spawnPoint(), Scenes::kSpawnDefault);
}

TEST_F(CheckpointTest, SavePortalIsInertInTheHub) {
    GameInfo::dungeonId = 1001;
    CheckPoint* hub = Arrive(Scenes::kSpawnCheckpointSave);
    ASSERT_TRUE(hub && hub->dungeonRoom && hub->dungeonRoom->checkpointSavePortal);
    auto* save = hub->dungeonRoom->checkpointSavePortal->GetComponent<PortalSave>();
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isCollisionEnable);
    save->OnTriggerEnter(*hub->clientPlayer->GetComponent<engine::Collider>());
    Frames(120);
    EXPECT_FALSE(UISystem::instance()->IsActivePanel("Panel BlockScreen")) << "no exit opens in the hub";
}

TEST_F(CheckpointTest, ArrivalRunsTheEntryPopupChain) {
    auto gift = std::make_shared<GiftRewardData>();
    gift->rewardItemList = {std::make_shared<ItemData>(ItemType::Currency, kGoldItemId, 0, 40)};
    GameInfo::rewardItemList = {gift};
    GameInfo::showCashPackage = true;
    GameInfo::showReview = false;
    const int32_t gold = GameInfo::GetCurrencyCount(CurrencyType::Gold);
    GameInfo::dungeonId = 1001;
    CheckPoint* hub = Arrive(Scenes::kSpawnCheckpointSave);
    ASSERT_TRUE(hub);
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), gold + 40) << "the gift is granted at arrival";
    EXPECT_TRUE(GameInfo::rewardItemList.empty());
    // The chain waits for the gift's reward pop-up to close before the package offer's step.
    UISystem& ui = *UISystem::instance();
    ASSERT_TRUE(ui.IsActivePanel("Panel Reward Popup"));
    EXPECT_TRUE(GameInfo::showCashPackage);
    ui.HidePanel("Panel Reward Popup", true);
    Frames(3);
    ASSERT_TRUE(ui.IsActivePanel("Panel Daily Reward")) << "then today's reward, until it closes";
    EXPECT_TRUE(GameInfo::showCashPackage);
    ui.HidePanel("Panel Daily Reward", true);
    Frames(3);
    EXPECT_FALSE(GameInfo::showCashPackage) << "the package offer's step ran";
    EXPECT_TRUE(MissionSystem::Instance().isNotifyEnable);
}

} // namespace
} // namespace qorn::test

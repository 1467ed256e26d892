// The duel frame of the play stages: approach, appearance, defeat and revival, the run's figures, the
// level penalty; and the room controller's typed set-up.

#include "StageFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/text/Localization.h"
#include "engine/ui/UILabel.h"
#include "flow/GameTime.h"
#include "stages/PlayerCamera.h"
#include "stages/PlayerJoystick.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UIHudCounters.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

namespace qorn::test {
namespace {

bool Running(const ServerSimulator& simulation) {
    return simulation.isPlayBattle;
}

TEST_F(StageTest, ApproachReadiesSheathesAndEngagesInFront) {
    Enter(1001);
    ClientActor& player = *stage->clientPlayer;
    ClientActor& enemy = *stage->clientEnemy;
    const glm::vec3 enemyAt = enemy.transform().position();
    auto standAt = [&](float distance) {
        // Ground distance less both collision radii is the approach's measure: place by it.
        player.transform().SetPosition(enemyAt + glm::vec3(0.0f, 0.0f, -1.0f) * 100.0f);
        const float far = player.targetCollisionDistance();
        player.transform().SetPosition(enemyAt + glm::vec3(0.0f, 0.0f, -1.0f) * (100.0f - (far - distance)));
        Frames(2); // the approach asks in one frame; the state changes in the next
    };
    standAt(8.0f);
    EXPECT_NE(enemy.currentStateName().find("ready"), std::string_view::npos);
    standAt(12.0f);
    EXPECT_NE(enemy.currentStateName().find("sheathe"), std::string_view::npos) << "walked off: weapon away";
    standAt(9.0f);
    EXPECT_NE(enemy.currentStateName().find("ready"), std::string_view::npos);
    EXPECT_TRUE(stage->battleStartCoroutine.running());
    standAt(5.499f); // at the engage distance
    EXPECT_FALSE(stage->battleStartCoroutine.running());
    EXPECT_TRUE(stage->battleEventCoroutine.running() || Running(*stage->localGame->serverSimulator));
    EXPECT_TRUE(hud->Has("HideJoystck"));
    EXPECT_TRUE(hud->Has("SetupEnemy"));
    EXPECT_TRUE(stage->playerCamera->ownerCamRoation);
}

TEST_F(StageTest, BattleMoveDirectionWithoutOpponentIsBack) {
    Enter(1001);
    stage->clientEnemy = nullptr;
    EXPECT_EQ(stage->battleMoveDirection(), glm::vec3(0.0f, 0.0f, -1.0f));
}

// An idle hero loses; the defeat path runs; each revival restarts the same duel 1 s later, and the
// run's time and damage count each part of the duel once.
TEST_F(StageTest, DefeatThenRevivalCountsFiguresOnce) {
    fight = false;
    Enter(1001);
    ASSERT_TRUE(FightRoom());
    ASSERT_EQ(stage->serverPlayer->hp(), 0);
    Frames(200);
    EXPECT_TRUE(hud->Has("Deactive"));
    const int damage = GameInfo::dungeonResultInfo->totalDamage;
    const float time = GameInfo::dungeonResultInfo->time;
    EXPECT_GT(damage, 0);

    bus.Broadcast<bool>("RequestRevival", false);
    EXPECT_EQ(stage->serverPlayer->hp(), stage->serverPlayer->maxHp());
    Frames(30);
    EXPECT_FALSE(Running(*stage->localGame->serverSimulator)) << "the duel waits 1 s";
    Frames(40);
    EXPECT_TRUE(Running(*stage->localGame->serverSimulator));
    ASSERT_TRUE(FightRoom());
    ASSERT_EQ(stage->serverPlayer->hp(), 0);
    // The second loss adds only what the duel took since the first: about one more life's damage.
    const int secondDamage = GameInfo::dungeonResultInfo->totalDamage - damage;
    EXPECT_GT(secondDamage, 0);
    EXPECT_LT(secondDamage, damage + stage->serverPlayer->maxHp());
    EXPECT_GT(GameInfo::dungeonResultInfo->time, time);
}

// The HUD's clock reads what the defeat screen reports (the run's time) at each loss, stands still
// through the defeat and the revival's wait, and goes on from there: the revived duel's seconds already
// counted at the loss are not counted again.
TEST_F(StageTest, TheBattleClockShowsTheRunsTimeThroughADefeatAndARevival) {
    fight = false;
    engine::GameObject& clockObject = engine::GameObject::Create("Battle Time");
    auto& clock = clockObject.AddComponent<UIBattleTime>();
    clock.label = &engine::GameObject::Create("Time").AddComponent<engine::UILabel>();
    Enter(1001);
    const auto shown = [&] {
        return clock.label->text();
    };
    const auto reported = [] {
        return Utility::ConverBattleTimeString(GameInfo::dungeonResultInfo->time);
    };

    ASSERT_TRUE(FightRoom());
    ASSERT_EQ(stage->serverPlayer->hp(), 0);
    Frames(200);
    ASSERT_TRUE(hud->Has("Deactive"));
    ASSERT_GT(GameInfo::dungeonResultInfo->time, 1.0f);
    EXPECT_EQ(shown(), reported()) << "at the first defeat";

    bus.Broadcast<bool>("RequestRevival", false);
    Frames(30);
    EXPECT_EQ(shown(), reported()) << "while the revived duel waits";
    const float before = GameInfo::dungeonResultInfo->time;
    ASSERT_TRUE(FightRoom());
    ASSERT_EQ(stage->serverPlayer->hp(), 0);
    Frames(200);
    EXPECT_GT(GameInfo::dungeonResultInfo->time, before);
    EXPECT_EQ(shown(), reported()) << "at the second defeat";
}

TEST_F(StageTest, AddDuelFiguresAddsOnlyTheNewPart) {
    Enter(1001);
    GameInfo::dungeonResultInfo->Clear();
    BattleResult result;
    result.actorResultList->push_back(ActorResult(stage->clientPlayer->remoteId));
    result.playTime = 10.0f;
    result.actorResultList->back().damageTaken = 100;
    stage->AddDuelFigures(result);
    result.playTime = 16.0f;
    result.actorResultList->back().damageTaken = 250;
    stage->AddDuelFigures(result);
    EXPECT_FLOAT_EQ(GameInfo::dungeonResultInfo->time, 16.0f);
    EXPECT_EQ(GameInfo::dungeonResultInfo->totalDamage, 250);
    stage->ClearDuelFigures(); // the next room's duel starts from zero
    result.playTime = 4.0f;
    result.actorResultList->back().damageTaken = 30;
    stage->AddDuelFigures(result);
    EXPECT_FLOAT_EQ(GameInfo::dungeonResultInfo->time, 20.0f);
    EXPECT_EQ(GameInfo::dungeonResultInfo->totalDamage, 280);
}

TEST_F(StageTest, AppearanceWaitsForSkipThenChargesWithTheHud) {
    // The pack's monsters have no appearance; the entry room's gets one for this test (the tables
    // are loaded afresh for each test, and the row was made mutable).
    const DungeonRoomDataPtr entry = GameData::instance().GetDungeonRoomData(10011);
    MonsterData& monster = const_cast<MonsterData&>(*GameData::instance().GetMonsterData(entry->monsterId));
    monster.hasAppearance = true;
    Enter(1001);
    EXPECT_TRUE(stage->isPlayingAppearance);
    // The appearance panel names the monster that comes.
    auto* appearance = UISystem::instance()->FindPanel<UIPanelAppearance>("Panel Appearance");
    ASSERT_NE(appearance, nullptr);
    ASSERT_TRUE(appearance->labelName);
    EXPECT_FALSE(monster.name.empty());
    EXPECT_EQ(appearance->labelName->text(), engine::Localization::Main().Get(monster.name));
    EXPECT_NE(appearance->labelName->text(), "");
    EXPECT_TRUE(stage->battleAppearCoroutine.running());
    EXPECT_FALSE(stage->battleStartCoroutine.running());
    EXPECT_TRUE(hud->Has("ChangeLayer 0"));
    Frames(120);
    EXPECT_TRUE(stage->isPlayingAppearance) << "waits for as long as nobody skips";
    bus.Broadcast<>("SkipAppearance");
    Frames(45); // the fade out
    EXPECT_TRUE(hud->Has("SetupEnemy")) << "the duel's HUD is set up before the charge";
    EXPECT_TRUE(hud->Has("SetupSkillController"));
    EXPECT_TRUE(hud->Has("HideJoystck")) << "the stick is put away as after an approach";
    EXPECT_TRUE(stage->playerCamera->ownerCamRoation);
    EXPECT_TRUE(stage->battleEventCoroutine.running() || Running(*stage->localGame->serverSimulator))
        << "the charge is kept";
}

TEST_F(StageTest, HeroBelowTheDungeonsLevelLosesMinorStats) {
    GameInfo::currentStats->penetration = 250;
    GameInfo::currentStats->attackPower = 90;
    Enter(1003); // requires level 2; the hero is level 1
    EXPECT_EQ(stage->serverPlayer->penetration(), 50);
    EXPECT_EQ(stage->serverPlayer->attackPower(), 90);
}

TEST_F(StageTest, ShakeWithoutTimeEndsAtOnce) {
    Enter(1001);
    PlayerCamera& camera = *stage->playerCamera;
    camera.PlayShake(2, 0.0f, 1.0f);
    EXPECT_EQ(camera.shakeIntensity, 0.0f);
    EXPECT_EQ(camera.shakeLevel, 0);
    camera.PlayShake(2, 0.5f, 1.0f);
    EXPECT_EQ(camera.shakeLevel, 2);
}

// A room of four portals built in code.
class RoomTest : public StageTest {
protected:
    DungeonRoom& MakeRoom() {
        engine::GameObject& root = engine::GameObject::Create("Room");
        for (EnterDirection d :
             {EnterDirection::Left, EnterDirection::Top, EnterDirection::Right, EnterDirection::Bottom}) {
            engine::GameObject& child = engine::GameObject::Create("Portal");
            child.transform().SetParent(&root.transform(), false);
            child.AddComponent<PortalDungeonRoom>().direction = d;
        }
        return root.AddComponent<DungeonRoom>();
    }
    static PortalType TypeOf(const DungeonRoom& room, EnterDirection d) {
        const engine::GameObject& root = room.gameObject();
        for (PortalDungeonRoom* p : root.GetComponentsInChildren<PortalDungeonRoom>(true))
            if (p->direction == d)
                return p->portalType;
        return PortalType::None;
    }
};

TEST_F(RoomTest, TypedSetUp) {
    struct Case {
        std::array<int32_t, 3> links;
        EnterDirection back;
        PortalType left, top, right, bottom;
        bool hasBack;
    };
    using T = PortalType;
    const Case cases[] = {
        // Reached going Right (back Left), only Top linked: Left stands in as the way back.
        {{0, 12, 0}, EnterDirection::Left, T::Back, T::Next, T::None, T::None, true},
        // The back side linked in the row: that portal leads back.
        {{5, 12, 0}, EnterDirection::Left, T::Back, T::Next, T::None, T::None, true},
        // First room: no way back at all.
        {{0, 12, 0}, EnterDirection::None, T::None, T::Next, T::None, T::None, false},
        // No link on the bottom side: the bottom portal (idle) stands in.
        {{5, 12, 7}, EnterDirection::Bottom, T::Next, T::Next, T::Next, T::Back, true},
    };
    for (const Case& c : cases) {
        DungeonRoom& room = MakeRoom();
        DungeonRoomData row;
        row.portals = c.links;
        room.Initialize(row, c.back, nullptr);
        EXPECT_EQ(TypeOf(room, EnterDirection::Left), c.left);
        EXPECT_EQ(TypeOf(room, EnterDirection::Top), c.top);
        EXPECT_EQ(TypeOf(room, EnterDirection::Right), c.right);
        EXPECT_EQ(TypeOf(room, EnterDirection::Bottom), c.bottom);
        EXPECT_EQ(static_cast<bool>(room.prevPortal), c.hasBack);
        for (const auto& p : room.portals)
            EXPECT_EQ(p->portalType, PortalType::Next) << "the list keeps the next portals";
        engine::DestroyImmediate(&room.gameObject());
    }
}

TEST_F(RoomTest, NoIdlePortalMeansNoWayBack) {
    // Every side in use and the way back on a side without a portal of its own: nothing stands in.
    engine::GameObject& root = engine::GameObject::Create("Room");
    for (EnterDirection d : {EnterDirection::Left, EnterDirection::Top, EnterDirection::Right}) {
        engine::GameObject& child = engine::GameObject::Create("Portal");
        child.transform().SetParent(&root.transform(), false);
        child.AddComponent<PortalDungeonRoom>().direction = d;
    }
    DungeonRoom& room = root.AddComponent<DungeonRoom>();
    DungeonRoomData row;
    row.portals = {5, 12, 7};
    room.Initialize(row, EnterDirection::Bottom, nullptr);
    EXPECT_FALSE(room.prevPortal);
    EXPECT_EQ(room.portals.size(), 3u);
}

TEST_F(RoomTest, RecordsMoveWithTheirRoom) {
    Dungeon::DungeonRecord record;
    engine::GameObject& box = engine::GameObject::Create("Box");
    record.box = &box;
    record.MoveWithRoom({0.0f, 0.0f, 50.0f});
    box.transform().SetPosition({8.0f, 0.0f, 58.0f});
    record.MoveWithRoom({0.0f, 0.0f, 100.0f}); // the same room rebuilt one level deeper
    EXPECT_EQ(box.transform().position(), glm::vec3(8.0f, 0.0f, 108.0f));
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

// Leaving the frozen view places the camera straight behind the hero; the room's back wall, on
// "Camera Collision", keeps it inside the room.
TEST_F(StageTest, CameraStartsBehindTheHeroInsideTheRoom) {
    Enter(1001);
    const glm::vec3 hero = stage->clientPlayer->transform().position();
    const glm::vec3 eye = stage->playerCamera->transform().position();
    EXPECT_EQ(stage->playerCamera->viewType, CameraViewType::Default);
    EXPECT_NEAR(eye.x, hero.x, 1e-3f);
    EXPECT_LT(eye.z, hero.z);
    EXPECT_GT(eye.z, stage->dungeonRoom->transform().position().z - 15.0f) << "pulled in front of the wall";
    EXPECT_GT(eye.y, hero.y);
    EXPECT_EQ(stage->clientPlayer->camRotDirection, glm::vec3(0.0f, 0.0f, 1.0f));
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

class StickTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Enter(1001);
        engine::GameObject& root = engine::GameObject::Create("Joystick");
        engine::GameObject& base = engine::GameObject::Create("Base");
        engine::GameObject& knob = engine::GameObject::Create("Knob");
        base.transform().SetParent(&root.transform(), false);
        knob.transform().SetParent(&base.transform(), false);
        joystick = &root.AddComponent<PlayerJoystick>();
        joystick->background = &base;
        joystick->stick = &knob;
        joystick->SetupPlayer(stage->clientPlayer.Get(), stage->playerCamera.Get());
        Frames(2);
    }
    std::string State() { return std::string(stage->clientPlayer->currentStateName()); }
    PlayerJoystick* joystick = nullptr;
};

TEST_F(StickTest, DragsMoveTheHeroWithinTheThreshold) {
    const std::string before = State();
    joystick->OnPress(true, {1.0f, 1.0f, 0.0f});
    joystick->OnPress(false, {1.0f, 1.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(State(), before) << "a tap never moves the hero";
    joystick->OnDrag(glm::vec3(2.0f, 1.0f, 0.0f));
    EXPECT_FALSE(joystick->isMoving()) << "a drag without a press does nothing";

    joystick->OnPress(true, {1.0f, 1.0f, 0.0f});
    joystick->OnDrag(glm::vec3(1.005f, 1.0f, 0.0f));
    EXPECT_FALSE(joystick->isMoving()) << "inside the dead zone";
    stage->playerCamera->ChangeCameraViewType(CameraViewType::Battle);
    joystick->OnDrag(glm::vec3(1.0f, 1.5f, 0.0f));
    EXPECT_TRUE(joystick->isMoving());
    EXPECT_NEAR(glm::distance(joystick->stick->transform().position(), glm::vec3(1.0f, 1.0f, 0.0f)), 0.2f,
                1e-4f);
    EXPECT_EQ(stage->clientPlayer->moveDirection, glm::vec3(0.0f, 0.0f, 1.0f))
        << "screen up is the actor's z";
    EXPECT_EQ(stage->playerCamera->viewType, CameraViewType::Default);

    joystick->Release();
    EXPECT_FALSE(joystick->isMoving());
    EXPECT_FALSE(joystick->isPressed);
    EXPECT_EQ(joystick->stick->transform().localPosition(), glm::vec3(0.0f));
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

// The room's music rises to its template's volume however often it is asked for, and one music plays
// at a time.
TEST_F(StageTest, RoomMusicFadesToTheTemplatesVolume) {
    Enter(1001);
    DungeonRoom& room = *stage->dungeonRoom;
    Frames(30);
    ASSERT_TRUE(room.audioSourceBattle);
    EXPECT_FLOAT_EQ(room.audioSourceBattle->volume(), 0.6f);
    room.PlaySound(false);
    Frames(1);
    EXPECT_FALSE(room.audioSourceBattle->isPlaying());
    ASSERT_TRUE(room.audioSourceNonBattle);
    EXPECT_TRUE(room.audioSourceNonBattle->isPlaying());
    room.PlaySound(true); // asked again in the middle of a fade
    Frames(1);
    room.PlaySound(true);
    EXPECT_FALSE(room.audioSourceNonBattle->isPlaying());
    Frames(30);
    EXPECT_FLOAT_EQ(room.audioSourceBattle->volume(), 0.6f);
    EXPECT_FLOAT_EQ(room.defaultVolume, 0.6f);

    // The fade-out stands still while the game is paused and ends in silence.
    GameTime::Pause();
    room.StartCoroutine(room.FadeOutAudio());
    Frames(5);
    EXPECT_FLOAT_EQ(room.audioSourceBattle->volume(), 0.6f);
    GameTime::Resume();
    Frames(2);
    const float falling = room.audioSourceBattle->volume();
    EXPECT_GT(falling, 0.0f);
    EXPECT_LT(falling, 0.6f);
    Frames(10);
    EXPECT_EQ(room.audioSourceBattle->volume(), 0.0f);
}

// What the stages read of the shipped backgrounds: the challenge's walking path, the portals on each
// side, the checkpoint portals (a last room's exit is the save portal) and their switches.
TEST_F(StageTest, ShippedBackgroundsAnswerTheirPathPortalsAndCheckpoints) {
    struct Case {
        const char* prefab;
        bool path, save, hub;
    };
    const Case cases[] = {
        {"Arena_01", true, true, false},
        {"Room_F1_Entry", false, true, false},
        {"Checkpoint_F1", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        engine::GameObject* object = GameHelper::Instantiate(std::string("Background/") + c.prefab);
        ASSERT_TRUE(object);
        DungeonRoom* room = object->GetComponent<DungeonRoom>();
        ASSERT_TRUE(room);
        room->Initialize();
        EXPECT_EQ(static_cast<bool>(room->bezierPath), c.path);
        EXPECT_TRUE(!c.path || !room->bezierPath->GetPositionExcludeStartPoint().empty());
        EXPECT_EQ(room->GetCheckpointSavePortal() != nullptr, c.save);
        EXPECT_EQ(room->GetCheckpointRoomPortal() != nullptr, c.hub);
        const auto shown = [](const engine::Handle<engine::GameObject>& portal) {
            return portal && portal->activeSelf();
        };
        room->EnableCheckpointPortal();
        EXPECT_EQ(shown(room->checkpointSavePortal), c.save);
        EXPECT_EQ(shown(room->checkpointRoomPortal), c.hub);
        room->DisableCheckpointSavePortal();
        EXPECT_FALSE(shown(room->checkpointSavePortal));
        EXPECT_EQ(shown(room->checkpointRoomPortal), c.hub) << "the save portal's switch alone";
        room->DisableCheckpointPortal();
        EXPECT_FALSE(shown(room->checkpointRoomPortal));
        engine::DestroyImmediate(object);
    }

    // A dungeon room linked on its top side only, entered from the left: one next portal.
    engine::GameObject* object = GameHelper::Instantiate("Background/Room_F1_Hall");
    ASSERT_TRUE(object);
    DungeonRoom& room = *object->GetComponent<DungeonRoom>();
    DungeonRoomData row;
    row.portals = {0, 12, 0};
    room.Initialize(row, EnterDirection::Left, nullptr);
    engine::GameObject* top = room.GetNextPortal(0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetComponent<PortalDungeonRoom>()->direction, EnterDirection::Top);
    EXPECT_EQ(room.GetNextPortal(1), nullptr);
    EXPECT_EQ(room.GetNextPortal(-1), nullptr);
    EXPECT_EQ(room.GetNextPortal(), &top->transform());
    EXPECT_EQ(room.GetPortalPoint(EnterDirection::Top),
              top->GetComponent<PortalDungeonRoom>()->GetSpawnPosition());
    EXPECT_EQ(room.GetPortalPoint(EnterDirection::Right), glm::vec3(0.0f)) << "no next portal there";
    engine::GameObject& box = engine::GameObject::Create("Box");
    room.AddTreasureBox(&box);
    EXPECT_EQ(room.GetTreasureBox(), &box);
    engine::DestroyImmediate(&box);
    EXPECT_EQ(room.GetTreasureBox(), nullptr) << "a handle: empty once the box is gone";
}

} // namespace
} // namespace qorn::test

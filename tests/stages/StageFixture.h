#pragma once

// A dungeon run of the shipped pack, stepped headless: the engine frame drives the stage, its battle
// and its sequences; a scripted fighter plays the hero while a duel runs.

#include "Game.h"
#include "ai/AiTables.h"
#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Presentation.h"
#include "foundation/GameHelper.h"
#include "stages/ArenaDuel.h"
#include "stages/Dungeon.h"
#include "stages/DungeonRoom.h"
#include "stages/ScriptedFighter.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "support/PlayerStateFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace qorn::test {

// What the stage asked of its HUD, in order.
class RecordingHud final : public StageHud {
public:
    std::vector<std::string> calls;
    void ChangeLayer(SceneLayerType layer, bool) override {
        calls.push_back("ChangeLayer " + std::to_string(static_cast<std::uint32_t>(layer)));
    }
    void Deactive() override { calls.push_back("Deactive"); }
    void SetupPlayer(ClientActor*) override { calls.push_back("SetupPlayer"); }
    void SetupPlayerState(const std::shared_ptr<ServerActor>&) override {
        calls.push_back("SetupPlayerState");
    }
    void SetupSkillController(ClientActor*) override { calls.push_back("SetupSkillController"); }
    void SetupEnemy(std::string_view, int, std::string_view, ClientActor*) override {
        calls.push_back("SetupEnemy");
    }
    void SetupConsumableList(const std::vector<std::int32_t>&) override {
        calls.push_back("SetupConsumableList");
    }
    void SetupJoystick(ClientActor*, PlayerCamera*) override { calls.push_back("SetupJoystick"); }
    void SetupCameraRotation(PlayerCamera*) override { calls.push_back("SetupCameraRotation"); }
    void ShowJoystick() override { calls.push_back("ShowJoystick"); }
    void HideJoystck() override { calls.push_back("HideJoystck"); }
    void SetActiveChangeState(bool a) override {
        calls.push_back(std::string("SetActiveChangeState ") + (a ? "1" : "0"));
    }
    void SetActiveTreasrueCount(bool a) override {
        calls.push_back(std::string("SetActiveTreasrueCount ") + (a ? "1" : "0"));
    }
    void SetupRoomProgress(std::string_view name) override {
        calls.push_back("SetupRoomProgress " + std::string(name));
    }
    void SetupCheckpointAlarm(std::string_view name) override {
        calls.push_back("SetupCheckpointAlarm " + std::string(name));
    }
    void SetupArenaDepth(int depth) override { calls.push_back("SetupArenaDepth " + std::to_string(depth)); }
    bool Has(std::string_view call) const {
        for (const auto& c : calls)
            if (c == call)
                return true;
        return false;
    }
};

// The dungeon stage with its win report kept for the test.
class RecordingDungeon final : public Dungeon {
public:
    struct Victory {
        int dungeonId = 0, time = 0;
        std::size_t treasures = 0;
    };
    std::vector<Victory> victories;
    void ResultVictory(int dungeonId, float, int, int time, const std::vector<ItemInfoPtr>&,
                       const std::vector<ItemInfoPtr>& treasureItemList) override {
        victories.push_back({dungeonId, time, treasureItemList.size()});
    }
};

class StageTest : public ::testing::Test {
protected:
    StageTest()
        : engine(QORN_SOURCE_ASSETS) {
        engine::AttachPresentation(engine);
        RegisterGameComponents();
    }
    ~StageTest() override {
        engine.Shutdown();
        Battle::AiTables::Replace(nullptr);
        GameData::ReplaceInstance(nullptr);
        ResetPlayerState();
    }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadArenaContent(QORN_SOURCE_ASSETS, error)) << error;
        NewHero();
    }

    // A new player with a level 1 hero of the first avatar and the first sword.
    void NewHero() {
        ResetPlayerState();
        const GameData& data = GameData::instance();
        GameInfo::equipWeapon = CreateSystem::CreateWeapon(data.GetWeaponId(WeaponType::Sword, 0));
        GameInfo::equipAvatar = CreateSystem::CreateAvatar(data.GetAvatarIdList().front());
        GameInfo::level = 1;
        GameInfo::UpdateStats();
        GameInfo::SetupSkill();
    }

    // Enters the dungeon of that id at its entry room (of its advanced way when asked), as the entry
    // action leaves the run.
    void Enter(int dungeonId, bool advanced = false) {
        const DungeonDataPtr row = GameData::instance().GetDungeonData(dungeonId);
        ASSERT_TRUE(row);
        GameInfo::dungeonId = dungeonId;
        GameInfo::isAdvanced = advanced;
        GameInfo::dungeonRoomId = row->GetEnterRoomId(advanced);
        GameInfo::dungeonDepth = 0;
        GameInfo::dungeonResultInfo->Clear();
        engine::GameObject& object = engine::GameObject::Create("Dungeon");
        object.SetActive(false);
        stage = &object.AddComponent<RecordingDungeon>();
        if (recordHud)
            stage->mainPanel = hud;
        stage->localGame->serverSimulator->SeedRandom(seed);
        object.SetActive(true);
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            PlayFighter();
            engine.Step(1.0f / 60.0f);
        }
    }

    void PlayFighter() {
        if (!fight || !stage || !stage->localGame->serverSimulator->isPlayBattle || !stage->serverPlayer ||
            !stage->serverEnemy)
            return;
        fighter.Play(*stage->localGame->serverSimulator, *stage->serverPlayer, *stage->serverEnemy);
    }

    // Holds the stick toward that point: the hero runs there through the room's walls and triggers, the
    // stick's direction turned by the camera as the stick's own is.
    static void StickToward(ClientActor& hero, const glm::vec3& point) {
        glm::vec3 to = point - hero.transform().position();
        to.y = 0.0f;
        if (glm::length(to) <= 0.0f)
            return;
        if (hero.currentStateName() != "run")
            hero.ChangeState("run");
        hero.moveDirection =
            GameHelper::GetVectorRotate2D(hero.camRotDirection, engine::kForward, glm::normalize(to));
    }

    // Runs the hero toward the room's opponent until the duel starts, then lets it run to its end.
    // False when it does not end within the frames given.
    bool FightRoom(int maxFrames = 60 * 300) {
        for (int i = 0; i < maxFrames; ++i) {
            ClientActor* player = stage->clientPlayer.Get();
            ClientActor* enemy = stage->clientEnemy.Get();
            if (!stage->localGame->serverSimulator->isPlayBattle && stage->battleStartCoroutine.running() &&
                player && enemy)
                StickToward(*player, enemy->transform().position());
            Frames(1);
            if (finished())
                return true;
        }
        return false;
    }
    // Fights the room's duel to a win, reviving the hero after each loss (the defeat path runs first).
    // False when a duel does not end or the hero still lies after three revivals.
    bool WinRoom() {
        if (!FightRoom())
            return false;
        for (int i = 0; stage->serverPlayer->hp() <= 0 && i < 3; ++i) {
            Frames(200); // the slow motion of the battle's end, then the defeat
            EXPECT_TRUE(hud->Has("Deactive"));
            ++revivals;
            bus.Broadcast<bool>("RequestRevival", false);
            EXPECT_GT(stage->serverPlayer->hp(), 0);
            if (!FightRoom())
                return false;
        }
        return stage->serverPlayer->hp() > 0;
    }
    bool finished() const {
        return !stage->isInBattle() || (stage->serverPlayer && stage->serverPlayer->hp() <= 0 &&
                                        !stage->localGame->serverSimulator->isPlayBattle);
    }

    // Steps until the room change's fades are over.
    void WaitRoomChange() { Frames(120); }
    PortalDungeonRoom* NextPortal(EnterDirection direction) {
        for (const auto& portal : stage->dungeonRoom->portals)
            if (portal && portal->direction == direction)
                return portal.Get();
        return nullptr;
    }
    void Take(PortalDungeonRoom* portal) {
        ASSERT_TRUE(portal);
        ASSERT_TRUE(portal->gameObject().activeInHierarchy()) << "a hidden portal cannot be walked into";
        portal->OnTriggerEnter(PlayerCollider());
        WaitRoomChange();
    }

    engine::Collider& PlayerCollider() { return *stage->clientPlayer->GetComponent<engine::Collider>(); }

    engine::Engine engine;
    std::shared_ptr<RecordingHud> hud = std::make_shared<RecordingHud>();
    RecordingDungeon* stage = nullptr;
    std::uint64_t seed = 7;
    bool fight = true;     // false: the hero stands idle in its duels
    bool recordHud = true; // false: the stage shows the game's own HUD
    int revivals = 0;
    engine::EventBus& bus = engine::EventBus::Global();
    ScriptedFighter fighter{bus};
};

} // namespace qorn::test

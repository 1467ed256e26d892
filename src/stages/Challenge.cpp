/*
 * Runs the endless challenge as a loop of rooms. Start fills the room queue and StartMode builds
 * the first room; BuildDungeon then sets off either the boss appearance or AutoMoving, which
 * starts the battle and walks the hero towards it. The finish hook of the base class brings
 * control to WaitingResult: a win goes through MoveNextRoom back into BuildDungeon, a loss ends in
 * ChallengeClear. The depth, the score and GameInfo::dungeonResultInfo carry over from room to
 * room and are what the end of the run reports.
 */
#include "stages/Challenge.h"

#include "battle/ClientActor.h"
#include "battle/ServerActor.h"
#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "flow/GameTime.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "stages/Bezier.h"
#include "stages/DungeonRoom.h"
#include "stages/Interactables.h"
#include "stages/PlayerCamera.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <glm/geometric.hpp>

#include <exception>
#include <stdexcept>

namespace qorn {

Challenge::Challenge()
    : ArenaModeStage(SceneLayerType::BattleChallengeRoom, kPenaltySeconds, kTimePenalty, kDefeatPanel) {}

void Challenge::Start() {
    try {
        for (const DungeonRoomDataPtr& row : GameData::instance().GetChallengeRoomDataList())
            dataQueue.push_back(row);
        // The queue has to be filled by now, because StartMode ends with the first BuildDungeon,
        // which throws on an empty queue and catches that itself.
        StartMode();
        // StartMode spawns the camera with the Max view type; it gets its normal view once the
        // first build has been tried.
        if (playerCamera)
            playerCamera->ChangeCameraViewType(CameraViewType::Default);
    } catch (const std::exception&) {
        // The stage stays as far as it got.
    }
}

void Challenge::SpawnPlayer() {
    const GameData::Equipment hero{GameInfo::level, GameInfo::equipWeapon.get(), GameInfo::equipAvatar.get(),
                                   GameInfo::equippedArmors};
    CreatePlayer(GameData::instance().CalculateChallengeModeStats(*GameInfo::currentStats, hero));
}

void Challenge::SpawnUI() {
    // The hero walks by itself here: the movement stick is not bound.
    SpawnRunHud(false);
}

void Challenge::BuildDungeon() {
    // Raised outside the try, so the depth has grown even when the build below throws.
    GameInfo::arenaDepth += 1;
    try {
        if (dataQueue.empty())
            throw std::runtime_error("the challenge room table is empty");
        const DungeonRoomDataPtr row = dataQueue.front();
        // Rotates the table: with rows A, B and C the builds use A, B, C and then A again, and the
        // queue keeps its size.
        dataQueue.pop_front();
        dataQueue.push_back(row);
        dungeonRoomData = row;
        StopBattleSequences();
        // The walk of the previous room must end here, or it would go on steering the hero towards
        // that room's points.
        if (autoMovingCoroutine.running())
            StopCoroutine(autoMovingCoroutine);
        autoMovingCoroutine = {};

        const std::string depthName = Utility::GetArenaDepthName(GameInfo::arenaDepth);
        if (mainPanel) {
            mainPanel->SetupRoomProgress(depthName);
            mainPanel->SetupCheckpointAlarm(depthName);
            // The score counter reads the depth when it is first shown, before the first room is
            // built, and stays shown through the run: each room tells it the battle's number.
            mainPanel->SetupArenaDepth(GameInfo::arenaDepth);
        }
        SpawnBackground("Background/" + row->prefab);
        if (dungeonRoom)
            dungeonRoom->Initialize();
        // A chest is placed only when the row's reward id has a reward list; a missing prefab just
        // leaves the room without one.
        if (dungeonRoom && background && GameData::instance().GetRewardDataList(row->rewardId)) {
            engine::Transform& at = dungeonRoom->GetItemSpawnTransform();
            if (engine::GameObject* box =
                    GameHelper::Instantiate("Background/treasurebox", at.position(), at.rotation())) {
                // Under the room, so that it goes with the room at the next room change.
                box->transform().SetParent(&background->transform(), true);
                if (auto* treasure = box->GetComponent<TreasureBox>())
                    treasure->Setup(row->rewardId);
            }
        }
        localGame->ClearBattleTime();
        localGame->ClearActorResult();
        ClearDuelFigures();
        if (dungeonRoom)
            dungeonRoom->PlaySound(true);

        const MonsterDataPtr monsterData = GameData::instance().GetMonsterData(row->monsterId);
        // This also moves the hero to the room's player marker, so it must come before the walk
        // starts. If it throws, neither sequence below is started.
        SpawnOpponent(monsterData);
        if (monsterData && monsterData->hasAppearance)
            battleAppearCoroutine = StartCoroutine(PlayAppearance(monsterData));
        else
            autoMovingCoroutine = StartCoroutine(AutoMoving(monsterData));
        isInBattle_ = true;
    } catch (const std::exception&) {
        // A room that cannot be built is dropped; the run is not in battle there.
    }
}

std::vector<glm::vec3> Challenge::PathPoints() const {
    BezierPath* bezier = dungeonRoom ? dungeonRoom->bezierPath.Get() : nullptr;
    return bezier ? bezier->GetPositionExcludeStartPoint() : std::vector<glm::vec3>{};
}

// Steers the hero from point to point by setting moveDirection each frame. The row is taken by
// value because the sequence outlives the call that started it.
engine::Sequence Challenge::AutoMoving(MonsterDataPtr monsterData) {
    // Nothing moves while the scene is loading or the fade still covers the screen, which also
    // holds back a room rebuilt under the fade.
    while (!ScreenFade::isVisible() || Loading::isLoading)
        co_await engine::NextFrame{};
    // Started before the path is looked at, so a room without a path or a hero still gets its
    // battle sequence.
    battleStartCoroutine = StartCoroutine(BattleStart(monsterData));
    const std::vector<glm::vec3> points = PathPoints();
    if (points.empty() || !clientPlayer)
        co_return;
    if (playerCamera)
        playerCamera->ownerCamRoation = false;
    clientPlayer->camRotDirection = engine::kForward;
    clientPlayer->ChangeState("run");
    for (const glm::vec3& point : points) {
        for (;;) {
            // Fetched again after every wait, since the hero may be gone by the next frame. A
            // running battle event also ends the walk, leaving the hero to it.
            ClientActor* hero = clientPlayer.Get();
            if (!hero || battleEventCoroutine.running())
                co_return;
            glm::vec3 to = point - hero->transform().position();
            // Height is ignored, so a point above or below the ground can still be reached. For a
            // hero at the origin and a point at (3, 5, 4), the distance is 5 and the direction
            // (0.6, 0, 0.8).
            to.y = 0.0f;
            const float distance = glm::length(to);
            // Arriving within one unit is enough, and it keeps the division below away from a zero
            // length.
            if (distance <= 1.0f)
                break;
            hero->moveDirection = to / distance;
            co_await engine::NextFrame{};
        }
    }
    // The hero runs on in the last direction until the approach engages.
}

engine::Sequence Challenge::WaitingResult(bool isWin) {
    co_await GameTime::FinishBattle();
    GameTime::ResetTimeScale();
    if (!isWin) {
        // With a revival left, the panel's exit ends the run; if the panel cannot be shown,
        // ShowDefeat calls that exit itself. With none left the run ends at once.
        if (GameInfo::reviveCount > 0)
            ShowDefeat({GameInfo::dungeonResultInfo->totalDamage, GameInfo::dungeonResultInfo->time, [this] {
                            ChallengeClear();
                        }});
        else
            ChallengeClear();
        co_return;
    }
    GameInfo::dungeonResultInfo->monsterKill += 1;
    // The server and client actors each hold a skill controller, so both are reset to keep them in
    // step for the next room.
    if (serverPlayer)
        serverPlayer->skillController.RemoveCooldownAll();
    if (clientPlayer && clientPlayer->skillController)
        clientPlayer->skillController->RemoveCooldownAll();
    GameInfo::SetupConsumableBattleEnd(clientPlayer.Get(), serverPlayer.get());
    if (playerCamera)
        playerCamera->LookAt(nullptr);
    if (mainPanel) {
        mainPanel->ChangeLayer(saftyType, false);
        mainPanel->SetActiveChangeState(false);
        mainPanel->SetActiveTreasrueCount(true);
        mainPanel->SetupPlayer(clientPlayer.Get());
    }
    StartCoroutine(MoveNextRoom());
}

engine::Sequence Challenge::MoveNextRoom() {
    // BuildDungeon is passed as a callback to run under the fade, and the AutoMoving it may start
    // waits for the screen to be visible again.
    return RebuildRoomUnderFade([this] { BuildDungeon(); }, true);
}

void Challenge::ChallengeClear() {
    // Copied now and captured, so the clear panel shows and compares the same figures that were
    // reported. The depth includes the room the run ended in.
    const int depth = GameInfo::arenaDepth;
    const int runScore = score;
    ActionManager::instance().ChallengeGameClear(
        depth, runScore, static_cast<int>(GameInfo::dungeonResultInfo->time),
        GameInfo::dungeonResultInfo->monsterKill,
        [this, depth, runScore](int32_t previousBest, const std::vector<ItemInfoPtr>& treasures) {
            if (mainPanel)
                mainPanel->Deactive();
            // The third value marks a new best and needs a strictly higher score: 5000 against a
            // previous best of 5000 gives false.
            ShowClear({depth, runScore, previousBest < runScore, treasures});
        });
}

void Challenge::ShowClear(const ChallengeClearResult& setup) {
    ShowModePanel(kClearPanel, setup);
}

void Challenge::ExitDungeon(bool, engine::Callback<> onExit) {
    // Leaving records no depth and no score, and the run's treasures are not granted.
    ActionManager::instance().GiveupChallengeGame(GameInfo::dungeonResultInfo->monsterKill,
                                                  std::move(onExit));
}

void RegisterChallengeComponents() {
    engine::RegisterComponent<Challenge>("Challenge");
}

} // namespace qorn

/*
 * Holds the scoring, opponent and exit logic that the arena modes build on. StartMode installs the
 * battle hooks and spawns everything; from then on damage and the battle clock both change the
 * score through IncreaseScore, which broadcasts it. The end of a duel passes to the mode's own
 * WaitingResult. Modes supply the weight, the room build and the leaving report through virtual
 * methods.
 */
#include "stages/ChallengeArena.h"

#include "battle/BattleResult.h"
#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "flow/SceneLoad.h"
#include "stages/DungeonRoom.h"
#include "stages/PlayerCamera.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"

#include <algorithm>
#include <stdexcept>

namespace qorn {

// False covers both a missing UISystem and a panel that does not come up; ShowDefeat relies on it
// to run the exit instead.
bool ShowModePanel(std::string_view panelName, const std::any& setup) {
    UISystem* ui = UISystem::instance();
    engine::Transform* panel = ui ? ui->ShowPanel(panelName) : nullptr;
    if (!panel)
        return false;
    panel->gameObject().SendMessage("Setup", setup);
    return true;
}

ArenaModeStage::ArenaModeStage(SceneLayerType battleLayer, int penaltySeconds, int penaltyValue,
                               const char* defeatPanel)
    : penaltySeconds_(penaltySeconds)
    , penaltyValue_(penaltyValue)
    , defeatPanel_(defeatPanel) {
    saftyType = SceneLayerType::SafetyChallengeRoom;
    battleType = battleLayer;
}

void ArenaModeStage::OnEnable() {
    GameStage::OnEnable();
    engine::EventBus& bus = engine::EventBus::Global();
    listeners_.emplace_back(bus,
                            bus.AddListener<bool>("RequestRevival", [this](bool isAD) { Revival(isAD); }));
    listeners_.emplace_back(bus,
                            bus.AddListener<bool>("MoveCheckpoint", [this](bool g) { MoveCheckpoint(g); }));
    listeners_.emplace_back(bus, bus.AddListener<bool>("MoveLobby", [this](bool g) { MoveLobby(g); }));
    listeners_.emplace_back(
        bus, bus.AddListener<float>("UpdateBattleTime", [this](float t) { UpdateBattleTime(t); }));
}

void ArenaModeStage::OnDisable() {
    // The listeners capture this, so they are dropped as soon as the stage is disabled; OnEnable
    // subscribes afresh.
    listeners_.clear();
    GameStage::OnDisable();
}

void ArenaModeStage::IncreaseScore(int value) {
    // With a weight of 3, a score of 500 and a value of -300, 500 - 900 is held at 0, and that 0
    // is still broadcast.
    score = std::max(0, score + Weighted(value));
    if (value != 0)
        engine::EventBus::Global().Broadcast<int>("UpdateArenaScore", score);
}

void ArenaModeStage::UpdateBattleTime(float totalBattleTime) {
    // The clock is cut to whole seconds and the flag allows one charge per matching second. With a
    // period of 30, 30.0 charges, 30.5 does not, 31 rearms the flag and 60 charges again.
    const int s = static_cast<int>(totalBattleTime);
    if (s % penaltySeconds_ != 0) {
        enableDecreaseScore = false;
    } else if (!enableDecreaseScore) {
        enableDecreaseScore = true;
        IncreaseScore(penaltyValue_);
    }
}

void ArenaModeStage::StartMode() {
    // The order matters: the hooks precede any battle, the HUD is given the hero and the camera,
    // and the build places the hero and needs all of them.
    SetBattleHooks();
    SpawnPlayer();
    SpawnPlayerCamera(static_cast<int>(CameraViewType::Max));
    SpawnUI();
    InitializeEscape(GameEscape::EscapeType::Dungeon);
    BuildDungeon();
}

void ArenaModeStage::SetBattleHooks() {
    localGame->onFinishBattle = [this](const std::shared_ptr<BattleResult>& result) {
        if (!result)
            return;
        AddDuelFigures(*result);
        // Red is the hero's side, as SpawnOpponent puts the opponent on Blue. The duel's figures
        // are added before the result sequence starts.
        StartCoroutine(WaitingResult(result->winningTeam == TeamType::Red));
    };
    localGame->onTakeDamage = [this](int target, DamageType, int amount) {
        if (!clientPlayer || target != clientPlayer->remoteId)
            IncreaseScore(amount);
    };
}

void ArenaModeStage::SpawnOpponent(const MonsterDataPtr& monsterData) {
    if (ClientActor* old = clientEnemy.Get()) {
        // The battle lets go of the old enemy first, because presented() needs the actor that the
        // next line destroys.
        localGame->RemoveEnemy(old->presented());
        engine::DestroyImmediate(&old->gameObject());
    }
    // Cleared before the new one is made, so a failed creation leaves no reference to the old
    // opponent.
    clientEnemy = nullptr;
    serverEnemy = nullptr;
    const std::shared_ptr<PresentedActor> made = localGame->CreateMonster(TeamType::Blue, monsterData);
    if (!made)
        throw std::runtime_error("the opponent cannot be made");
    // The client and server halves of the opponent are looked up by the same remote id.
    clientEnemy = presentation->FindActor(made->GetRemoteId());
    serverEnemy = localGame->GetServerActor(made->GetRemoteId());
    if (ClientActor* enemy = clientEnemy.Get()) {
        enemy->transform().SetPosition(dungeonRoom ? dungeonRoom->GetEnemySpawnPoint() : glm::vec3(0.0f));
        enemy->transform().SetRotation(dungeonRoom ? dungeonRoom->GetEnemySpawnRotation()
                                                   : engine::kIdentity);
        enemy->gameObject().SetTag("Enemy");
    }
    if (clientPlayer)
        clientPlayer->transform().SetPosition(dungeonRoom ? dungeonRoom->GetPlayerSpawnPoint()
                                                          : glm::vec3(0.0f));
    // Targets are set last, when both fighters are in place.
    localGame->SetupTarget();
}

void ArenaModeStage::ShowDefeat(const DefeatResult& setup) {
    if (!ShowModePanel(defeatPanel_, setup))
        setup.onExit();
}

void ArenaModeStage::MoveCheckpoint(bool giveup) {
    // The scene change travels as the exit callback, so the mode decides when it runs, after its
    // own report of leaving.
    ExitDungeon(giveup, [] { SceneLoad::instance().MoveCheckpoint(); });
}

void ArenaModeStage::MoveLobby(bool giveup) {
    ExitDungeon(giveup, [] { SceneLoad::instance().MoveLobby(); });
}

} // namespace qorn

#include "stages/ChampionMode.h"

#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "flow/GameTime.h"
#include "flow/SceneLoad.h"
#include "meta/ActionManager.h"
#include "stages/DungeonRoom.h"
#include "stages/PlayerCamera.h"
#include "state/ChampionModeInfo.h"
#include "state/GameInfo.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace qorn {

void ChampionMode::Awake() {
    saftyType = SceneLayerType::SafetyChallengeRoom;
    battleType = SceneLayerType::BattleChampionMode;
}

void ChampionMode::OnEnable() {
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

void ChampionMode::OnDisable() {
    listeners_.clear();
    GameStage::OnDisable();
}

void ChampionMode::Start() {
    try {
        championData = GameData::instance().GetChampionMonsterData(GameInfo::championID);
        localGame->onFinishBattle = [this](const std::shared_ptr<BattleResult>& r) {
            OnFinishBattle(r);
        };
        localGame->onTakeDamage = [this](int target, DamageType, int amount) {
            if (!clientPlayer || target != clientPlayer->remoteId)
                IncreaseScore(amount);
        };
        SpawnPlayer();
        SpawnPlayerCamera(static_cast<int>(CameraViewType::Max));
        SpawnUI();
        InitializeEscape(GameEscape::EscapeType::Dungeon);
        BuildDungeon();
    } catch (const std::exception&) {
        // The stage stays as far as it got.
    }
}

void ChampionMode::SpawnPlayer() {
    const GameData::Equipment hero{GameInfo::level, GameInfo::equipWeapon.get(), GameInfo::equipAvatar.get(),
                                   GameInfo::equippedArmors};
    // The champion entry spends no consumables: the list the last entry left was already used there.
    CreatePlayer(GameData::instance().CalculateChampionModeStats(*GameInfo::currentStats, hero), {});
}

void ChampionMode::SpawnUI() {
    StageBase::SpawnUI();
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel("Panel InGame");
    if (!mainPanel)
        return;
    mainPanel->ChangeLayer(battleType, false);
    mainPanel->SetupPlayer(clientPlayer.Get());
    mainPanel->SetupConsumableList({});
    mainPanel->SetupCameraRotation(playerCamera.Get());
}

void ChampionMode::BuildDungeon() {
    try {
        StopBattleSequences();
        SpawnBackground("Background/" + background_prefab_name_);
        if (dungeonRoom)
            dungeonRoom->Initialize();
        localGame->ClearBattleTime();
        localGame->ClearActorResult();
        ClearDuelFigures();
        if (dungeonRoom)
            dungeonRoom->PlaySound(true);

        const MonsterDataPtr monsterData = GameData::instance().GetMonsterData(GameInfo::championID);
        if (ClientActor* old = clientEnemy.Get()) {
            localGame->RemoveEnemy(old->presented());
            engine::DestroyImmediate(&old->gameObject());
        }
        clientEnemy = nullptr;
        serverEnemy = nullptr;
        const std::shared_ptr<PresentedActor> made = localGame->CreateMonster(TeamType::Blue, monsterData);
        if (!made)
            throw std::runtime_error("the champion cannot be made");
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
        localGame->SetupTarget();
        if (clientPlayer)
            clientPlayer->SetupStartPosition();
        battleStartCoroutine = StartCoroutine(ChampionModeBattleStart(monsterData));
        isInBattle_ = true;
    } catch (const std::exception&) {
        // An arena that cannot be built is dropped; the stage is not in battle.
    }
}

engine::Sequence ChampionMode::ChampionModeBattleStart(MonsterDataPtr monsterData) {
    if (monsterData)
        SetupBattleHud(*monsterData);
    if (playerCamera)
        playerCamera->ChangeCameraViewType(CameraViewType::Battle);
    UISystem* ui = UISystem::instance();
    UIPanelCountdown* countdown = ui ? ui->ShowPanel<UIPanelCountdown>("Panel CountDown") : nullptr;
    if (countdown)
        co_await countdown->Countdown(kCountdown);
    else
        co_await engine::WaitForSeconds(static_cast<float>(kCountdown)); // the fighters still get ready
    localGame->StartBattle();
    OnStartBattle();
    co_await engine::NextFrame{};
    if (serverPlayer)
        serverPlayer->ChangeState("ready");
    if (serverEnemy)
        serverEnemy->ChangeState("ready");
}

void ChampionMode::IncreaseScore(int value) {
    const double revision = championData ? championData->pointRevision : 1.0;
    score = std::max(0, score + static_cast<int>(revision * value));
    if (value != 0)
        engine::EventBus::Global().Broadcast<int>("UpdateArenaScore", score);
}

void ChampionMode::UpdateBattleTime(float totalBattleTime) {
    const int s = static_cast<int>(totalBattleTime);
    if (s % kPenaltySeconds != 0) {
        enableDecreaseScore = false;
    } else if (!enableDecreaseScore) {
        enableDecreaseScore = true;
        IncreaseScore(kTimePenalty);
    }
}

void ChampionMode::OnFinishBattle(const std::shared_ptr<BattleResult>& result) {
    if (!result)
        return;
    AddDuelFigures(*result);
    StartCoroutine(WaitingResult(result->winningTeam == TeamType::Red));
}

engine::Sequence ChampionMode::WaitingResult(bool isWin) {
    co_await GameTime::FinishBattle();
    GameTime::ResetTimeScale();
    if (isWin) {
        GameInfo::dungeonResultInfo->monsterKill += 1;
        ChampionModeClear(true);
        co_return;
    }
    // A lost fight is never reported as a clear: it grants nothing and records no score.
    if (mainPanel)
        mainPanel->Deactive();
    ShowDefeat({0, 0.0f, [this] {
                    ExitDungeon(false, [] { Utility::ShowPanelChamionMode(); });
                }});
}

void ChampionMode::ChampionModeClear(bool isWin) {
    if (!championData)
        return;
    ActionManager::instance().ChampionGameClear(
        championData->id, isWin, score, [this](int32_t clearScore, const std::vector<ItemInfoPtr>& rewards) {
            if (mainPanel)
                mainPanel->Deactive();
            ShowClear({clearScore, GameInfo::championModeInfo->score, rewards});
        });
}

void ChampionMode::ShowDefeat(const ModeDefeatSetup& setup) {
    // Without the panel there is no revival to offer: the fight is left as its exit would leave it.
    if (!ShowModePanel(kDefeatPanel, setup))
        setup.onExit();
}

void ChampionMode::ShowClear(const ChampionClearSetup& setup) {
    ShowModePanel(kClearPanel, setup);
}

void ChampionMode::MoveCheckpoint(bool giveup) {
    ExitDungeon(giveup, [] { SceneLoad::instance().MoveCheckpoint(); });
}

void ChampionMode::MoveLobby(bool giveup) {
    ExitDungeon(giveup, [] { SceneLoad::instance().MoveLobby(); });
}

void ChampionMode::ExitDungeon(bool, engine::Callback<> onExit) {
    ActionManager::instance().ChampionGameLose(GameInfo::dungeonResultInfo->monsterKill, std::move(onExit));
}

void RegisterChampionComponents() {
    engine::RegisterComponent<ChampionMode>("ChampionMode");
}

} // namespace qorn

#include "stages/ChampionMode.h"

#include "battle/ClientActor.h"
#include "battle/ServerActor.h"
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

#include <exception>
#include <stdexcept>

namespace qorn {

ChampionMode::ChampionMode()
    : ArenaModeStage(SceneLayerType::BattleChampionMode, kPenaltySeconds, kTimePenalty, kDefeatPanel) {}

void ChampionMode::Start() {
    try {
        championData = GameData::instance().GetChampionMonsterData(GameInfo::championID);
        StartMode();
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
        SpawnOpponent(monsterData);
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
    // The arena's duel starts without an approach: the battle view is placed at once.
    if (playerCamera)
        playerCamera->ChangeModeForce(CameraViewType::Battle);
    UISystem* ui = UISystem::instance();
    UIPanelCountdown* countdown = ui ? ui->ShowPanel<UIPanelCountdown>("Panel CountDown") : nullptr;
    if (countdown) // run by the panel, so that the count stops with it if the panel goes first
        co_await countdown->StartCoroutine(countdown->Countdown(kCountdown));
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

int ChampionMode::Weighted(int value) const {
    const double revision = championData ? championData->pointRevision : 1.0;
    return static_cast<int>(revision * value);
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

void ChampionMode::ShowClear(const ChampionClearResult& setup) {
    ShowModePanel(kClearPanel, setup);
}

void ChampionMode::ExitDungeon(bool, engine::Callback<> onExit) {
    ActionManager::instance().ChampionGameLose(GameInfo::dungeonResultInfo->monsterKill, std::move(onExit));
}

void RegisterChampionComponents() {
    engine::RegisterComponent<ChampionMode>("ChampionMode");
}

} // namespace qorn

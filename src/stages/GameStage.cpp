/*
 * Carries a play scene from its set-up into the duel. StageBase makes the world object, the HUD
 * and the camera; GameStage ticks a LocalGame built on a ClientSimulator, so a fighter has a
 * client actor and a server actor joined by one remote id. A duel is entered through BattleStart
 * (the approach) or PlayAppearance, and both hand over to BattleEvent, which runs the charge and
 * then starts the battle. These are coroutines: actors, camera and panels can go away between
 * frames, so handles are tested again after a wait.
 */
#include "stages/GameStage.h"

#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/text/Localization.h"
#include "flow/GameTime.h"
#include "flow/ScreenFade.h"
#include "foundation/GameHelper.h"
#include "foundation/ResourceSystem.h"
#include "stages/DungeonRoom.h"
#include "stages/PlayerCamera.h"
#include "stages/PlayerJoystick.h"
#include "state/GameInfo.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UISkillController.h"
#include "ui/UISystem.h"

#include <glm/geometric.hpp>

#include <string>

namespace qorn {

namespace {
// A substring test, so a state counts as "ready" or "sheathe" whatever else its name carries.
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
} // namespace

StageBase::StageBase() = default;
StageBase::~StageBase() = default;

void StageBase::SpawnBackground(std::string_view path) {
    if (engine::GameObject* old = background.Get())
        engine::DestroyImmediate(old);
    background = GameHelper::Instantiate(path);
}

// Without a UISystem mainPanel stays as it was, possibly null, which is why the later HUD steps
// test it first.
void StageBase::SpawnUI() {
    UISystem* ui = UISystem::instance();
    if (!ui)
        return;
    engine::Transform* panel = ui->ShowPanel("Panel Main");
    if (panel && hudFactory && !mainPanel) // a HUD handed in before the start is kept
        mainPanel = hudFactory(*panel);
}

// Does nothing once a camera exists. A missing template or component is made up for with a plain
// object and an added PlayerCamera. Setup receives the player as it is now, so a player created
// later is not passed on here.
void StageBase::SpawnPlayerCamera(int camViewType) {
    if (playerCamera)
        return;
    engine::GameObject* object = GameHelper::Instantiate("Camera/Player Camera");
    if (!object)
        object = &engine::GameObject::Create("Player Camera");
    PlayerCamera* camera = object->GetComponent<PlayerCamera>();
    if (!camera)
        camera = &object->AddComponent<PlayerCamera>();
    camera->Setup(clientPlayer.Get(), static_cast<CameraViewType>(camViewType));
    playerCamera = camera;
}

void StageBase::InitializeEscape(GameEscape::EscapeType type) {
    escape.Initailize(this, type);
}

void StageBase::OnEnable() {
    escape.OnAddListener();
}

void StageBase::OnDisable() {
    escape.OnRemoveListener();
}

void StageBase::Update() {
    escape.Update();
}

// Members are built in the order the class declares them, presentation before localGame. Swapping
// the two declarations would hand LocalGame a pointer that is not built yet.
GameStage::GameStage()
    : presentation(std::make_shared<ClientSimulator>())
    , localGame(std::make_unique<LocalGame>(presentation)) {
    localGame->Initialize(GameMode::PVE);
}

GameStage::~GameStage() = default;

void GameStage::OnEnable() {
    StageBase::OnEnable();
    // The lambda holds this stage's address, so the subscription is kept in a member and reset in
    // OnDisable.
    skipAppearance_ = engine::EventSubscription(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<>("SkipAppearance", [this] { SkipAppearance(); }));
    localGame->OnEnable();
}

void GameStage::OnDisable() {
    StageBase::OnDisable();
    skipAppearance_.Reset();
    localGame->OnDisable();
}

void GameStage::OnDestroy() {
    localGame->Clear();
}

void GameStage::Update() {
    StageBase::Update();
    localGame->Update(GameTime::deltaTime());
}

// dungeonRoom is a raw pointer into the background's object, so it has to be fetched again as soon
// as the base has destroyed the old one.
void GameStage::SpawnBackground(std::string_view path) {
    StageBase::SpawnBackground(path);
    dungeonRoom = background ? background->GetComponent<DungeonRoom>() : nullptr;
}

// The level unit direction from player to opponent. With the player at (1, 0, 1) and the opponent
// at (4, 2, 5), the height is dropped, (3, 0, 4) has length 5 and the result is (0.6, 0, 0.8). A
// missing fighter or two fighters on one spot give kBack, which also avoids a division by zero.
glm::vec3 GameStage::battleMoveDirection() const {
    if (!clientPlayer || !clientEnemy)
        return engine::kBack;
    glm::vec3 d = clientEnemy->transform().position() - clientPlayer->transform().position();
    d.y = 0.0f;
    const float length = glm::length(d);
    return length > 0.0f ? d / length : engine::kBack;
}

void GameStage::CreatePlayer(const CharacterStats& stats) {
    CreatePlayer(stats, GameInfo::usedConsumableList);
}

// The remote id of the new actor finds both halves of the pair: the client actor in the
// presentation, the server actor in the local game. When no actor is made, both members keep what
// they held.
void GameStage::CreatePlayer(const CharacterStats& stats, const std::vector<int32_t>& consumables) {
    const std::shared_ptr<PresentedActor> actor =
        localGame->CreatePlayer(TeamType::Red, stats, consumables, false);
    if (!actor)
        return;
    const int remoteId = actor->GetRemoteId();
    clientPlayer = presentation->FindActor(remoteId);
    serverPlayer = localGame->GetServerActor(remoteId);
    if (clientPlayer)
        clientPlayer->AddRagePoint(kStartRage);
    if (serverPlayer)
        serverPlayer->AddRagePoint(kStartRage);
    actor->SetTag("Player");
}

void GameStage::StopBattleSequences() {
    for (engine::SequenceHandle* handle :
         {&battleStartCoroutine, &battleEventCoroutine, &battleAppearCoroutine}) {
        if (handle->running())
            StopCoroutine(*handle);
        *handle = {};
    }
}

// With a stick present, its Release takes the place of the direct stop; only without one are the
// move direction and state set on the player here.
void GameStage::EngageControls() {
    if (PlayerJoystick* stick = PlayerJoystick::current()) {
        stick->Release();
    } else if (clientPlayer) {
        clientPlayer->moveDirection = glm::vec3(0.0f);
        clientPlayer->ChangeState("nonbattle_idle");
    }
    if (playerCamera)
        playerCamera->ownerCamRoation = true;
    if (clientPlayer)
        clientPlayer->camRotDirection = engine::kForward;
    if (mainPanel)
        mainPanel->HideJoystck();
}

// Passes on the fighters as they are at this moment, so both must be in place before the call. The
// monster's name is a localization key and is looked up first.
void GameStage::SetupBattleHud(const MonsterData& monsterData) {
    if (!mainPanel)
        return;
    mainPanel->ChangeLayer(battleType, true);
    mainPanel->SetActiveChangeState(true);
    mainPanel->SetActiveTreasrueCount(false);
    mainPanel->SetupSkillController(clientPlayer.Get());
    mainPanel->SetupEnemy(engine::Localization::Main().Get(monsterData.name), monsterData.level, "",
                          clientEnemy.Get());
    mainPanel->SetupPlayerState(serverPlayer);
}

// `build` is taken by value so that the coroutine's frame owns it: it is called several frames
// after the caller has moved on, when a reference could dangle.
engine::Sequence GameStage::RebuildRoomUnderFade(engine::Callback<> build, bool standIdle) {
    co_await ScreenFade::instance().StartFadeOut(0.5f);
    // The references to what the last room made go first, then the assets nothing holds any more.
    ResourceSystem::UnloadUnusedAssets();
    co_await engine::NextFrame{};
    engine::Resources::UnloadUnusedAssets();
    co_await engine::NextFrame{};
    if (standIdle && serverPlayer)
        serverPlayer->ChangeState("nonbattle_idle");
    // No wait lies between this switch, the build and the switch back to Default, so no frame
    // passes with the room half built.
    if (playerCamera)
        playerCamera->ChangeCameraViewType(CameraViewType::Max);
    build();
    if (playerCamera)
        playerCamera->ChangeCameraViewType(CameraViewType::Default);
    co_await engine::NextFrame{};
    if (UISystem* ui = UISystem::instance())
        if (engine::Transform* popup = ui->FindPanel("Panel Treasure Popup"))
            ui->HidePanel(popup);
    co_await engine::NextFrame{};
    co_await ScreenFade::instance().StartFadeIn(0.5f);
}

// The base SpawnUI is named explicitly, so an override of SpawnUI can call this method without
// calling itself again.
void GameStage::SpawnRunHud(bool withStick) {
    StageBase::SpawnUI();
    if (UISystem* ui = UISystem::instance()) {
        ui->ShowPanel("Panel InGame");
        ui->ShowPanel("Panel Battle Count");
    }
    if (!mainPanel)
        return;
    mainPanel->ChangeLayer(saftyType, false);
    mainPanel->SetupPlayer(clientPlayer.Get());
    mainPanel->SetupConsumableList(GameInfo::usedConsumableList);
    if (withStick)
        mainPanel->SetupJoystick(clientPlayer.Get(), playerCamera.Get());
    mainPanel->SetupCameraRotation(playerCamera.Get());
}

// Undoes what SetupBattleHud switched: the change state goes off and the treasure count comes back
// on.
void GameStage::ShowSafetyAfterBattle() {
    if (playerCamera) {
        playerCamera->ChangeCameraViewType(CameraViewType::Default);
        playerCamera->LookAt(nullptr);
    }
    if (!mainPanel)
        return;
    mainPanel->ChangeLayer(saftyType, false);
    mainPanel->SetActiveChangeState(false);
    mainPanel->SetActiveTreasrueCount(true);
    mainPanel->SetupPlayer(clientPlayer.Get());
    mainPanel->SetupJoystick(clientPlayer.Get(), playerCamera.Get());
    mainPanel->ShowJoystick();
}

// Whole names are compared here, unlike the substring tests in BattleStart. A missing player
// counts as idle so that a wait on this cannot hang.
bool GameStage::PlayerStandsIdle() const {
    if (!clientPlayer)
        return true;
    const std::string_view s = clientPlayer->currentStateName();
    return s == "idle" || s == "nonbattle_idle";
}

// Checks the distance once a frame until the player is close enough, and gives up when either
// fighter is gone. With distances 12, 8, 11 and 5 the opponent does nothing, takes "ready", takes
// "sheathe", takes "ready" again, and the engage follows in that same frame.
engine::Sequence GameStage::BattleStart(MonsterDataPtr monsterData) {
    bool playReady = false;
    for (;;) {
        if (!clientPlayer || !clientEnemy)
            co_return;
        const float d = clientPlayer->targetCollisionDistance();
        const std::string_view s = clientEnemy->currentStateName();
        // playReady keeps an opponent that has not yet drawn from sheathing; the name test avoids
        // restarting a sheathe already under way.
        if (d > kReadyDistance) {
            if (!Contains(s, "sheathe") && playReady)
                clientEnemy->ChangeState("sheathe");
            co_await engine::NextFrame{};
            continue;
        }
        if (!Contains(s, "ready")) {
            playReady = true;
            clientEnemy->ChangeState("ready");
        }
        if (clientPlayer->targetCollisionDistance() <= kEngageDistance)
            break;
        co_await engine::NextFrame{};
    }
    // Engage: stop the player, face both fighters and place the player in front of the opponent.
    EngageControls();
    // The opponent must be turned first, because its forward vector then places the player. With
    // the opponent at z 10 and the player at z 5, the opponent faces -z and the player lands at z
    // 4.5, raised by 0.1.
    engine::Transform& enemy = clientEnemy->transform();
    enemy.SetRotation(engine::LookRotation(-battleMoveDirection()));
    clientPlayer->transform().SetPosition(enemy.position() + glm::vec3(0.0f, 0.1f, 0.0f) +
                                          enemy.forward() * kEngageDistance);
    clientPlayer->transform().SetRotation(engine::LookRotation(battleMoveDirection()));
    if (monsterData)
        SetupBattleHud(*monsterData);
    OnApproachHud();
    battleEventCoroutine = StartCoroutine(BattleEvent(battleMoveDirection()));
}

// Movement is set on the client actor and the "charge" state on the server actor; the battle
// itself starts only after the run-in below.
engine::Sequence GameStage::BattleEvent(glm::vec3 moveDirection) {
    if (playerCamera)
        playerCamera->ChangeCameraViewType(CameraViewType::BattleRun);
    if (clientPlayer)
        clientPlayer->moveDirection = moveDirection;
    if (serverPlayer)
        serverPlayer->ChangeState("charge");
    // No way out while the duel runs; the win shows the way back again with the onward portals.
    if (dungeonRoom)
        dungeonRoom->DisablePrevPortal();
    while (clientPlayer && clientPlayer->targetCollisionDistance() > kChargeStopDistance)
        co_await engine::NextFrame{};
    if (playerCamera)
        playerCamera->ChangeCameraViewType(CameraViewType::Battle);
    localGame->StartBattle();
    OnStartBattle();
}

// Unlike BattleStart, this does not move or turn the fighters; it goes from the opponent's showing
// straight to the charge.
engine::Sequence GameStage::PlayAppearance(MonsterDataPtr monsterData) {
    isPlayingAppearance = true;
    if (playerCamera)
        playerCamera->owner = clientEnemy;
    if (clientPlayer)
        clientPlayer->ActiveMesh(false);
    if (clientEnemy)
        clientEnemy->ChangeState("appearance");
    if (mainPanel)
        mainPanel->ChangeLayer(SceneLayerType::None, false);
    if (UISystem* ui = UISystem::instance())
        if (auto* panel = ui->ShowPanel<UIPanelAppearance>("Panel Appearance"); panel && monsterData)
            panel->Setup(*monsterData);
    // The flag is cleared by SkipAppearance, called directly or through the "SkipAppearance"
    // event.
    while (isPlayingAppearance)
        co_await engine::NextFrame{};
    co_await ScreenFade::instance().StartFadeOut(0.5f);
    // Looked up again: the panel manager may have gone while the appearance showed.
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel("Panel Appearance");
    if (mainPanel)
        mainPanel->ChangeLayer(battleType, false);
    // The camera's owner and the player's mesh are restored after the fade-out has finished, so
    // the switch is not seen.
    if (playerCamera) {
        playerCamera->StopAnimation();
        playerCamera->owner = clientPlayer;
    }
    if (clientPlayer)
        clientPlayer->ActiveMesh(true);
    if (clientEnemy)
        clientEnemy->ChangeState("ready");
    // The engage's steps, as after an approach: the stick, the camera and the HUD are ready for the duel.
    EngageControls();
    if (monsterData)
        SetupBattleHud(*monsterData);
    // The charge starts before the fade-in, so the player is already running when the picture
    // returns.
    battleEventCoroutine = StartCoroutine(BattleEvent(battleMoveDirection()));
    co_await engine::NextFrame{};
    co_await ScreenFade::instance().StartFadeIn(0.5f);
}

// Both marks belong to one duel and are reset together. If 30 s stayed marked, a new duel of 20 s
// would add -10 s to the run.
void GameStage::ClearDuelFigures() {
    GameInfo::dungeonResultInfo->duelTimeCounted = 0.0f;
    addedDamage_ = 0;
}

// A result holds totals since the duel began, so only the growth is added. A first result of 30 s
// and 500 damage adds both in full; after a revival, 45 s and 800 damage add 15 s and 300, and the
// run holds 45 s and 800.
void GameStage::AddDuelFigures(const BattleResult& result) {
    int damage = 0;
    if (clientPlayer)
        if (const ActorResult* ar = result.GetActorResult(clientPlayer->remoteId))
            damage = ar->damageTaken;
    DungeonResultInfo& run = *GameInfo::dungeonResultInfo;
    run.time += result.playTime - run.duelTimeCounted;
    run.totalDamage += damage - addedDamage_;
    run.duelTimeCounted = result.playTime;
    addedDamage_ = damage;
}

// Works on the existing duel and leaves the marks of AddDuelFigures alone, so that the next result
// is still counted as growth.
void GameStage::Revival(bool isAD) {
    if (!clientPlayer)
        return;
    localGame->RevivalActor(isAD, clientPlayer->remoteId);
    localGame->ResetSkillCooldown();
    if (auto* skills = engine::FindObjectOfType<UISkillController>())
        skills->EnableReservation();
    if (mainPanel) {
        mainPanel->ChangeLayer(battleType, false);
        mainPanel->SetupPlayer(clientPlayer.Get());
    }
    StartCoroutine(RestartBattle());
}

engine::Sequence GameStage::RestartBattle() {
    co_await engine::WaitForSeconds(1.0f);
    localGame->StartBattle();
}

} // namespace qorn

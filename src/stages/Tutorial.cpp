/*
 * Runs the tutorial dungeon: it builds the rooms of dungeonRoomIds one after another, each either
 * quiet or with a duel, and drives the lesson script in tutorial_stage_. The script waits on
 * SequenceEnd, which is called after a room change, at the start of a duel, after a won duel and
 * on the end-of-sequence event. Portals and exits arrive as events on the global bus. The
 * operations further down let the script change the panel, both fighters and the player's skill
 * slots, with states and slots changed on the server and client side together.
 */
#include "stages/Tutorial.h"

#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ClientSkillController.h"
#include "battle/ServerActor.h"
#include "data/GameData.h"
#include "data/QornEnum.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/UI.h"
#include "flow/GameTime.h"
#include "flow/ScreenFade.h"
#include "meta/ActionManager.h"
#include "stages/DungeonRoom.h"
#include "stages/PlayerCamera.h"
#include "stages/PlayerJoystick.h"
#include "state/GameInfo.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <algorithm>
#include <exception>

namespace qorn {

namespace {

// Gives 0 for a missing actor or one without maximum health. The division is in double and the
// result is cut off, so 299 of 300 gives 99, and 1 of 300 gives 0 although the actor still has
// health.
int Percent(const ClientActor* actor) {
    if (!actor || actor->maxHp <= 0)
        return 0;
    return static_cast<int>(static_cast<double>(actor->hp) / static_cast<double>(actor->maxHp) * 100.0);
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
}

std::string Text(std::string_view key) {
    return std::string(engine::Localization::Main().Get(key));
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

// ---- set-up ----

void Tutorial::OnEnable() {
    GameStage::OnEnable();
    engine::EventBus& bus = engine::EventBus::Global();
    // These callbacks capture this, so listeners_ holds them only while the stage is enabled;
    // OnDisable drops them before the base class shuts down.
    listeners_.emplace_back(bus,
                            bus.AddListener<>("TutorialSequenceEnd", [this] { OnTutorialSequenceEnd(); }));
    listeners_.emplace_back(bus, bus.AddListener<EnterDirection>(
                                     "EnterNextPortal", [this](EnterDirection d) { EnterNextPortal(d); }));
    listeners_.emplace_back(bus, bus.AddListener<>("EnterExitPortal", [this] { EnterExitPortal(); }));
    listeners_.emplace_back(bus,
                            bus.AddListener<bool>("MoveLobby", [this](bool g) { ExitTutorialLobby(g); }));
    listeners_.emplace_back(
        bus, bus.AddListener<bool>("MoveCheckpoint", [this](bool g) { ExitTutorialCheckpoint(g); }));
}

void Tutorial::OnDisable() {
    listeners_.clear();
    GameStage::OnDisable();
}

void Tutorial::Start() {
    // Set before the first room is built, since building it may already start a duel whose result
    // has to arrive here.
    localGame->onFinishBattle = [this](const std::shared_ptr<BattleResult>& result) {
        StartCoroutine(WaitingResult(result));
    };
    // The order matters: SpawnUI hands the player and the camera to the HUD, so both must exist by
    // then, and the script is initialised only once the first room stands.
    SpawnPlayer();
    SpawnPlayerCamera(static_cast<int>(CameraViewType::Max));
    SpawnUI();
    BuildDungeon();
    tutorial_stage_->Init(*this);
    if (playerCamera)
        playerCamera->ChangeCameraViewType(CameraViewType::Default);
    // Back in an unfinished tutorial: say how to leave it.
    if (!GameInfo::firstLogin)
        Utility::ShowMessageBox("", Text("Tutorial_end_msg"), MessageBoxType::OK);
}

void Tutorial::Update() {
    GameStage::Update();
    tutorial_stage_->Update(GameTime::deltaTime());
}

// Without an equipped weapon the stats are calculated for a sword with id 0, and without an
// equipped avatar for avatar id 0.
void Tutorial::SpawnPlayer() {
    const GameData& data = GameData::instance();
    const WeaponType weaponType = GameInfo::equipWeapon ? GameInfo::equipWeapon->type : WeaponType::Sword;
    const int32_t weaponId = GameInfo::equipWeapon ? GameInfo::equipWeapon->id : 0;
    const int32_t avatarId = GameInfo::equipAvatar ? GameInfo::equipAvatar->id : 0;
    CreatePlayer(data.CalculateTutorialStats(GameInfo::level, weaponType, weaponId, avatarId), {});
}

void Tutorial::SpawnUI() {
    StageBase::SpawnUI();
    if (UISystem* ui = UISystem::instance()) {
        ui->ShowPanel("Panel InGame");
        ui->ShowPanel("Panel Battle Count");
        // If the panel is not shown or lacks this component, tutorialPanel stays empty and the
        // message operations below do nothing.
        if (engine::Transform* shown = ui->ShowPanel("Panel Tutorial"))
            tutorialPanel = shown->gameObject().GetComponent<UIPanelTutorial>();
    }
    if (!mainPanel)
        return;
    mainPanel->ChangeLayer(saftyType, false);
    mainPanel->SetupPlayer(clientPlayer.Get());
    mainPanel->SetupJoystick(clientPlayer.Get(), playerCamera.Get());
    mainPanel->SetupCameraRotation(playerCamera.Get());
    mainPanel->SetupConsumableList({});
    // The level shown is fixed at 1, even though the stats in SpawnPlayer come from
    // GameInfo::level.
    mainPanel->SetupPlayerStatus(GameInfo::userName, 1);
}

// ---- rooms ----

void Tutorial::BuildDungeon() {
    try {
        // An index outside the list, such as one step past the last room, leaves the current room
        // and its fighters untouched.
        if (currentDungeonRoomIndex < 0 || currentDungeonRoomIndex >= static_cast<int>(dungeonRoomIds.size()))
            return;
        const DungeonRoomDataPtr record = GameData::instance().GetDungeonRoomData(
            dungeonRoomIds[static_cast<std::size_t>(currentDungeonRoomIndex)]);
        if (!record)
            return;
        // Sequences of the previous duel are stopped before the room and the enemy they work on
        // are replaced.
        StopBattleSequences();
        if (mainPanel)
            mainPanel->SetActiveTreasrueCount(false);
        SpawnDungeonRoom(*record);
        localGame->ClearBattleTime();
        localGame->ClearActorResult();
        // The previous room's monster leaves the battle and the scene with its room.
        if (clientEnemy) {
            // The presented actor is fetched while clientEnemy still leads to it, because
            // RemoveEnemy needs it after the object is switched off.
            const std::shared_ptr<PresentedActor> previous = clientEnemy->presented();
            clientEnemy->gameObject().SetActive(false);
            localGame->RemoveEnemy(previous);
        }
        // Both are cleared even when the new room has no monster, so enemy operations find nothing
        // there and return.
        clientEnemy = nullptr;
        serverEnemy = nullptr;

        // A monster id of 0 or less marks a quiet room: the player is placed, the HUD goes to the
        // safety layer and no duel starts.
        if (record->monsterId <= 0) {
            if (dungeonRoom)
                dungeonRoom->PlaySound(false);
            if (clientPlayer && dungeonRoom)
                clientPlayer->transform().SetPosition(dungeonRoom->GetPlayerForwardSpawnPoint());
            if (mainPanel)
                mainPanel->ChangeLayer(saftyType, true);
            isInBattle_ = false;
        } else {
            if (dungeonRoom)
                dungeonRoom->PlaySound(true);
            const MonsterDataPtr monsterData = GameData::instance().GetMonsterData(record->monsterId);
            const std::shared_ptr<PresentedActor> made =
                localGame->CreateMonster(TeamType::Blue, monsterData);
            // CreateMonster may give nothing; both enemy references then stay null and the
            // placement below is skipped.
            if (made) {
                clientEnemy = presentation->FindActor(made->GetRemoteId());
                serverEnemy = localGame->GetServerActor(made->GetRemoteId());
            }
            if (clientEnemy) {
                engine::Transform& tm = clientEnemy->transform();
                // Without a room component the enemy stands at the origin, unrotated.
                tm.SetPosition(dungeonRoom ? dungeonRoom->GetEnemySpawnPoint() : glm::vec3(0.0f));
                tm.SetRotation(dungeonRoom ? dungeonRoom->GetEnemySpawnRotation() : engine::kIdentity);
                clientEnemy->gameObject().SetTag("Enemy");
            }
            if (clientPlayer && dungeonRoom)
                clientPlayer->transform().SetPosition(dungeonRoom->GetPlayerForwardSpawnPoint());
            // Targets are set up only after both fighters exist and have been placed.
            localGame->SetupTarget();
            // A monster with an appearance gets its entrance sequence; one without goes straight
            // to the start of the battle.
            if (monsterData && monsterData->hasAppearance)
                battleAppearCoroutine = StartCoroutine(PlayAppearance(monsterData));
            else
                battleStartCoroutine = StartCoroutine(BattleStart(monsterData));
            isInBattle_ = true;
        }
        if (mainPanel)
            mainPanel->ShowJoystick();
        SetupRoomName();
    } catch (const std::exception&) {
        // What was built so far stays.
    }
}

void Tutorial::SpawnDungeonRoom(const DungeonRoomData& record) {
    SpawnBackground("Background/" + record.prefab);
    if (!dungeonRoom)
        return;
    // Every next portal takes the plain look: no room of the tutorial is visited twice. The room's
    // music starts once, by the build that follows, for the kind of room it is.
    dungeonRoom->Initialize(record, backDirection, [](EnterDirection) { return false; });
    // An id above 0 is a way onward, so portals of 0, 7, 0 lead to another room while 0, 0, 0
    // marks the last one.
    const bool hasNext =
        std::any_of(record.portals.begin(), record.portals.end(), [](int id) { return id > 0; });
    if (hasNext) {
        // A quiet room opens its way on at once. A room with a monster keeps it shut until
        // WaitingResult opens it after a win.
        if (record.monsterId <= 0)
            dungeonRoom->EnableEnterPortal();
        else
            dungeonRoom->DisableNextPortal();
        // The way back is closed in every room that has a next one, so the tutorial only moves
        // forward.
        dungeonRoom->DisablePrevPortal();
    } else {
        // The last room opens its exit during the build, whether or not it holds a monster.
        dungeonRoom->EnableExitPortal();
    }
}

// Sets no name; it only hides the room progress on the HUD.
void Tutorial::SetupRoomName() {
    if (dungeonRoom && mainPanel)
        mainPanel->SetActiveRoomProgress(false);
}

void Tutorial::EnterNextPortal(EnterDirection direction) {
    if (UISystem* ui = UISystem::instance())
        ui->SetInputState(true);
    // The direction and the index are both updated before the coroutine starts, because
    // BuildDungeon reads them later: the index selects the room, and backDirection tells it which
    // side the player came from.
    backDirection = QornEnum::ReserveDirection(direction);
    ++currentDungeonRoomIndex;
    StartCoroutine(MoveNextRoom());
}

// The room is swapped between the two fades, so the player doesn't see it being replaced. The
// camera goes to its Max view for the build and back to Default afterwards, as in Start.
engine::Sequence Tutorial::MoveNextRoom() {
    co_await ScreenFade::instance().StartFadeOut(kFadeSeconds);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (playerCamera)
        playerCamera->ChangeCameraViewType(CameraViewType::Max);
    BuildDungeon();
    if (playerCamera)
        playerCamera->ChangeCameraViewType(CameraViewType::Default);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    co_await ScreenFade::instance().StartFadeIn(kFadeSeconds);
    // The script goes on only once the new room is fully visible.
    tutorial_stage_->SequenceEnd();
}

void Tutorial::EnterExitPortal() {
    if (UISystem* ui = UISystem::instance()) {
        ui->SetInputState(true);
        // The exit portal covered the screen while it opened.
        ui->HidePanel("Panel BlockScreen");
    }
    if (dungeonRoom)
        dungeonRoom->StopSound();
    ActionManager::instance().OnTutorialClear(ClearType::Clear, true);
}

// The flag sent with the event is ignored. This exit and the lobby exit both report Fail, and
// differ only in the second argument, true here and false for the lobby.
void Tutorial::ExitTutorialCheckpoint(bool) {
    ActionManager::instance().OnTutorialClear(ClearType::Fail, true);
}

void Tutorial::ExitTutorialLobby(bool) {
    ActionManager::instance().OnTutorialClear(ClearType::Fail, false);
}

// Reached from the bus event and also by name as a component message, so scene data can advance
// the script too.
void Tutorial::OnTutorialSequenceEnd() {
    tutorial_stage_->SequenceEnd();
}

// ---- battle ----

void Tutorial::OnApproachHud() {
    // The script shows the skills as it teaches them.
    InvisibleSlotAll();
}

void Tutorial::OnStartBattle() {
    battleEventCoroutine = StartCoroutine(StartBattleEvent());
}

// Holds the script back until the player's state name contains "idle", then one frame more. The
// player is looked up again on every frame, so one that is missing simply prolongs the wait.
engine::Sequence Tutorial::StartBattleEvent() {
    while (!clientPlayer || !Contains(clientPlayer->currentStateName(), "idle"))
        co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    tutorial_stage_->SequenceEnd();
}

// The result is taken by value so that the coroutine keeps it alive across its waits; a reference
// could outlive the caller's pointer.
engine::Sequence Tutorial::WaitingResult(std::shared_ptr<BattleResult> result) {
    co_await GameTime::FinishBattle();
    // The time scale is restored before the outcome is examined, so a lost duel continues at
    // normal speed as well.
    GameTime::ResetTimeScale();
    // The player fights for Red and the monster for Blue. A missing result is treated like a win,
    // so it can't hold up the tutorial.
    if (result && result->winningTeam != TeamType::Red) {
        // A lost lesson is not the end of the tutorial: the player stands up and the duel goes on.
        ++restartedBattles_;
        // The script is not told about a loss and the portal stays shut; the next result comes
        // through onFinishBattle again.
        Revival(false);
        co_return;
    }
    ShowSafetyAfterBattle();
    // The script and the portal wait until the player has come to rest, so the next lesson doesn't
    // begin during the final blow.
    co_await engine::WaitUntil([this] { return PlayerStandsIdle(); });
    isInBattle_ = false;
    tutorial_stage_->SequenceEnd();
    if (dungeonRoom)
        dungeonRoom->EnableNextPortal();
}

// ---- the script's operations ----

int Tutorial::percentPlayerHp() const {
    return Percent(clientPlayer.Get());
}

int Tutorial::percentEnemyHp() const {
    return Percent(clientEnemy.Get());
}

UIPanelTutorial* Tutorial::panel() const {
    return tutorialPanel.Get();
}

void Tutorial::SetActiveTopMessage(bool active) {
    if (UIPanelTutorial* p = panel())
        SetShown(p->topMessage, active);
}

void Tutorial::SetActiveNextTutorialMessage(bool active) {
    if (UIPanelTutorial* p = panel())
        SetShown(p->nextTutorial, active);
}

void Tutorial::SetActiveTutorialExplantion(bool active) {
    if (UIPanelTutorial* p = panel())
        SetShown(p->tutorialExplantion, active);
}

// Takes a localization key, not the text to show; SetupNextTutorialMessage does the same.
void Tutorial::SetupTopMessage(std::string_view textKey) {
    if (UIPanelTutorial* p = panel())
        p->SetupTopMessage(Text(textKey));
}

void Tutorial::SetupNextTutorialMessage(std::string_view textKey) {
    if (UIPanelTutorial* p = panel())
        p->SetupNextTutorial(Text(textKey));
}

void Tutorial::SetupTutorialExplantion(int index) {
    if (UIPanelTutorial* p = panel())
        p->SetupExplantion(index);
}

ServerActor* Tutorial::FindServer(bool player) const {
    return (player ? serverPlayer : serverEnemy).get();
}

// The client actor is found through the server actor's id, so a non-null result also proves that
// the server actor exists. The state operations below rely on this when they use serverPlayer and
// serverEnemy without a check.
ClientActor* Tutorial::FindClient(bool player) const {
    const ServerActor* server = FindServer(player);
    return server ? presentation->FindActor(server->remoteId) : nullptr;
}

void Tutorial::TakeHeal(bool player, int percent) {
    ServerActor* server = FindServer(player);
    const ClientActor* client = player ? clientPlayer.Get() : clientEnemy.Get();
    if (!server || !client)
        return;
    // The percentage is a threshold, not the amount healed. With 50 and a maximum of 200 the limit
    // is 100: at 80 health the actor is healed by its full maximum, at exactly 100 nothing
    // happens. The client's health decides, and the heal itself goes through the server actor.
    if (static_cast<double>(percent) * 0.01 * client->maxHp > client->hp)
        server->TakeHeal(*server, server->maxHp());
}

void Tutorial::TakeHealPlayer(int percent) {
    TakeHeal(true, percent);
}

void Tutorial::TakeHealEnemy(int percent) {
    TakeHeal(false, percent);
}

// The state goes to both sides under the same key; with only one of them changed, server and
// client would no longer know the same states. Nothing is registered unless both actors exist.
void Tutorial::RegisterStatePlayer(std::string_view key, std::string_view path) {
    ClientActor* client = FindClient(true);
    if (!client)
        return;
    serverPlayer->RegisterState(key, path);
    client->RegisterState(key, path);
}

void Tutorial::RegisterStateEnemy(std::string_view key, std::string_view path) {
    ClientActor* client = FindClient(false);
    if (!client)
        return;
    serverEnemy->RegisterState(key, path);
    client->RegisterState(key, path);
}

void Tutorial::UnregisterStatePlayer(std::string_view key) {
    ClientActor* client = FindClient(true);
    if (!client)
        return;
    serverPlayer->UnregisterState(key);
    client->UnregisterState(key);
}

void Tutorial::UnregisterStateEnemy(std::string_view key) {
    ClientActor* client = FindClient(false);
    if (!client)
        return;
    serverEnemy->UnregisterState(key);
    client->UnregisterState(key);
}

// The server and client controllers are different types with the same slot methods, which is why
// the operation is a template and its callers pass generic lambdas. Without a client controller
// the server's slots still change; without a server player nothing does.
template <class Op>
void Tutorial::OnSlots(Op op) {
    if (!serverPlayer)
        return;
    op(serverPlayer->skillController);
    if (ClientActor* client = FindClient(true); client && client->skillController)
        op(*client->skillController);
}

// This and the following slot operations pass the index on unchecked. Being active and being
// visible are set separately, so a lesson that needs a slot both shown and usable has to ask for
// each.
void Tutorial::ActiveSlotForce(int index) {
    OnSlots([index](auto& skills) { skills.ActiveSlotForce(index); });
}
void Tutorial::ActiveSlotAllForce() {
    OnSlots([](auto& skills) { skills.ActiveSlotAllForce(); });
}
void Tutorial::InactiveSlotForce(int index) {
    OnSlots([index](auto& skills) { skills.InactiveSlotForce(index); });
}
void Tutorial::InactiveSlotAllForce() {
    OnSlots([](auto& skills) { skills.InactiveSlotAllForce(); });
}
void Tutorial::VisibleSlot(int index) {
    OnSlots([index](auto& skills) { skills.VisibleSlot(index); });
}
void Tutorial::VisibleSlotAll() {
    OnSlots([](auto& skills) { skills.VisibleSlotAll(); });
}
void Tutorial::InvisibleSlot(int index) {
    OnSlots([index](auto& skills) { skills.InvisibleSlot(index); });
}
void Tutorial::InvisibleSlotAll() {
    OnSlots([](auto& skills) { skills.InvisibleSlotAll(); });
}

// ---- the scene's portal ----

void PortalTutorial::OnEnter() {
    if (isCollisionEnter)
        return;
    // The flag is set before the calls run, so a call that leads back here can't run the list
    // twice. Without isOnce it stays clear and every entry runs the list.
    if (isOnce)
        isCollisionEnter = true;
    engine::UIEventDelegate::Execute(onEnter, *this);
    // Lets go of the movement stick after the calls, so a drag still held at the portal doesn't
    // keep steering the player.
    if (PlayerJoystick* stick = PlayerJoystick::current())
        stick->Release();
}

// Has its own flag, so a portal used once still runs one entry and one exit.
void PortalTutorial::OnExit() {
    if (isCollisionExit)
        return;
    if (isOnce)
        isCollisionExit = true;
    engine::UIEventDelegate::Execute(onExit, *this);
}

// Joins the folder and the prefab name set for this portal type. Without settings, or for a type
// outside the three cases, only "Background/" comes back.
std::string PortalTutorial::GetResourcePath() const {
    const PortalSetting* setting = PortalSetting::instance();
    std::string path = "Background/";
    if (!setting)
        return path;
    switch (type) {
    case PortalType::DungeonRoom:
        return path + setting->battleSourceObject;
    case PortalType::CheckpointSave:
        return path + setting->saveSourceObject;
    case PortalType::CheckpointRoom:
        return path + setting->checkpointRoomSourceObject;
    }
    return path;
}

glm::vec3 PortalTutorial::GetAddPosition() const {
    const PortalSetting* setting = PortalSetting::instance();
    if (!setting)
        return glm::vec3(0.0f);
    switch (type) {
    case PortalType::DungeonRoom:
        // The tutorial's room portal takes the third spawn position regardless of direction.
        return setting->portalObjectSpawnPositions[2];
    case PortalType::CheckpointSave:
        return setting->saveAddPosition;
    case PortalType::CheckpointRoom:
        return setting->checkpointRoomAddPosition;
    }
    return glm::vec3(0.0f);
}

void RegisterTutorialComponents() {
    // The messages make these operations callable by name. Only the room list is read as a field;
    // the rest of the state is built at run time.
    engine::RegisterComponent<Tutorial>("Tutorial")
        .Field("dungeonRoomIds", &Tutorial::dungeonRoomIds)
        .Message("SetActiveTopMessage", &Tutorial::SetActiveTopMessage)
        .Message("SetActiveNextTutorialMessage", &Tutorial::SetActiveNextTutorialMessage)
        .Message("SetActiveTutorialExplantion", &Tutorial::SetActiveTutorialExplantion)
        .Message("SetupTopMessage", &Tutorial::SetupTopMessage)
        .Message("SetupNextTutorialMessage", &Tutorial::SetupNextTutorialMessage)
        .Message("SetupTutorialExplantion", &Tutorial::SetupTutorialExplantion)
        .Message("RegisterStatePlayer", &Tutorial::RegisterStatePlayer)
        .Message("RegisterStateEnemy", &Tutorial::RegisterStateEnemy)
        .Message("UnregisterStatePlayer", &Tutorial::UnregisterStatePlayer)
        .Message("UnregisterStateEnemy", &Tutorial::UnregisterStateEnemy)
        .Message("TakeHealPlayer", &Tutorial::TakeHealPlayer)
        .Message("TakeHealEnemy", &Tutorial::TakeHealEnemy)
        .Message("ActiveSlotForce", &Tutorial::ActiveSlotForce)
        .Message("ActiveSlotAllForce", &Tutorial::ActiveSlotAllForce)
        .Message("InactiveSlotForce", &Tutorial::InactiveSlotForce)
        .Message("InactiveSlotAllForce", &Tutorial::InactiveSlotAllForce)
        .Message("VisibleSlot", &Tutorial::VisibleSlot)
        .Message("VisibleSlotAll", &Tutorial::VisibleSlotAll)
        .Message("InvisibleSlot", &Tutorial::InvisibleSlot)
        .Message("InvisibleSlotAll", &Tutorial::InvisibleSlotAll)
        .Message("OnTutorialSequenceEnd", &Tutorial::OnTutorialSequenceEnd);
    // The inherited registration supplies the fields of PortalDefault. The two call lists need
    // their own readers because they are filled through ReadUIDelegates.
    engine::RegisterComponent<PortalTutorial>("PortalTutorial")
        .Inherits<PortalDefault>()
        .Field("isOnce", &PortalTutorial::isOnce)
        .Field("portalType", &PortalTutorial::type) // "type" names the component in scene data
        .Field("onEnter", [](PortalTutorial& p, const engine::Json& v,
                             engine::LoadContext& ctx) { return engine::ReadUIDelegates(v, p.onEnter, ctx); })
        .Field("onExit", [](PortalTutorial& p, const engine::Json& v, engine::LoadContext& ctx) {
            return engine::ReadUIDelegates(v, p.onExit, ctx);
        });
}

} // namespace qorn

/*
 * Plays a dungeon as a series of rooms rebuilt one after another inside the same stage. Portal
 * events change the room id and depth in GameInfo and the trail of entered rooms, then the room is
 * rebuilt under a fade from those values. Each room id keeps a record of its box, hint and
 * opponent, so a return finds them again instead of making new ones. A room with a living opponent
 * starts a duel, and another one opens its portals at once. A won duel opens them too, while a
 * lost one leads to the defeat panel, and the result is reported through ActionManager on the way
 * out.
 */
#include "stages/Dungeon.h"

#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "data/GameData.h"
#include "data/QornEnum.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/text/Localization.h"
#include "flow/GameTime.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "stages/AvatarSelect.h"
#include "stages/Challenge.h"
#include "stages/ChampionMode.h"
#include "stages/Checkpoint.h"
#include "stages/DungeonRoom.h"
#include "stages/Interactables.h"
#include "stages/Lobby.h"
#include "stages/MenuCameras.h"
#include "stages/PlayerCamera.h"
#include "stages/PlayerJoystick.h"
#include "stages/ResultScreens.h"
#include "stages/TouchCollider.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>

namespace qorn {

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Directions count from 1 and the portal list from 0, so a direction of value 3 reads index 2.
// Values outside 1 to 4 are clamped to the nearest end.
int PortalIndex(EnterDirection direction) {
    return std::clamp(static_cast<int>(direction) - 1, 0, 3);
}

// The room the row links to in that direction; 0 without one.
int LinkedRoom(const DungeonRoomData& row, EnterDirection direction) {
    // A row may list fewer portals than there are directions, so the index is checked before it is
    // used.
    const auto index = static_cast<std::size_t>(PortalIndex(direction));
    return index < row.portals.size() ? row.portals[index] : 0;
}

} // namespace

// A room whose opponent was never made can still have its duel. Once made, the opponent must still
// exist and not be in a death state, which is how a room already won stays peaceful on a return.
bool Dungeon::DungeonRecord::isBattlePossible() const {
    if (!hasEnemy)
        return true;
    return clientEnemy && !Contains(clientEnemy->currentStateName(), "death");
}

void Dungeon::DungeonRecord::SetActive(bool active) {
    if (box)
        box->SetActive(active);
    if (hint)
        hint->SetActive(active);
    if (clientEnemy)
        clientEnemy->gameObject().SetActive(active);
}

// Objects are moved by the difference between the old and new origin, keeping their place within
// the room: from z 100 to z 150 each moves by 50. On a new record there is nothing to move yet,
// and the call only stores the origin for later.
void Dungeon::DungeonRecord::MoveWithRoom(const glm::vec3& origin) {
    const glm::vec3 shift = origin - roomOrigin;
    roomOrigin = origin;
    for (engine::GameObject* object :
         {box.Get(), hint.Get(), clientEnemy ? &clientEnemy->gameObject() : nullptr})
        if (object)
            object->transform().SetPosition(object->transform().position() + shift);
}

// The callbacks capture this stage, so their registrations are kept in listeners_ and dropped in
// OnDisable. Events that arrive while the stage is disabled therefore do not reach it.
void Dungeon::OnEnable() {
    GameStage::OnEnable();
    engine::EventBus& bus = engine::EventBus::Global();
    listeners_.emplace_back(bus,
                            bus.AddListener<bool>("RequestRevival", [this](bool isAD) { Revival(isAD); }));
    listeners_.emplace_back(bus, bus.AddListener<EnterDirection>(
                                     "EnterNextPortal", [this](EnterDirection d) { EnterNextPortal(d); }));
    listeners_.emplace_back(bus, bus.AddListener<>("EnterExitPortal", [this] { EnterExitPortal(); }));
    listeners_.emplace_back(bus, bus.AddListener<>("EnterPrevPortal", [this] { EnterPrevPortal(); }));
    listeners_.emplace_back(bus,
                            bus.AddListener<bool>("MoveCheckpoint", [this](bool g) { MoveCheckpoint(g); }));
    listeners_.emplace_back(bus, bus.AddListener<bool>("MoveLobby", [this](bool g) { MoveLobby(g); }));
}

void Dungeon::OnDisable() {
    listeners_.clear();
    GameStage::OnDisable();
}

void Dungeon::OnApplicationPause(bool paused) {
    // Only going into the pause raises the event; coming back does nothing here.
    if (paused)
        engine::EventBus::Global().Broadcast<>("ShowPause");
}

void Dungeon::Start() {
    try {
        // The hook is set before the first room is built, since building it can already start a
        // duel.
        localGame->onFinishBattle = [this](const std::shared_ptr<BattleResult>& r) {
            OnFinishBattle(r);
        };
        SpawnPlayer();
        SpawnPlayerCamera(static_cast<int>(CameraViewType::Max));
        SpawnUI();
        // The entry room must be remembered now, because the portals overwrite
        // GameInfo::dungeonRoomId. EnterPrevPortal returns to it once the trail is empty.
        startRoomId = GameInfo::dungeonRoomId;
        InitializeEscape(GameEscape::EscapeType::Dungeon);
        BuildDungeon();
        // The view returns to the default only after the room is built. BuildDungeon handles its
        // own exceptions, so a failure there does not skip this step.
        if (playerCamera)
            playerCamera->ChangeCameraViewType(CameraViewType::Default);
    } catch (const std::exception&) {
        // The stage stays as far as it got.
    }
}

void Dungeon::SpawnPlayer() {
    // This is a copy, so the adjustments below apply to this run's actor and leave
    // GameInfo::currentStats as it was.
    CharacterStats stats = *GameInfo::currentStats;
    const DungeonDataPtr dungeon = GameData::instance().GetDungeonData(GameInfo::dungeonId);
    // Only a level strictly below the requirement is adjusted: with a requirement of 10, level 9
    // is and level 10 is not.
    if (dungeon && GameInfo::level < dungeon->requireLevel) {
        for (int32_t* minor : {&stats.penetration, &stats.critical, &stats.accuracy, &stats.defence,
                               &stats.criticalDefence, &stats.evasion})
            ApplyMinorStats(*minor);
        ApplyMajorStats(stats.attackPower);
        ApplyMajorStats(stats.hp);
    }
    CreatePlayer(stats);
}

void Dungeon::SpawnUI() {
    SpawnRunHud(true);
}

// Used both for the first room and for every change of room. It takes no arguments and reads
// GameInfo's room id and depth, currentRoom and roomForward, so callers must set these first.
void Dungeon::BuildDungeon() {
    try {
        dungeonData = GameData::instance().GetDungeonRoomData(GameInfo::dungeonRoomId);
        if (!dungeonData)
            return;
        // Sequences of the previous room's duel must end before its opponent and background are
        // replaced.
        StopBattleSequences();
        if (mainPanel)
            mainPanel->SetActiveTreasrueCount(true);
        // The lookup adds an entry on the first visit. IsJoinRoom treats the presence of that key
        // as a sign that the room was already built.
        std::shared_ptr<DungeonRecord>& record = dungeonRecords[dungeonData->id];
        if (!record)
            record = std::make_shared<DungeonRecord>();
        // The room being left is hidden rather than destroyed, and this has to happen before
        // currentRecord is replaced.
        if (currentRecord)
            currentRecord->SetActive(false);
        currentRecord = record;

        SpawnBackground("Background/" + dungeonData->prefab);
        if (dungeonRoom) {
            // Room objects lie relative to the room: its markers are read after it is placed.
            const glm::vec3 origin(0.0f, 0.0f, static_cast<float>(GameInfo::dungeonDepth) * kRoomSpacing);
            // Depth sets the place along z, so depth 2 lies two spacings from the start. The same
            // room may be entered again at a different depth, which is why its recorded objects
            // are shifted along with it.
            dungeonRoom->transform().SetPosition(origin);
            record->MoveWithRoom(origin);
            dungeonRoom->Initialize(*dungeonData, currentRoom.backPortalDirection,
                                    [this](EnterDirection d) { return IsJoinRoom(d); });
        }
        // A box needs a reward list for the row's rewardId. While the record still holds its box
        // no second one is made, so walking out and back does not add another reward.
        if (dungeonRoom && GameData::instance().GetRewardDataList(dungeonData->rewardId) && !record->box) {
            engine::Transform& at = dungeonRoom->GetItemSpawnTransform();
            if (engine::GameObject* box =
                    GameHelper::Instantiate("Background/treasurebox", at.position(), at.rotation())) {
                record->box = box;
                if (auto* treasure = box->GetComponent<TreasureBox>())
                    treasure->Setup(dungeonData->rewardId);
            }
        }
        if (dungeonRoom && !dungeonData->hintKey.empty() && !record->hint) {
            engine::Transform& at = dungeonRoom->GetHintSpawnTransform();
            record->hint = GameHelper::Instantiate("Background/hint", at.position(), at.rotation());
        }
        // Time and results of the last duel are cleared so that the coming one is counted by
        // itself.
        localGame->ClearBattleTime();
        localGame->ClearActorResult();
        ClearDuelFigures();

        // A duel needs both a monster in the row and an opponent not yet beaten. Every other case
        // takes the peaceful branch below.
        if (record->isBattlePossible() && dungeonData->monsterId > 0) {
            if (dungeonRoom)
                dungeonRoom->PlaySound(true);
            const MonsterDataPtr monsterData = GameData::instance().GetMonsterData(dungeonData->monsterId);
            // The opponent of the room left behind is taken out of localGame first. Its own record
            // still refers to it, so a later visit can add it back.
            if (clientEnemy) {
                localGame->RemoveEnemy(clientEnemy->presented());
            }
            clientEnemy = nullptr;
            serverEnemy = nullptr;
            if (!record->hasEnemy) {
                const std::shared_ptr<PresentedActor> made =
                    localGame->CreateMonster(TeamType::Blue, monsterData);
                if (!made)
                    return;
                // Set only after the monster was really made, so a failed attempt is tried again
                // on the next visit.
                record->hasEnemy = true;
                record->clientEnemy = presentation->FindActor(made->GetRemoteId());
                record->serverEnemy = localGame->GetServerActor(made->GetRemoteId());
            } else if (record->clientEnemy) {
                // The opponent was met before and left unbeaten, so the same actor goes back into
                // the battle instead of a new one being created.
                localGame->AddEnemy(record->clientEnemy->presented(), record->serverEnemy);
            }
            clientEnemy = record->clientEnemy;
            serverEnemy = record->serverEnemy;
            if (clientEnemy) {
                engine::Transform& tm = clientEnemy->transform();
                // The opponent starts from its spawn point on every visit, wherever it stood when
                // the player left.
                tm.SetPosition(dungeonRoom ? dungeonRoom->GetEnemySpawnPoint() : glm::vec3(0.0f));
                tm.SetRotation(dungeonRoom ? dungeonRoom->GetEnemySpawnRotation() : engine::kIdentity);
                clientEnemy->gameObject().SetTag("Enemy");
            }
            // The player is placed before the targets are set up, so that both fighters already
            // stand in this room.
            BuildSpawnPlayer();
            localGame->SetupTarget();
            if (monsterData && monsterData->hasAppearance)
                battleAppearCoroutine = StartCoroutine(PlayAppearance(monsterData));
            else
                battleStartCoroutine = StartCoroutine(BattleStart(monsterData));
            // With a duel ahead only the way back is enabled; the onward portals wait until
            // SpawnNextPortal runs after a win.
            if (dungeonRoom)
                dungeonRoom->EnablePrevPortal();
            isInBattle_ = true;
        } else {
            if (dungeonRoom)
                dungeonRoom->PlaySound(false);
            // With no duel to fight, the safety layer is shown and the portals open immediately.
            BuildSpawnPlayer();
            if (mainPanel)
                mainPanel->ChangeLayer(saftyType, true);
            SpawnNextPortal();
            isInBattle_ = false;
        }
        if (mainPanel)
            mainPanel->ShowJoystick();
        // Shows the objects again that were hidden when this room was left. Parts the record does
        // not have are skipped.
        record->SetActive(true);
    } catch (const std::exception&) {
        // What was built so far stays.
    }
}

void Dungeon::BuildSpawnPlayer() {
    if (!clientPlayer)
        return;
    engine::Transform& tm = clientPlayer->transform();
    if (!dungeonRoom) {
        tm.SetPosition(glm::vec3(0.0f));
        return;
    }
    if (roomForward) {
        tm.SetPosition(dungeonRoom->GetPlayerForwardSpawnPoint());
        // The rotation is set only when no entry side is known, as at the start of the dungeon.
        // When coming through a portal the player keeps its heading.
        if (currentRoom.spawnDirection == EnterDirection::None)
            tm.SetRotation(dungeonRoom->GetPlayerSpawnRotation());
    } else {
        // On the way back the player appears at the portal it once left through, found from the
        // side and index that EnterPrevPortal stored.
        tm.SetPosition(
            dungeonRoom->GetPlayerBackSpawnPoint(currentRoom.spawnDirection, currentRoom.enterIndex));
    }
}

// Tells whether the current room has no onward link, despite the name. Portals {0, 0, 12, 0} lead
// on, {0, 0, 0, 0} do not, and a missing row counts as the last room.
bool Dungeon::IsLastDungeon() const {
    return !dungeonData || std::none_of(dungeonData->portals.begin(), dungeonData->portals.end(),
                                        [](int id) { return id > 0; });
}

// Either the exit or the onward portals are enabled, never both, and the way back is enabled in
// both cases.
void Dungeon::SpawnNextPortal() {
    if (!dungeonRoom)
        return;
    if (IsLastDungeon())
        dungeonRoom->EnableExitPortal();
    else
        dungeonRoom->EnableNextPortal();
    dungeonRoom->EnablePrevPortal();
}

// Answers for the current room whether the neighbour in that direction was built before. The room
// asks this through the callback given to its Initialize.
bool Dungeon::IsJoinRoom(EnterDirection direction) const {
    const DungeonRoomDataPtr row = GameData::instance().GetDungeonRoomData(GameInfo::dungeonRoomId);
    return row && dungeonRecords.contains(LinkedRoom(*row, direction));
}

void Dungeon::EnterNextPortal(EnterDirection direction) {
    roomForward = true;
    if (UISystem* ui = UISystem::instance())
        ui->SetInputState(true);
    const DungeonRoomDataPtr row = GameData::instance().GetDungeonRoomData(GameInfo::dungeonRoomId);
    if (!row)
        return;
    // The target is read from the row of the room being left, so that row must be fetched before
    // the id changes.
    GameInfo::dungeonRoomId = LinkedRoom(*row, direction);
    GameInfo::dungeonDepth += 1;
    // Leaving by one side means arriving at the opposite one, which serves both as the spawn side
    // and as the side of the portal back.
    const EnterDirection opposite = QornEnum::ReserveDirection(direction);
    currentRoom = EnterRoom(GameInfo::dungeonRoomId, PortalIndex(direction), opposite, opposite);
    // The trail holds the rooms entered after the start room, so its length is the number of steps
    // away from it.
    enterRooms.push_back(currentRoom);
    if (dungeonRoom)
        dungeonRoom->DisableNextPortal();
    StartCoroutine(MoveNextRoom());
}

// Takes one step off the trail. From start room 10 through 20 to 30 the trail is {20, 30}: the
// first call drops 30 and shows 20, the second drops 20 and shows 10.
void Dungeon::EnterPrevPortal() {
    roomForward = false;
    if (UISystem* ui = UISystem::instance())
        ui->SetInputState(true);
    if (enterRooms.empty())
        return; // already in the entry room: there is no way further back
    GameInfo::dungeonDepth -= 1;
    const EnterRoom left = enterRooms.back();
    enterRooms.pop_back();
    // Reversing the arrival side of the room being left gives the direction first taken out of the
    // earlier room, which is where the player must reappear.
    const EnterDirection d = QornEnum::ReserveDirection(left.spawnDirection);
    int roomId = startRoomId;
    if (enterRooms.empty()) {
        // The start room is not on the trail, so its entry is built by hand, with no direction for
        // a portal back.
        currentRoom = EnterRoom(startRoomId, left.enterIndex, d, EnterDirection::None);
    } else {
        // This is a copy: the temporary index and spawn side do not reach the trail, which still
        // needs the original entry for the next step back.
        currentRoom = enterRooms.back();
        currentRoom.enterIndex = left.enterIndex;
        currentRoom.spawnDirection = d;
        roomId = currentRoom.roomId;
    }
    GameInfo::dungeonRoomId = roomId;
    if (!GameData::instance().GetDungeonRoomData(roomId))
        return;
    if (dungeonRoom)
        dungeonRoom->DisablePrevPortal();
    StartCoroutine(MoveNextRoom());
}

// The room is built when the fade runs the callback, not at this call, so the ids and trail must
// already be updated.
engine::Sequence Dungeon::MoveNextRoom() {
    return RebuildRoomUnderFade([this] { BuildDungeon(); }, false);
}

void Dungeon::OnFinishBattle(const std::shared_ptr<BattleResult>& result) {
    if (!result)
        return;
    AddDuelFigures(*result);
    // The player fights for Red, so any other winner, including none, is handled as a defeat.
    StartCoroutine(WaitingResult(result->winningTeam == TeamType::Red));
}

// Waits for the end-of-battle pause and restores the time scale before either outcome is handled.
// A defeat ends here with the panel, and a win goes on to open the room.
engine::Sequence Dungeon::WaitingResult(bool isWin) {
    co_await GameTime::FinishBattle();
    GameTime::ResetTimeScale();
    UISystem* ui = UISystem::instance();
    if (!isWin) {
        if (mainPanel)
            mainPanel->Deactive();
        if (engine::Transform* panel = ui ? ui->ShowPanel("Panel Dungeon Defeat") : nullptr) {
            DefeatResult defeat;
            defeat.damage = GameInfo::dungeonResultInfo->totalDamage;
            defeat.battleTime = GameInfo::dungeonResultInfo->time;
            // The panel outlives a stage that unloads under it: the exit checks the stage is still there.
            defeat.onExit = [stage = engine::Handle<Dungeon>(this)] {
                if (Dungeon* self = stage.Get()) {
                    if (self->mainPanel)
                        self->mainPanel->Deactive();
                    self->MoveCheckpoint(false);
                }
            };
            panel->gameObject().SendMessage("Setup", std::any(std::move(defeat)));
        }
        co_return;
    }
    // Counted only for a won duel; both the victory and the defeat report pass this number on.
    GameInfo::dungeonResultInfo->monsterKill += 1;
    // Cooldowns are cleared on the server and client sides alike, so that the two agree on which
    // skills are ready.
    if (serverPlayer)
        serverPlayer->skillController.RemoveCooldownAll();
    if (clientPlayer && clientPlayer->skillController)
        clientPlayer->skillController->RemoveCooldownAll();
    GameInfo::SetupConsumableBattleEnd(clientPlayer.Get(), serverPlayer.get());
    // The way back shows again with the onward portals once the duel is won.
    SpawnNextPortal();
    ShowSafetyAfterBattle();
    // The battle flag stays set until the player is back in its idle stance, although the portals
    // are already open by then.
    co_await engine::WaitUntil([this] { return PlayerStandsIdle(); });
    isInBattle_ = false;
}

// Input and sound are stopped first, then the win is reported. The victory panel appears only when
// ActionManager calls back with the rewards.
void Dungeon::EnterExitPortal() {
    if (PlayerJoystick* stick = PlayerJoystick::current())
        stick->Release();
    if (dungeonRoom)
        dungeonRoom->StopSound();
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel("Panel BlockScreen");
    // The cast drops the fraction of the time, so 83.7 is reported as 83.
    ActionManager::instance().PVEGameWin(
        GameInfo::dungeonId, static_cast<int>(GameInfo::dungeonResultInfo->time),
        GameInfo::dungeonResultInfo->monsterKill, HpPercent(),
        [this](int32_t id, int32_t score, int32_t gold, int32_t time, const std::vector<ItemInfoPtr>& rewards,
               const std::vector<ItemInfoPtr>& treasures) {
            ResultVictory(id, static_cast<float>(score), gold, time, rewards, treasures);
        });
}

// Despite the name this is a fraction: 150 of 200 hp gives 0.75. A missing player or a maximum of
// zero gives 0, which also avoids dividing by zero.
float Dungeon::HpPercent() const {
    if (!serverPlayer || serverPlayer->maxHp() <= 0)
        return 0.0f;
    return static_cast<float>(serverPlayer->hp()) / static_cast<float>(serverPlayer->maxHp());
}

void Dungeon::ResultVictory(int dungeonId, float currentScore, int rewardGold, int time,
                            const std::vector<ItemInfoPtr>& rewardItemList,
                            const std::vector<ItemInfoPtr>& treasureItemList) {
    UISystem* ui = UISystem::instance();
    engine::Transform* panel = ui ? ui->ShowPanel(DungeonVictoryResult::kPanel) : nullptr;
    if (!panel)
        return;
    DungeonVictoryResult result;
    // The name is looked up by id, so dungeon 3 needs the text key "dungeon_name_3".
    result.dungeonName = engine::Localization::Main().Get("dungeon_name_" + std::to_string(dungeonId));
    result.score = currentScore;
    result.bestScore = GameInfo::GetDungeonBestScore(dungeonId);
    result.battleTime = static_cast<float>(time);
    result.gold = rewardGold;
    // Without clear information for the dungeon, starFlag keeps its default.
    if (auto clear = GameInfo::GetDungeonClearInfo(dungeonId))
        result.starFlag = clear->conditionFlag;
    result.rewards = rewardItemList;
    result.treasures = treasureItemList;
    // The result travels as std::any, so the panel's Setup has to unpack exactly this type.
    panel->gameObject().SendMessage("Setup", std::any(std::move(result)));
}

void Dungeon::MoveCheckpoint(bool giveup) {
    ExitDungeon(giveup, [] { SceneLoad::instance().MoveCheckpoint(); });
}

void Dungeon::MoveLobby(bool giveup) {
    ExitDungeon(giveup, [] { SceneLoad::instance().MoveLobby(); });
}

// Leaving for the hub or the lobby is reported as a lost game, with giveup passed on. The scene
// change is in the callback handed over, so nothing moves until ActionManager runs it.
void Dungeon::ExitDungeon(bool giveup, engine::Callback<> onExit) {
    ActionManager::instance().PVEGameLose(GameInfo::dungeonId, giveup,
                                          GameInfo::dungeonResultInfo->monsterKill, std::move(onExit));
}

// Registers the components the stages' scenes and prefabs are made of. It has to run before such a
// scene is loaded, because components are looked up by these names.
void RegisterStageComponents() {
    RegisterPortalComponents();
    RegisterDungeonRoomComponents();
    RegisterInteractableComponents();
    RegisterLobbyComponents();
    RegisterAvatarSelectComponents();
    // The hub and the arena modes.
    RegisterCheckpointComponents();
    RegisterChallengeComponents();
    RegisterChampionComponents();
    engine::RegisterComponent<PlayerJoystick>("PlayerJoystick")
        .Field("background", &PlayerJoystick::background)
        .Field("stick", &PlayerJoystick::stick)
        .Field("threshold", &PlayerJoystick::threshold);
    RegisterTouchCollider();
    RegisterMenuCameras();
    engine::RegisterComponent<Dungeon>("Dungeon");
}

} // namespace qorn

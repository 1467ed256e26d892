/*
 * Runs one battle as two sides kept in step: the simulation decides, and its notifications are
 * forwarded to the presentation side. Initialize wires those notifications, so it has to come
 * before anything whose results should be shown. Actors are made in pairs that share a remoteId,
 * which is a position in the actor lists; adding and removing therefore goes through both sides
 * and renumbers them. Battle steps such as Update and StartBattle are passed to both sides in a
 * fixed order. Skill requests from the event bus go straight to the simulation for actor 0.
 */
#include "battle/LocalGame.h"

#include "battle/SaveStats.h"
#include "battle/StandInPresentation.h"
#include "data/GameData.h"
#include "state/GameInfo.h"

namespace qorn {

// The bus is kept by reference and also given to the simulation, so it must outlive this object.
LocalGame::LocalGame(std::shared_ptr<PresentationSide> presentation, engine::EventBus& eventBus)
    : clientSimulator(presentation ? std::move(presentation) : std::make_shared<StandInClientSimulator>())
    , serverSimulator(std::make_unique<ServerSimulator>(eventBus))
    , eventBus_(eventBus) {}

// The comparison matters when a newer battle has registered itself meanwhile: destroying the older
// one must not unhook it.
LocalGame::~LocalGame() {
    // The snapshot service must not keep a battle that is gone.
    if (SaveStats::localGame == this)
        SaveStats::localGame = nullptr;
}

// Six of the handlers hold the raw client pointer taken here, while onDamage and onFinishBattle go
// through this object. Replacing clientSimulator afterwards would leave the six calling the old
// side, so the notifications must be bound again after such a change.
void LocalGame::BindNotifications() {
    ServerSimulator& server = *serverSimulator;
    PresentationSide* client = clientSimulator.get();
    server.onChangeTarget = [client](int remoteId, int targetId) {
        client->ChangeTarget(remoteId, targetId);
    };
    server.onChangeState = [client](int remoteId, std::string_view key,
                                    const Battle::ScriptParams& parameters) {
        client->ChangeState(remoteId, key, parameters);
    };
    server.onHeal = [client](int remoteId, int amount) {
        client->Heal(remoteId, amount);
    };
    server.onAttachEffect = [client](int casterId, int targetId, std::string_view key,
                                     const Battle::ScriptParams& parameters) {
        client->AttachEffect(casterId, targetId, key, parameters);
    };
    server.onDetachEffect = [client](int remoteId, std::string_view key) {
        client->DetachEffect(remoteId, key);
    };
    server.onChangeStance = [client](int remoteId, int stance) {
        client->OnChangeStance(remoteId, stance);
    };
    // The presentation side comes first, so outside listeners find the blow already passed to it.
    server.onDamage = [this](int remoteId, DamageType damageType, int amount) {
        clientSimulator->Damage(remoteId, damageType, amount);
        onTakeDamage(remoteId, damageType, amount);
    };
    server.onFinishBattle = [this](const std::shared_ptr<BattleResult>& result) {
        clientSimulator->FinishBattle();
        onFinishBattle(result);
    };
}

// Notifications are bound and the battle is registered with SaveStats before either side
// initializes, so whatever the simulation reports from its own Initialize already reaches the
// presentation side.
void LocalGame::Initialize(GameMode gameMode) {
    BindNotifications();
    SaveStats::SetLocalGame(this);
    serverSimulator->Initialize(gameMode);
    clientSimulator->Initialize(gameMode);
}

// Leaves the notification handlers and the SaveStats registration in place; the destructor takes
// back the registration.
void LocalGame::Clear() {
    serverSimulator->Clear();
    clientSimulator->Clear();
}

// The listener captures this object, so the subscription is kept in a member that OnDisable
// resets. The slot received is always reserved for actor 0, the player.
void LocalGame::OnEnable() {
    reserveSkill_ = engine::EventSubscription(
        eventBus_, eventBus_.AddListener<int>("RequestReserveSkill",
                                              [this](const int& slot) { RequestReserveSkill(slot); }));
}

void LocalGame::OnDisable() {
    reserveSkill_.Reset();
}

// The simulation moves first, so the notifications it raises in this frame are delivered before
// the presentation side advances by the same time.
void LocalGame::Update(float deltaTime) {
    serverSimulator->Update(deltaTime);
    clientSimulator->Update(deltaTime);
}

void LocalGame::SetupGameMode(GameMode gameMode) {
    serverSimulator->gameMode = gameMode;
    clientSimulator->SetupGameMode(gameMode);
}

// An empty weapon or avatar slot becomes id 0, and the overload below returns nothing if no record
// exists for it. The spans only view the lists; the local shared pointers keep both lists alive
// until the call is over, even if the player state swaps them.
std::shared_ptr<PresentedActor> LocalGame::CreatePlayer(TeamType teamType, const CharacterStats& stats,
                                                        std::span<const std::int32_t> usedConsumableList,
                                                        bool isBot) {
    const int weaponId = GameInfo::equipWeapon ? GameInfo::equipWeapon->id : 0;
    const int avatarId = GameInfo::equipAvatar ? GameInfo::equipAvatar->id : 0;
    std::shared_ptr<SkillList> skills = GameInfo::GetCurrentSkillList();
    std::shared_ptr<AbilityList> abilities = GameInfo::abilityList;
    std::span<const SkillInfoPtr> skillSpan;
    if (skills)
        skillSpan = *skills;
    std::span<const AbilityInfoPtr> abilitySpan;
    if (abilities)
        abilitySpan = *abilities;
    return CreatePlayer(teamType, GameInfo::level, weaponId, avatarId, stats, skillSpan, abilitySpan,
                        usedConsumableList, isBot);
}

std::shared_ptr<PresentedActor>
LocalGame::CreatePlayer(TeamType teamType, int level, int weaponId, int avatarId, const CharacterStats& stats,
                        std::span<const SkillInfoPtr> skillList, std::span<const AbilityInfoPtr> abilityList,
                        std::span<const std::int32_t> usedConsumableList, bool isBot) {
    // A pair is made on both sides or on neither: a player without its weapon or avatar record would
    // otherwise exist on one side only and shift every later remoteId.
    const GameData& store = GameData::instance();
    if (!store.GetWeaponData(weaponId) || !store.GetAvatarData(avatarId))
        return nullptr;

    // The presented half is made first because it may come back empty, and then nothing has been
    // added to the simulation yet.
    std::shared_ptr<PresentedActor> client = clientSimulator->CreatePlayer(
        teamType, level, weaponId, avatarId, stats, skillList, usedConsumableList, abilityList);
    if (!client)
        return nullptr;
    std::shared_ptr<ServerActor> server = serverSimulator->CreatePlayer(
        teamType, level, weaponId, stats, skillList, usedConsumableList, abilityList, isBot);
    client->SetTag("Player");
    // Copied from the presented half so that both agree. The flag has weight in combat: Function
    // picks its hit, defence and last stand rules by it.
    server->isPlayer = client->IsPlayer();
    client->SetRemoteId(server->remoteId);
    // Rage is switched by level on both halves: level 0 turns it off, 1 and above turn it on.
    client->SetEnableRage(level > 0);
    server->isEnableRage = level > 0;
    return client;
}

// Joins the halves after both exist: the simulation's number goes to the presented actor, and the
// player flag goes the other way. If either half is missing, the client argument is returned as it
// came, with no number set and no turn.
std::shared_ptr<PresentedActor> LocalGame::PairMonster(const std::shared_ptr<PresentedActor>& client,
                                                       const std::shared_ptr<ServerActor>& server) {
    if (!client || !server)
        return client;
    server->isPlayer = client->IsPlayer();
    client->SetRemoteId(server->remoteId);
    client->FaceBackward();
    return client;
}

// Passes no stats of its own to either side; the overload below hands the same given stats to
// both. The presented half is again made first, so a refusal there leaves the simulation without
// an unpaired monster.
std::shared_ptr<PresentedActor> LocalGame::CreateMonster(TeamType teamType, const MonsterDataPtr& data) {
    if (!data)
        return nullptr;
    std::shared_ptr<PresentedActor> client = clientSimulator->CreateMonster(teamType, data, nullptr);
    if (!client)
        return nullptr;
    return PairMonster(client, serverSimulator->CreateMonster(teamType, data));
}

std::shared_ptr<PresentedActor> LocalGame::CreateMonster(TeamType teamType, const MonsterDataPtr& data,
                                                         const CharacterStats& stats) {
    if (!data)
        return nullptr;
    std::shared_ptr<PresentedActor> client = clientSimulator->CreateMonster(teamType, data, &stats);
    if (!client)
        return nullptr;
    return PairMonster(client, serverSimulator->CreateMonster(teamType, data, stats));
}

// An id without a record gives an empty pointer, which the overload turns into an empty result.
std::shared_ptr<PresentedActor> LocalGame::CreateMonster(TeamType teamType, int monsterId) {
    return CreateMonster(teamType, GameData::instance().GetMonsterData(monsterId));
}

// Both lists must have the same length beforehand, because the number is read from the
// simulation's list alone: with three pairs present, the new one is at position 3 on both sides.
void LocalGame::AddEnemy(const std::shared_ptr<PresentedActor>& clientActor,
                         const std::shared_ptr<ServerActor>& serverActor) {
    if (!clientActor || !serverActor)
        return;
    clientSimulator->AddActor(clientActor);
    serverSimulator->AddActor(serverActor);
    // Both members take the pair's new position, so they always carry the same number.
    const int position = serverSimulator->GetActorListCount() - 1;
    serverActor->remoteId = position;
    clientActor->SetRemoteId(position);
}

// The simulation half is found by remoteId, so the actor must still carry its current number.
// Later pairs then move down: removing 1 from 0, 1, 2, 3 turns 2 into 1 and 3 into 2. A remoteId
// stored elsewhere before the call may therefore name a different actor afterwards.
void LocalGame::RemoveEnemy(const std::shared_ptr<PresentedActor>& actor) {
    if (!actor)
        return;
    clientSimulator->RemoveActor(actor);
    serverSimulator->RemoveActor(actor->GetRemoteId());
    const int count = serverSimulator->GetActorListCount();
    for (int i = 0; i < count; ++i) {
        serverSimulator->actorList[static_cast<std::size_t>(i)]->remoteId = i;
        if (std::shared_ptr<PresentedActor> client = clientSimulator->FindActorByIndex(i))
            client->SetRemoteId(i);
    }
}

// As in ReadyBattle and StartBattle, the simulation goes first, so its notifications from this
// step arrive before the presentation side takes its own.
void LocalGame::SetupTarget() {
    serverSimulator->SetupTarget();
    clientSimulator->SetupTarget();
}

void LocalGame::ReadyBattle() {
    serverSimulator->ReadyBattle();
    clientSimulator->ReadyBattle();
}

void LocalGame::StartBattle() {
    serverSimulator->StartBattle();
    clientSimulator->StartBattle();
}

// Here, as in RevivalActor, the presentation side goes first, so notifications the simulation
// raises during the call reach a side that has already done its part.
void LocalGame::ResetSkillCooldown() {
    clientSimulator->RemoveCooldownAll();
    serverSimulator->RemoveCooldownAll();
}

// The same remoteId addresses both halves, which holds as long as pairs are added and removed
// through this class.
void LocalGame::RevivalActor(bool isAD, int remoteId) {
    clientSimulator->RevivalActor(isAD, remoteId);
    serverSimulator->RevivalActor(isAD, remoteId);
}

} // namespace qorn

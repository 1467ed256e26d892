/*
 * Runs the simulation of a battle: creates actors into two team lists and one common list, steps
 * them, and ends the battle when a team has nobody with hp left. Creating an actor also appends a
 * result record, and LogDamage and LogHeal add to those records by position. Some operations find
 * an actor by its stored id, while others use the id directly as an index into actorList. Update
 * steps the actors at any time, but runs the clock and the end check only while isPlayBattle is
 * set, which StartBattle does and FinishBattle undoes.
 */
#include "battle/ServerSimulator.h"

#include "battle/BattleHooks.h"
#include "battle/Consumable.h"
#include "data/EnumNames.h"
#include "data/GameData.h"

#include <algorithm>
#include <string>

namespace qorn {

namespace {

const Battle::InternedName kStance("stance");
constexpr std::string_view kIdle = "idle";

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Matches by pointer and removes at most one entry. An absent actor leaves the list as it was, so
// RemoveActor can try both team lists without asking for the team.
void Erase(std::vector<std::shared_ptr<ServerActor>>& list, const ServerActor* actor) {
    auto found =
        std::find_if(list.begin(), list.end(), [actor](const auto& entry) { return entry.get() == actor; });
    if (found != list.end())
        list.erase(found);
}

std::uint64_t SeedFromEngine() {
    engine::Random& stream = engine::GetRandom(engine::RandomStream::Simulation);
    // Drawn in a statement of its own, because C++ does not fix the order in which the two
    // operands of | are evaluated. The 64-bit type also keeps the shift by 32 defined.
    const std::uint64_t high = stream.NextUInt();
    return (high << 32) | stream.NextUInt();
}

// The list carries consumable ids, not types, so the type is first turned into its record. A type
// without a record counts as not held.
bool Holds(std::span<const std::int32_t> list, ConsumableType type) {
    ConsumableDataPtr row = GameData::instance().GetConsumableData(type);
    return row && std::find(list.begin(), list.end(), row->id) != list.end();
}

} // namespace

// The event key is interned once here and reused by each broadcast in Update. The stream starts
// from an engine seed, so a repeatable battle needs SeedRandom before the first draw.
ServerSimulator::ServerSimulator(engine::EventBus& eventBus)
    : eventBus_(eventBus)
    , updateBattleTimeKey_(eventBus.Intern<float>("UpdateBattleTime"))
    , random_(std::make_shared<Battle::EngineBattleRandom>(SeedFromEngine())) {}

ServerSimulator::~ServerSimulator() = default;

void ServerSimulator::SeedRandom(std::uint64_t seed) {
    random_ = std::make_shared<Battle::EngineBattleRandom>(seed);
}

void ServerSimulator::SetRandom(std::shared_ptr<Battle::BattleRandom> source) {
    random_ = source ? std::move(source) : std::make_shared<Battle::EngineBattleRandom>(SeedFromEngine());
}

void ServerSimulator::Initialize(GameMode mode) {
    gameMode = mode;
    isPlayBattle = false;
    battleTime = 0.0f;
    objectCounter = 0;
    redList.clear();
    blueList.clear();
    actorList.clear();
}

void ServerSimulator::Update(float deltaTime) {
    // By position over the current size, each actor held while it steps: a step may add or remove actors.
    for (std::size_t i = 0; i < actorList.size(); ++i) {
        std::shared_ptr<ServerActor> actor = actorList[i];
        actor->Update(deltaTime);
    }
    // Tested after the actors have stepped, so a step that ends the battle also stops the clock
    // and the end check in this same call.
    if (!isPlayBattle)
        return;
    battleTime += deltaTime;
    eventBus_.Broadcast<float>(updateBattleTimeKey_, battleTime);

    // Both teams are checked only after all actors have stepped. If the last red and the last blue
    // actor fall in the same update, winningTeam is None; if only red is wiped out, Blue wins.
    const bool redWiped = IsAnnihilationRed();
    const bool blueWiped = IsAnnihilationBlue();
    if (!redWiped && !blueWiped)
        return;
    auto result = std::make_shared<BattleResult>();
    result->playTime = battleTime;
    result->winningTeam =
        redWiped && blueWiped ? TeamType::None : (redWiped ? TeamType::Blue : TeamType::Red);
    result->actorResultList = resultList;
    FinishBattle(result);
}

std::shared_ptr<ServerActor> ServerSimulator::CreatePlayer(TeamType teamType, int level, int weaponId,
                                                           const CharacterStats& stats,
                                                           std::span<const SkillInfoPtr> skillList,
                                                           std::span<const std::int32_t> usedConsumableList,
                                                           std::span<const AbilityInfoPtr> abilityList,
                                                           bool) {
    std::shared_ptr<ServerActor> actor = ServerActor::Create(this);
    // The list size before the actor is added is the position AddActor will give it, provided
    // nothing else is added in between: with two actors listed, the new one gets id 2.
    actor->remoteId = GetActorListCount();
    actor->level = level;
    actor->team = teamType;
    actor->UpdateBaseStats(stats);
    actor->UpdateHp(stats.hp);
    // Consumables act on an actor that already has its base stats and hp; abilities and the actor
    // script follow.
    if (Holds(usedConsumableList, ConsumableType::Attack))
        Battle::Consumable::Consume(ConsumableType::Attack, actor.get());
    if (Holds(usedConsumableList, ConsumableType::Defence))
        Battle::Consumable::Consume(ConsumableType::Defence, actor.get());
    actor->SetupAbility(abilityList);

    WeaponDataPtr weapon = GameData::instance().GetWeaponData(weaponId);
    std::string scriptName = "Battle.Player.";
    // A missing weapon record falls back to the name of WeaponType::None, so a complete script
    // name is formed either way.
    scriptName += EnumName(weapon ? weapon->type : WeaponType::None);
    scriptName += ".actor";
    actor->Initialize(scriptName);

    actor->skillController.Setup(skillList);
    // The record and the list entry come last. Until here FindActor cannot return the player, even
    // while its script and skills are being set up.
    resultList->emplace_back(actor->remoteId);
    AddActor(actor);
    return actor;
}

// Returns an actor that is already listed, but leaves stats, hp and script to the caller, as
// CreateMonster does. This order differs from CreatePlayer, so a monster can be found by id while
// its script is initialized.
std::shared_ptr<ServerActor> ServerSimulator::CreateMonsterBase(TeamType teamType,
                                                                const MonsterDataPtr& data) {
    if (!data)
        return nullptr;
    std::shared_ptr<ServerActor> actor = ServerActor::Create(this);
    actor->remoteId = GetActorListCount();
    actor->team = teamType;
    actor->type = data->type;
    actor->difficulty = data->difficulty;
    resultList->emplace_back(actor->remoteId);
    AddActor(actor);
    return actor;
}

std::shared_ptr<ServerActor> ServerSimulator::CreateMonster(TeamType teamType, const MonsterDataPtr& data) {
    // The null test has to come before data->stats is read; the check inside CreateMonsterBase
    // would be too late for that.
    return data ? CreateMonster(teamType, data, data->stats) : nullptr;
}

std::shared_ptr<ServerActor> ServerSimulator::CreateMonster(TeamType teamType, const MonsterDataPtr& data,
                                                            const CharacterStats& stats) {
    std::shared_ptr<ServerActor> actor = CreateMonsterBase(teamType, data);
    if (!actor)
        return nullptr;
    actor->UpdateBaseStats(stats);
    actor->UpdateHp(stats.hp);
    actor->Initialize(data->script);
    return actor;
}

std::shared_ptr<ServerActor> ServerSimulator::CreateMonster(TeamType teamType, int monsterId) {
    return CreateMonster(teamType, GameData::instance().GetMonsterData(monsterId));
}

// Any team other than Red goes to blueList, TeamType::None included. The id is not assigned here,
// so the caller must have set it already.
void ServerSimulator::AddActor(const std::shared_ptr<ServerActor>& actor) {
    if (!actor)
        return;
    if (actor->team == TeamType::Red)
        redList.push_back(actor);
    else
        blueList.push_back(actor);
    actorList.push_back(actor);
}

void ServerSimulator::RemoveActor(int remoteId) {
    // The local pointer keeps the actor alive through the three erasures, which compare against
    // its raw address.
    std::shared_ptr<ServerActor> actor = FindActor(remoteId);
    if (!actor)
        return;
    Erase(actorList, actor.get());
    Erase(redList, actor.get());
    Erase(blueList, actor.get());
}

// Compares stored ids, so the answer does not depend on where the actor stands in the list.
std::shared_ptr<ServerActor> ServerSimulator::FindActor(int remoteId) const {
    for (const std::shared_ptr<ServerActor>& actor : actorList) {
        if (actor->remoteId == remoteId)
            return actor;
    }
    return nullptr;
}

std::shared_ptr<ServerActor> ServerSimulator::FindActorByIndex(int index) const {
    return IsPosition(index) ? actorList[static_cast<std::size_t>(index)] : nullptr;
}

// The actor stays in its lists; ending the battle, if it was the last of its team, is left to
// Update.
void ServerSimulator::KillActor(int remoteId) {
    if (std::shared_ptr<ServerActor> actor = FindActor(remoteId))
        actor->SetHp(0);
}

// Each actor aims at the first entry of the other team's list. If either team is empty nothing is
// assigned and earlier targets stay, since front() on an empty vector is undefined.
void ServerSimulator::SetupTarget() {
    if (redList.empty() || blueList.empty())
        return;
    for (const std::shared_ptr<ServerActor>& actor : redList)
        actor->target = blueList.front();
    for (const std::shared_ptr<ServerActor>& actor : blueList)
        actor->target = redList.front();
}

void ServerSimulator::ReadyBattle() {
    // Indexing over the current size with the actor held keeps the loop valid if a state change
    // alters the list.
    for (std::size_t i = 0; i < actorList.size(); ++i) {
        std::shared_ptr<ServerActor> actor = actorList[i];
        actor->ChangeState("ready");
    }
}

void ServerSimulator::StartBattle() {
    for (std::size_t i = 0; i < actorList.size(); ++i) {
        std::shared_ptr<ServerActor> actor = actorList[i];
        actor->StartBattle();
    }
    isPlayBattle = true;
}

// The flag drops first, so an Update reached from an actor or a listener cannot finish the battle
// a second time. Listeners are told last, when the actors have been finished.
void ServerSimulator::FinishBattle(const std::shared_ptr<BattleResult>& result) {
    isPlayBattle = false;
    for (std::size_t i = 0; i < actorList.size(); ++i) {
        std::shared_ptr<ServerActor> actor = actorList[i];
        actor->FinishBattle();
    }
    onFinishBattle(result);
}

// none_of is true for an empty list, so a team without actors counts as wiped out.
bool ServerSimulator::IsAnnihilationRed() const {
    return std::none_of(redList.begin(), redList.end(), [](const auto& actor) { return actor->hp() > 0; });
}

bool ServerSimulator::IsAnnihilationBlue() const {
    return std::none_of(blueList.begin(), blueList.end(), [](const auto& actor) { return actor->hp() > 0; });
}

// The id serves directly as a position here, with no search through FindActor; one outside the
// list is ignored.
void ServerSimulator::RequestReserveSkill(int remoteId, int slot) {
    if (IsPosition(remoteId))
        actorList[static_cast<std::size_t>(remoteId)]->skillController.ReserveSkill(slot);
}

void ServerSimulator::RequestAddRagePoint(int remoteId, float ragePoint) {
    if (IsPosition(remoteId))
        actorList[static_cast<std::size_t>(remoteId)]->AddRagePoint(ragePoint);
}

void ServerSimulator::ChangeState(int remoteId, std::string_view key,
                                  const Battle::ScriptParams& parameters) {
    if (!IsPosition(remoteId))
        return;
    // Held locally, so the actor outlives the change even if a state's script removes it from the
    // list.
    std::shared_ptr<ServerActor> actor = actorList[static_cast<std::size_t>(remoteId)];
    actor->stateMachine.ChangeState(key, parameters);
    // Announced also when the machine refused it (dead actor, unregistered key).
    onChangeState(remoteId, key, parameters);
}

// The selector hook takes the stance number less one: stance 1 is passed as 0.
void ServerSimulator::WriteStance(ServerActor& actor, int stanceNumber) {
    actor.SetNumber(kStance, stanceNumber);
    onChangeStance(actor.remoteId, stanceNumber);
    Battle::Hooks::changeStanceSelector(stanceNumber - 1);
}

// For a non-player the number is stored and announced without the selector hook. For a player the
// actor's own battle flag and current state decide: outside battle, and in states not singled out
// below, only a real change is written.
void ServerSimulator::ChangeStance(int remoteId, int stanceNumber) {
    if (remoteId < 0 || remoteId >= GetActorListCount())
        return;
    std::shared_ptr<ServerActor> actor = FindActor(remoteId);
    if (!actor)
        return;
    if (!actor->isPlayer) {
        actor->SetNumber(kStance, stanceNumber);
        onChangeStance(remoteId, stanceNumber);
        return;
    }
    // Numbers on the actor compare as doubles. A double holds any 32-bit int exactly, so the
    // inequality is reliable.
    const bool changed = actor->GetNumber(kStance) != static_cast<double>(stanceNumber);
    const std::string_view state = actor->currentStateName();
    if (!actor->isPlayBattle) {
        if (changed)
            WriteStance(*actor, stanceNumber);
        return;
    }
    if (Contains(state, kIdle)) {
        if (changed) {
            // Written before idle is requested again, so that the state starts with the new stance
            // in place.
            WriteStance(*actor, stanceNumber);
            ChangeState(remoteId, kIdle);
        }
        return;
    }
    // Matched by substring, so a longer state name containing one of these parts counts too. Here
    // the stance is written even when unchanged: asking for stance 2 while in stance 2 still sends
    // onChangeStance.
    if (Contains(state, "strong_attack") || Contains(state, "attack_up") || Contains(state, "attack_left") ||
        Contains(state, "attack_right")) {
        WriteStance(*actor, stanceNumber);
        return;
    }
    if (changed)
        WriteStance(*actor, stanceNumber);
}

// Only announces the hit: it changes no hp and records nothing, which is LogDamage's part.
void ServerSimulator::Damage(int casterId, int targetId, DamageType damageType, int amount) {
    if (casterId < GetActorListCount() && targetId < GetActorListCount())
        onDamage(targetId, damageType, amount);
}

// An id at or above the actor count drops the whole entry, while a negative one drops only its own
// side. With three actors and records, caster -1 and target 1, the target's damageTaken grows and
// nobody is credited.
void ServerSimulator::LogDamage(int casterId, int targetId, int amount) {
    if (casterId >= GetActorListCount() || targetId >= GetActorListCount())
        return;
    // Credited by position; a position without a record (or a negative one) is skipped.
    ActorResultList& list = *resultList;
    if (casterId >= 0 && static_cast<std::size_t>(casterId) < list.size())
        list[static_cast<std::size_t>(casterId)].damageDealt += amount;
    if (targetId >= 0 && static_cast<std::size_t>(targetId) < list.size())
        list[static_cast<std::size_t>(targetId)].damageTaken += amount;
}

void ServerSimulator::Heal(int casterId, int targetId, int amount) {
    if (casterId < GetActorListCount() && targetId < GetActorListCount())
        onHeal(targetId, amount);
}

void ServerSimulator::LogHeal(int casterId, int targetId, int amount) {
    if (casterId >= GetActorListCount() || targetId >= GetActorListCount())
        return;
    ActorResultList& list = *resultList;
    if (targetId >= 0 && static_cast<std::size_t>(targetId) < list.size())
        list[static_cast<std::size_t>(targetId)].healingDone += amount;
}

// Zeroes the sums but keeps the records, because later logging finds them by position.
void ServerSimulator::ClearActorResult() {
    for (ActorResult& result : *resultList) {
        result.damageDealt = 0;
        result.damageTaken = 0;
        result.healingDone = 0;
    }
}

void ServerSimulator::RemoveCooldownAll() {
    for (const std::shared_ptr<ServerActor>& actor : actorList)
        actor->skillController.RemoveCooldownAll();
}

// The named actor gets half its maximum hp when isAD is set, otherwise all of it: 100 or 200 for a
// maximum of 200. An unknown id revives nobody, yet the loop still sends all listed actors back to
// ready. isPlayBattle is left alone, so after a finished battle the clock needs StartBattle to run
// again.
void ServerSimulator::RevivalActor(bool isAD, int remoteId) {
    if (std::shared_ptr<ServerActor> actor = FindActor(remoteId))
        actor->SetHp(isAD ? actor->maxHp() / 2 : actor->maxHp());
    for (std::size_t i = 0; i < actorList.size(); ++i) {
        std::shared_ptr<ServerActor> actor = actorList[i];
        // Cleared before the forced change, so that ready is entered with depth 0.
        actor->depth = 0;
        actor->stateMachine.ChangeStateForce("ready", Battle::ScriptParams());
    }
}

} // namespace qorn

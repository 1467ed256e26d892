/*
 * Keeps the presented actors of one battle and turns battle notifications into calls on them.
 * Actors are built through ActorFactory, set up, then registered in a team list and in a common
 * list, where each gets the remoteId that later calls use to find it. Initialize empties those
 * lists, so it comes before the actors are created, and SetupTarget needs both teams filled. Calls
 * for a single actor look it up by remoteId and do nothing when it is not found, while battle-wide
 * steps walk a whole list.
 */
#include "battle/ClientSimulator.h"

#include "battle/AnimationController.h"
#include "battle/AvatarController.h"
#include "battle/Consumable.h"
#include "data/GameData.h"

#include <algorithm>

namespace qorn {

namespace {
// Names used repeatedly are interned once here. SetNumber takes the interned name itself, while
// the state calls take its view.
const Battle::InternedName kStance("stance");
const Battle::InternedName kReady("ready");
const Battle::InternedName kAppearance("appearance");
} // namespace

void ClientSimulator::Initialize(GameMode mode) {
    gameMode = mode;
    isPlayBattle = false;
    // All three lists are cleared together because they refer to the same actors. remoteId is
    // taken from the size of actorList, so numbering starts again at 0.
    redList.clear();
    blueList.clear();
    actorList.clear();
}

std::shared_ptr<PresentedActor>
ClientSimulator::CreatePlayer(TeamType teamType, int level, int weaponId, int avatarId,
                              const CharacterStats& stats, std::span<const SkillInfoPtr> skillList,
                              std::span<const std::int32_t> usedConsumableList,
                              std::span<const AbilityInfoPtr> abilityList) {
    ClientActor* actor = ActorFactory::CreatePlayer(this, weaponId, avatarId, stats);
    if (!actor)
        return nullptr;
    // The team must be set before AddActor, which reads it to choose the list.
    actor->team = teamType;
    actor->level = level;
    actor->SetupAbility(abilityList);
    // A consumable counts as used when its id is in the list. An id of 0 is rejected first, so a 0
    // in the list never matches. Only attack and defence are applied at creation, and both work on
    // the stats the factory has already been given.
    auto used = [&](ConsumableType type) {
        const std::int32_t id = GameData::instance().GetConsumableId(type);
        return id != 0 && std::find(usedConsumableList.begin(), usedConsumableList.end(), id) !=
                              usedConsumableList.end();
    };
    if (used(ConsumableType::Attack))
        Battle::Consumable::Consume(ConsumableType::Attack, actor);
    if (used(ConsumableType::Defence))
        Battle::Consumable::Consume(ConsumableType::Defence, actor);
    actor->skillController->Setup(skillList);
    // Registration comes last, so lookups and battle-wide calls do not meet an actor whose skills
    // are still to be set up.
    AddActor(*actor);
    return actor->presented();
}

std::shared_ptr<PresentedActor> ClientSimulator::CreateMonster(TeamType teamType, const MonsterDataPtr& data,
                                                               const CharacterStats* stats) {
    if (!data)
        return nullptr;
    // Null stats select the factory form that works from the monster data alone, which is the
    // route taken when a monster is created by id.
    ClientActor* actor = stats ? ActorFactory::CreateMonster(this, teamType, *data, *stats)
                               : ActorFactory::CreateMonster(this, teamType, *data);
    if (!actor)
        return nullptr;
    AddActor(*actor);
    return actor->presented();
}

std::shared_ptr<PresentedActor> ClientSimulator::CreateMonster(TeamType teamType, int monsterId) {
    return CreateMonster(teamType, GameData::instance().GetMonsterData(monsterId), nullptr);
}

void ClientSimulator::AddActor(const std::shared_ptr<PresentedActor>& actor) {
    if (ClientActor* client = ClientActor::From(actor))
        AddActor(*client);
}

// Any team other than Red goes to the blue list.
void ClientSimulator::AddActor(ClientActor& actor) {
    (actor.team == TeamType::Red ? redList : blueList).emplace_back(&actor);
    // Read before the append, so the first actor gets 0, the second 1, and at that moment the id
    // equals the actor's index.
    actor.remoteId = static_cast<int>(actorList.size());
    actorList.emplace_back(&actor);
}

void ClientSimulator::RemoveActor(const std::shared_ptr<PresentedActor>& actor) {
    if (ClientActor* client = ClientActor::From(actor))
        RemoveEnemy(*client);
}

void ClientSimulator::RemoveEnemy(ClientActor& actor) {
    // Matches by object identity and erases at most one entry; an actor absent from the list
    // changes nothing.
    auto drop = [&](std::vector<engine::Handle<ClientActor>>& list) {
        auto found =
            std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == &actor; });
        if (found != list.end())
            list.erase(found);
    };
    drop(blueList);
    drop(actorList);
}

// Searches by id instead of indexing, because a removal shifts positions but leaves ids alone.
// After id 1 is removed from 0, 1, 2, the actor with id 2 sits at index 1.
ClientActor* ClientSimulator::FindActor(int remoteId) const {
    for (const auto& entry : actorList) {
        if (ClientActor* actor = entry.Get(); actor && actor->remoteId == remoteId)
            return actor;
    }
    return nullptr;
}

// Takes a position in actorList, not a remoteId. The result can be null even for a valid index,
// when the actor behind the handle is gone.
ClientActor* ClientSimulator::FindClientActorByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(actorList.size()))
        return nullptr;
    return actorList[static_cast<std::size_t>(index)].Get();
}

std::shared_ptr<PresentedActor> ClientSimulator::FindActorByIndex(int index) const {
    ClientActor* actor = FindClientActorByIndex(index);
    return actor ? actor->presented() : nullptr;
}

std::shared_ptr<PresentedActor> ClientSimulator::GetClientActor(int remoteId) const {
    ClientActor* actor = FindActor(remoteId);
    return actor ? actor->presented() : nullptr;
}

void ClientSimulator::SetupTarget() {
    // With either side empty nobody is retargeted, and front() is never called on an empty list.
    if (redList.empty() || blueList.empty())
        return;
    engine::Handle<ClientActor> firstBlue = blueList.front();
    engine::Handle<ClientActor> firstRed = redList.front();
    // Everyone on a side gets the same target, the first actor added to the other side that is
    // still listed.
    Each(redList, [&](ClientActor& actor) { actor.target = firstBlue; });
    Each(blueList, [&](ClientActor& actor) { actor.target = firstRed; });
}

void ClientSimulator::ReadyBattle() {
    Each(actorList, [](ClientActor& actor) { actor.ChangeState(kReady.view()); });
}

// Only the blue side enters the appearance state; the red side just has its mesh hidden and keeps
// its current state.
void ClientSimulator::PlayAppearance() {
    Each(redList, [](ClientActor& actor) { actor.ActiveMesh(false); });
    Each(blueList, [](ClientActor& actor) { actor.ChangeState(kAppearance.view()); });
}

void ClientSimulator::StartBattle() {
    Each(actorList, [](ClientActor& actor) { actor.StartBattle(); });
}

void ClientSimulator::FinishBattle() {
    Each(actorList, [](ClientActor& actor) { actor.FinishBattle(); });
}

void ClientSimulator::RemoveCooldownAll() {
    Each(actorList, [](ClientActor& actor) { actor.skillController->RemoveCooldownAll(); });
}

void ClientSimulator::RevivalActor(bool isAD, int remoteId) {
    if (ClientActor* actor = FindActor(remoteId)) {
        // Writes hp directly and does not go through TakeHeal. The half uses integer division, so
        // a maximum of 101 revives with 50.
        actor->hp = isAD ? actor->maxHp / 2 : actor->maxHp;
        if (AnimationController* driver = actor->animationController.Get())
            driver->SetPlayAutomatically(true);
        actor->EnableCollider();
    }
    // Runs for all actors, even when the id matched none: both sides go back to depth 0 before
    // being forced into the ready state, so that state starts from the reset depth.
    Each(actorList, [](ClientActor& actor) {
        actor.depth = 0;
        actor.ChangeStateForce(kReady.view());
    });
}

void ClientSimulator::ChangeState(int remoteId, std::string_view key,
                                  const Battle::ScriptParams& parameters) {
    if (ClientActor* actor = FindActor(remoteId))
        actor->ChangeState(key, parameters);
}

void ClientSimulator::Heal(int remoteId, int amount) {
    if (ClientActor* actor = FindActor(remoteId))
        actor->TakeHeal(amount);
}

void ClientSimulator::AttachEffect(int casterId, int targetId, std::string_view key,
                                   const Battle::ScriptParams& parameters) {
    ClientActor* caster = FindActor(casterId);
    ClientActor* target = FindActor(targetId);
    // Both ends must be found, since the target carries the effect and AttachEffect takes the
    // caster by reference.
    if (caster && target)
        target->AttachEffect(*caster, key, parameters);
}

void ClientSimulator::DetachEffect(int remoteId, std::string_view key) {
    if (ClientActor* actor = FindActor(remoteId))
        actor->DetachEffect(key);
}

void ClientSimulator::OnChangeStance(int remoteId, int stanceNumber) {
    // Writes the number directly because ClientActor's ChangeStance has an empty body.
    if (ClientActor* actor = FindActor(remoteId))
        actor->SetNumber(kStance, stanceNumber);
}

void ClientSimulator::Damage(int remoteId, DamageType damageType, int amount) {
    if (ClientActor* actor = FindActor(remoteId))
        actor->TakeDamage(damageType, amount);
}

} // namespace qorn

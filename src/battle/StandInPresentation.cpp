/*
 * Implements the recording and the actor bookkeeping of the simulator. Calls go through Note,
 * which counts them and, while recording is on, appends a record that the caller may complete with
 * a key, parameters or damage type. Actors enter through AddActor, either from outside or from
 * Make on behalf of the two create calls, and their place in actorList becomes their remoteId.
 */
#include "battle/StandInPresentation.h"

#include <algorithm>

namespace qorn {

// The pointer returned leads into the calls vector, so it holds only until the next recorded call;
// callers fill the record at once. It is null when recording is off, which callers that add
// details must check.
StandInClientSimulator::Record* StandInClientSimulator::Note(Call call, int remoteId, int other) {
    ++callCounts[static_cast<std::size_t>(call)];
    if (!recordCalls)
        return nullptr;
    Record& record = calls.emplace_back();
    record.call = call;
    record.remoteId = remoteId;
    record.other = other;
    return &record;
}

// Resets the log and the counters but leaves the actor lists and gameMode alone.
void StandInClientSimulator::ClearCalls() {
    calls.clear();
    callCounts.fill(0);
}

void StandInClientSimulator::Initialize(GameMode mode) {
    gameMode = mode;
    Note(Call::Initialize, static_cast<int>(mode));
}

void StandInClientSimulator::SetupGameMode(GameMode mode) {
    gameMode = mode;
    Note(Call::SetupGameMode, static_cast<int>(mode));
}

// AddActor assigns the final id; setting the same value beforehand makes its record show the right
// one.
std::shared_ptr<StandInClientActor> StandInClientSimulator::Make(TeamType teamType) {
    auto actor = std::make_shared<StandInClientActor>();
    actor->team = teamType;
    actor->remoteId = GetActorListCount();
    AddActor(actor);
    return actor;
}

std::shared_ptr<PresentedActor>
StandInClientSimulator::CreatePlayer(TeamType teamType, int level, int weaponId, int avatarId,
                                     const CharacterStats&, std::span<const SkillInfoPtr>,
                                     std::span<const std::int32_t>, std::span<const AbilityInfoPtr>) {
    // The weapon id takes the record's remoteId field and the avatar id its other field. An
    // AddActor record follows from Make.
    Note(Call::CreatePlayer, weaponId, avatarId);
    return Make(teamType);
}

std::shared_ptr<PresentedActor>
StandInClientSimulator::CreateMonster(TeamType teamType, const MonsterDataPtr& data, const CharacterStats*) {
    // Noted before the null check, so a request without data is still counted, with id 0, though
    // it creates no actor.
    Note(Call::CreateMonster, data ? data->id : 0);
    if (!data)
        return nullptr;
    return Make(teamType);
}

void StandInClientSimulator::AddActor(const std::shared_ptr<PresentedActor>& actor) {
    // A null pointer or another kind of PresentedActor fails the cast and is ignored without a
    // record.
    auto standIn = std::dynamic_pointer_cast<StandInClientActor>(actor);
    if (!standIn)
        return;
    // For an actor made elsewhere this records the id it came with, not the one assigned below.
    Note(Call::AddActor, standIn->remoteId);
    (standIn->team == TeamType::Red ? redList : blueList).push_back(standIn);
    actorList.push_back(standIn);
    // The presented actor takes its new list position.
    standIn->remoteId = GetActorListCount() - 1;
}

void StandInClientSimulator::RemoveActor(const std::shared_ptr<PresentedActor>& actor) {
    // A null actor is recorded as -1.
    Note(Call::RemoveActor, actor ? actor->GetRemoteId() : -1);
    auto drop = [&](std::vector<std::shared_ptr<StandInClientActor>>& list) {
        auto found =
            std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry == actor; });
        if (found != list.end())
            list.erase(found);
    };
    drop(blueList);
    // Later actors move down one place but keep their remoteId: once the first of three is gone,
    // FindActorByIndex(0) returns the actor with id 1.
    drop(actorList);
}

std::shared_ptr<PresentedActor> StandInClientSimulator::FindActorByIndex(int index) const {
    if (index < 0 || index >= GetActorListCount())
        return nullptr;
    return actorList[static_cast<std::size_t>(index)];
}

std::shared_ptr<PresentedActor> StandInClientSimulator::GetClientActor(int remoteId) const {
    // Ids can differ from positions after a removal or SetRemoteId, so this searches instead of
    // indexing.
    for (const auto& actor : actorList) {
        if (actor->remoteId == remoteId)
            return actor;
    }
    return nullptr;
}

void StandInClientSimulator::ChangeState(int remoteId, std::string_view key,
                                         const Battle::ScriptParams& parameters) {
    if (Record* record = Note(Call::ChangeState, remoteId)) {
        // The record owns a copy of the text, so the caller's view may expire afterwards.
        record->key.assign(key);
        record->parameters = parameters;
    }
}

void StandInClientSimulator::AttachEffect(int casterId, int targetId, std::string_view key,
                                          const Battle::ScriptParams& parameters) {
    if (Record* record = Note(Call::AttachEffect, casterId, targetId)) {
        record->key.assign(key);
        record->parameters = parameters;
    }
}

void StandInClientSimulator::DetachEffect(int remoteId, std::string_view key) {
    if (Record* record = Note(Call::DetachEffect, remoteId))
        record->key.assign(key);
}

void StandInClientSimulator::Damage(int remoteId, DamageType damageType, int amount) {
    if (Record* record = Note(Call::Damage, remoteId, amount))
        record->damageType = damageType;
}

} // namespace qorn

/*
 * Finds a room's portals, markers and path in its own object tree, then shows, hides and reports
 * them for the stage, and runs the room's music. Both forms of Initialize go through Search, which
 * fills the handles the other methods read, so one of them has to run before any portal query. The
 * typed form then sorts the portals into a way back and next portals, all hidden until an Enable
 * call. Spawn markers are looked up afresh on each request. PlaySound, StopSound and the fades
 * share currentAudio, defaultVolume and the running fade.
 */
#include "stages/DungeonRoom.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "flow/GameTime.h"
#include "foundation/GameHelper.h"

#include <algorithm>

namespace qorn {

namespace {

// The room's active objects with that tag, depth-first from the room itself. Markers are read from the
// room's own tree: another room in the scene (the hub, one left over) carries the same tags.
void CollectTagged(engine::GameObject& object, std::string_view tag, std::vector<engine::GameObject*>& out) {
    // An inactive object hides its whole subtree from the search, even children that carry the
    // tag.
    if (!object.activeInHierarchy())
        return;
    if (object.CompareTag(tag))
        out.push_back(&object);
    for (engine::Transform* child : object.transform().children())
        CollectTagged(child->gameObject(), tag, out);
}

std::vector<engine::GameObject*> Tagged(const engine::Component& room, std::string_view tag) {
    std::vector<engine::GameObject*> out;
    CollectTagged(room.gameObject(), tag, out);
    return out;
}

// The position of the room's marker with that tag; the origin without one.
glm::vec3 MarkerPosition(const engine::Component& room, const char* tag) {
    const std::vector<engine::GameObject*> markers = Tagged(room, tag);
    // With several markers the first in depth-first order wins.
    return markers.empty() ? glm::vec3(0.0f) : markers.front()->transform().position();
}

// Its rotation; identity without one.
glm::quat MarkerRotation(const engine::Component& room, const char* tag) {
    const std::vector<engine::GameObject*> markers = Tagged(room, tag);
    return markers.empty() ? engine::kIdentity : markers.front()->transform().rotation();
}

} // namespace

// Has to run while the checkpoint portals are still active: the tag search skips inactive objects,
// and both handles are cleared first, so a portal hidden by then would be lost to the room.
void DungeonRoom::Search() {
    checkpointSavePortal = nullptr;
    checkpointRoomPortal = nullptr;
    for (engine::GameObject* object : Tagged(*this, "Portal Checkpoint"))
        if (object->GetComponent<PortalRoom>())
            checkpointRoomPortal = object; // the hub's portal to the next dungeon
        else if (object->GetComponent<PortalDefault>())
            checkpointSavePortal = object;
    portals.clear();
    prevPortal = nullptr;
    std::vector<PortalDungeonRoom*> found = GetComponentsInChildren<PortalDungeonRoom>();
    // Sorted by the portal's own index, so the order doesn't depend on the tree; equal indexes
    // keep the order they were found in.
    std::stable_sort(found.begin(), found.end(), [](const PortalDungeonRoom* a, const PortalDungeonRoom* b) {
        return a->index() < b->index();
    });
    for (PortalDungeonRoom* portal : found) {
        portal->gameObject().SetActive(false);
        portals.emplace_back(portal);
    }
    bezierPath = nullptr;
    for (engine::GameObject* object : Tagged(*this, "Path"))
        if (BezierPath* path = object->GetComponent<BezierPath>())
            bezierPath = path;
}

// Set-up without a table row: no portal gets a type, every portal found stays in the list, and
// there is no way back.
void DungeonRoom::Initialize() {
    Search();
    DisableEnterPortal();
    DisableExitPortal();
    DisableCheckpointRoomPortal();
}

// Types each portal from the row, picks a way back if the row gave none, then drops all but the
// next portals. That order matters, as the second step needs the idle portals the third removes.
// With row {2, 0} and the way back on portal 1's side, portal 0 becomes Next, portal 1 starts as
// None and is then made Back, and the list ends as portal 0 alone.
void DungeonRoom::Initialize(const DungeonRoomData& data, EnterDirection backPortalDirection,
                             const JoinRoomCallback& callbackJoinRoom) {
    Search();
    for (const auto& handle : portals) {
        PortalDungeonRoom* portal = handle.Get();
        PortalType type = PortalType::None;
        // A negative index turns into a huge unsigned number, so the size check below rejects it
        // along with indexes past the row's end.
        const auto index = static_cast<std::size_t>(portal->index());
        if (index < data.portals.size() && data.portals[index] >= 1)
            type = portal->direction == backPortalDirection ? PortalType::Back : PortalType::Next;
        if (type == PortalType::Back)
            prevPortal = portal;
        portal->Setup(type, callbackJoinRoom);
    }
    if (backPortalDirection != EnterDirection::None && !prevPortal && !portals.empty()) {
        // The way back has no link in the row: an idle portal stands in for it, the one on that side
        // first. A room whose portals are all in use has no way back.
        PortalDungeonRoom* chosen = nullptr;
        for (const auto& handle : portals)
            if (handle->portalType == PortalType::None && handle->direction == backPortalDirection) {
                chosen = handle.Get();
                break;
            }
        // No idle portal on the wanted side: the lowest-indexed idle one serves, whatever its
        // direction.
        if (!chosen)
            for (const auto& handle : portals)
                if (handle->portalType == PortalType::None) {
                    chosen = handle.Get();
                    break;
                }
        if (chosen) {
            chosen->Setup(PortalType::Back, callbackJoinRoom);
            prevPortal = chosen;
        }
    }
    // The way back stays reachable through prevPortal after it leaves the list.
    std::erase_if(portals, [](const engine::Handle<PortalDungeonRoom>& p) {
        return p->portalType != PortalType::Next;
    });
    DisableEnterPortal();
    DisableExitPortal();
    DisableCheckpointRoomPortal();
}

glm::vec3 DungeonRoom::GetPlayerSpawnPoint() const {
    return MarkerPosition(*this, "Spawn Player");
}

glm::quat DungeonRoom::GetPlayerSpawnRotation() const {
    return MarkerRotation(*this, "Spawn Player");
}

// For entering onward: the player appears at the way back, or at the spawn marker in a room
// without one.
glm::vec3 DungeonRoom::GetPlayerForwardSpawnPoint() const {
    return prevPortal ? prevPortal->GetSpawnPosition() : GetPlayerSpawnPoint();
}

// For coming back into this room: the player appears at the next portal on the given side. The
// entry index is ignored, and the spawn marker serves when no portal matches.
glm::vec3 DungeonRoom::GetPlayerBackSpawnPoint(EnterDirection direction, int) const {
    for (const auto& portal : portals)
        if (portal && portal->direction == direction)
            return portal->GetSpawnPosition();
    return GetPlayerSpawnPoint();
}

glm::vec3 DungeonRoom::GetPortalPoint(EnterDirection direction) const {
    for (const auto& portal : portals)
        if (portal && portal->direction == direction)
            return portal->GetSpawnPosition();
    return glm::vec3(0.0f);
}

// The index counts places in the filtered list, not the portals' own indexes: if portals 0 and 2
// are the next ones, index 1 gives portal 2.
engine::GameObject* DungeonRoom::GetNextPortal(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= portals.size() || !portals[index])
        return nullptr;
    return &portals[index]->gameObject();
}

engine::Transform* DungeonRoom::GetNextPortal() const {
    if (engine::GameObject* next = GetNextPortal(0))
        return &next->transform();
    return GetCheckpointSavePortal();
}

engine::Transform* DungeonRoom::GetCheckpointSavePortal() const {
    return checkpointSavePortal ? &checkpointSavePortal->transform() : nullptr;
}

engine::Transform* DungeonRoom::GetCheckpointRoomPortal() const {
    return checkpointRoomPortal ? &checkpointRoomPortal->transform() : nullptr;
}

glm::vec3 DungeonRoom::GetEnemySpawnPoint() const {
    return MarkerPosition(*this, "Spawn Enemy");
}

glm::quat DungeonRoom::GetEnemySpawnRotation() const {
    return MarkerRotation(*this, "Spawn Enemy");
}

// Draws anew on each call, so a caller that needs the same place twice must keep the result.
// Without a marker the room's own transform is returned, which keeps the reference valid. The draw
// relies on Range leaving out its upper bound: three markers give 0 to 2.
engine::Transform& DungeonRoom::PickTagged(const char* tag) {
    const std::vector<engine::GameObject*> markers = Tagged(*this, tag);
    if (markers.empty())
        return transform();
    return markers[static_cast<std::size_t>(random.Range(0, static_cast<int>(markers.size())))]->transform();
}

engine::Transform& DungeonRoom::GetItemSpawnTransform() {
    return PickTagged("Spawn Item");
}

engine::Transform& DungeonRoom::GetHintSpawnTransform() {
    return PickTagged("Spawn Hint");
}

void DungeonRoom::SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

void DungeonRoom::SetNextPortals(bool active) {
    for (const auto& portal : portals)
        if (portal)
            portal->gameObject().SetActive(active);
}

void DungeonRoom::SetPrevPortal(bool active) {
    if (prevPortal)
        prevPortal->gameObject().SetActive(active);
}

void DungeonRoom::PlaySound(bool isBattle) {
    engine::Handle<engine::AudioSource>& source = isBattle ? audioSourceBattle : audioSourceNonBattle;
    const std::string& sound = isBattle ? battleSound : nonBattleSound;
    float& volume = isBattle ? battleVolume_ : nonBattleVolume_;
    // The source is made on first use and kept for later calls. Its volume is read only here,
    // because fades change it afterwards and a later reading could catch a half-faded value.
    if (!source && !sound.empty()) {
        if (engine::GameObject* object = GameHelper::Instantiate(sound)) {
            GameHelper::SetParent(&gameObject(), object, false);
            source = object->GetComponentInChildren<engine::AudioSource>(true);
            if (source)
                volume = source->volume();
        }
    }
    // One music at a time: the other source and a running fade stop.
    if (fade_.running())
        StopCoroutine(fade_);
    if (engine::AudioSource* other = (isBattle ? audioSourceNonBattle : audioSourceBattle).Get())
        other->Stop();
    currentAudio = source;
    // A room without this kind of music falls silent: the other source has already stopped.
    if (!source)
        return;
    source->Play();
    defaultVolume = volume;
    source->SetVolume(0.0f);
    // defaultVolume must be set by now, since the fade works out its speed from it.
    fade_ = StartCoroutine(FadeInAudio());
}

// The fade goes first, or it would keep changing the volume of a stopped source.
void DungeonRoom::StopSound() {
    if (fade_.running())
        StopCoroutine(fade_);
    if (currentAudio)
        currentAudio->Stop();
}

engine::Sequence DungeonRoom::FadeInAudio() {
    const float step = 0.2f * defaultVolume;
    while (currentAudio && currentAudio->volume() < defaultVolume && step > 0.0f) {
        currentAudio->SetVolume(currentAudio->volume() + GameTime::unscaledDeltaTime() / step);
        co_await engine::NextFrame{};
    }
    if (currentAudio)
        currentAudio->SetVolume(defaultVolume);
}

// Only lowers the volume: the source plays on silently until StopSound or a PlaySound of the other
// kind. A running fade-in is ended first, or the two would pull the volume in opposite directions.
engine::Sequence DungeonRoom::FadeOutAudio() {
    if (fade_.running())
        StopCoroutine(fade_);
    const float step = 0.2f * defaultVolume;
    while (currentAudio && currentAudio->volume() > 0.0f && step > 0.0f) {
        currentAudio->SetVolume(
            std::max(0.0f, currentAudio->volume() - GameTime::unscaledDeltaTime() / step));
        co_await engine::NextFrame{};
    }
    if (currentAudio)
        currentAudio->SetVolume(0.0f);
}

// Only the music templates are fields; portals and markers are found in the tree by component and
// tag.
void RegisterDungeonRoomComponents() {
    engine::RegisterComponent<DungeonRoom>("DungeonRoom")
        .Field("battleSound", &DungeonRoom::battleSound)
        .Field("nonBattleSound", &DungeonRoom::nonBattleSound);
}

} // namespace qorn

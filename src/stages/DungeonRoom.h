#pragma once

// The stage's handle on a room, arena or hub background: its portals and spawn markers, which portals
// show, and the room's music with a fade-in. It holds no game rules; the stages decide what to show.

#include "data/WorldData.h"
#include "engine/base/Random.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "stages/Bezier.h"
#include "stages/Portals.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class AudioSource;
}

namespace qorn {

class DungeonRoom : public engine::Component {
public:
    // Music templates set on the room template; either may be empty.
    std::string battleSound, nonBattleSound;
    std::vector<engine::Handle<PortalDungeonRoom>> portals; // after the typed set-up: next portals only
    engine::Handle<engine::GameObject> checkpointSavePortal;
    engine::Handle<engine::GameObject> checkpointRoomPortal;
    engine::Handle<PortalDungeonRoom> prevPortal;
    engine::Handle<BezierPath> bezierPath; // the room's walking path (object tagged "Path"), or none
    engine::Handle<engine::GameObject> treasureBox;
    engine::Handle<engine::AudioSource> audioSourceBattle, audioSourceNonBattle, currentAudio;
    float defaultVolume = 1.0f;

    // The draw of the item and hint places.
    static inline engine::Random random{0x51a7};

    void Initialize(const DungeonRoomData& data, EnterDirection backPortalDirection,
                    const JoinRoomCallback& callbackJoinRoom);
    void Initialize();

    glm::vec3 GetPlayerSpawnPoint() const;
    glm::quat GetPlayerSpawnRotation() const;
    glm::vec3 GetPlayerForwardSpawnPoint() const;
    glm::vec3 GetPlayerBackSpawnPoint(EnterDirection direction, int enterIndex) const;
    glm::vec3 GetEnemySpawnPoint() const;
    glm::quat GetEnemySpawnRotation() const;
    engine::Transform& GetItemSpawnTransform();
    engine::Transform& GetHintSpawnTransform();
    // In front of the next portal on that side; the origin without one.
    glm::vec3 GetPortalPoint(EnterDirection direction) const;
    // The index-th next portal's object, none past the end.
    engine::GameObject* GetNextPortal(int index) const;
    // A next portal, else the exit portal; none in a room without either.
    engine::Transform* GetNextPortal() const;
    engine::Transform* GetCheckpointSavePortal() const;
    engine::Transform* GetCheckpointRoomPortal() const;
    void AddTreasureBox(engine::GameObject* box) { treasureBox = box; }
    engine::GameObject* GetTreasureBox() const { return treasureBox.Get(); }

    void EnableNextPortal() { SetNextPortals(true); }
    void DisableNextPortal() { SetNextPortals(false); }
    void EnablePrevPortal() { SetPrevPortal(true); }
    void DisablePrevPortal() { SetPrevPortal(false); }
    void EnableEnterPortal() {
        SetNextPortals(true);
        SetPrevPortal(true);
    }
    void DisableEnterPortal() {
        SetNextPortals(false);
        SetPrevPortal(false);
    }
    void EnableExitPortal() { SetActive(checkpointSavePortal, true); }
    void DisableExitPortal() { SetActive(checkpointSavePortal, false); }
    void EnableCheckpointRoomPortal() { SetActive(checkpointRoomPortal, true); }
    void DisableCheckpointRoomPortal() { SetActive(checkpointRoomPortal, false); }
    // The hub's save portal is the object a last room's exit portal is.
    void EnableCheckpointSavePortal() { SetActive(checkpointSavePortal, true); }
    void DisableCheckpointSavePortal() { SetActive(checkpointSavePortal, false); }
    void EnableCheckpointPortal() {
        EnableCheckpointSavePortal();
        EnableCheckpointRoomPortal();
    }
    void DisableCheckpointPortal() {
        DisableCheckpointSavePortal();
        DisableCheckpointRoomPortal();
    }

    // Plays the battle or the peaceful music from a fade-in; the other source and any fade stop.
    void PlaySound(bool isBattle);
    void StopSound();
    // Lowers the current music to silence over 0.2 s of unscaled time (for a full volume).
    engine::Sequence FadeOutAudio();

private:
    void Search();
    void SetNextPortals(bool active);
    void SetPrevPortal(bool active);
    static void SetActive(const engine::Handle<engine::GameObject>& object, bool active);
    engine::Transform& PickTagged(const char* tag);
    engine::Sequence FadeInAudio();

    engine::SequenceHandle fade_;
    float battleVolume_ = 1.0f, nonBattleVolume_ = 1.0f; // each source's volume as its template set it
};

void RegisterDungeonRoomComponents();

} // namespace qorn

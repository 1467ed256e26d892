#pragma once

// The portals of rooms and hubs: trigger volumes that announce that the player walked into them. The
// stages carry out the move.

#include "data/Enums.h"
#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UILabel.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>

namespace qorn {

enum class PortalType { None = 0, Next = 1, Back = 2 };

// The shared looks, offsets and spawn distance of the portals, on the resource "Portal Setting".
class PortalSetting : public engine::Component {
public:
    static constexpr const char* kResource = "Portal Setting";

    float playerSpawnDistance = 5.0f;
    std::array<glm::vec3, 4> portalObjectSpawnPositions{}; // by direction - 1, in the portal's axes
    glm::vec3 saveAddPosition{0.0f};
    glm::vec3 checkpointRoomAddPosition{0.0f};
    // Resource names under "Background/".
    std::string battleSourceObject, battleBackSourceObject, battleEnterSourceObject, saveSourceObject,
        checkpointRoomSourceObject;

    // The setting, loaded on first use; null when the resource is missing.
    static PortalSetting* instance();

private:
    static inline engine::Handle<PortalSetting> _instance;
};

using JoinRoomCallback = engine::Function<bool(EnterDirection)>;

// A room-to-room portal: next or back, or idle (hidden) in the current room.
class PortalDungeonRoom : public engine::Component, public engine::TriggerListener {
public:
    EnterDirection direction = EnterDirection::None;
    PortalType portalType = PortalType::None;
    engine::Handle<engine::GameObject> portalObject;

    int index() const;
    // Types the portal for the current room and builds its look (None hides it).
    void Setup(PortalType type, const JoinRoomCallback& callbackJoinRoom);
    // In front of the portal, where a player coming through it stands.
    glm::vec3 GetSpawnPosition() const;

    void OnTriggerEnter(engine::Collider& other) override;
};

// The base of the hub and exit portals: a look built at first activation, and enter and exit steps
// that react only to the player while the screen is fully shown.
class PortalDefault : public engine::Component, public engine::TriggerListener {
public:
    engine::Handle<engine::GameObject> portalObject;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    virtual void OnEnter() {}
    virtual void OnExit() {}

protected:
    void Awake() override;
    virtual std::string GetResourcePath() const { return {}; }
    virtual glm::vec3 GetAddPosition() const { return glm::vec3(0.0f); }
};

// The exit portal of a dungeon's last room: on entry (after asking when treasures were missed) it
// plays its opening and broadcasts "EnterExitPortal". Inert in the checkpoint hub.
class PortalSave : public PortalDefault {
public:
    bool isCollisionEnable = false;
    engine::Handle<engine::Component> portalAnim; // the animation player inside the look

    void OnEnter() override;
    void StartEvent();

protected:
    void Awake() override;
    std::string GetResourcePath() const override;
    glm::vec3 GetAddPosition() const override;

private:
    engine::Sequence OnEvent();
};

// The hub's portal to the next dungeon: walking in opens "Panel Dungeon Enter" for the dungeon of
// GameInfo::dungeonId (the panel receives the DungeonDataPtr row through its "Setup" message); walking
// out closes it.
class PortalRoom : public PortalDefault {
public:
    static constexpr const char* kEnterPanel = "Panel Dungeon Enter";

    void OnEnter() override;
    void OnExit() override;

protected:
    std::string GetResourcePath() const override;
    glm::vec3 GetAddPosition() const override;
};

// A door to another scene: the player walking in switches to `sceneName` at its default spawn point.
class PortalScene : public engine::Component, public engine::TriggerListener {
public:
    std::string sceneName;
    engine::Handle<engine::GameObject> door;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
};

// A marker in the hub that answers its interaction with nothing, once the UI camera is up.
class PortalDungeon : public engine::Component {
public:
    void OnEnter() {}
    void UpdateExp() {}
    void UpdateDungeonState() {}

protected:
    void Start() override;

private:
    engine::Sequence Wait();
};

// The words over a placeholder portal's look ("Next room", "Back", "Exit", the dungeon's name), so a
// player can tell a coloured slab's meaning: a label of the UI's "GUI" panel, kept over the look's
// `height` each frame, hidden while the look is behind the camera or off.
class PortalCaption : public engine::Component {
public:
    std::string key;             // localisation key of the words
    bool currentDungeon = false; // the words are the name of the dungeon the hub's portal opens
    float height = 3.4f;

    // The label shown, or null before the first frame and without a UI.
    engine::UILabel* label() const { return label_.Get(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::GameObject> plate_;
    engine::Handle<engine::UILabel> label_;
};

void RegisterPortalComponents();

} // namespace qorn

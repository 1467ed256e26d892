#pragma once

// The menu scene "Lobby": the hero on its pedestal, framed by the lobby camera in the view the open
// menu tab asks for; the entry pop-ups run in turn on arrival, a rebirth plays its timelines on the
// hero, and the back key returns to the checkpoint hub.

#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UISprite.h"
#include "flow/GameEscape.h"
#include "stages/StageHud.h"
#include "state/ItemInfo.h"
#include "ui/UIMenuList.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
}

namespace qorn {

class ClientActor;

class LobbyCamera : public engine::Component {
public:
    // The views the lobby tabs ask for with "ChangeLobbyCamera".
    using CameraViewType = LobbyCameraViewType;
    // The hero stands turned to (0, 180, 0), its face toward -z, so a view looks at it from -z.
    struct CameraSettings {
        float fov = 30.0f;
        glm::vec3 position{0.0f, 0.8f, -6.5f}; // world offset from the hero
        glm::vec3 rotation{0.0f, 0.0f, 0.0f};
        float speed = 1.0f;
    };

    std::array<CameraSettings, 8> settings{};
    const CameraSettings* currentSetting = nullptr;
    engine::Handle<ClientActor> owner;

    void Setup(ClientActor* actor, CameraViewType mode, bool immediate);
    // Max (or beyond) hides the hero and keeps the last view.
    void ChangeMode(CameraViewType mode, bool immediate);
    engine::Camera* mainCamera() const;

protected:
    void Awake() override;
    void LateUpdate() override { UpdateCamera(); }

private:
    void UpdateCamera();
    std::vector<engine::Handle<engine::Camera>> cachedCameras_;
};

class Lobby : public engine::Component {
public:
    engine::Handle<LobbyCamera> lobbyCamera;
    engine::Handle<ClientActor> clientPlayer;
    std::shared_ptr<StageHud> mainPanel;
    GameEscape escape;
    // The tab bar ("UI/Lobby Menu") under the panel manager while the lobby lasts.
    engine::Handle<engine::GameObject> menu;
    static constexpr SceneLayerType kLobbyLayer = SceneLayerType::Lobby;

    engine::SequenceHandle entryPopups, rebirth;

    // The rebirth: the hero turns to face the camera, the first timeline plays, the hero vanishes
    // behind a fade, the second timeline plays, and the granted items show.
    engine::Sequence RebirthSequence(std::vector<ItemInfoPtr> items);
    // Runs the scene's timeline of that name with the hero's clip; a missing timeline ends at once.
    engine::Sequence RebirthStep(std::string animationName, std::string sequenceName);

    // Handlers of the timelines' animation events.
    void AnimationEvent1() { PlayWeaponClip("rebirth"); }
    void AnimationEvent2() { PlayWeaponClip("rebirth2"); }
    void ActiveMesh();
    void CharacterAnimationPlay(std::string name);
    // The hero's clip of the equipped weapon's kind: "{weapon kind in lower case}_{name}".
    static std::string WeaponClip(std::string_view name);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { escape.Update(); }

private:
    void PlayWeaponClip(std::string_view name);
    std::vector<engine::EventSubscription> listeners_;
};

// A drag-to-turn widget of the menu screens: a horizontal drag turns its target about its own up axis
// while it shows the character; the slot and info layouts give its background their heights.
class DragCharacterRotation : public engine::Component, public engine::UIEventHandler {
public:
    static constexpr int kSlotHeight = 629;
    static constexpr int kInfoHeight = 317;

    engine::Handle<engine::GameObject> targetTransform;
    engine::Handle<engine::UISprite> spriteBackground;
    glm::quat initRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isCharacter = true;

    void OnDrag(glm::vec2 delta) override;
    void SlotRotation();
    void InfoRotation(bool character);
    void ResetRotation();

protected:
    void Awake() override;
};

void RegisterLobbyComponents();

} // namespace qorn

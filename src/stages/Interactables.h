#pragma once

// Room objects that react when the player comes near: highlightable interactables (the nearest one
// glows and plays its clips), the treasure box, which opens once and adds one rolled item to the run's
// treasures, and the hint marker, which shows the room's hint.

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// One animated, highlightable part of an interactable: its renderers take the highlight material and
// its animation plays the start clip (then the loop) while its interactable is the nearest to the
// player, and the end clip (then the idle) when it stops being so.
class InteractionElement : public engine::Component {
public:
    struct SocialClip {
        std::string idle, start, loop, end;
        // The clip of "idle", "start", "loop" or "end"; empty for any other key.
        const std::string& GetClip(std::string_view key) const;
    };

    std::shared_ptr<engine::Material> highlightMaterial;
    std::vector<engine::Handle<engine::Renderer>> renderers;
    std::vector<std::shared_ptr<engine::Material>> oldMaterials; // each renderer's own, at set-up
    engine::Handle<engine::Animation> animation;
    SocialClip socialClip;
    std::shared_ptr<const engine::AudioClip> soundInteraction, soundRelease;
    engine::Handle<engine::AudioSource> audioSource;
    engine::SequenceHandle animCoroutine;

    void Initialze(engine::GameObject& target);
    void Play(bool interaction);
    void ChangeMaterial(bool change);
    void PlaySound(bool interaction);
    engine::Sequence PlayAction(std::string first, std::string follow);
};

// An object in a room that reacts to the player's actor coming near. While the player is inside its
// trigger, the nearest such object is `current` and highlighted.
class Interaction : public engine::Component, public engine::TriggerListener {
public:
    enum class InteractionType { None = 0, Dungeon = 1, Portal = 2, NPC = 3, Treasure = 4, Max = 5 };

    // The highlighted interactable; empty once its object is gone.
    static inline engine::Handle<Interaction> current;

    engine::Handle<engine::Collider> col; // the first sphere collider, found at first activation
    bool showInteractionUI = true;
    InteractionType type = InteractionType::None;
    glm::vec3 iconOffset{0.0f};
    engine::Callback<> onEvent, onInteractionActive, onInteractionDeActive;
    std::vector<engine::Handle<InteractionElement>> elementList;
    float targetDistance = 0.0f;                        // squared, while the player is inside
    engine::Handle<engine::GameObject> targetTransform; // the player while inside
    bool isIntection() const { return current.Get() == this; }

    void InteractionActive() { Highlight(true); }
    void InteractionDeActive() { Highlight(false); }
    void ChangeMaterial(bool change);
    virtual void InteractionEvent() { onEvent(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Highlight(bool on);
};

// An interactable that calls onEvent when the player enters its trigger while the screen is shown;
// it takes no part in the highlight.
class InteractionRoom : public Interaction {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider&) override {}

protected:
    void Awake() override;
};

class TreasureBox : public InteractionRoom {
public:
    engine::Handle<engine::GameObject> openSequence; // the opening effect
    int id = 0;                                      // the reward list rolled when it opens

    void Setup(int rewardId);
    // Opens the box when its list rolls an item; a box that rolled nothing stays closed.
    void OnEvent();
    bool opened() const { return col && !col->enabled(); }

protected:
    void Awake() override;
};

class HintInteraction : public engine::Component, public engine::TriggerListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

void RegisterInteractableComponents();

} // namespace qorn

#pragma once

// Room objects that react when the player walks into them: the treasure box, which opens once and adds
// one rolled item to the run's treasures, and the hint marker, which shows the room's hint.

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace qorn {

// An interactable that calls onEvent when the player enters its trigger while the screen is shown.
class InteractionRoom : public engine::Component, public engine::TriggerListener {
public:
    engine::Callback<> onEvent;
    engine::Handle<engine::Collider> col; // the first sphere collider, found at first activation

    void OnTriggerEnter(engine::Collider& other) override;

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

#pragma once

namespace qorn {

class ClientActor;

// The player's death hides the camera's "Background" layer for its first second on screen. The death
// state holds one of these: Begin hides the layer, Update shows it again once the second is over, and
// Release (from the state's exit) shows it again when the state is left before then, so a revival
// within that second does not leave the background hidden for the rest of the run.
class BackgroundLayerHold {
public:
    static constexpr float kHideTime = 1.0f;

    // Hides the layer when the actor is the player; a monster's death leaves it alone.
    void Begin(const ClientActor& actor);
    void Update(float deltaTime);
    void Release();
    bool hidden() const { return hidden_; }

private:
    float elapsedTime_ = 0.0f;
    bool hidden_ = false;
};

} // namespace qorn

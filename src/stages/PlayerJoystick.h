#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec2.hpp>

namespace qorn {

class ClientActor;

// The movement stick of the play scenes. Releasing it stops the actor it walks; scene switches,
// portals and the engage of a duel release it.
class PlayerJoystick : public engine::Component {
public:
    static PlayerJoystick* current() { return current_.Get(); }

    engine::Handle<ClientActor> actor;
    glm::vec2 direction{0.0f}; // the stick's deflection, -1..1 on both axes

    void Release();

protected:
    void OnEnable() override { current_ = this; }
    void OnDisable() override {
        Release();
        if (current_.Get() == this)
            current_.Reset();
    }

private:
    static inline engine::Handle<PlayerJoystick> current_;
};

} // namespace qorn

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qorn {

// Keeps its object at the target's world position each frame.
class FollowPosition : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;

    void Setup(engine::Transform* followed) { target = followed ? &followed->gameObject() : nullptr; }

protected:
    void LateUpdate() override {
        if (engine::GameObject* followed = target.Get())
            transform().SetPosition(followed->transform().position());
    }
};

} // namespace qorn

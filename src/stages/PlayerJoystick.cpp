#include "stages/PlayerJoystick.h"

#include "battle/ClientActor.h"

namespace qorn {

void PlayerJoystick::Release() {
    direction = glm::vec2(0.0f);
    if (ClientActor* owner = actor.Get()) {
        owner->moveDirection = glm::vec3(0.0f);
        owner->isMoving = false;
    }
}

} // namespace qorn

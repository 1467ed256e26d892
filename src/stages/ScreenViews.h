#pragma once

// What the menu scenes need of the hero screens above them. Each panel class derives from its
// interface as well as from UIPanelBase, so a scene finds it on the shown panel object by this type; a
// panel that lacks it is treated as missing.

#include "state/ItemInfo.h"

#include <vector>

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace qorn {

// "Panel CharacterRotation": the drag area laid over the hero on screen.
class ICharacterRotationView {
public:
    virtual ~ICharacterRotationView() = default;
    // The hero's transform and the camera that draws it; either may be null (the area then hides).
    virtual void Setup(engine::Transform* target, engine::Camera* camera) = 0;
};

// "Panel AvatarSelect": one selection toggle per owned design of the kind being changed.
class IAvatarSelectView {
public:
    virtual ~IAvatarSelectView() = default;
    virtual void Setup(const std::vector<EquipmentInfoPtr>& list) = 0;
};

} // namespace qorn

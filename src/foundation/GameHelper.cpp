/*
 * Copies templates into the scene, finds and attaches objects, and works out angles between
 * vectors. The Instantiate overloads differ only in what they pass to Copy, which loads,
 * instantiates and then registers.
 */
#include "foundation/GameHelper.h"

#include "engine/core/Resources.h"
#include "foundation/ResourceSystem.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include <string>

namespace qorn {

namespace {

// Position and rotation come as a pair: rotation is dereferenced whenever position is set.
engine::GameObject* Copy(std::string_view name, engine::GameObject* target, const glm::vec3* position,
                         const glm::quat* rotation) {
    std::shared_ptr<const engine::Template> original = ResourceSystem::Load<engine::Template>(name);
    if (!original) {
        return nullptr;
    }
    engine::GameObject* copy =
        position ? engine::Instantiate(original, *position, *rotation) : engine::Instantiate(original);
    if (!copy) {
        // The load succeeded but there is no copy to register, so the name is unloaded again
        // before giving up.
        ResourceSystem::Unload(name);
        return nullptr;
    }
    ResourceSystem::RegisterReference(std::string(name), target ? target : copy);
    return copy;
}

} // namespace

engine::GameObject* GameHelper::Instantiate(std::string_view name) {
    return Copy(name, nullptr, nullptr, nullptr);
}

engine::GameObject* GameHelper::Instantiate(std::string_view name, engine::GameObject* target) {
    return Copy(name, target, nullptr, nullptr);
}

engine::GameObject* GameHelper::Instantiate(std::string_view name, const glm::vec3& position,
                                            const glm::quat& rotation) {
    return Copy(name, nullptr, &position, &rotation);
}

engine::GameObject* GameHelper::Search(engine::GameObject* target, std::string_view name) {
    if (!target) {
        return nullptr;
    }
    if (target->name() == name) {
        return target;
    }
    return target->FindChild(name, true);
}

void GameHelper::SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer,
                           const glm::vec3& scale) {
    if (!parent || !child) {
        return;
    }
    child->transform().SetParent(&parent->transform(), false);
    // Set after the reparenting, because these values are relative to the new parent.
    child->transform().SetLocalPosition(glm::vec3(0.0f));
    child->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    child->transform().SetLocalScale(scale);
    if (changeLayer) {
        child->SetLayer(parent->layer());
    }
}

float GameHelper::VectorAngle(const glm::vec3& d1, const glm::vec3& d2, const glm::vec3& up) {
    const float lengths = glm::length(d1) * glm::length(d2);
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(d1, d2) / lengths, -1.0f, 1.0f);
    const float degrees = glm::degrees(std::acos(cosine));
    // acos gives only 0 to 180 degrees, so the side comes from the cross product: about +Y, +Z to
    // +X is 90 and +X to +Z is -90. Exactly opposite vectors give 180.
    return glm::dot(glm::cross(d1, d2), up) < 0.0f ? -degrees : degrees;
}

glm::vec3 GameHelper::GetVectorRotate2D(const glm::vec3& from, const glm::vec3& to, const glm::vec3& vector) {
    // The formula below turns X towards Z for a positive angle, while VectorAngle about +Y counts
    // Z towards X as positive, hence the minus. With from +Z and to +X the angle is -90 degrees,
    // and (0, 0, 1) becomes (1, 0, 0). The input's y is dropped.
    const float angle = -glm::radians(VectorAngle(from, to, glm::vec3(0.0f, 1.0f, 0.0f)));
    return {vector.x * std::cos(angle) - vector.z * std::sin(angle), 0.0f,
            vector.x * std::sin(angle) + vector.z * std::cos(angle)};
}

} // namespace qorn

#pragma once

#include "engine/core/GameObject.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string_view>

namespace qorn {

// Instantiation of object templates by resource path. Each copy is registered with the resource
// loader's weak list, so the assets it uses stay loaded while it (or the named target) lives.
class GameHelper {
public:
    GameHelper() = delete;

    // Nothing when the resource is missing or the copy cannot be made.
    static engine::GameObject* Instantiate(std::string_view name);
    // Registers `target` in place of the copy.
    static engine::GameObject* Instantiate(std::string_view name, engine::GameObject* target);
    static engine::GameObject* Instantiate(std::string_view name, const glm::vec3& position,
                                           const glm::quat& rotation);

    // The object's component of type T, else a new one; nothing for no object.
    template <typename T>
    static T* AddComponent(engine::GameObject* object) {
        if (!object) {
            return nullptr;
        }
        if (T* existing = object->GetComponent<T>()) {
            return existing;
        }
        return &object->AddComponent<T>();
    }

    // Depth-first search of target and its descendants, inactive ones included, target first and
    // children in order; nothing when no object has the name.
    static engine::GameObject* Search(engine::GameObject* target, std::string_view name);
    // Hangs the child under the parent with zero local position, identity rotation and the given local
    // scale; with changeLayer the child object alone takes the parent's layer. Nothing without a parent.
    static void SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer,
                          const glm::vec3& scale = glm::vec3(1.0f));
    // The signed angle in degrees from d1 to d2 about the up axis (0 for a zero vector).
    static float VectorAngle(const glm::vec3& d1, const glm::vec3& d2, const glm::vec3& up);
    // Turns `vector` in the ground plane by the angle between the two reference directions about the up
    // axis, in the opposite sense.
    static glm::vec3 GetVectorRotate2D(const glm::vec3& from, const glm::vec3& to, const glm::vec3& vector);
};

} // namespace qorn

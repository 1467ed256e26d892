#pragma once

#include "engine/core/Math.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, and its place in the
// hierarchy (parent and ordered children). World values are computed from the chain of parents and
// kept until this transform or one above it changes: a frame reads the same unmoved matrices many
// times over (widgets, colliders, cameras), and a kept value is the very one a new computation gives.
class Transform {
public:
    GameObject& gameObject() const { return *gameObject_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalPosition(const glm::vec3& p) { Assign(localPosition_, p); }
    void SetLocalRotation(const glm::quat& q);
    void SetLocalEulerAngles(const glm::vec3& degrees) { Assign(localRotation_, Euler(degrees)); }
    void SetLocalScale(const glm::vec3& s) { Assign(localScale_, s); }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return EulerAngles(rotation()); }
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& worldPosition);
    void SetRotation(const glm::quat& worldRotation);
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * kForward; }
    glm::vec3 right() const { return rotation() * kRight; }
    glm::vec3 up() const { return rotation() * kUp; }
    void SetForward(const glm::vec3& direction) { SetRotation(LookRotation(direction)); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = kUp);
    void LookAt(const Transform& target, const glm::vec3& worldUp = kUp) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy. A null parent makes the object a root of its scene. With worldPositionStays the world
    // position, rotation and scale are kept; otherwise the local values are. Parenting under one's own
    // descendant is refused.
    Transform* parent() const { return parent_; }
    Transform& root();
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const; // true for itself too
    // A direct child by name, or a path of names "a/b/c" through children; includes inactive ones.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

private:
    friend class GameObject;
    friend class Engine;

    // Stores a local value and forgets the world values below when its bits change (a -0 for a 0
    // too, so a kept matrix is always the one a new computation gives).
    template <class T>
    void Assign(T& field, const T& value) {
        const bool moved = kept_ != 0 && std::memcmp(&field, &value, sizeof(T)) != 0;
        field = value;
        if (moved)
            Moved();
    }
    // Forgets the world values of this transform and every one below it. A transform that keeps none
    // has none kept below it either (each is computed from the parent's), so the walk stops there.
    void Moved();
    enum Kept : std::uint8_t { kWorld = 1, kInverse = 2, kRotation = 4 };

    GameObject* gameObject_ = nullptr;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint8_t kept_ = 0; // Kept bits
};

} // namespace engine

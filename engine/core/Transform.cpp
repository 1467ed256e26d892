/*
 * Turns a transform's local position, rotation and scale into world values by walking up the
 * parent chain, and relinks objects in the hierarchy. The matrix and rotation getters fill their
 * mutable fields on demand and mark them in kept_; a changed local value goes through Assign,
 * which calls Moved to clear those marks here and below. World setters convert their input into
 * the parent's space, then store it as a local value. SetParent depends on this: it reads the
 * world values under the old parent and writes them back under the new one.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace engine {

// Stores a unit quaternion, so (2, 0, 0, 0) becomes (1, 0, 0, 0). A length of 1e-6 or less, or
// NaN, fails the test and gives the identity instead of a division by almost zero.
void Transform::SetLocalRotation(const glm::quat& q) {
    float length = glm::length(q);
    Assign(localRotation_, length > 1e-6f ? q / length : kIdentity);
}

void Transform::Moved() {
    if (kept_ == 0)
        return;
    kept_ = 0;
    for (Transform* child : children_)
        child->Moved();
}

glm::mat4 Transform::localToWorldMatrix() const {
    if ((kept_ & kWorld) == 0) {
        // Translation * rotation * scale, composed directly.
        glm::mat4 local(glm::mat3_cast(localRotation_));
        // Scaling the columns of the rotation matrix equals rotation * scale: the scale acts on a
        // point first, then the rotation, then the translation in column 3.
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = glm::vec4(localPosition_, 1.0f);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        kept_ |= kWorld;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    if ((kept_ & kInverse) == 0) {
        // Going through localToWorldMatrix also sets kWorld here and up the chain, which keeps
        // Moved's early stop valid.
        worldInverse_ = glm::inverse(localToWorldMatrix());
        kept_ |= kInverse;
    }
    return worldInverse_;
}

glm::vec3 Transform::position() const {
    if (!parent_)
        return localPosition_;
    return glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

// Built from the quaternions alone, not taken out of the world matrix, so scale on the chain has
// no effect on it.
glm::quat Transform::rotation() const {
    if ((kept_ & kRotation) == 0) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        kept_ |= kRotation;
    }
    return worldRotation_;
}

// Multiplies the scales axis by axis and ignores rotations between the levels, so under a rotated,
// unevenly scaled parent it only approximates the real stretch.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    Assign(localPosition_, parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    if (!parent_)
        return localPosition_ + localRotation_ * (localScale_ * local);
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Undoes the rotation only; unlike InverseTransformPoint, position and scale play no part.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat turn = Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own
    // axes.
    if (worldSpace)
        SetRotation(turn * rotation());
    else
        SetLocalRotation(localRotation_ * turn);
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat turn = AngleAxis(degrees, axis);
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(direction, direction) > 1e-12f)
        SetRotation(LookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return true;
    // A tree being destroyed neither gives up nor takes in objects: it is freed as collected.
    if (gameObject_->destroyed_ || (parent && parent->gameObject_->destroyed_))
        return false;
    // IsChildOf also answers true for the transform itself, so this refuses both self-parenting
    // and loops, which would keep root() and the other upward walks from ending.
    if (parent && parent->IsChildOf(*this))
        return false;
    // Read before unlinking, since these values depend on the old parent.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();

    Engine& engine = Engine::Current();
    GameObject& self = *gameObject_;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        engine.SetRootOf(self, self.scene(), false);
    }
    parent_ = parent;
    // The reads above may have kept values computed under the old parent; with worldPositionStays
    // false nothing later would drop them.
    Moved();
    if (parent_) {
        parent_->children_.push_back(this);
        engine.MoveToScene(self, parent_->gameObject_->scene());
    } else {
        engine.SetRootOf(self, self.scene(), true);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        glm::vec3 scale;
        // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale
        // is 0 cannot be divided, so it takes the world scale as it is.
        for (int i = 0; i < 3; ++i)
            scale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        Assign(localScale_, scale);
    }
    engine.RefreshActive(self);
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    if (Scene* scene = gameObject_->scene()) {
        auto& roots = scene->roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject_) - roots.begin());
    }
    return 0;
}

namespace {
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return;
    list.erase(it);
    // The index counts positions after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    // Clamping turns a negative index into the front and a too large one, such as
    // SetAsLastSibling's, into the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
} // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_)
        MoveWithin(parent_->children_, this, index);
    else
        Engine::Current().MoveRoot(*gameObject_, index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// Takes one name per round and follows the first child that matches, without backtracking: if two
// children are named "a", "a/b" looks only under the first. An empty path finds nothing, and a
// trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->gameObject_->name() == part) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

void Transform::DetachChildren() {
    while (!children_.empty())
        children_.back()->SetParent(nullptr, true);
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;
class Template;

// A scene object: name, tag, layer, active flag, a transform in the hierarchy and typed components.
// The engine owns every object (it is destroyed with its scene or by Destroy); hold a Handle across
// frames. Objects are created in the active scene.
class GameObject final : public Object {
public:
    // Creates an active object at the origin, as a root of the active scene.
    static GameObject& Create(std::string name = "GameObject");

    // The first active object with this name in the loaded scenes, or nullptr.
    static GameObject* Find(std::string_view name);
    // The first active object carrying the tag, in scene load order and hierarchy order, or nullptr.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayer(std::string_view layerName);
    // Sets the layer on this object and every descendant.
    void SetLayerRecursively(int layer);
    void SetLayerRecursively(std::string_view layerName);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake (first time), OnEnable and queues Start down the subtree, parents first;
    // deactivation runs OnDisable and stops the subtree's sequences.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // True once Destroy was asked for (the object is removed at the end of the frame).
    bool destroying() const { return destroyQueued_; }

    // Adds a default-constructed component. On an active object its Awake and OnEnable run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), FindTypeFor<T>());
        return added;
    }
    // Adds a component by its registered type name; nullptr for an unknown name.
    Component* AddComponent(std::string_view typeName);

    // The first live component of kind T (exact type or derived) on this object.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth-first, this object first; inactive objects (and their subtrees) only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto* child : transform_.children_)
            if (auto* t = child->gameObject_->template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        GetComponents(out);
        for (auto* child : transform_.children_)
            child->gameObject_->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent_)
            if (auto* found = t->gameObject_->template GetComponent<T>())
                return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Depth-first search of the descendants by name, each node before its children. Without
    // includeInactive a descendant switched off (activeSelf false) is skipped with its subtree. This
    // object itself is not a candidate.
    GameObject* FindChild(std::string_view name, bool includeInactive = true) const;

    // Calls the operation registered under `message` on every component of this object that has one,
    // in component order. Components without it are skipped silently.
    void SendMessage(std::string_view message) const;
    void SendMessage(std::string_view message, const std::any& argument) const;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    struct Token {};

public:
    explicit GameObject(Token, std::string name);

private:
    void Attach(std::unique_ptr<Component> component, const ComponentType* type);
    template <class T>
    static const ComponentType* FindTypeFor();
    static const ComponentType* FindTypeByCppType(const std::type_info& type);

    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    std::size_t slot_ = 0; // place in the engine's object table
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool building_ = false; // being filled from a template: hooks wait until it is complete
    bool destroyQueued_ = false;
    bool destroyed_ = false;
};

template <class T>
const ComponentType* GameObject::FindTypeFor() {
    return FindTypeByCppType(typeid(T));
}

// Destroys an object (with its children) or a component at the end of the frame: OnDisable and
// OnDestroy run then, and handles read as empty afterwards.
void Destroy(GameObject* object);
void Destroy(Component* component);
inline void Destroy(GameObject& object) {
    Destroy(&object);
}
inline void Destroy(Component& component) {
    Destroy(&component);
}
// The same, now.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Moves the object's root into the scene that survives every single-mode load.
void DontDestroyOnLoad(GameObject& object);

// Every live component of kind T on objects active in the hierarchy (enabled or not), across the
// loaded scenes: scenes in load order (the persistent one last), objects in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

inline Transform& Component::transform() const {
    return gameObject_->transform();
}
inline const std::string& Component::name() const {
    return gameObject_->name();
}
inline const std::string& Component::tag() const {
    return gameObject_->tag();
}
inline bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}
inline void Component::SendMessage(std::string_view message) const {
    gameObject_->SendMessage(message);
}
inline void Component::SendMessage(std::string_view message, const std::any& argument) const {
    gameObject_->SendMessage(message, argument);
}
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace engine

#include "engine/core/SceneManager.h"

namespace engine {
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : SceneManager::LoadedScenesInOrder())
        for (GameObject* root : scene->roots())
            root->GetComponentsInChildren(out, includeInactive);
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Scene* scene : SceneManager::LoadedScenesInOrder())
        for (GameObject* root : scene->roots())
            if (T* found = root->GetComponentInChildren<T>(includeInactive))
                return found;
    return nullptr;
}
} // namespace engine

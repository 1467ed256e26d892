#pragma once

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Engine;
struct ComponentType;

// The base of every behaviour attached to a `GameObject`. Override the hooks you need:
//   Awake        once, when the object is first active (at once for an object created active)
//   OnEnable     each time the component becomes enabled on an object active in the hierarchy
//   Start        once, before the component's first Update (the frame after it was enabled)
//   FixedUpdate  once per fixed step, before Update
//   Update       once per frame
//   LateUpdate   once per frame, after every Update and the sequences
//   OnDisable    each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy    once, when the component or its object is destroyed
//   OnApplicationPause(true/false), OnApplicationQuit
// Hooks a class does not override cost nothing per frame.
//
// Accessors named after a property read it (`enabled()`, `gameObject()`); `Set...` changes it.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    // The registered type name (as templates spell it), or "" for a type never registered.
    std::string_view typeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Sends a named message to every component of this component's object (see GameObject).
    void SendMessage(std::string_view message) const;
    void SendMessage(std::string_view message, const std::any& argument) const;

    // Starts a step sequence on this component; its first step runs at once. An object inactive in the
    // hierarchy starts nothing (the answer is a handle that is not running).
    SequenceHandle StartCoroutine(Sequence sequence);
    void StopCoroutine(const SequenceHandle& handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { hooks_ &= ~kHookFixedUpdate; }
    virtual void Update() { hooks_ &= ~kHookUpdate; }
    virtual void LateUpdate() { hooks_ &= ~kHookLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    friend struct ComponentType;
    friend std::shared_ptr<detail::SequenceState>
    detail::StartSequence(Component&, std::coroutine_handle<detail::SequencePromise>);

    static constexpr std::uint8_t kHookUpdate = 1, kHookLateUpdate = 2, kHookFixedUpdate = 4;
    enum Slot { kSlotUpdate, kSlotLate, kSlotFixed, kSlotCount };

    GameObject* gameObject_ = nullptr;
    mutable const ComponentType* type_ = nullptr;
    std::int32_t slots_[kSlotCount] = {-1, -1, -1}; // places in the engine's per-frame lists
    std::int32_t sequenceCount_ = 0;
    std::uint8_t hooks_ = kHookUpdate | kHookLateUpdate | kHookFixedUpdate;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // OnEnable has run and OnDisable has not since
    bool startQueued_ = false;
    bool started_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
};

} // namespace engine

// The template members above need GameObject; it includes this header first.
#include "engine/core/GameObject.h"

#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every handle to it; cleared when the object is destroyed, so handles can
// tell a dead object from a live one without owning it.
struct Anchor {
    Object* object = nullptr;
};
} // namespace detail

// The base of everything that lives in a scene (objects, components, scenes). The engine owns them;
// everyone else holds raw pointers for the moment or `Handle`s across frames.
class Object {
public:
    Object()
        : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { anchor_->object = nullptr; }

    // False once the object has been destroyed (its memory may still be there for the rest of a hook).
    bool alive() const { return anchor_->object != nullptr; }

protected:
    // Called by the engine when the object is destroyed: every handle reads as empty from here on.
    void MarkDead() { anchor_->object = nullptr; }

private:
    template <class T>
    friend class Handle;
    std::shared_ptr<detail::Anchor> anchor_;
};

// A weak reference to a scene object or component: reads as empty once the target is destroyed.
// Comparing handles compares targets; an empty handle equals nullptr.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target != nullptr && target->alive()) {
            anchor_ = static_cast<const Object*>(target)->anchor_;
            target_ = target;
        }
    }
    Handle(T& target)
        : Handle(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : Handle(other.Get()) {}

    // The target, or nullptr once it is destroyed.
    T* Get() const { return anchor_ && anchor_->object ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        anchor_.reset();
        target_ = nullptr;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<detail::Anchor> anchor_;
    T* target_ = nullptr;
};

} // namespace engine

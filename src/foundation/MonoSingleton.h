#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace qorn::Util {

// The name of a game type as the design writes it: namespaces joined by "." without the project's own
// ("qorn::Common::AccountData" is "Common.AccountData").
std::string FullTypeName(const std::type_info& type);
// The last part of it ("AccountData").
std::string ShortTypeName(const std::type_info& type);

// Whether a component type was registered as a singleton service (RegisterMonoSingleton).
bool IsMonoSingletonType(std::type_index type);
void MarkMonoSingletonType(std::type_index type);

template <typename T = void>
class MonoSingleton;

// A service that is a component on its own scene object, persisting across scene loads. It carries a
// creation stamp (ticks of 100 ns of UTC time; 0: not stamped) by which the builder keeps the oldest of
// several, and a soft reset for the restart at the logo scene.
template <>
class MonoSingleton<void> : public engine::Component {
public:
    int64_t CreateTime() const { return create_time_; }
    void SetCreateTime();
    // The name is spelled so.
    bool IsVailedCreateTIme() const { return create_time_ != 0; }
    virtual void ResetInfo() = 0;

protected:
    int64_t create_time_ = 0;
};

template <typename T>
class MonoSingleton : public MonoSingleton<void> {
public:
    // The stored instance; else a live one found in the loaded scenes; else a new scene object named
    // after T that carries one. Either way its object persists across scene loads.
    static T& Instance() {
        if (T* stored = _instance.Get()) {
            return *stored;
        }
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            engine::GameObject& object = engine::GameObject::Create(FullTypeName(typeid(T)));
            found = &object.AddComponent<T>();
            found->SetCreateTime();
        }
        _instance = found;
        engine::DontDestroyOnLoad(found->gameObject());
        return *found;
    }

    static bool IsValid() { return static_cast<bool>(_instance); }

    // Sent by name by the singleton builder: the first one to ask becomes the instance.
    void _OnInitialize() {
        if (_instance) {
            return;
        }
        _instance = static_cast<T*>(this);
        engine::DontDestroyOnLoad(gameObject());
    }

private:
    static inline engine::Handle<T> _instance;
};

// Registers a service for templates and scene files, with the message the builder sends it.
template <typename T>
engine::ComponentTypeBuilder<T> RegisterMonoSingleton(std::string name) {
    MarkMonoSingletonType(typeid(T));
    return engine::RegisterComponent<T>(std::move(name)).Message("_OnInitialize", &T::_OnInitialize);
}

} // namespace qorn::Util

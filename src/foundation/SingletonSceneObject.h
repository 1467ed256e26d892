#pragma once

#include "engine/core/GameObject.h"
#include "foundation/MonoSingleton.h"

namespace qorn {

// A component made on first use on a new persistent scene object of its own, named "_" and the type's
// short name.
template <typename T>
class SingletonSceneObject : public engine::Component {
public:
    static T& instance() {
        if (T* stored = _instance.Get()) {
            return *stored;
        }
        engine::GameObject& object = engine::GameObject::Create("_" + Util::ShortTypeName(typeid(T)));
        engine::DontDestroyOnLoad(object);
        _container = &object;
        _instance = &object.AddComponent<T>();
        return *_instance;
    }

private:
    static inline engine::Handle<engine::GameObject> _container;
    static inline engine::Handle<T> _instance;
};

// The service T kept in `stored`: else the first live T of the loaded scenes, else a new scene object
// "_" + the type's short name that carries one. Either way its object persists across scene loads.
template <typename T>
T& FindOrCreateSceneService(engine::Handle<T>& stored) {
    if (T* kept = stored.Get()) {
        return *kept;
    }
    T* found = engine::FindObjectOfType<T>();
    if (found == nullptr) {
        found = &engine::GameObject::Create("_" + Util::ShortTypeName(typeid(T))).AddComponent<T>();
    }
    engine::DontDestroyOnLoad(found->gameObject());
    stored = found;
    return *found;
}

} // namespace qorn

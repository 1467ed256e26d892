#include "engine/ui/UIEventDelegate.h"

#include <typeinfo>

#include "engine/core/ComponentRegistry.h"

namespace engine {
namespace {

const ComponentType::MessageHandler* FindMessage(const Component& component, std::string_view method) {
    const ComponentType* type = ComponentRegistry::Instance().Find(typeid(component));
    if (type == nullptr) {
        return nullptr;
    }
    const auto found = type->messages.find(method);
    return found != type->messages.end() ? &found->second : nullptr;
}

// Calls the message on the object's live components (of one type when named); answers whether any had it.
bool CallOn(GameObject& object, std::string_view componentType, std::string_view method) {
    bool called = false;
    // Collect first: a handler may add or remove components.
    std::vector<Handle<Component>> targets;
    for (const auto& component : object.components()) {
        if (!componentType.empty() && component->typeName() != componentType) {
            continue;
        }
        if (FindMessage(*component, method) != nullptr) {
            targets.emplace_back(component.get());
        }
    }
    for (const auto& handle : targets) {
        if (Component* component = handle.Get()) {
            if (const auto* handler = FindMessage(*component, method)) {
                (*handler)(*component, nullptr);
                called = true;
            }
        }
    }
    return called;
}

} // namespace

bool UIEventDelegate::isValid() const {
    return static_cast<bool>(callback) || !method.empty();
}

bool UIEventDelegate::Execute(const Component& owner) const {
    if (callback) {
        callback();
        return true;
    }
    if (method.empty()) {
        return false;
    }
    if (GameObject* object = target.Get()) {
        return CallOn(*object, component, method);
    }
    for (Transform* t = &owner.transform(); t != nullptr; t = t->parent()) {
        if (CallOn(t->gameObject(), component, method)) {
            return true;
        }
    }
    return false;
}

void UIEventDelegate::Execute(const std::vector<UIEventDelegate>& list, const Component& owner) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A copy: the handler may change the list it came from.
        const UIEventDelegate entry = list[i];
        entry.Execute(owner);
    }
}

bool UIEventDelegate::IsValid(const std::vector<UIEventDelegate>& list) {
    for (const auto& entry : list) {
        if (entry.isValid()) {
            return true;
        }
    }
    return false;
}

} // namespace engine

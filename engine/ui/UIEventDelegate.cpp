/*
 * Runs the entries of a widget's notification list, by callback or by looking a method name up in
 * the tables registered for component types. Execute tries the callback first, then the target
 * object, then the owner's object and its ancestors until one of them answers. For each object,
 * CallOn gathers the components that have the operation and then calls them through handles.
 * Whether an entry carries arguments decides which of a type's two tables is searched.
 */
#include "engine/ui/UIEventDelegate.h"

#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLog.h"

namespace engine {
namespace {

// The operation of that name in one of the type's tables (the messages, or those taking arguments).
template <class Handler>
const Handler* FindIn(const Component& component, std::string_view method,
                      std::map<std::string, Handler, std::less<>> ComponentType::*table) {
    // The typeid of a polymorphic reference is that of the most derived class, so the lookup uses
    // the component's real type, not Component.
    const ComponentType* type = ComponentRegistry::Instance().Find(typeid(component));
    if (type == nullptr) {
        return nullptr;
    }
    const auto& operations = type->*table;
    const auto found = operations.find(method);
    return found != operations.end() ? &found->second : nullptr;
}

const ComponentType::MessageHandler* FindMessage(const Component& component, std::string_view method) {
    return FindIn(component, method, &ComponentType::messages);
}

const ComponentType::ArgumentHandler* FindWithArguments(const Component& component, std::string_view method) {
    return FindIn(component, method, &ComponentType::withArguments);
}

bool HasOperation(const Component& component, std::string_view method, bool withArguments) {
    return withArguments ? FindWithArguments(component, method) != nullptr
                         : FindMessage(component, method) != nullptr;
}

// Calls the message on the object's live components (of one type when named); answers whether any had it.
bool CallOn(GameObject& object, std::string_view componentType, std::string_view method,
            const nlohmann::json& arguments) {
    // Only null counts as no arguments: an empty JSON array still selects the table of operations
    // that take arguments.
    const bool withArguments = !arguments.is_null();
    bool called = false;
    // Collect first: a handler may add or remove components.
    std::vector<Handle<Component>> targets;
    for (const auto& component : object.components()) {
        if (!componentType.empty() && component->typeName() != componentType) {
            continue;
        }
        if (HasOperation(*component, method, withArguments)) {
            targets.emplace_back(component.get());
        }
    }
    // An earlier handler may have destroyed a component collected above, so each handle is
    // resolved just before its call and a null one is passed over.
    for (const auto& handle : targets) {
        Component* component = handle.Get();
        if (component == nullptr) {
            continue;
        }
        if (!withArguments) {
            if (const auto* handler = FindMessage(*component, method)) {
                (*handler)(*component, nullptr);
                called = true;
            }
        } else if (const auto* handler = FindWithArguments(*component, method)) {
            if ((*handler)(*component, arguments)) {
                called = true;
            } else {
                // A refused call leaves `called` as it was, so a search that started at the owner
                // goes on to the parent.
                ContentLog::Report(object.name(), std::string(method),
                                   "the arguments " + arguments.dump() + " do not fit the operation of " +
                                       std::string(component->typeName()));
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
    // A target that resolves gives the final answer, even when nothing on it was called; only a
    // null one leads to the search from the owner.
    if (GameObject* object = target.Get()) {
        return CallOn(*object, component, method, arguments);
    }
    for (Transform* t = &owner.transform(); t != nullptr; t = t->parent()) {
        if (CallOn(t->gameObject(), component, method, arguments)) {
            return true;
        }
    }
    return false;
}

void UIEventDelegate::Execute(const std::vector<UIEventDelegate>& list, const Component& owner) {
    // The size is read again on each pass, so entries that a handler appends run in this same
    // call, and a shortened list ends the loop early.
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

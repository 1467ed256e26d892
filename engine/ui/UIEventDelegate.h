#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

namespace engine {

// One entry of a widget's notification list (a button's clicks, a toggle's changes, a tween's end):
// either a callback bound from code, or an operation called by name, as templates bind them. A named
// operation is a message of a registered component type (ComponentTypeBuilder::Message):
// - with a target object and a component type name, that component's operation;
// - with a target object only, every component of it that has the operation;
// - with no target, the first object from the owner upwards whose components have the operation (so
//   a button inside a panel's template reaches the panel's handler by name alone).
// A named operation may carry its arguments (a JSON array: booleans, integers, numbers, texts), as the
// scene-bound call lists of stages and sequences give them; an operation whose parameters they do not
// fit is not called, and that is reported.
struct UIEventDelegate {
    Callback<> callback;
    Handle<GameObject> target;
    std::string component;
    std::string method;
    nlohmann::json arguments; // null: none given

    UIEventDelegate() = default;
    UIEventDelegate(Callback<> call)
        : callback(std::move(call)) {}
    UIEventDelegate(std::string methodName, Handle<GameObject> targetObject = {},
                    std::string componentType = {})
        : target(std::move(targetObject))
        , component(std::move(componentType))
        , method(std::move(methodName)) {}

    // Whether it names something to run: a callback or a method.
    bool isValid() const;
    // Runs it for an owner (the component whose list it is); answers whether anything was called.
    bool Execute(const Component& owner) const;

    // Runs every entry in order; a list changed meanwhile is walked by index as it stands.
    static void Execute(const std::vector<UIEventDelegate>& list, const Component& owner);
    static bool IsValid(const std::vector<UIEventDelegate>& list);
    static void Add(std::vector<UIEventDelegate>& list, Callback<> callback) {
        list.emplace_back(std::move(callback));
    }
};

} // namespace engine

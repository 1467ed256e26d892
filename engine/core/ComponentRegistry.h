#pragma once

// Component types by name, for templates and scene files, and their named messages.
//
// Register a type once at start-up, before content is loaded:
//
//     engine::RegisterComponent<Spinner>("Spinner")
//         .Field("speed", &Spinner::speed)          // numbers, bools, strings, vectors, quaternions,
//         .Field("target", &Spinner::target)        // Handle<GameObject> / Handle<SomeComponent>
//         .Field("curve", [](Spinner& s, const engine::Json& v, engine::LoadContext& ctx) { ... })
//         .Message("OnHit", &Spinner::OnHit);       // void() or void(A): SendMessage("OnHit", a)
//
// A message also takes its arguments from content, as a JSON array (a notification list's
// "arguments"): booleans, integers, numbers and texts, one per parameter, which is how an operation of
// two or more parameters is called (`CallWithArguments`).
//
// A derived type takes its base's fields and messages with .Inherits<Base>() (register the base first).
// New field value types: overload `bool ReadField(const Json&, V&, LoadContext&)` in namespace engine
// (or the value's own namespace) before registering.

#include "engine/core/Component.h"
#include "engine/core/ContentLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

using Json = nlohmann::json;

// The state of one content file while it is built: where problems are reported, and the objects that
// fields may refer to by id.
class LoadContext {
public:
    explicit LoadContext(std::string file)
        : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    // The JSON pointer of the value being read.
    const std::string& path() const { return path_; }
    void Report(std::string_view message) const { ContentLog::Report(file_, path_, message); }

    // The object given `"id": "<id>"` in this file, or nullptr. Valid once the whole file is built:
    // call it from a deferred step.
    GameObject* Resolve(std::string_view id) const;
    // Runs `step` after every object of the file exists, before their Awake.
    void Defer(std::function<void()> step) { deferred_.push_back(std::move(step)); }

    // Used by the builder.
    void SetPath(std::string path) { path_ = std::move(path); }
    void AddId(std::string id, GameObject& object);
    void RunDeferred();

private:
    std::string file_;
    std::string path_;
    std::map<std::string, Handle<GameObject>, std::less<>> ids_;
    std::vector<std::function<void()>> deferred_;
};

// Field value readers. Each answers false (and leaves the value alone) when the JSON value does not fit.
bool ReadField(const Json& value, bool& out, LoadContext& ctx);
bool ReadField(const Json& value, int& out, LoadContext& ctx);
bool ReadField(const Json& value, long& out, LoadContext& ctx);
bool ReadField(const Json& value, float& out, LoadContext& ctx);
bool ReadField(const Json& value, double& out, LoadContext& ctx);
bool ReadField(const Json& value, std::string& out, LoadContext& ctx);
bool ReadField(const Json& value, glm::vec2& out, LoadContext& ctx);
bool ReadField(const Json& value, glm::vec3& out, LoadContext& ctx);
bool ReadField(const Json& value, glm::vec4& out, LoadContext& ctx);
// [x, y, z] Euler degrees or [x, y, z, w] quaternion components.
bool ReadField(const Json& value, glm::quat& out, LoadContext& ctx);

template <class E>
requires std::is_enum_v<E>
bool ReadField(const Json& value, E& out, LoadContext& ctx) {
    if (!value.is_number_integer())
        return false;
    out = static_cast<E>(value.get<long long>());
    return true;
}

// {"ref": "<id>"} names an object of the same file; null leaves the handle empty. A component handle
// takes the first component of its kind on that object.
template <class T>
bool ReadField(const Json& value, Handle<T>& out, LoadContext& ctx) {
    if (value.is_null()) {
        out.Reset();
        return true;
    }
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
        return false;
    std::string id = value["ref"].get<std::string>();
    std::string where = ctx.path();
    ctx.Defer([&out, &ctx, id, where] {
        GameObject* target = ctx.Resolve(id);
        if (target == nullptr) {
            ContentLog::Report(ctx.file(), where, "no object with id '" + id + "' in this file");
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Handle<GameObject>(target);
        } else {
            T* component = target->GetComponent<T>();
            if (component == nullptr)
                ContentLog::Report(ctx.file(), where,
                                   "object '" + id + "' has no component of the field's kind");
            out = Handle<T>(component);
        }
    });
    return true;
}

template <class V>
bool ReadField(const Json& value, std::vector<V>& out, LoadContext& ctx) {
    if (!value.is_array())
        return false;
    std::vector<V> read(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!ReadField(value[i], read[i], ctx))
            return false;
    out = std::move(read);
    return true;
}

struct ComponentType {
    using Factory = std::function<std::unique_ptr<Component>()>;
    using FieldReader = std::function<bool(Component&, const Json&, LoadContext&)>;
    using MessageHandler = std::function<void(Component&, const std::any*)>;
    // Calls the message with arguments given as a JSON array; false (and nothing called) when they do
    // not fit its parameters in number or kind.
    using ArgumentHandler = std::function<bool(Component&, const Json&)>;

    std::string name;
    std::type_index cppType = typeid(void);
    Factory create;
    std::map<std::string, FieldReader, std::less<>> fields;
    std::map<std::string, MessageHandler, std::less<>> messages;
    std::map<std::string, ArgumentHandler, std::less<>> withArguments;
};

namespace detail {

// The value a parameter is read into: a text parameter taken by view is held as a text.
template <class A>
using ArgumentValue = std::conditional_t<std::is_same_v<std::remove_cvref_t<A>, std::string_view>,
                                         std::string, std::remove_cvref_t<A>>;

template <class V>
bool ReadArgument(const Json& value, V& out) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!value.is_boolean())
            return false;
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        if (!value.is_number_integer())
            return false;
        out = static_cast<V>(value.get<long long>());
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!value.is_number())
            return false;
        out = value.get<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!value.is_string())
            return false;
        out = value.get<std::string>();
    } else {
        return false;
    }
    return true;
}

template <class T, class B, class... A>
ComponentType::ArgumentHandler ArgumentCall(void (B::*method)(A...)) {
    return [method](Component& c, const Json& arguments) {
        if (!arguments.is_array() || arguments.size() != sizeof...(A))
            return false;
        std::tuple<ArgumentValue<A>...> values;
        bool fits = true;
        [[maybe_unused]] std::size_t i = 0;
        std::apply([&](auto&... value) { ((fits = fits && ReadArgument(arguments[i++], value)), ...); },
                   values);
        if (!fits)
            return false;
        std::apply([&](auto&... value) { (static_cast<T&>(c).*method)(value...); }, values);
        return true;
    };
}

} // namespace detail

class ComponentRegistry;

// The values a number field makes sense with, both ends included.
struct FieldRange {
    double least;
    double most;
};
// "'radius' of SphereCollider must lie from 0 to 10000, not -1".
std::string DescribeOutOfRange(std::string_view field, std::string_view type, FieldRange range,
                               const Json& value);

template <class T>
class ComponentTypeBuilder {
    // "type" and "enabled" are read by the loader itself: a field of that name could never be set.
    static void CheckFieldName(const std::string& name) {
        if (name == "type" || name == "enabled")
            throw std::logic_error("component field '" + name + "' is reserved for the template loader");
    }

public:
    explicit ComponentTypeBuilder(ComponentType& type)
        : type_(&type) {}

    // A data member of T (or of a base of T).
    template <class M, class B>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& Field(std::string name, M B::*member) {
        CheckFieldName(name);
        type_->fields[std::move(name)] = [member](Component& c, const Json& v, LoadContext& ctx) {
            return ReadField(v, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }
    // A number member with the range it makes sense in. A value outside it is reported as content that
    // makes no sense, and the field keeps its value.
    template <class M, class B>
    requires std::is_base_of_v<B, T> && std::is_arithmetic_v<M> ComponentTypeBuilder&
    Field(std::string name, M B::*member, FieldRange range) {
        CheckFieldName(name);
        type_->fields[name] = [member, range, name, typeName = type_->name](Component& c, const Json& v,
                                                                            LoadContext& ctx) {
            M read{};
            if (!ReadField(v, read, ctx))
                return false;
            const double value = static_cast<double>(read);
            if (value < range.least || value > range.most)
                ctx.Report(DescribeOutOfRange(name, typeName, range, v));
            else
                static_cast<T&>(c).*member = read;
            return true;
        };
        return *this;
    }
    // A reader of its own: answers false when the value does not fit.
    template <class F>
    requires std::is_invocable_r_v<bool, F&, T&, const Json&, LoadContext&> ComponentTypeBuilder&
    Field(std::string name, F reader) {
        CheckFieldName(name);
        type_->fields[std::move(name)] = [reader](Component& c, const Json& v, LoadContext& ctx) mutable {
            return reader(static_cast<T&>(c), v, ctx);
        };
        return *this;
    }

    template <class B>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& Message(std::string name, void (B::*method)()) {
        type_->withArguments[name] = detail::ArgumentCall<T>(method);
        type_->messages[std::move(name)] = [method](Component& c, const std::any*) {
            (static_cast<T&>(c).*method)();
        };
        return *this;
    }
    // The argument is passed as given to SendMessage; a message without one, or of another type,
    // passes a default value.
    template <class B, class A>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& Message(std::string name, void (B::*method)(A)) {
        using Value = std::remove_cvref_t<A>;
        type_->withArguments[name] = detail::ArgumentCall<T>(method);
        type_->messages[std::move(name)] = [method](Component& c, const std::any* arg) {
            const Value* given = arg ? std::any_cast<Value>(arg) : nullptr;
            (static_cast<T&>(c).*method)(given ? *given : Value{});
        };
        return *this;
    }
    // Two or more parameters: called only with arguments from content.
    template <class B, class A1, class A2, class... Rest>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& Message(std::string name,
                                                                   void (B::*method)(A1, A2, Rest...)) {
        type_->withArguments[std::move(name)] = detail::ArgumentCall<T>(method);
        return *this;
    }

    // Copies the fields and messages of an already registered base type.
    template <class B>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& Inherits();

    const ComponentType& type() const { return *type_; }

private:
    ComponentType* type_;
};

// Process-wide: component types are facts about the program, not about one engine instance.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Registers (or re-opens, keeping its fields) the type T under `name`.
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        ComponentType& type = Slot(name, typeid(T));
        if constexpr (std::is_default_constructible_v<T>)
            type.create = [] {
                return std::unique_ptr<Component>(std::make_unique<T>());
            };
        return ComponentTypeBuilder<T>(type);
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const std::type_info& cppType) const;

private:
    ComponentType& Slot(const std::string& name, const std::type_info& cppType);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class T>
ComponentTypeBuilder<T> RegisterComponent(std::string name) {
    return ComponentRegistry::Instance().Register<T>(std::move(name));
}

template <class T>
template <class B>
requires std::is_base_of_v<B, T> ComponentTypeBuilder<T>
&ComponentTypeBuilder<T>::Inherits() {
    if (const ComponentType* base = ComponentRegistry::Instance().Find(typeid(B))) {
        for (const auto& [name, reader] : base->fields)
            type_->fields.try_emplace(name, reader);
        for (const auto& [name, handler] : base->messages)
            type_->messages.try_emplace(name, handler);
        for (const auto& [name, handler] : base->withArguments)
            type_->withArguments.try_emplace(name, handler);
    }
    return *this;
}

} // namespace engine

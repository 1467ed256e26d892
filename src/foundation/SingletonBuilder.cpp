#include "foundation/SingletonBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "foundation/MonoSingleton.h"

#include <algorithm>
#include <typeindex>
#include <vector>

namespace qorn::Util {

namespace {

// Live singleton components of exactly the registered type, in the order the engine finds them.
std::vector<MonoSingleton<>*> LiveInstances(const engine::ComponentType& type) {
    std::vector<MonoSingleton<>*> found;
    for (MonoSingleton<>* candidate : engine::FindObjectsOfType<MonoSingleton<>>()) {
        if (std::type_index(typeid(*candidate)) == type.cppType) {
            found.push_back(candidate);
        }
    }
    return found;
}

} // namespace

const engine::ComponentType* SingletonBuilder::SingletonTypeOf(const engine::Template& original) {
    const engine::Json& root = original.root();
    auto components = root.find("components");
    if (components == root.end() || !components->is_array()) {
        return nullptr;
    }
    for (const engine::Json& entry : *components) {
        auto name = entry.find("type");
        if (name == entry.end() || !name->is_string()) {
            continue;
        }
        const engine::ComponentType* type =
            engine::ComponentRegistry::Instance().Find(name->get<std::string>());
        if (type && IsMonoSingletonType(type->cppType)) {
            return type;
        }
    }
    return nullptr;
}

void SingletonBuilder::Awake() {
    Build();
}

void SingletonBuilder::Build() {
    for (const auto& original : engine::Resources::LoadAllTemplates(resource_path_)) {
        const engine::ComponentType* type = original ? SingletonTypeOf(*original) : nullptr;
        if (!type) {
            continue;
        }
        std::vector<MonoSingleton<>*> live = LiveInstances(*type);
        if (live.empty()) {
            engine::GameObject* copy = engine::Instantiate(original);
            if (!copy) {
                continue;
            }
            copy->SetName(original->name());
            std::vector<MonoSingleton<>*> made = LiveInstances(*type);
            for (MonoSingleton<>* instance : made) {
                if (&instance->gameObject() == copy) {
                    instance->SetCreateTime();
                    break;
                }
            }
            copy->SendMessage("_OnInitialize");
            continue;
        }
        for (MonoSingleton<>* instance : live) {
            if (!instance->IsVailedCreateTIme()) {
                instance->SetCreateTime();
            }
        }
        if (live.size() == 1) {
            MonoSingleton<>* only = live.front();
            engine::Transform* parent = only->transform().parent();
            // A singleton nested under another singleton stays where it is.
            if (parent && !parent->gameObject().GetComponent<MonoSingleton<>>()) {
                only->transform().SetParent(nullptr);
            }
            only->gameObject().SendMessage("_OnInitialize");
            continue;
        }
        std::stable_sort(live.begin(), live.end(), [](const MonoSingleton<>* a, const MonoSingleton<>* b) {
            return a->CreateTime() < b->CreateTime();
        });
        MonoSingleton<>* kept = live.front();
        for (std::size_t i = 1; i < live.size(); ++i) {
            engine::DestroyImmediate(&live[i]->gameObject());
        }
        kept->gameObject().SendMessage("_OnInitialize");
    }
}

void SingletonBuilder::SendResetMessage() {
    for (const auto& original : engine::Resources::LoadAllTemplates(resource_path_)) {
        const engine::ComponentType* type = original ? SingletonTypeOf(*original) : nullptr;
        if (!type) {
            continue;
        }
        for (MonoSingleton<>* instance : LiveInstances(*type)) {
            instance->ResetInfo();
        }
    }
}

} // namespace qorn::Util

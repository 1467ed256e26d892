#include "foundation/GameHelper.h"

#include "engine/core/Resources.h"
#include "foundation/ResourceSystem.h"

#include <string>

namespace qorn {

namespace {

engine::GameObject* Copy(std::string_view name, engine::GameObject* target, const glm::vec3* position,
                         const glm::quat* rotation) {
    std::shared_ptr<const engine::Template> original = ResourceSystem::Load<engine::Template>(name);
    if (!original) {
        return nullptr;
    }
    engine::GameObject* copy =
        position ? engine::Instantiate(original, *position, *rotation) : engine::Instantiate(original);
    if (!copy) {
        ResourceSystem::Unload(name);
        return nullptr;
    }
    ResourceSystem::RegisterReference(std::string(name), target ? target : copy);
    return copy;
}

} // namespace

engine::GameObject* GameHelper::Instantiate(std::string_view name) {
    return Copy(name, nullptr, nullptr, nullptr);
}

engine::GameObject* GameHelper::Instantiate(std::string_view name, engine::GameObject* target) {
    return Copy(name, target, nullptr, nullptr);
}

engine::GameObject* GameHelper::Instantiate(std::string_view name, const glm::vec3& position,
                                            const glm::quat& rotation) {
    return Copy(name, nullptr, &position, &rotation);
}

} // namespace qorn

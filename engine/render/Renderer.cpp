/*
 * Manages the material slots of a renderer and enters renderers and lights in the lists the render
 * pass walks. Each slot remembers whether its material belongs to this renderer; reading through
 * material() turns a shared one into a copy, while sharedMaterial() leaves the slot as it is.
 * Enabling and disabling keep the pass's lists in step with the components.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Rendering.h"

namespace engine {

Renderer::Slot& Renderer::SlotAt(int slot) {
    // A negative slot counts as slot 0, and a slot past the end makes the list grow with empty
    // ones. The reference lasts only until the list next changes size.
    std::size_t index = static_cast<std::size_t>(std::max(0, slot));
    if (index >= slots_.size()) {
        slots_.resize(index + 1);
    }
    return slots_[index];
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterial(0);
}

std::shared_ptr<Material> Renderer::sharedMaterial(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) {
        return nullptr;
    }
    return slots_[static_cast<std::size_t>(slot)].material;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    Slot& first = SlotAt(0);
    first.material = std::move(material);
    first.owned = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_.clear();
    for (auto& material : materials) {
        slots_.push_back(Slot{std::move(material), false});
    }
}

std::shared_ptr<Material> Renderer::material() {
    return material(0);
}

std::shared_ptr<Material> Renderer::material(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) {
        return nullptr;
    }
    Slot& entry = slots_[static_cast<std::size_t>(slot)];
    // The copy replaces the shared material in the slot, so later calls return the same copy and
    // sharedMaterial() returns it too.
    if (entry.material != nullptr && !entry.owned) {
        entry.material = Material::CopyOf(*entry.material);
        entry.owned = true;
    }
    return entry.material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetMaterial(0, std::move(material));
}

void Renderer::SetMaterial(int slot, std::shared_ptr<Material> material) {
    Slot& entry = SlotAt(slot);
    entry.material = std::move(material);
    // An emptied slot is not owned.
    entry.owned = entry.material != nullptr;
}

bool Renderer::owns(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < slots_.size() &&
           slots_[static_cast<std::size_t>(slot)].owned;
}

void Renderer::OnEnable() {
    // The flag keeps a second enable from listing the renderer twice, which would draw it twice in
    // each view. The list holds a plain pointer, so OnDisable has to run before the renderer is
    // destroyed.
    if (!registered_) {
        Rendering::Instance().renderers_.push_back(this);
        registered_ = true;
    }
}

void Renderer::OnDisable() {
    if (registered_) {
        std::erase(Rendering::Instance().renderers_, this);
        registered_ = false;
    }
}

void Light::OnEnable() {
    if (!registered_) {
        Rendering::Instance().lights_.push_back(this);
        registered_ = true;
    }
}

void Light::OnDisable() {
    if (registered_) {
        std::erase(Rendering::Instance().lights_, this);
        registered_ = false;
    }
}

} // namespace engine

#pragma once

// Renderers: what an object draws, with its material slots. Slots share their materials until the
// object asks for its own copy (material(), materials()); a swap puts another material in a slot.
// Only the copies made here (or materials given with SetMaterial) are the renderer's own: changing
// them touches no other object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

enum class RendererKind : std::uint8_t { Mesh, SkinnedMesh, Particle, Sprite };

class Renderer : public Component {
public:
    RendererKind kind = RendererKind::Mesh;
    // The mesh (or sprite) it draws, as the content names it; drawing is the backend's business.
    std::string mesh;
    // The mesh's bounds in the object's space: the unit primitives fill a unit box about the origin.
    // The backend draws the shape to fill them, so a scaled bound scales the shape drawn.
    glm::vec3 boundsCenter{0.0f};
    glm::vec3 boundsSize{1.0f};
    int lightmapIndex = -1;
    glm::vec4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

    int materialCount() const { return static_cast<int>(slots_.size()); }
    // The material of the first slot as it is, shared or not; nullptr without slots.
    std::shared_ptr<Material> sharedMaterial() const;
    std::shared_ptr<Material> sharedMaterial(int slot) const;
    // Puts a shared material in the first slot (made when missing).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own material of the first slot: a copy of the shared one, made on first use.
    // nullptr when the slot holds no material.
    std::shared_ptr<Material> material();
    std::shared_ptr<Material> material(int slot);
    // Puts a material in the first slot as the renderer's own (no copy is made of it later).
    void SetMaterial(std::shared_ptr<Material> material);
    void SetMaterial(int slot, std::shared_ptr<Material> material);

    // Registered with the render pass (enabled on an active object).
    bool registered() const { return registered_; }
    bool owns(int slot) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool owned = false;
    };
    Slot& SlotAt(int slot);

    std::vector<Slot> slots_;
    bool registered_ = false;
};

enum class LightType : std::uint8_t { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

} // namespace engine

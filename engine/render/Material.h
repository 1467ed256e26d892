#pragma once

// A material: a shader name and its named parameters (floats, vectors and colours, textures with
// their offset and scale). Renderers share materials until one asks for its own copy.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Resources.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName)
        : shaderName_(std::move(shaderName)) {}
    // A copy with the same shader and parameters; the copy's name says what it came from.
    static std::shared_ptr<Material> CopyOf(const Material& source);
    // The shared material at a resource path ("Material/hit_flash_shadow" from
    // "<path>.material.json"), loaded once; nullptr when there is none or it cannot be read.
    static std::shared_ptr<Material> Load(std::string_view path);
    // Reads a material description (the format of a .material.json file); problems go to `report`.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& description, std::string_view file);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shaderName() const { return shaderName_; }

    // Setting a parameter that exists changes it in place (no allocation): materials are touched every
    // frame by fades and scrollers.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, glm::vec4 value);
    glm::vec4 GetVector(std::string_view property) const;
    void SetColor(std::string_view property, glm::vec4 value) { SetVector(property, value); }
    glm::vec4 GetColor(std::string_view property) const { return GetVector(property); }
    bool HasProperty(std::string_view property) const { return Find(property) != nullptr; }

    // A texture slot holds an image or a render texture (the last one set).
    void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
    void SetTexture(std::string_view property, std::shared_ptr<RenderTexture> texture);
    std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
    std::shared_ptr<RenderTexture> GetRenderTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, glm::vec2 offset);
    glm::vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, glm::vec2 scale);
    glm::vec2 GetTextureScale(std::string_view property) const;

    // The colour of the main texture ("_Color").
    glm::vec4 color() const { return GetVector("_Color"); }
    void SetColor(glm::vec4 value) { SetVector("_Color", value); }

private:
    struct Property {
        std::string name;
        glm::vec4 value{0.0f};
        std::shared_ptr<const Texture> texture;
        std::shared_ptr<RenderTexture> renderTexture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };

    const Property* Find(std::string_view property) const;
    Property& Obtain(std::string_view property);

    std::string name_;
    std::string shaderName_;
    std::vector<Property> properties_;
};

// Parameters every shader can read, set by scene components ("_LightDir", "_ShadowColor", ...).
namespace Shader {
void SetGlobalFloat(std::string_view property, float value);
float GetGlobalFloat(std::string_view property);
void SetGlobalVector(std::string_view property, glm::vec4 value);
glm::vec4 GetGlobalVector(std::string_view property);
inline void SetGlobalColor(std::string_view property, glm::vec4 value) {
    SetGlobalVector(property, value);
}
inline glm::vec4 GetGlobalColor(std::string_view property) {
    return GetGlobalVector(property);
}
bool HasGlobal(std::string_view property);
// Forgets every global (a fresh test).
void ResetGlobals();
} // namespace Shader

} // namespace engine

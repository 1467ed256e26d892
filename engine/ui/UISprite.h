#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/ui/UIWidget.h"

namespace engine {

class Material;

class Texture;

// A picture from a sprite atlas, named by the sprite. Simple sprites stretch over the widget; sliced
// ones keep their border (left, bottom, right, top) unstretched; filled ones show fillAmount (0..1) of
// the picture along fillDirection.
class UISprite : public UIWidget {
public:
    enum class Type : std::uint8_t { Simple, Sliced, Filled };
    enum class FillDirection : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::string& atlas() const { return atlas_; }
    void SetAtlas(std::string_view atlas);
    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string_view name);

    Type type() const { return type_; }
    void SetType(Type type);
    FillDirection fillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection direction);
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool invert() const { return invert_; }
    void SetInvert(bool invert);
    // The unstretched border of a sliced sprite, in UI units: left, bottom, right, top.
    glm::vec4 border{0.0f};

private:
    friend void RegisterUIComponents();
    std::string atlas_;
    std::string spriteName_;
    Type type_ = Type::Simple;
    FillDirection fillDirection_ = FillDirection::Horizontal;
    float fillAmount_ = 1.0f;
    bool invert_ = false;
};

// A picture from a texture resource ("Texture/Icon/skill_1"), drawn over the widget's rectangle.
class UITexture : public UIWidget {
public:
    const std::string& texturePath() const { return texturePath_; }
    // Loads the texture by resource path; a missing one leaves the widget empty. An empty path clears.
    void SetTexturePath(std::string_view path);
    const std::shared_ptr<const Texture>& mainTexture() const { return texture_; }
    void SetMainTexture(std::shared_ptr<const Texture> texture);
    // The part of the texture shown: x, y, width, height in 0..1 texture units.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // A sprite of an atlas drawn in the texture's place while it has no picture (no texture, or a file
    // that cannot be read); without one such a widget draws nothing.
    const std::string& fallbackAtlas() const { return fallbackAtlas_; }
    const std::string& fallbackSprite() const { return fallbackSprite_; }
    void SetFallbackSprite(std::string_view atlas, std::string_view spriteName);

    // Width and height become the texture's pixel size.
    void MakePixelPerfect() override;

    // A material of its own to draw with (a blurred backdrop reads the screen through one); none for a
    // plain picture.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

protected:
    void Awake() override;

private:
    friend void RegisterUIComponents();
    std::string texturePath_;
    std::shared_ptr<const Texture> texture_;
    std::shared_ptr<Material> material_;
    std::string fallbackAtlas_;
    std::string fallbackSprite_;
};

} // namespace engine

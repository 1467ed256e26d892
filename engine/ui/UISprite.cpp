/*
 * Setters for the atlas sprite and the texture picture compare the new value with the stored one
 * and call MarkAsChanged only when they differ. For a texture, SetTexturePath stores the path and
 * hands the loaded result to SetMainTexture, which does the comparing. Awake takes the same route
 * for a path that has no texture yet.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>

#include "engine/core/Resources.h"

namespace engine {

void UISprite::SetAtlas(std::string_view atlas) {
    if (atlas != atlas_) {
        atlas_ = atlas;
        MarkAsChanged();
    }
}

void UISprite::SetSpriteName(std::string_view name) {
    if (name != spriteName_) {
        spriteName_ = name;
        MarkAsChanged();
    }
}

void UISprite::SetType(Type type) {
    if (type != type_) {
        type_ = type;
        MarkAsChanged();
    }
}

void UISprite::SetFillDirection(FillDirection direction) {
    if (direction != fillDirection_) {
        fillDirection_ = direction;
        MarkAsChanged();
    }
}

void UISprite::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so 1.5 on a full sprite becomes 1.0 and marks nothing.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount != fillAmount_) {
        fillAmount_ = amount;
        MarkAsChanged();
    }
}

void UISprite::SetInvert(bool invert) {
    if (invert != invert_) {
        invert_ = invert;
        MarkAsChanged();
    }
}

void UITexture::SetTexturePath(std::string_view path) {
    texturePath_ = path;
    SetMainTexture(path.empty() ? nullptr : Resources::LoadTexture(path));
}

void UITexture::SetMainTexture(std::shared_ptr<const Texture> texture) {
    if (texture != texture_) {
        texture_ = std::move(texture);
        MarkAsChanged();
    }
}

void UITexture::SetFallbackSprite(std::string_view atlas, std::string_view spriteName) {
    if (atlas != fallbackAtlas_ || spriteName != fallbackSprite_) {
        fallbackAtlas_ = atlas;
        fallbackSprite_ = spriteName;
        MarkAsChanged();
    }
}

void UITexture::MakePixelPerfect() {
    if (texture_) {
        SetDimensions(texture_->width(), texture_->height());
    }
}

void UITexture::Awake() {
    UIWidget::Awake();
    // A texture set before waking is kept, not replaced by the one the path names.
    if (!texturePath_.empty() && !texture_) {
        SetMainTexture(Resources::LoadTexture(texturePath_));
    }
}

} // namespace engine

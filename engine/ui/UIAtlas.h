#pragma once

// A sprite atlas: one picture ("texture", a resource path) and the rectangles of the sprites in it,
// read from "UI/Atlas/<name>.json" under the content root:
//   {"name": "Common", "texture": "UI/Atlas/Common", "width": 1024, "height": 1024,
//    "sprites": {"panel": {"x": 2, "y": 2, "w": 48, "h": 48, "border": [16, 16, 16, 16]}, ...}}
// Rectangles are in pixels from the picture's top-left corner; a border (left, bottom, right, top, in
// pixels) is the part of a sliced sprite that does not stretch; "hollow": true marks a sprite whose
// inside is transparent. Only the sizes are read here: the pixels are the drawing backend's.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec4.hpp>

#include "engine/core/Resources.h"

namespace engine {

struct UIAtlasSprite {
    int x = 0, y = 0, width = 0, height = 0;
    glm::vec4 border{0.0f};
    // "hollow": the part inside the border is wholly transparent (a frame), so a sliced drawing may
    // leave it out.
    bool hollow = false;
};

class UIAtlas final : public Asset {
public:
    explicit UIAtlas(std::string path)
        : Asset(std::move(path)) {}

    // The atlas of that name from the current engine's content (loaded once and kept with its other
    // assets); nullptr when there is none or it cannot be read (reported to the content log).
    static std::shared_ptr<const UIAtlas> Find(std::string_view name);
    // Reads an atlas description; nullptr (and `error` set) when it is not one.
    static std::shared_ptr<const UIAtlas> Parse(std::string path, std::string_view text, std::string& error);

    const std::string& name() const { return name_; }
    const std::string& texturePath() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const UIAtlasSprite* Sprite(std::string_view name) const;
    std::size_t spriteCount() const { return sprites_.size(); }

private:
    std::string name_, texture_;
    int width_ = 0, height_ = 0;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, UIAtlasSprite, Hash, std::equal_to<>> sprites_;
};

} // namespace engine

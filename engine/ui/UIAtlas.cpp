/*
 * Loads sprite atlases from JSON and hands them out as shared, read-only objects. Find looks in
 * the engine's asset cache first and only on a miss loads the text and passes it to Parse, which
 * checks everything before an atlas is given out. One bad sprite rejects the whole atlas, so
 * Sprite only meets rectangles that passed the checks.
 */
#include "engine/ui/UIAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"

namespace engine {

std::shared_ptr<const UIAtlas> UIAtlas::Find(std::string_view name) {
    if (name.empty())
        return nullptr;
    auto& cache = Engine::Current().assetCache();
    // The prefix keeps atlas names apart from other keys in the shared cache.
    const std::string key = "atlas:" + std::string(name);
    // A remembered failure is a null entry, which the cast passes on as null.
    if (auto it = cache.find(key); it != cache.end())
        return std::dynamic_pointer_cast<const UIAtlas>(it->second);
    const std::string path = "UI/Atlas/" + std::string(name);
    std::shared_ptr<const UIAtlas> atlas;
    if (auto text = Resources::LoadText(path)) {
        std::string error;
        atlas = Parse(path, text->text(), error);
        if (!atlas)
            ContentLog::Report(path + ".json", "", error);
    }
    // A missing or broken atlas is remembered too, so it is reported once, not every frame.
    cache.emplace(key, atlas);
    return atlas;
}

std::shared_ptr<const UIAtlas> UIAtlas::Parse(std::string path, std::string_view text, std::string& error) {
    // With exceptions turned off, a syntax error gives a discarded value, tested below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto atlas = std::make_shared<UIAtlas>(std::move(path));
    auto text_of = [&](const char* key) {
        auto it = root.find(key);
        return it != root.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The -1 for a missing or non-integer field fails the range checks below, so absent and
    // negative numbers are refused by the same test.
    auto int_of = [](const nlohmann::json& object, const char* key) {
        auto it = object.find(key);
        return it != object.end() && it->is_number_integer() ? it->get<int>() : -1;
    };
    atlas->name_ = text_of("name");
    atlas->texture_ = text_of("texture");
    atlas->width_ = int_of(root, "width");
    atlas->height_ = int_of(root, "height");
    if (atlas->texture_.empty() || atlas->width_ <= 0 || atlas->height_ <= 0) {
        error = "needs \"texture\", and \"width\" and \"height\" above 0";
        return nullptr;
    }
    auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_object()) {
        error = "needs an object \"sprites\"";
        return nullptr;
    }
    for (const auto& [name, entry] : sprites->items()) {
        UIAtlasSprite sprite;
        if (entry.is_object()) {
            sprite.x = int_of(entry, "x");
            sprite.y = int_of(entry, "y");
            sprite.width = int_of(entry, "w");
            sprite.height = int_of(entry, "h");
        }
        // The right and top limits are inclusive: in a picture 256 wide, x 200 with w 56 fits and
        // w 57 does not. The is_object test also guards the find calls that follow, which need an
        // object.
        if (!entry.is_object() || sprite.x < 0 || sprite.y < 0 || sprite.width <= 0 || sprite.height <= 0 ||
            sprite.x + sprite.width > atlas->width_ || sprite.y + sprite.height > atlas->height_) {
            error = "sprite \"" + name + "\": its rectangle lies outside the picture or is not x, y, w, h";
            return nullptr;
        }
        if (auto border = entry.find("border"); border != entry.end()) {
            if (!border->is_array() || border->size() != 4) {
                error = "sprite \"" + name + "\": border is [left, bottom, right, top]";
                return nullptr;
            }
            // Negative or non-numeric entries count as 0 instead of failing: [4, -2, "a", 6] gives
            // 4, 0, 0, 6.
            for (int i = 0; i < 4; ++i)
                sprite.border[i] = (*border)[static_cast<std::size_t>(i)].is_number()
                                       ? std::max(0.0f, (*border)[static_cast<std::size_t>(i)].get<float>())
                                       : 0.0f;
        }
        // Anything but a JSON true counts as false; without the key the struct's default stays.
        if (auto hollow = entry.find("hollow"); hollow != entry.end())
            sprite.hollow = hollow->is_boolean() && hollow->get<bool>();
        atlas->sprites_.emplace(name, sprite);
    }
    return atlas;
}

// The pointer refers into this atlas, so the caller must keep the atlas alive while using it. An
// unknown name gives null.
const UIAtlasSprite* UIAtlas::Sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

} // namespace engine

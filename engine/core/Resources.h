#pragma once

// Content loaded by path from the content root. A path names a resource without its extension, with
// "/" between folders ("UI/Button Field", "CSV/Monster"):
//   object templates   <path>.template.json
//   text assets        <path>.txt, .csv, .json, .xml or .bytes (the first that exists)
//   texture stand-ins  <path>.png (its size is read) or <path>.texture.json ({"width":, "height":})
// A missing resource answers nullptr; a path leaving the content root is refused the same way.
// Loaded assets are shared and cached until UnloadUnusedAssets finds nothing else holds them.

#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    // The resource path it was loaded by, and its last part ("UI/Button Field" -> "Button Field").
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }

protected:
    Asset(std::string path);

private:
    std::string path_;
    std::string name_;
};

class TextAsset final : public Asset {
public:
    TextAsset(std::string path, std::string text)
        : Asset(std::move(path))
        , text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A stand-in for an image: what code needs to know without drawing it.
class Texture final : public Asset {
public:
    Texture(std::string path, int width, int height)
        : Asset(std::move(path))
        , width_(width)
        , height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
};

// An object template: the JSON description of one object tree (see docs/architecture.md, "Engine
// core", for the format). Instantiate builds a fresh copy each time.
class Template final : public Asset {
public:
    Template(std::string path, std::string file, nlohmann::json root)
        : Asset(std::move(path))
        , file_(std::move(file))
        , root_(std::move(root)) {}
    // The file it was read from, relative to the content root (for reports).
    const std::string& file() const { return file_; }
    const nlohmann::json& root() const { return root_; }

private:
    std::string file_;
    nlohmann::json root_;
};

class Resources {
public:
    // Whatever is at the path: a template first, then a text asset, then a texture.
    static std::shared_ptr<const Asset> Load(std::string_view path);
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path);
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    static std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    static std::shared_ptr<const Texture> LoadTexture(std::string_view path);
    // The templates directly inside a folder, by file name in byte order.
    static std::vector<std::shared_ptr<const Template>> LoadAllTemplates(std::string_view folder);
    // Drops cached assets that nothing else holds.
    static void UnloadUnusedAssets();
};

template <>
inline std::shared_ptr<const Template> Resources::Load<Template>(std::string_view path) {
    return LoadTemplate(path);
}
template <>
inline std::shared_ptr<const TextAsset> Resources::Load<TextAsset>(std::string_view path) {
    return LoadText(path);
}
template <>
inline std::shared_ptr<const Texture> Resources::Load<Texture>(std::string_view path) {
    return LoadTexture(path);
}

// Builds a new object tree from a template in the active scene, or under `parent` (local values kept).
// Awake and OnEnable of its active objects run before this returns. Problems in the template are
// reported (file and JSON path) and skipped.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject* Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Null-safe forms: nullptr for a missing template.
GameObject* Instantiate(const std::shared_ptr<const Template>& original, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const Template>& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

} // namespace engine

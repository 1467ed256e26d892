/*
 * Stores shader parameters by name, for single materials and for globals, and loads shared
 * materials from JSON files. Setters go through Obtain, which adds a missing entry, while getters
 * go through Find and fall back to a default, so reading never creates a parameter. Load looks in
 * the engine's asset cache first; on a miss it reads and parses the file, lets FromJson fill the
 * material through the same setters, and caches the result. Callers of Load for one path therefore
 * share one material, and a change made by one is seen by the others until it is copied with
 * CopyOf.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentFiles.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"

namespace engine {

std::shared_ptr<Material> Material::CopyOf(const Material& source) {
    // The parameter list is duplicated but the textures in it are shared pointers, so both
    // materials refer to the same images. Copying a copy adds the suffix a second time.
    auto copy = std::make_shared<Material>(source);
    copy->name_ = source.name_ + " (Instance)";
    return copy;
}

// A linear search by exact name. The pointer refers into the vector, so it holds only until Obtain
// adds another property.
const Material::Property* Material::Find(std::string_view property) const {
    for (const Property& entry : properties_) {
        if (entry.name == property) {
            return &entry;
        }
    }
    return nullptr;
}

Material::Property& Material::Obtain(std::string_view property) {
    if (const Property* found = Find(property)) {
        // Dropping const is allowed here because this method is not const, so the entry belongs to
        // a modifiable material.
        return const_cast<Property&>(*found);
    }
    // Adding may move the whole vector, so a reference from an earlier Obtain must not be kept
    // across this call. The new entry starts with a zero value, no texture, offset 0 and scale 1.
    Property& added = properties_.emplace_back();
    added.name = property;
    return added;
}

void Material::SetFloat(std::string_view property, float value) {
    // A float is the x of the vector kept under that name: after SetFloat with 0.5, GetVector
    // gives (0.5, 0, 0, 0), and any earlier y, z and w are lost.
    Obtain(property).value = glm::vec4(value, 0.0f, 0.0f, 0.0f);
}

float Material::GetFloat(std::string_view property) const {
    const Property* found = Find(property);
    return found != nullptr ? found->value.x : 0.0f;
}

void Material::SetVector(std::string_view property, glm::vec4 value) {
    Obtain(property).value = value;
}

glm::vec4 Material::GetVector(std::string_view property) const {
    const Property* found = Find(property);
    return found != nullptr ? found->value : glm::vec4(0.0f);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
    Property& slot = Obtain(property);
    slot.texture = std::move(texture);
    // Only one of the two kinds may be held, so setting either clears the other. A null texture
    // empties the slot, but the property remains and HasProperty still reports it.
    slot.renderTexture.reset();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<RenderTexture> texture) {
    Property& slot = Obtain(property);
    slot.renderTexture = std::move(texture);
    slot.texture.reset();
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view property) const {
    const Property* found = Find(property);
    // Null can also mean that the slot holds a render texture, which GetRenderTexture returns.
    return found != nullptr ? found->texture : nullptr;
}

std::shared_ptr<RenderTexture> Material::GetRenderTexture(std::string_view property) const {
    const Property* found = Find(property);
    return found != nullptr ? found->renderTexture : nullptr;
}

void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
    // The offset is stored beside the texture in the same entry, so it may be set before the
    // texture and survives replacing it.
    Obtain(property).offset = offset;
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    const Property* found = Find(property);
    return found != nullptr ? found->offset : glm::vec2(0.0f);
}

void Material::SetTextureScale(std::string_view property, glm::vec2 scale) {
    Obtain(property).scale = scale;
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
    const Property* found = Find(property);
    // The default is 1, not 0, so a texture without a scale is drawn at its normal tiling.
    return found != nullptr ? found->scale : glm::vec2(1.0f);
}

namespace Shader {

namespace {

struct Global {
    std::string name;
    glm::vec4 value{0.0f};
};

// Built on first use, so globals can be set even while other static objects are still being
// constructed. One list serves the whole process and outlives any single material.
std::vector<Global>& Globals() {
    static std::vector<Global> globals;
    return globals;
}

// The pointer is good only until the next new global is added or ResetGlobals runs.
Global* FindGlobal(std::string_view property) {
    for (Global& global : Globals()) {
        if (global.name == property) {
            return &global;
        }
    }
    return nullptr;
}

} // namespace

void SetGlobalVector(std::string_view property, glm::vec4 value) {
    if (Global* found = FindGlobal(property)) {
        found->value = value;
        return;
    }
    Globals().push_back(Global{std::string(property), value});
}

glm::vec4 GetGlobalVector(std::string_view property) {
    const Global* found = FindGlobal(property);
    // A missing global reads as zero, the same as one set to zero; HasGlobal tells them apart.
    return found != nullptr ? found->value : glm::vec4(0.0f);
}

void SetGlobalFloat(std::string_view property, float value) {
    SetGlobalVector(property, glm::vec4(value, 0.0f, 0.0f, 0.0f));
}

float GetGlobalFloat(std::string_view property) {
    return GetGlobalVector(property).x;
}

bool HasGlobal(std::string_view property) {
    return FindGlobal(property) != nullptr;
}

void ResetGlobals() {
    Globals().clear();
}

} // namespace Shader

} // namespace engine

// ---- material files ----

namespace engine {

namespace {

// Wraps a material so it can sit in the asset cache. The asset is handed around as const, yet the
// material inside stays modifiable for its users.
class MaterialAsset final : public Asset {
public:
    MaterialAsset(std::string path, std::shared_ptr<Material> material)
        : Asset(std::move(path))
        , material_(std::move(material)) {}
    const std::shared_ptr<Material>& material() const { return material_; }

private:
    std::shared_ptr<Material> material_;
};

// The material, held through its asset: while anyone uses it, unloading unused assets keeps it, so
// every user of the path keeps sharing one material.
std::shared_ptr<Material> Holding(const std::shared_ptr<const MaterialAsset>& asset) {
    // The aliasing constructor makes a pointer to the material that counts as a use of the asset.
    // Returning asset->material() itself would leave the asset's use count unchanged, and the
    // asset would look unused.
    return std::shared_ptr<Material>(asset, asset->material().get());
}

// Requires exactly count numbers. On failure out may be partly written, as [1, "a"] stores the 1
// before returning false, so callers use it only after true.
bool ReadNumbers(const nlohmann::json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

} // namespace

// Material file format (one JSON object):
//   "shader"      text, the shader the backend draws with (default "Standard")
//   "properties"  object of named parameters; each value is
//                   a number                       a float parameter
//                   [x, y, z, w] (or [r, g, b, a]) a vector or colour
//                   {"texture": "Texture/x", "offset": [u, v], "scale": [u, v]}  a texture slot
std::shared_ptr<Material> Material::FromJson(const nlohmann::json& description, std::string_view file) {
    // Only a description that is no object yields nullptr. Later problems are reported and
    // skipped, so a material with one bad entry still loads with the rest.
    if (!description.is_object()) {
        ContentLog::Report(file, "", "a material is a JSON object");
        return nullptr;
    }
    std::string shader = "Standard";
    if (auto it = description.find("shader"); it != description.end()) {
        if (!it->is_string()) {
            ContentLog::Report(file, "/shader", "expected a text");
        } else {
            shader = it->get<std::string>();
        }
    }
    auto material = std::make_shared<Material>(shader);
    auto properties = description.find("properties");
    if (properties == description.end()) {
        return material;
    }
    if (!properties->is_object()) {
        ContentLog::Report(file, "/properties", "expected an object");
        return material;
    }
    for (auto it = properties->begin(); it != properties->end(); ++it) {
        // The place of a problem is written as a path into the JSON, such as
        // "/properties/_Color/offset".
        std::string at = "/properties/" + it.key();
        const nlohmann::json& value = *it;
        float numbers[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (value.is_number()) {
            material->SetFloat(it.key(), value.get<float>());
        } else if (ReadNumbers(value, numbers, 4)) {
            material->SetVector(it.key(), glm::vec4(numbers[0], numbers[1], numbers[2], numbers[3]));
        } else if (value.is_object()) {
            if (auto texture = value.find("texture"); texture != value.end()) {
                std::shared_ptr<const Texture> loaded =
                    texture->is_string() ? Resources::LoadTexture(texture->get<std::string>()) : nullptr;
                if (loaded == nullptr) {
                    ContentLog::Report(file, at + "/texture", "no such texture");
                }
                // The slot is set even when loading failed, so the property exists with no texture
                // and can still take its offset and scale.
                material->SetTexture(it.key(), loaded);
            }
            if (auto offset = value.find("offset"); offset != value.end()) {
                if (ReadNumbers(*offset, numbers, 2)) {
                    material->SetTextureOffset(it.key(), glm::vec2(numbers[0], numbers[1]));
                } else {
                    ContentLog::Report(file, at + "/offset", "expected [u, v]");
                }
            }
            if (auto scale = value.find("scale"); scale != value.end()) {
                if (ReadNumbers(*scale, numbers, 2)) {
                    material->SetTextureScale(it.key(), glm::vec2(numbers[0], numbers[1]));
                } else {
                    ContentLog::Report(file, at + "/scale", "expected [u, v]");
                }
            }
        } else {
            ContentLog::Report(file, at, "expected a number, four numbers or a texture slot");
        }
    }
    return material;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    if (!IsSafeResourcePath(path)) {
        return nullptr;
    }
    Engine& engine = Engine::Current();
    // The prefix keeps a material's key distinct from the bare path, so another kind of asset
    // cached under that path does not collide with it.
    std::string key = "Material:" + std::string(path);
    auto& cache = engine.assetCache();
    if (auto it = cache.find(key); it != cache.end()) {
        // The cache holds assets of the base type; an entry that is not a material gives nullptr
        // rather than a wrong cast.
        auto asset = std::dynamic_pointer_cast<const MaterialAsset>(it->second);
        return asset ? Holding(asset) : nullptr;
    }
    std::string file = std::string(path) + ".material.json";
    std::string text;
    // Failures are not cached, so a later call tries the file again.
    if (!ReadContentFile(file, text)) {
        return nullptr;
    }
    // The false turns exceptions off; bad text then comes back as a discarded value, tested next.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        ContentLog::Report(file, "", "not valid JSON");
        return nullptr;
    }
    std::shared_ptr<Material> material = FromJson(root, file);
    if (material == nullptr) {
        return nullptr;
    }
    std::string name(path);
    // The name is the last part of the path: "Material/hit_flash_shadow" becomes
    // "hit_flash_shadow". A path without a slash is used whole.
    if (std::size_t slash = name.rfind('/'); slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    material->SetName(name);
    auto asset = std::make_shared<const MaterialAsset>(std::string(path), material);
    cache[key] = asset;
    // The first caller also gets the pointer tied to the asset, just as on a cache hit, so its use
    // counts in the same way.
    return Holding(asset);
}

} // namespace engine

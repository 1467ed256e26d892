/*
 * Reads content files into shared assets and turns template JSON into live object trees. Each
 * typed loader goes through Cached, which answers from the current engine's asset cache or has
 * ReadFound try the allowed extensions under the content root. Engine::Build makes an inactive
 * object, applies its keys and components, then recurses into its children. A LoadContext gathers
 * ids and deferred work along the way. RunDeferred must come after the tree is built and before
 * FinishBuild, so that hooks meet finished references. Content faults are reported with file and
 * JSON path, and the bad piece is skipped.
 */
#include "engine/core/Resources.h"

#include "engine/base/Paths.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace engine {

Asset::Asset(std::string path)
    : path_(std::move(path)) {
    // The parameter has been moved from by now, so the name is cut from path_. A path without a
    // slash is its own name, and one ending in a slash gives an empty name.
    std::size_t slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

namespace {

// One file that was read: its path with the extension that matched, which reports use, and its
// whole content.
struct Found {
    std::string relative;
    std::string bytes;
};

// The first of path + extension that is a file inside the content root, read through the checked
// folder. A path refused for leaving the root is reported as such, not passed over as missing.
std::optional<Found> ReadFound(std::string_view path, std::initializer_list<const char*> extensions) {
    // An empty path would become a bare extension such as ".txt" and could match a file of that
    // name. It counts as missing, without a report.
    if (path.empty())
        return std::nullopt;
    const fs::path& root = Engine::Current().contentRoot();
    for (const char* extension : extensions) {
        std::string relative = std::string(path) + extension;
        PathFault fault = PathFault::None;
        if (std::optional<std::string> bytes = ReadFileInside(root, relative, &fault))
            return Found{std::move(relative), std::move(*bytes)};
        // Only a missing file moves on to the next extension. Any other fault ends the search, so
        // a later extension cannot hide it.
        if (fault != PathFault::Missing) {
            ContentLog::Report(relative, "", DescribePathFault(fault));
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Assets are looked up again and again in play (pooled spawns by path): the key is built in one
// reused buffer, so a hit allocates nothing.
template <class T, class Make>
std::shared_ptr<const T> Cached(std::string_view kind, std::string_view path, Make make) {
    // The kind in front keeps assets of different types at one path apart: "template:UI/Menu" and
    // "text:UI/Menu" are two entries. It also ties an entry to its T, so the downcast of a hit
    // succeeds.
    thread_local std::string key;
    key.assign(kind).append(path);
    auto& cache = Engine::Current().assetCache();
    if (auto it = cache.find(key); it != cache.end())
        return std::dynamic_pointer_cast<const T>(it->second);
    std::string stored = key; // make() may load further assets through the same buffer
    std::shared_ptr<const T> made = make();
    // A failure is not cached. The next call goes to disk again, which finds a file added in the
    // meantime but also repeats the reports for a broken one.
    if (made)
        cache.emplace(std::move(stored), made);
    return made;
}

// Reads four bytes with the highest first, as PNG stores its numbers. Each byte is widened before
// the shift, since a byte of 128 or more shifted by 24 would not fit a signed int. Bytes 0, 0, 2,
// 128 give 2 * 256 + 128 = 640.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

} // namespace

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    return Cached<Template>("template:", path, [&]() -> std::shared_ptr<const Template> {
        auto found = ReadFound(path, {".template.json"});
        if (!found)
            return nullptr;
        // With exceptions turned off, a syntax error comes back as a discarded value, which the
        // next test catches together with valid JSON that is not an object.
        nlohmann::json root = nlohmann::json::parse(found->bytes, nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            ContentLog::Report(found->relative, "", "not a JSON object");
            return nullptr;
        }
        return std::make_shared<const Template>(std::string(path), found->relative, std::move(root));
    });
}

// The bytes are kept exactly as read, with no parsing or conversion, even for .json and .xml. A
// template at the same path is not picked up, because "X.json" and "X.template.json" are different
// files.
std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    return Cached<TextAsset>("text:", path, [&]() -> std::shared_ptr<const TextAsset> {
        auto found = ReadFound(path, {".txt", ".csv", ".json", ".xml", ".bytes"});
        if (!found)
            return nullptr;
        return std::make_shared<const TextAsset>(std::string(path), std::move(found->bytes));
    });
}

// Once a file is found the result is never null: a broken image or description gives a texture
// with size 0 by 0. That texture is cached, so its fault is reported once until the asset is
// unloaded, unlike a broken template, which is reported at each load.
std::shared_ptr<const Texture> Resources::LoadTexture(std::string_view path) {
    return Cached<Texture>("texture:", path, [&]() -> std::shared_ptr<const Texture> {
        auto found = ReadFound(path, {".png", ".texture.json"});
        if (!found)
            return nullptr;
        const std::string* bytes = &found->bytes;
        int width = 0, height = 0;
        if (found->relative.ends_with(".png")) {
            static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
            const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
            // The header needs 8 signature bytes, 4 of chunk length, 4 of chunk type at offset 12,
            // then width at 16 and height at 20, so 24 bytes in all. The size test must come
            // first, because the later tests read at those offsets.
            if (bytes->size() >= 24 && std::equal(kSignature, kSignature + 8, p) &&
                bytes->compare(12, 4, "IHDR") == 0) {
                width = static_cast<int>(BigEndian32(p + 16));
                height = static_cast<int>(BigEndian32(p + 20));
            } else {
                ContentLog::Report(found->relative, "", "not a PNG image");
            }
        } else {
            auto json = nlohmann::json::parse(*bytes, nullptr, false);
            // A missing key or a value that is not an integer counts as 0. {"width": 64} gives 64
            // by 0, and 64.0 is read as a floating-point number, so it gives 0 too.
            auto size = [&json](const char* key) {
                auto it = json.find(key);
                return it != json.end() && it->is_number_integer() ? it->get<int>() : 0;
            };
            if (json.is_object()) {
                width = size("width");
                height = size("height");
            } else {
                ContentLog::Report(found->relative, "", "not a JSON object");
            }
        }
        return std::make_shared<const Texture>(std::string(path), width, height);
    });
}

// Each kind is tried through its own cache entry, and misses are not remembered. A texture fetched
// this way therefore probes the disk for template and text files on each call, even when the
// texture itself is cached; LoadTexture avoids that.
std::shared_ptr<const Asset> Resources::Load(std::string_view path) {
    if (auto t = LoadTemplate(path))
        return t;
    if (auto t = LoadText(path))
        return t;
    return LoadTexture(path);
}

std::vector<std::shared_ptr<const Template>> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<std::shared_ptr<const Template>> out;
    const fs::path& root = Engine::Current().contentRoot();
    // The root itself needs no resolving. A folder that is refused or does not exist gives an
    // empty list without a report.
    std::optional<fs::path> dir =
        folder.empty() ? std::optional<fs::path>(root) : ResolveInside(root, folder);
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec))
        return out;
    static constexpr std::string_view kSuffix = ".template.json";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(*dir, ec)) {
        std::string name = entry.path().filename().string();
        // The size test leaves out a file called just ".template.json", whose name would be empty
        // after the cut. "Orc.template.json" becomes "Orc".
        if (name.size() > kSuffix.size() && name.ends_with(kSuffix) && entry.is_regular_file(ec))
            names.push_back(name.substr(0, name.size() - kSuffix.size()));
    }
    // Directory iteration has no defined order, so sorting is what makes the result repeatable.
    std::sort(names.begin(), names.end());
    std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    // Extra slashes at the end are dropped so the cache key equals the one a direct load uses. The
    // folder "Enemies/" first gives "Enemies//", then "Enemies/", and the template is stored under
    // "Enemies/Orc".
    while (!prefix.empty() && prefix.size() > 1 && prefix[prefix.size() - 2] == '/')
        prefix.pop_back();
    for (const auto& name : names)
        if (auto t = LoadTemplate(prefix + name))
            out.push_back(std::move(t));
    return out;
}

// A count of 1 means the cache holds the last reference. Plain references and pointers to an asset
// do not count, so code that keeps one across this call must hold the shared_ptr as well.
void Resources::UnloadUnusedAssets() {
    std::erase_if(Engine::Current().assetCache(),
                  [](const auto& entry) { return entry.second.use_count() == 1; });
}

// ---- building objects from JSON ----

namespace {

// Adds the listed components in array order and sets their fields. A bad entry or field is
// reported and skipped while the rest still apply, so a component stays on the object even if some
// of its fields failed.
void ApplyComponents(GameObject& object, const nlohmann::json& list, LoadContext& ctx,
                     const std::string& path) {
    if (!list.is_array()) {
        ContentLog::Report(ctx.file(), path, "expected an array of components");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        // Paths grow as JSON pointers: the field "speed" of the third entry is reported at
        // "/components/2/speed".
        std::string at = path + "/" + std::to_string(i);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            ContentLog::Report(ctx.file(), at, "a component needs a \"type\" name");
            continue;
        }
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        // Both cases are ruled out before AddComponent, because its result is used below without a
        // null test.
        if (!type || !type->create) {
            ContentLog::Report(ctx.file(), at + "/type",
                               (type ? "component type '" + typeName + "' cannot be made from content"
                                     : "unknown component type '" + typeName + "'"));
            continue;
        }
        Component* component = object.AddComponent(typeName);
        // nlohmann::json keeps object members sorted by key, so fields are set in that order and
        // not in the order of the file. A setter must not count on a field written above it.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            std::string fieldPath = at + "/" + key;
            if (key == "type")
                continue;
            // This is handled ahead of the field table, so a registered field called "enabled"
            // would not be reached.
            if (key == "enabled") {
                if (it->is_boolean())
                    component->SetEnabled(it->get<bool>());
                else
                    ContentLog::Report(ctx.file(), fieldPath, "expected true or false");
                continue;
            }
            auto field = type->fields.find(key);
            if (field == type->fields.end()) {
                ContentLog::Report(ctx.file(), fieldPath, "unknown field '" + key + "' of " + typeName);
                continue;
            }
            ctx.SetPath(fieldPath);
            if (!field->second(*component, *it, ctx))
                ContentLog::Report(ctx.file(), fieldPath, "bad value for field '" + key + "' of " + typeName);
        }
    }
}

// The keys an object node may carry besides its components and children.
void ApplyObjectKeys(Engine& engine, GameObject& object, const nlohmann::json& node, LoadContext& ctx,
                     const std::string& path, Scene* scene) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const auto& value = *it;
        std::string at = path + "/" + key;
        ctx.SetPath(at);
        bool ok = true;
        // Build has dealt with "template", and the other two are applied after the loop, whatever
        // their place among the keys. They are skipped here so they are not reported as unknown.
        if (key == "template" || key == "components" || key == "children") {
            continue;
        } else if (key == "name") {
            std::string name;
            if ((ok = ReadField(value, name, ctx)))
                object.SetName(std::move(name));
        } else if (key == "tag") {
            std::string tag;
            if ((ok = ReadField(value, tag, ctx)))
                object.SetTag(std::move(tag));
        } else if (key == "layer") {
            // A layer may be given by name or by number. An unknown name shows as a negative
            // result, and a number must lie in 0 to Layers::kCount - 1; otherwise the object keeps
            // the layer it had.
            if (value.is_string()) {
                int layer = Layers::NameToLayer(value.get<std::string>());
                if ((ok = layer >= 0))
                    object.SetLayer(layer);
            } else {
                int layer = 0;
                if ((ok = ReadField(value, layer, ctx) && layer >= 0 && layer < Layers::kCount))
                    object.SetLayer(layer);
            }
        } else if (key == "active") {
            bool active = true;
            if ((ok = ReadField(value, active, ctx)))
                object.SetActive(active); // no hooks: the tree is still being built
        } else if (key == "position") {
            glm::vec3 p;
            if ((ok = ReadField(value, p, ctx)))
                object.transform().SetLocalPosition(p);
        } else if (key == "rotation") {
            glm::quat q;
            if ((ok = ReadField(value, q, ctx)))
                object.transform().SetLocalRotation(q);
        } else if (key == "scale") {
            glm::vec3 s;
            if ((ok = ReadField(value, s, ctx)))
                object.transform().SetLocalScale(s);
        } else if (key == "id") {
            if ((ok = value.is_string()))
                ctx.AddId(value.get<std::string>(), object);
        } else {
            ContentLog::Report(ctx.file(), at, "unknown key");
            continue;
        }
        // A value that failed to read was never applied, so the object keeps what it had, be it a
        // default or the template's value, and the loop goes on with the next key.
        if (!ok)
            ContentLog::Report(ctx.file(), at, "bad value for '" + key + "'");
    }
    // Components come after the loop, so the object's own name, layer and transform are set before
    // any component field is read.
    if (auto components = node.find("components"); components != node.end())
        ApplyComponents(object, *components, ctx, path + "/components");
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            ContentLog::Report(ctx.file(), path + "/children", "expected an array of objects");
            return;
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            GameObject* child = engine.Build((*children)[i], ctx, path + "/children/" + std::to_string(i),
                                             scene, &object.transform());
            // Still inactive: its parent is being built.
            if (child)
                engine.FinishBuild(*child);
        }
    }
}

} // namespace

// Returns the tree's top object without finishing it: the caller must run the context's deferred
// work and then FinishBuild. Null means nothing usable was built, and the reason has been
// reported.
GameObject* Engine::Build(const nlohmann::json& node, LoadContext& ctx, const std::string& path, Scene* scene,
                          Transform* parent) {
    if (!node.is_object()) {
        ContentLog::Report(ctx.file(), path, "expected an object");
        return nullptr;
    }
    GameObject* top = nullptr;
    if (auto t = node.find("template"); t != node.end()) {
        std::shared_ptr<const Template> original =
            t->is_string() ? Resources::LoadTemplate(t->get<std::string>()) : nullptr;
        if (!original) {
            ContentLog::Report(ctx.file(), path + "/template",
                               t->is_string() ? "no template '" + t->get<std::string>() + "'"
                                              : "expected a path");
            return nullptr;
        }
        // A template has ids of its own.
        LoadContext inner(original->file());
        // The template is built with its own file name and an empty path, so faults inside it are
        // reported against that file, from its root.
        top = Build(original->root(), inner, "", scene, parent);
        // Ids of the template are known only to this context, which ends with the block, so its
        // references have to be settled here.
        inner.RunDeferred();
        if (!top)
            return nullptr;
    } else {
        // A name that is not a string leaves the default. The key is read again in
        // ApplyObjectKeys, which reports it.
        std::string name = "GameObject";
        if (auto n = node.find("name"); n != node.end() && n->is_string())
            name = n->get<std::string>();
        top = &CreateObject(std::move(name), scene);
        // Both flags are set before the object is parented or filled, so the steps that follow
        // work on an inactive object.
        top->building_ = true;
        top->activeInHierarchy_ = false;
        if (parent)
            top->transform_.SetParent(parent, false);
    }
    // For a node with a template, these keys go on top of the finished template: a given position
    // replaces the template's, while components and children are added to those already there.
    ApplyObjectKeys(*this, *top, node, ctx, path, scene);
    return top;
}

namespace {
// Null for position or rotation keeps the template's own value. With a parent, the new tree goes
// into the parent's scene, which need not be the active one.
GameObject* InstantiateWith(const Template& original, const glm::vec3* position, const glm::quat* rotation,
                            Transform* parent) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->gameObject().scene() : engine.activeScene();
    LoadContext ctx(original.file());
    GameObject* top = engine.Build(original.root(), ctx, "", scene, parent);
    ctx.RunDeferred();
    if (!top)
        return nullptr;
    // Placed before FinishBuild, so that hooks already see the final position and rotation.
    if (position)
        top->transform().SetPosition(*position);
    if (rotation)
        top->transform().SetRotation(*rotation);
    // Hooks run by FinishBuild may destroy the new object. The handle then reads empty and the
    // caller gets null instead of a dangling pointer.
    Handle<GameObject> made(top);
    engine.FinishBuild(*top);
    return made.Get();
}
} // namespace

GameObject* Instantiate(const Template& original, Transform* parent) {
    return InstantiateWith(original, nullptr, nullptr, parent);
}

GameObject* Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return InstantiateWith(original, &position, &rotation, parent);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& original, Transform* parent) {
    return original ? Instantiate(*original, parent) : nullptr;
}

GameObject* Instantiate(const std::shared_ptr<const Template>& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    return original ? Instantiate(*original, position, rotation, parent) : nullptr;
}

} // namespace engine

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Resources.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qorn {

// Loading of resources by path, and of the design tables' bytes.
// The design tables are the text resources "CSV/<name>" of the content root, stored as "CSV/<name>.csv"
// (the table "Avatar" and the folder "Avatar/" share a name). They read from disk with no scene, so
// tools and tests load a pack from any content root.
class ResourceSystem {
public:
    // What the object helpers made from resources: (path, weak reference). Pruned by UnloadUnusedAssets.
    using WeakEntry = std::pair<std::string, engine::Handle<engine::Object>>;
    static inline std::vector<WeakEntry> weakList;

    // The packaged resource at the path, or nothing. immediateUnload has no effect.
    static std::shared_ptr<const engine::Asset> Load(std::string_view path, bool immediateUnload = false);
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path, bool immediateUnload = false) {
        return engine::Resources::Load<T>(path);
    }
    // As Load; target has no effect.
    static std::shared_ptr<const engine::Asset> LoadRef(std::string_view path, engine::Object* target);
    template <class T>
    static std::shared_ptr<const T> LoadRef(std::string_view path, engine::Object* target) {
        return engine::Resources::Load<T>(path);
    }
    static void Unload(std::string_view path) {}
    static void RegisterReference(std::string path, engine::Object* target);
    // Drops the entries whose object is gone (walking from the end), then lets the engine release what
    // nothing holds.
    static void UnloadUnusedAssets();

    // The content root the design tables are read from: the one set here, else the running engine's,
    // else the shipped assets.
    static void SetContentRoot(std::filesystem::path root);
    static std::filesystem::path GetContentRoot();

    // The bytes of the text resource "CSV/" + path; nothing when there is no such resource.
    static std::optional<std::string> LoadCSV(std::string_view path);
    static std::optional<std::string> LoadCSVFromFile(std::string_view path);
    // The same from a given content root. A path that leaves the root (by "..", or through a link) is
    // not a missing table: it throws engine::PathRefused.
    static std::optional<std::string> ReadCSV(const std::filesystem::path& root, std::string_view path);

    // Settings read by nothing: Base64 texts of a 32-byte and a 16-byte value.
    static inline std::string key;
    static inline std::string iv;

    // The enciphered script loader. Nothing in the game calls it. It reads local files under the
    // content root only ("LuaScripts/<path>.lua"): a path naming a URL scheme or leaving the root answers
    // nothing, and so does any file while no cipher is set. The cipher is the saved account's: a key and
    // an initialisation vector of 32 hexadecimal digits each (AES-128, CBC, PKCS7; the file is Base64).
    static void SetScriptCipher(std::string keyHex, std::string ivHex);
    static std::filesystem::path GetLuaRootFolderPath();
    static std::optional<std::string> GetLua(std::string_view path);
    static std::optional<std::string> LoadLuaFromFile(std::string_view path);
};

} // namespace qorn

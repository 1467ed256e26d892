#include "foundation/ResourceSystem.h"

#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "engine/base/Paths.h"
#include "engine/core/Engine.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace qorn {
namespace {

// Empty until set: the engine's or the shipped root is used then.
std::filesystem::path& ChosenRoot() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path ContentRoot() {
    if (!ChosenRoot().empty()) {
        return ChosenRoot();
    }
    if (engine::Engine::HasCurrent()) {
        return engine::Engine::Current().contentRoot();
    }
    return engine::DefaultContentRoot();
}

struct ScriptCipher {
    std::string keyHex;
    std::string ivHex;
};

ScriptCipher& Cipher() {
    static ScriptCipher cipher;
    return cipher;
}

} // namespace

std::shared_ptr<const engine::Asset> ResourceSystem::Load(std::string_view path, bool immediateUnload) {
    return engine::Resources::Load(path);
}

std::shared_ptr<const engine::Asset> ResourceSystem::LoadRef(std::string_view path, engine::Object* target) {
    return engine::Resources::Load(path);
}

void ResourceSystem::RegisterReference(std::string path, engine::Object* target) {
    weakList.emplace_back(std::move(path), engine::Handle<engine::Object>(target));
}

void ResourceSystem::UnloadUnusedAssets() {
    // From the end, so a removal does not disturb the entries still to visit.
    for (std::size_t i = weakList.size(); i-- > 0;) {
        if (!weakList[i].second) {
            weakList.erase(weakList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (engine::Engine::HasCurrent()) {
        engine::Resources::UnloadUnusedAssets();
    }
}

void ResourceSystem::SetContentRoot(std::filesystem::path root) {
    ChosenRoot() = std::move(root);
}

std::filesystem::path ResourceSystem::GetContentRoot() {
    return ContentRoot();
}

std::optional<std::string> ResourceSystem::LoadCSV(std::string_view path) {
    return LoadCSVFromFile(path);
}

std::optional<std::string> ResourceSystem::LoadCSVFromFile(std::string_view path) {
    return ReadCSV(ContentRoot(), path);
}

std::optional<std::string> ResourceSystem::ReadCSV(const std::filesystem::path& root, std::string_view path) {
    std::string relative = "CSV/";
    relative.append(path);
    relative.append(".csv");
    engine::PathFault fault = engine::PathFault::None;
    std::optional<std::string> bytes = engine::ReadFileInside(root, relative, &fault);
    if (fault == engine::PathFault::Refused) {
        throw engine::PathRefused(relative);
    }
    return bytes;
}

void ResourceSystem::SetScriptCipher(std::string keyHex, std::string ivHex) {
    Cipher() = ScriptCipher{std::move(keyHex), std::move(ivHex)};
}

std::filesystem::path ResourceSystem::GetLuaRootFolderPath() {
    return ContentRoot() / "LuaScripts";
}

std::optional<std::string> ResourceSystem::GetLua(std::string_view path) {
    return LoadLuaFromFile(path);
}

std::optional<std::string> ResourceSystem::LoadLuaFromFile(std::string_view path) {
    // Scripts come from the local content only: nothing is fetched, and nothing outside the root is read.
    if (path.find("://") != std::string_view::npos) {
        return std::nullopt;
    }
    std::string relative(path);
    relative.append(".lua");
    std::optional<std::filesystem::path> file = engine::ResolveInside(GetLuaRootFolderPath(), relative);
    if (!file) {
        return std::nullopt;
    }
    std::optional<std::string> text = engine::ReadWholeFile(*file);
    const ScriptCipher& cipher = Cipher();
    if (!text || text->empty() || cipher.keyHex.empty() || cipher.ivHex.empty()) {
        return std::nullopt;
    }
    try {
        engine::Bytes keyBytes = engine::HexDecode(cipher.keyHex);
        engine::Bytes ivBytes = engine::HexDecode(cipher.ivHex);
        if (keyBytes.size() != 16 || ivBytes.size() != 16) {
            return std::nullopt;
        }
        engine::Bytes plain = engine::AesCbcDecrypt(engine::Base64Decode(*text), keyBytes, ivBytes);
        return engine::ToText(plain);
    } catch (const engine::CryptoError&) {
        return std::nullopt;
    }
}

} // namespace qorn

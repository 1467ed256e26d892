#include "foundation/ResourceSystem.h"

#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "engine/base/Paths.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace qorn {
namespace {

std::filesystem::path& ContentRoot() {
    static std::filesystem::path root = engine::DefaultContentRoot();
    return root;
}

struct ScriptCipher {
    std::string keyHex;
    std::string ivHex;
};

ScriptCipher& Cipher() {
    static ScriptCipher cipher;
    return cipher;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

void ResourceSystem::SetContentRoot(std::filesystem::path root) {
    ContentRoot() = std::move(root);
}

const std::filesystem::path& ResourceSystem::GetContentRoot() {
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
    std::optional<std::filesystem::path> file = engine::ResolveInside(root, relative);
    if (!file) {
        return std::nullopt;
    }
    return ReadFile(*file);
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

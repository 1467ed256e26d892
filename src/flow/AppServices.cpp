#include "flow/AppServices.h"

#include "engine/core/GameObject.h"
#include "foundation/SingletonSceneObject.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

namespace qorn {

void SocialManager::Init(engine::Callback<bool> on_result) {
    is_falied_init_ = true;
    on_result(false);
}

void SocialManager::Login(engine::Callback<bool> on_result) {
    if (is_falied_init_)
        on_result(true);
}

void SocialManager::Logout(engine::Callback<bool> on_result) {
    on_result(!is_falied_init_);
}

void SocialManager::TryGetUserID(engine::Callback<std::string> on_result) {
    on_result(std::string());
}

GCMManager& GCMManager::instance() {
    return FindOrCreateSceneService(_instance);
}

const std::string& GCMManager::GCMToken() {
    if (!_token)
        _token = kPlaceholderToken;
    return *_token;
}

std::string Logger::Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

bool Logger::Append(const std::filesystem::path& path, std::string_view text, bool makeFolder) {
    if (makeFolder && path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out) {
        std::fprintf(stderr, "qorn: could not write the log %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool Logger::Write(std::string_view msg) {
    return Append(_filePath, Stamp() + ": " + std::string(msg) + "\n", true);
}

bool Logger::Write(const std::filesystem::path& path, std::string_view msg) {
    return Append(path, Stamp() + ": " + std::string(msg) + "\n", false);
}

namespace {
std::string Lines(std::span<const std::string> list, std::string_view prefix, std::string_view suffix) {
    const std::string stamp = Logger::Stamp();
    std::string text;
    for (const std::string& entry : list)
        text += stamp + ": " + std::string(prefix) + entry + std::string(suffix) + "\n";
    return text;
}
} // namespace

bool Logger::Write(std::span<const std::string> list, std::string_view prefix, std::string_view suffix) {
    return Append(_filePath, Lines(list, prefix, suffix), true);
}

bool Logger::Write(const std::filesystem::path& path, std::span<const std::string> list,
                   std::string_view prefix, std::string_view suffix) {
    return Append(path, Lines(list, prefix, suffix), false);
}

bool Logger::WriteSpace() {
    return Append(_filePath, "\n", true);
}

} // namespace qorn

#pragma once

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/MonoSingleton.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qorn {

// The social service facade. The game runs offline: every answer comes at once, in the caller's call,
// and a missing callback is skipped. The log-in never answers unless the initialisation failed.
class SocialManager : public Util::MonoSingleton<SocialManager> {
public:
    void ResetInfo() override {}

    static SocialManager& instance() { return Instance(); }

    // Marks the initialisation failed and answers false.
    void Init(engine::Callback<bool> on_result);
    bool isFailedInit() const { return is_falied_init_; }
    bool isLogin() const { return !is_falied_init_; }
    void Login(engine::Callback<bool> on_result);
    void Logout(engine::Callback<bool> on_result);
    void TryGetUserID(engine::Callback<std::string> on_result);
    void ShowAchievementsUI() {}
    void ReportAchievement(std::string_view achievement_id) {}
    void ShowLeaderBoard() {}
    void ReportScore(std::string_view board, int64_t score) {}
    void UnInit() {}
    // True, so achievements are never reported.
    bool IsCompleteAchievement(std::string_view achievement_id) const { return true; }

    const std::string& currentSocialID() const { return current_social_id; }
    void SetCurrentSocialID(std::string id) { current_social_id = std::move(id); }

private:
    bool is_falied_init_ = false;
    std::string current_social_id;
};

// Holds the device's push token. The device's push registration is not part of this build, so no
// token ever arrives and the placeholder stands in.
class GCMManager : public engine::Component {
public:
    static constexpr const char* kPlaceholderToken = "000000";

    static GCMManager& instance();
    void Init() {}
    void OnGCMTokenIDFromDevice(std::string token) { _token = std::move(token); }
    // The token; the placeholder is stored and answered while none has arrived.
    const std::string& GCMToken();

private:
    std::optional<std::string> _token;
    static inline engine::Handle<GCMManager> _instance;
};

// Appends time-stamped lines to a log file: "yyyy-MM-dd HH:mm: message". Each call opens the file,
// writes, flushes and closes it; the forms without a path write the default file and make its folder.
class Logger {
public:
    Logger() = delete;
    static void Initialize(std::filesystem::path path) { _filePath = std::move(path); }
    static const std::filesystem::path& filePath() { return _filePath; }
    static bool Write(std::string_view msg);
    static bool Write(const std::filesystem::path& path, std::string_view msg);
    static bool Write(std::span<const std::string> list, std::string_view prefix, std::string_view suffix);
    static bool Write(const std::filesystem::path& path, std::span<const std::string> list,
                      std::string_view prefix, std::string_view suffix);
    static bool WriteSpace();

    // The stamp of a line, local time.
    static std::string Stamp();

private:
    static bool Append(const std::filesystem::path& path, std::string_view text, bool makeFolder);
    static inline std::filesystem::path _filePath = "qorn.log";
};

} // namespace qorn

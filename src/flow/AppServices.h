#pragma once

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/MonoSingleton.h"
#include "ui/UIScreenWidgets.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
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

// The device plug-in facade. The game has no plug-in of its own: a vibration goes to the device
// service, whose stand-in only counts it.
class KestravaPluginManager : public Util::MonoSingleton<KestravaPluginManager> {
public:
    void Init() {}
    void UnInit() {}
    void ResetInfo() override {}
    // Vibrates the device for `time` seconds.
    void OnVibrate(float time);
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

// A cache of downloaded pictures by URL: kept in memory and as PNG files under the save folder's
// "Textures", by the SHA-1 of the URL. A file more than 30 days old is dropped on its next read. The
// engine's textures are stand-ins that carry their size: the files hold a blank picture of that size.
class CachingTexture : public IPictureCache {
public:
    static constexpr int kKeepDays = 30;

    static CachingTexture& instance();

    // The SHA-1 of the URL's UTF-8 bytes, each of the 20 bytes as its decimal value, without separators.
    static std::string GetHash(std::string_view url);
    static std::filesystem::path directoryPath();

    // Keeps the texture and writes its file, unless the URL is kept already. False when the file could
    // not be written (the texture is kept all the same).
    bool AddData(std::string_view url, std::shared_ptr<const engine::Texture> tex2D);
    // The kept texture, else the one of a fresh enough file; null otherwise.
    std::shared_ptr<const engine::Texture> GetData(std::string_view url) override;
    // A downloaded answer: a PNG is kept and its bytes written as the key's file (through a temporary
    // file); anything else is refused with null.
    std::shared_ptr<const engine::Texture> AddPicture(std::string_view url, std::string_view bytes) override;

private:
    std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> textureDatas;
};

// A PNG file of an RGB picture (rows top first; empty: a blank picture of that size), stored
// uncompressed and written through a temporary file; false when it cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgb);
// The size a PNG file declares; false for a file that is not a PNG.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height);

// The developer's screenshot tool: the capture key (F10 on a desktop keyboard) switches the series on
// and off; while it is on, every frame is saved into "screenshots" beside the save folder.
class ScreenCapture : public engine::Component {
public:
    enum class CaptureMethod {
        AppCapture_Asynch = 0,
        AppCapture_Synch = 1,
        ReadPixels_Asynch = 2,
        ReadPixels_Synch = 3,
        RenderToTex_Asynch = 4,
        RenderToTex_Synch = 5,
    };
    // The size the file names carry (the device's portrait screen).
    static constexpr int kShotWidth = 640, kShotHeight = 1136;

    bool takeHiResShot = false;
    static inline int tempFileCount = 0;

    static std::filesystem::path folder();
    // "<folder>/screen_<w>x<h>_<yyyy-MM-dd_HH-mm-ss>.png", local time.
    static std::filesystem::path ScreenShotName(int width, int height);
    // Writes the last drawn frame as a PNG; false when the backend keeps no pixels or the file fails.
    bool SaveScreenshot(CaptureMethod method, const std::filesystem::path& filePath);

protected:
    void LateUpdate() override;
};

} // namespace qorn

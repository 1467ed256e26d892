#pragma once

// Device services at the edge of the app: opening a web page or a mail link, vibration and quitting.
// Headless, each one records what it was asked, so tests and the frame loop can read it back; the
// desktop backend may hand the requests on.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Device {
public:
    static Device& Instance();

    // Asks the device to open a link ("https://...", "mailto:..."). The request is recorded, never run
    // through a shell: the text may come from configuration or the player.
    void OpenURL(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // Vibrates for `seconds` (a no-op on devices without a motor).
    void Vibrate(float seconds);
    int vibrationCount() const { return vibrationCount_; }
    float lastVibration() const { return lastVibration_; }

    // Asks the app to end: the running engine sends its quit notice and the driver stops.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // The device's system language, by its name ("English", "ChineseSimplified"); "English" until the
    // platform tells otherwise.
    const std::string& systemLanguage() const { return systemLanguage_; }
    void SetSystemLanguage(std::string_view language) { systemLanguage_ = language; }

    // The application's version text.
    static std::string_view version();

    // Forgets everything recorded (a fresh test).
    void Reset();

private:
    std::vector<std::string> openedUrls_;
    int vibrationCount_ = 0;
    float lastVibration_ = 0.0f;
    bool quitRequested_ = false;
    std::string systemLanguage_ = "English";
};

} // namespace engine

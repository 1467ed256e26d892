#pragma once

// The device screen: its size in pixels, orientation, render resolution, sleep time-out and frame
// pacing. The backend sets the size; game settings change the rest.

#include <cstdint>

namespace engine {

enum class ScreenOrientation : std::uint8_t {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation,
};

class Screen {
public:
    // Values of sleepTimeout besides a number of seconds.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static Screen& Instance();

    int width() const { return width_; }
    int height() const { return height_; }
    ScreenOrientation orientation() const { return orientation_; }
    bool fullScreen() const { return fullScreen_; }
    int sleepTimeout() const { return sleepTimeout_; }

    // Render resolution: the size the frame is drawn at; the screen shows it scaled.
    void SetResolution(int width, int height, bool fullScreen);
    void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
    void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

    // The backend reports the window or display size (and a test sets one).
    void SetSize(int width, int height);

    // Frame pacing the backend honours: frames per second to aim for (-1: the platform's default) and
    // vertical sync (0 off, 1 every refresh).
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }
    int vSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count; }

private:
    int width_ = 1280;
    int height_ = 720;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    bool fullScreen_ = true;
    int sleepTimeout_ = SystemSetting;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
};

} // namespace engine

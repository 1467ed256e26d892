#pragma once

// The device screen: its size in pixels, orientation, render resolution and sleep time-out. The
// backend sets the size; game settings change the resolution and the sleep time-out.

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
    void set_orientation(ScreenOrientation orientation) { orientation_ = orientation; }
    void set_sleepTimeout(int timeout) { sleepTimeout_ = timeout; }

    // The backend reports the window or display size (and a test sets one).
    void SetSize(int width, int height);

private:
    int width_ = 1280;
    int height_ = 720;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    bool fullScreen_ = true;
    int sleepTimeout_ = SystemSetting;
};

} // namespace engine

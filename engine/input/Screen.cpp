#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

Screen& Screen::Instance() {
    static Screen instance;
    return instance;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // A zero-sized frame cannot be drawn; keep at least one pixel each way.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    fullScreen_ = fullScreen;
}

void Screen::SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

} // namespace engine

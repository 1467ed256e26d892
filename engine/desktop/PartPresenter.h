#pragma once

// On a software rasteriser the buffer swap is a copy of the whole back buffer into the window. Where
// GLX can copy a part of it instead (GLX_MESA_copy_sub_buffer), the back buffer need never be swapped:
// it keeps the last frame, each frame redraws only what changed, and only that is sent to the window.
// A hardware driver keeps its swap (it flips buffers and waits for the display).

#include <memory>

struct SDL_Window;

namespace engine {

class PartPresenter {
public:
    // For the window's current GL context: null unless the context is GLX on a software rasteriser
    // with the partial copy.
    static std::unique_ptr<PartPresenter> Find(SDL_Window* window);

    // Sends the rectangle of the back buffer (GL's pixels, origin at the bottom left) to the window.
    void Present(int x, int y, int width, int height) const;

private:
    PartPresenter(void* display, unsigned long drawable)
        : display_(display)
        , drawable_(drawable) {}
    void* display_;
    unsigned long drawable_;
};

} // namespace engine

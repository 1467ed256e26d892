/*
 * Decides whether partial copies of the back buffer can reach the window, then makes them. Find
 * works from the window system inward, each test making the next one's calls valid, and captures
 * the display and drawable that are current at that moment. Present copies on those two, so they
 * must outlive the presenter.
 */
#include "engine/desktop/PartPresenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <cstring>

namespace engine {

std::unique_ptr<PartPresenter> PartPresenter::Find(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL fills the structure only when told which version the caller was built with.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !epoxy_has_glx(info.info.x11.display))
        return nullptr;
    // SDL may have made an EGL context on X11: then no GLX context is current.
    if (glXGetCurrentContext() == nullptr || glXGetCurrentDrawable() == 0)
        return nullptr;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr ||
        (std::strstr(renderer, "llvmpipe") == nullptr && std::strstr(renderer, "softpipe") == nullptr &&
         std::strstr(renderer, "swrast") == nullptr))
        return nullptr;
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    return std::unique_ptr<PartPresenter>(new PartPresenter(display, glXGetCurrentDrawable()));
}

void PartPresenter::Present(int x, int y, int width, int height) const {
    glXCopySubBufferMESA(static_cast<Display*>(display_), drawable_, x, y, width, height);
}

} // namespace engine

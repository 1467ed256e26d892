// The floor under the window's cold start: how long this machine takes from the process start to a
// bare SDL window with the OpenGL 3.3 core context the game asks for, and to its first swap, with
// nothing of the game loaded. bench/cold_start.sh prints it next to the game's figures.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "engine/base/ProcessClock.h"
#include "engine/desktop/DesktopApp.h"

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "qorn-window-floor: cannot start the video (%s)\n", SDL_GetError());
        return 1;
    }
    const double video = engine::MillisecondsSinceProcessStart();
    engine::RequestGLContext();
    SDL_Window* window = SDL_CreateWindow("qorn-window-floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "qorn-window-floor: no OpenGL 3.3 context (%s)\n", SDL_GetError());
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    const double ready = engine::MillisecondsSinceProcessStart();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    const double swapped = engine::MillisecondsSinceProcessStart();
    std::printf("qorn-window-floor: video after %.1f ms, the context is ready after %.1f ms, the first swap "
                "after %.1f ms\n",
                video, ready, swapped);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

#include "Game.h"

#include <cstdio>

namespace qorn {

int RunGame(const LaunchOptions& options) {
    // The engine start-up replaces this loop as the engine lands.
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (options.frames < 0)
            break;
    }
    return 0;
}

} // namespace qorn

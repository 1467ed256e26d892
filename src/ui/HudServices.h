#pragma once

#include "engine/base/Callback.h"

#include <string_view>

namespace qorn {

// What the HUD's overlays and buttons need of the app flow above them (game time, the scene switch,
// the fade). The game binds them at start-up (RegisterGameComponents); unbound, each does nothing. The
// move to the lobby is Utility::lobbyRoute(), which the flow installs.
struct HudServices {
    engine::Callback<> pauseGame;
    engine::Callback<> resumeGame;
    // True while a scene loads or the screen fade runs or covers: the pause stays shut then.
    bool (*isSceneBusy)() = nullptr;
    engine::Callback<std::string_view, std::string_view> moveScene; // scene, spawn point

    static HudServices& instance() {
        static HudServices services;
        return services;
    }
};

} // namespace qorn

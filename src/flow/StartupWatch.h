#pragma once

#include "engine/core/Component.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace qorn {

// What a run without a player does on the start-up road: a headless run answers the policy gate and
// the log-in tap itself, tells each scene it enters, and ends where the road waits for a player (the
// character creation, the tutorial, the checkpoint hub). Any run can end once the log-in panel takes
// input, after telling how long that took: the cold-start figure. In the window that counts once the
// window draws (the first frames may run before it is made), and the run also tells when the first
// frame that shows the panel has been drawn.
class StartupWatch : public engine::Component {
public:
    bool answerStartup = false; // agree to the policies and tap to log in
    bool reportScenes = false;
    bool stopWhenWaiting = false;
    bool stopAtLogin = false;
    bool inWindow = false;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    static StartupWatch& Install();
    // Whether "Panel Login" is shown, set up, and the UI camera that draws it takes touches.
    static bool LoginTakesInput();
    const std::string& waitingIn() const { return waitingIn_; }
    // Milliseconds since the process started.
    double MillisecondsSinceStart() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::uint64_t loadedListener_ = 0;
    std::string waitingIn_;
    std::string lastScene_;
    bool loginReported_ = false;
    bool onScreenPending_ = false;
};

} // namespace qorn

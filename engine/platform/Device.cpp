/*
 * Records what the game asks of the device, such as opening links or vibrating, and passes only a
 * quit on to the engine.
 */
#include "engine/platform/Device.h"

#include "engine/core/Engine.h"

namespace engine {

Device& Device::Instance() {
    static Device instance;
    return instance;
}

void Device::OpenURL(std::string_view url) {
    if (!url.empty()) {
        openedUrls_.emplace_back(url);
    }
}

void Device::Vibrate(float seconds) {
    ++vibrationCount_;
    lastVibration_ = seconds;
}

void Device::Quit() {
    quitRequested_ = true;
    // The request is recorded even when no engine is current; only the forwarding depends on one.
    if (Engine::HasCurrent()) {
        Engine::Current().Quit();
    }
}

std::string_view Device::version() {
#ifdef QORN_VERSION
    return QORN_VERSION;
#else
    return "0.0.0";
#endif
}

void Device::Reset() {
    openedUrls_.clear();
    vibrationCount_ = 0;
    lastVibration_ = 0.0f;
    quitRequested_ = false;
    systemLanguage_ = "English";
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

#include <glm/vec4.hpp>

#include <memory>

#include "engine/ui/UISprite.h"

namespace engine {
class Texture;
}

namespace qorn {

// The full-screen black overlay of scene switches, stages and rooms. While its object is active it
// covers the whole screen, above everything else, with `texture` tinted by `color`; only the alpha
// changes. Fades run on game time. `isVisible` (no fade running, alpha 0) is the guard the back key,
// portals and interactables test before they react.
//
// A component on a persistent object "_ScreenFade", made on first use.
class ScreenFade : public engine::Component {
public:
    std::shared_ptr<const engine::Texture> texture; // "Texture/white", loaded on wake
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.0f};
    float amount = 0.0f; // alpha change per second: > 0 fading out, < 0 fading in

    static ScreenFade& instance();
    // Whether the overlay exists and covers the screen now (for the window's draw pass).
    static const ScreenFade* current() { return _instance.Get(); }

    // Activates the overlay at alpha 0 and fades it to opaque in `time` seconds.
    engine::WaitForSeconds StartFadeOut(float time);
    // Fades from opaque to clear in `time` seconds; the overlay is not activated (an inactive overlay
    // draws nothing and does not update, so its fade does not end).
    engine::WaitForSeconds StartFadeIn(float time);
    // Ends a fade where it stands.
    void StopFade() { isFading_ = false; }
    void ScreenOn() { color.a = 0.0f; }
    void ScreenOff() { color.a = 1.0f; }
    bool isFading() const { return isFading_; }
    bool covering() const;

    // No fade runs and the overlay is clear.
    static bool isVisible();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Begin(float alpha, float time, float sign);

    bool isFading_ = false;
    // What the window draws: a black sprite far larger than the screen, in a panel above every other.
    engine::Handle<engine::UISprite> cover_;
    static inline engine::Handle<ScreenFade> _instance;
};

} // namespace qorn

/*
 * Runs the screen overlay that hides and reveals scenes. Begin sets a start alpha and a signed
 * rate, Update moves color.a by that rate on game time, and LateUpdate copies the result to the
 * cover sprite. The wait the two Start methods return is a plain timer of the same length, so a
 * sequence awaiting it resumes even if the fade was stopped or replaced. A finished fade-in
 * switches the object off, and StartFadeOut switches it on again.
 */
#include "flow/ScreenFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/UIPanel.h"
#include "foundation/SingletonSceneObject.h"

#include <cmath>
#include <limits>

namespace qorn {
namespace {

constexpr int kDrawDepth = 100000;
// In UI units: whatever the screen's shape, it covers it.
constexpr int kCoverSize = 8192;

} // namespace

ScreenFade& ScreenFade::instance() {
    return FindOrCreateSceneService(_instance);
}

void ScreenFade::Awake() {
    texture = engine::Resources::LoadTexture("Texture/white");
    gameObject().SetLayer("UI");
    gameObject().AddComponent<engine::UIPanel>().SetDepth(kDrawDepth);
    engine::UISprite& cover = gameObject().AddComponent<engine::UISprite>();
    cover.SetAtlas("Common");
    cover.SetSpriteName("white");
    cover.SetDimensions(kCoverSize, kCoverSize);
    cover.SetColor({color.r, color.g, color.b, color.a});
    cover_ = &cover;
}

// Runs after Update, so the sprite shows this frame's alpha, including one set directly by
// ScreenOn or ScreenOff.
void ScreenFade::LateUpdate() {
    if (engine::UISprite* cover = cover_.Get(); cover != nullptr && cover->color().a != color.a)
        cover->SetAlpha(color.a);
}

// The sign gives the direction: a fade-out of 0.5 s gets 1 / 0.5 = 2 alpha per second, a fade-in
// of the same length gets -2.
void ScreenFade::Begin(float alpha, float time, float sign) {
    color.a = alpha;
    isFading_ = true;
    // A fade of no length (or less) ends on the next update, whatever the frame time.
    amount = time > 0.0f ? sign / time : sign * std::numeric_limits<float>::infinity();
}

engine::WaitForSeconds ScreenFade::StartFadeOut(float time) {
    gameObject().SetActive(true);
    Begin(0.0f, time, 1.0f);
    return engine::WaitForSeconds(time);
}

engine::WaitForSeconds ScreenFade::StartFadeIn(float time) {
    Begin(1.0f, time, -1.0f);
    return engine::WaitForSeconds(time);
}

bool ScreenFade::covering() const {
    return gameObject().activeInHierarchy() && color.a > 0.0f;
}

bool ScreenFade::isVisible() {
    const ScreenFade& fade = instance();
    return !fade.isFading_ && fade.color.a <= 0.0f;
}

void ScreenFade::Update() {
    if (!isFading_)
        return;
    // A zero rate would never move the alpha to either end, so the fade is ended here.
    if (amount == 0.0f) {
        isFading_ = false;
        return;
    }
    // Infinity times a frame time of 0 is not a number, so an instant fade sets its end value
    // directly.
    if (std::isinf(amount))
        color.a = amount > 0.0f ? 1.0f : 0.0f;
    else
        color.a += amount * engine::Time::deltaTime();
    if (amount > 0.0f) {
        if (color.a >= 1.0f) {
            color.a = 1.0f;
            isFading_ = false;
        }
    } else if (color.a <= 0.0f) {
        color.a = 0.0f;
        isFading_ = false;
        gameObject().SetActive(false);
    }
}

} // namespace qorn

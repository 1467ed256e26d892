/*
 * Keeps HUD elements over points of the 3D scene and runs the pooled attack timer. Floating text
 * and followers hold a handle to their target and are placed again in LateUpdate, after the
 * frame's Update calls have moved things. The timer fills by game time and returns itself to the
 * UI pool when full.
 */
#include "ui/UIFloatingText.h"

#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "engine/ui/UICamera.h"
#include "foundation/PoolSystem.h"

namespace qorn {

bool PlaceOverScenePoint(engine::Transform& element, const engine::Transform& point,
                         const engine::Camera* sceneCamera) {
    const engine::UICamera* uiCamera = engine::UICamera::mainCamera();
    // On failure the element is left untouched and callers skip their offset too. Adding it
    // without a fresh position would make the element drift a little further each frame.
    if (!uiCamera || !sceneCamera)
        return false;
    const glm::vec3 viewport = sceneCamera->WorldToViewportPoint(point.position());
    glm::vec3 world = uiCamera->ViewportToWorldPoint(glm::vec2(viewport.x, viewport.y));
    // The UI is flat, so the depth from the projection is dropped.
    world.z = 0.0f;
    element.SetPosition(world);
    return true;
}

// ---- floating text ----

void UIFloatingText::Awake() {
    if (!label)
        label = GetComponent<engine::UILabel>();
}

void UIFloatingText::SetupText(engine::Transform& tm, std::string_view text) {
    // Pooled texts are reused, and a key left from the last use would win over the new text in
    // ShowText.
    localkey.clear();
    floatingText.assign(text);
    Setup(tm);
}

void UIFloatingText::SetupKey(engine::Transform& tm, std::string_view key) {
    localkey.assign(key);
    Setup(tm);
}

void UIFloatingText::Setup(engine::Transform& tm) {
    target = &tm.gameObject();
    engine::Random& random = engine::GetRandom(engine::RandomStream::Presentation);
    addPosition = {random.Range(offsetMin.x, offsetMax.x), random.Range(offsetMin.y, offsetMax.y),
                   random.Range(offsetMin.z, offsetMax.z)};
    // One roll serves both axes, so the text keeps its proportions.
    const float scale = random.Range(scaleMin, scaleMax);
    transform().SetLocalScale({scale, scale, 1.0f});
    ShowText();
    Place();
}

void UIFloatingText::ShowText() {
    engine::UILabel* text = label.Get();
    if (!text)
        return;
    // A keyed label reads its text again by itself when the language changes.
    if (!localkey.empty())
        text->SetKey(localkey);
    else
        text->SetText(floatingText);
}

void UIFloatingText::Place() {
    // When the target is gone, the text stays where it was last placed.
    engine::GameObject* followed = target.Get();
    if (followed && PlaceOverScenePoint(transform(), followed->transform(), engine::Camera::main()))
        transform().SetLocalPosition(transform().localPosition() + addPosition);
}

// ---- attack timer ----

void UIAttackTimer::OnEnable() {
    fill_ = 0.0f;
    if (engine::UISprite* bar = progress.Get())
        bar->SetFillAmount(0.0f);
}

void UIAttackTimer::Setup(float time) {
    // A timer of no length is over at once.
    if (time <= 0.0f) {
        amount = 0.0f;
        Finish();
        return;
    }
    // A timer of 2 seconds gets 0.5 per second, so a frame of 0.1 seconds adds 0.05.
    amount = 1.0f / time;
}

void UIAttackTimer::Update() {
    if (amount <= 0.0f)
        return;
    fill_ += amount * engine::Time::deltaTime();
    if (engine::UISprite* bar = progress.Get())
        bar->SetFillAmount(fill_);
    if (fill_ >= 1.0f)
        Finish();
}

void UIAttackTimer::Finish() {
    fill_ = 1.0f;
    // A zero amount stops Update, and the active check keeps an object already switched off from
    // being despawned again.
    amount = 0.0f;
    if (gameObject().activeSelf())
        PoolSystem::DespawnUI(&gameObject());
}

// ---- follow position ----

void UIFollowPosition::Follow(engine::Transform& tm) {
    target = &tm.gameObject();
    // The camera is taken once here, whereas floating text asks for the main camera on each
    // placement.
    mainCamera = engine::Camera::main();
    Place();
}

void UIFollowPosition::Place() {
    engine::GameObject* followed = target.Get();
    if (followed && PlaceOverScenePoint(transform(), followed->transform(), mainCamera.Get()))
        transform().SetLocalPosition(transform().localPosition() + offset);
}

} // namespace qorn

#pragma once

#include "battle/HudViews.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace qorn {

// Places a HUD element over a point of the 3D scene: the point through the scene camera to the
// viewport, and through the UI camera back to a world point on the UI plane.
bool PlaceOverScenePoint(engine::Transform& element, const engine::Transform& point,
                         const engine::Camera* sceneCamera);

// A number or word that floats over an actor's head. Its return to the pool is left to its template
// (a tween that ends by returning it).
class UIFloatingText : public Battle::FloatingTextView {
public:
    engine::Handle<engine::UILabel> label;
    glm::vec3 offsetMin{0.0f};
    glm::vec3 offsetMax{0.0f};
    float scaleMin = 1.0f;
    float scaleMax = 1.0f;
    engine::Handle<engine::GameObject> target;
    glm::vec3 addPosition{0.0f};
    std::string localkey;
    std::string floatingText;

    void SetupText(engine::Transform& tm, std::string_view text) override;
    void SetupKey(engine::Transform& tm, std::string_view key);
    void Setup(engine::Transform& tm);

protected:
    void Awake() override;
    void LateUpdate() override { Place(); }

private:
    void Place();
    void ShowText();
};

// A bar over an actor that fills in a given time, then goes back to the UI pool.
class UIAttackTimer : public Battle::AttackTimerView {
public:
    engine::Handle<engine::UISprite> progress;
    float amount = 0.0f; // fill per second of game time

    void Setup(float time) override;
    float fill() const { return fill_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Finish();
    float fill_ = 0.0f;
};

// Keeps a HUD element over a point of the scene.
class UIFollowPosition : public Battle::FollowPositionView {
public:
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::Camera> mainCamera;
    glm::vec3 offset{0.0f};

    void Follow(engine::Transform& tm) override;

protected:
    void LateUpdate() override { Place(); }

private:
    void Place();
};

} // namespace qorn

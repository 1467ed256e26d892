#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace qorn {

// A floating text from the UI pool, shown at a point above an actor for a moment, then returned.
class UIFloatingText : public engine::Component {
public:
    static constexpr float kShowTime = 1.0f;
    std::string text;
    float shownTime = 0.0f;
    void SetupText(engine::Transform& point, std::string_view value);

protected:
    void Update() override;
};

// A bar that fills in `time` seconds and then returns to the UI pool.
class UIAttackTimer : public engine::Component {
public:
    float time = 0.0f;
    float fill = 0.0f;
    void Setup(float seconds) {
        time = seconds;
        fill = 0.0f;
    }

protected:
    void Update() override;
};

// Keeps a UI element at a scene point each frame.
class UIFollowPosition : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    void Follow(engine::Transform& point);

protected:
    void LateUpdate() override;
};

} // namespace qorn

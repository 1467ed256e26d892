#pragma once

// Two small camera components of the menu scenes: ChangeCameraSetting eases its object toward a
// position and rotation handed to it by event, and CameraBlur draws its camera into the one texture
// behind the blurred panel backgrounds.

#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace qorn {

class ChangeCameraSetting : public engine::Component {
public:
    struct Setting {
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f}; // degrees
    };
    // The events' payload: a setting to move to, or none for the scene's own.
    using Request = std::optional<Setting>;
    static constexpr const char* kChange = "ChangeCameraSetting";
    static constexpr const char* kChangeImmediate = "ChangeCameraSettingImmediate";

    bool pivotIsLocal = false; // local position and rotation, else world
    Setting initSetting;
    float smooth = 2.0f;
    Setting currentSetting;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Place(const Setting& setting);
    std::vector<engine::EventSubscription> listeners_;
};

class CameraBlur : public engine::Component {
public:
    // Shared by every blurred camera; made by the first at the UI's total size.
    static inline std::shared_ptr<engine::RenderTexture> renderTexture;
    // The shared texture, made at the UI's total size when first asked for (by a blurred camera or a
    // blurred backdrop); null while the UI has no size.
    static std::shared_ptr<engine::RenderTexture> SharedTexture();

protected:
    void Awake() override;
};

void RegisterMenuCameras();

} // namespace qorn

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace qorn {

// The stage's follow camera as the battle scripts see it: shake, added offsets and drawn layers. The
// follow itself comes with the stages; the layers act on the engine camera on the same object.
class PlayerCamera : public engine::Component {
public:
    static inline engine::Handle<PlayerCamera> instance;

    int shakeLevel = 0;
    float shakeIntensity = 0.0f;
    float shakeDecay = 0.0f; // intensity lost per second
    glm::vec3 addPosition{0.0f};
    glm::vec3 addAngle{0.0f};
    float addSmooth = 0.0f;

    void PlayShake(int level, float time, float intensity);
    void SetAddPosition(float x, float y, float z) { addPosition = {x, y, z}; }
    void SetAddAngle(float x, float y, float z) { addAngle = {x, y, z}; }
    void EnableLayer(std::string_view layerName);
    void DisableLayer(std::string_view layerName);
    // Whether the camera draws the named layer.
    bool Draws(std::string_view layerName) const;

protected:
    void OnEnable() override { instance = this; }
    void OnDisable() override {
        if (instance.Get() == this)
            instance.Reset();
    }
    void Update() override;
};

// Keeps its object at the target's world position each frame.
class FollowPosition : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;

protected:
    void LateUpdate() override;
};

// The device plug-in facade; vibration is an empty hook in this build.
class KestravaPluginManager {
public:
    KestravaPluginManager() = delete;
    static inline int vibrateCalls = 0; // for whoever checks that the hook was reached
    static void OnVibrate(float time) { ++vibrateCalls; }
};

} // namespace qorn

#pragma once

#include "battle/FollowPosition.h"
#include "battle/HudViews.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace qorn {

class ClientActor;

enum class CameraViewType {
    Default = 0,
    Relative = 1,
    Battle = 2,
    BattleRun = 3,
    PVP = 4,
    Back = 5,
    Max = 6
};

// The camera of every stage: it follows the player's actor out of battle (lazily, turned by the HUD's
// rotation control), swings behind it on request, frames the duel during a battle and carries the skill
// camera offsets, shakes and drawn layers the battle scripts ask for. One view is active at a time; its
// routine runs after all other per-frame work on the unscaled game time, so it stands still while the
// game is paused.
class PlayerCamera : public Battle::CameraView {
public:
    int shakeLevel = 0;
    float shakeIntensity = 0.0f;
    float shakeDecay = 0.0f; // intensity lost per second
    glm::vec3 addPosition{0.0f};
    glm::vec3 addAngle{0.0f};
    float addSmooth = 0.0f;
    glm::vec3 addRotAngle{0.0f}; // the player's added turn; y is the yaw around the actor

    // One view's framing: sideways, up and along the offset direction; degrees added to its angles.
    struct CameraSettings {
        float fov = 50.0f;
        glm::vec3 distance{0.0f, 4.0f, 9.0f};
        glm::vec3 rotation{12.0f, 0.0f, 0.0f};
        float speed = 4.0f;
    };
    static constexpr int kViewCount = 7;
    CameraSettings cameraSettings[kViewCount] = {
        {},                                                     // Default: behind and above the hero
        {50.0f, {0.0f, 3.0f, 7.0f}, {15.0f, 0.0f, 0.0f}, 4.0f}, // Relative
        {40.0f, {0.0f, 0.0f, 7.0f}, {0.0f, 0.0f, 0.0f}, 4.0f},  // Battle: the duel from the side
        {50.0f, {0.0f, 3.0f, 7.0f}, {15.0f, 0.0f, 0.0f}, 6.0f}, // BattleRun: behind the rush
        {40.0f, {0.0f, 0.0f, 7.0f}, {0.0f, 0.0f, 0.0f}, 4.0f},  // PVP
        {},                                                     // Back (swings with Default's)
        {},                                                     // Max
    };
    // The battle view: the opponent's collision height over this scales its distance; the look point
    // is the middle of the two fighters plus offsetLookPos; offsetLookRot.x turns it around them from
    // the owner's facing (degrees) and offsetLookRot.y is its polar angle from the up axis.
    float distanceFactor = 1.0f;
    glm::vec3 offsetLookPos{0.0f};
    glm::vec3 offsetLookRot{0.0f, 90.0f, 0.0f};
    glm::vec3 offsetRay{0.0f, 1.0f, 0.0f};      // the collision line starts this far above the owner
    glm::vec3 rotationPivot{0.0f, 0.0f, -1.0f}; // the remembered direction from the hero to the camera
    float autoMoveSpeed = 1.0f;                 // factor of the lazy follow
    float autoBackMoveSpeed = 1.0f;             // factor of the swing behind the hero
    bool autoRotationEnable = false;            // the default view follows lazily (after its first snap)
    float rotationY = 0.0f;                     // 180 for a reversed camera

    // The stage's view and what the camera follows. Max freezes the camera while the world is built.
    CameraViewType viewType = CameraViewType::Max;
    engine::Handle<ClientActor> owner;
    engine::Handle<engine::GameObject> lookAt;
    // The battle view's look point and frame, kept from its last frame.
    glm::vec3 targetPosition{0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 camForward{0.0f, 0.0f, 1.0f}, camUp{0.0f, 1.0f, 0.0f}, camRight{1.0f, 0.0f, 0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f}; // the eased rotation while a clip moves the camera
    // While set, the camera writes its view direction into the owner's camRotDirection.
    bool ownerCamRoation = true;
    void Setup(ClientActor* actor, CameraViewType mode, bool reverse = false);
    void ChangeMode(CameraViewType type);
    // The same, placing the battle view at once instead of easing into it.
    void ChangeModeForce(CameraViewType type);
    void ChangeCameraViewType(CameraViewType type) { ChangeMode(type); }
    void LookAt(ClientActor* actor);
    void LookAt(ClientActor* actor, std::string_view boneName);
    // Camera clips ("Camera/Animation/" + name, loaded on first use): played where the camera stands,
    // or riding on an actor; while one plays it moves the camera and the views rest.
    void PlayAnimation(std::string_view name);
    void PlayAnimationTarget(ClientActor* actor, std::string_view name);
    void StopAnimation();
    bool isPlayingAnimation() const;

    void PlayShake(int level, float time, float intensity) override;
    void SetAddPosition(float x, float y, float z) override { addPosition = {x, y, z}; }
    void SetAddAngle(float x, float y, float z) override { addAngle = {x, y, z}; }
    void SetAddSmooth(float value) override { addSmooth = value; }
    void EnableLayer(std::string_view layerName) override;
    void DisableLayer(std::string_view layerName) override;
    float addYaw() const override { return addRotAngle.y; }
    void SetAddYaw(float degrees) override { addRotAngle.y = degrees; }
    bool isBackRotation() const override { return viewType == CameraViewType::Back; }
    void ChangeToBackView() override { ChangeMode(CameraViewType::Back); }
    // Whether the camera draws the named layer.
    bool Draws(std::string_view layerName) const;
    // The horizontal direction from the owner toward the camera in the manual and back views: the
    // remembered pivot turned about the up axis by the manual angle.
    glm::vec3 OffsetDirection() const;

protected:
    void OnEnable() override { current = this; }
    void OnDisable() override {
        if (current.Get() == this)
            current.Reset();
    }
    void LateUpdate() override;

private:
    void RunView(float dt);
    void UpdateDefault(float dt);
    void UpdateBack(float dt);
    void UpdateRelative(float dt);
    void UpdateBattle(float dt);
    void UpdateBattleRun(float dt);
    // The camera point of a view for an offset direction from the owner.
    glm::vec3 PointFor(const glm::vec3& at, const glm::vec3& d, const CameraSettings& cs) const;
    glm::vec3 BattleRunPoint(const CameraSettings& cs) const;
    // Pulls a camera point in front of the walls on "Camera Collision".
    // A hit keeps the camera a little in front of the wall, so its near plane never reaches through.
    glm::vec3 Collide(const glm::vec3& from, glm::vec3 point, float height) const;
    // The point pushed sideways off the walls (colliders on the `walls` layers) it stands within the
    // wall margin of.
    glm::vec3 OffWalls(const glm::vec3& point, std::uint32_t walls) const;
    // Loads the clip onto the camera's animation when it is not there yet; false when there is none.
    bool PrepareClip(std::string_view name);
    glm::vec3 Angles(const CameraSettings& cs) const {
        return cs.rotation + addAngle + glm::vec3(0, rotationY, 0);
    }

    bool initialBack_ = false;
    bool updateForce_ = false;
};

void RegisterPlayerCamera();

} // namespace qorn

#pragma once

// Poses the grey-box figures for drawing. An actor is the nearest object above a renderer with an
// Animation; the clips it plays (blended by their weights over a cross-fade) give a Pose, and each
// part takes its place by its name under the model's "Body": "Torso..." and "Head..." follow the
// upper body, "Leg_L"/"Leg_R" swing at the hips, "ArmUpper_*"/"ArmLower_*" are laid from the shoulder
// through the elbow to the hand, and whatever hangs under the "Weapon_R"/"Weapon_L" mounts goes to
// the hands, the weapon pointing where the pose says. A two-handed weapon marks its off-hand grip with
// a "Grip" point; the left hand then holds it there. Everything else follows the whole figure.
//
// Only the drawing is posed: the scene's transforms, colliders and the game never see it. Nothing
// here needs a window, so the poses are tested headless.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/desktop/Poses.h"

namespace engine {

class Renderer;
class Transform;

class FigurePoser {
public:
    FigurePoser();

    // Forgets last frame's figures (their objects may be gone).
    void BeginFrame();

    struct Placed {
        glm::mat4 world{1.0f};
        // 0..1: how far the part glows (the pose's flash on the weapon, the hit flash on the figure).
        float glow = 0.0f;
    };
    Placed Place(const Renderer& renderer);

    // Where the weapon in the right hand of the figure rooted at `root` (its Animation's object) ends,
    // `length` along the weapon, in world space.
    glm::vec3 WeaponTip(const Transform& root, float length);

private:
    struct Rig {
        const Transform* root = nullptr;
        glm::mat4 rootWorld{1.0f};
        glm::mat4 whole{1.0f}, upper{1.0f}, legLeft{1.0f}, legRight{1.0f};
        glm::mat4 mountRight{1.0f}, mountLeft{1.0f}; // model space
        glm::vec3 hand{0.0f}, offHand{0.0f};         // upper-body space
        float size = 1.0f;
        float flash = 0.0f;
        bool hitFlash = false;
    };
    Rig& RigOf(const Transform& root);
    void Build(Rig& rig);

    std::vector<Rig> rigs_;
    std::vector<WeightedPose> blend_;
};

} // namespace engine

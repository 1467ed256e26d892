/*
 * Turns the current animation state of a figure into world matrices for its separate box parts.
 * Placing a renderer walks up its parents to the object with an Animation, fetches or builds that
 * object's rig, then picks the rig matrix that suits the mount or body part met on the way. The
 * rig is built once per root and reused by the later parts, so the blending and the searches by
 * name are not repeated for each box. BeginFrame has to run before each frame's placements,
 * because the cached rigs hold raw transform pointers and a pose that would otherwise go stale.
 */
#include "engine/desktop/Figure.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The figure's hips stand this high in a figure of size 1 (the model's "Hips" point gives its size).
constexpr float kHipHeight = 0.95f;
constexpr std::size_t kMaxFigures = 64;

bool Starts(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

glm::mat4 Rotate(float degrees, const glm::vec3& axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}

// A rotation whose y axis points along `dir`, its x axis kept level where it can be.
glm::mat4 Along(const glm::vec3& dir) {
    // `dir` must not be zero, since normalising it would give NaNs. Straight up (0,1,0) gives the
    // identity; (0,0,1) makes the cross product below vanish, so x falls back to (1,0,0).
    const glm::vec3 y = glm::normalize(dir);
    glm::vec3 x = glm::cross(y, glm::vec3(0.0f, 0.0f, 1.0f));
    if (glm::dot(x, x) < 1e-6f)
        x = glm::vec3(1.0f, 0.0f, 0.0f);
    x = glm::normalize(x);
    const glm::vec3 z = glm::cross(x, y);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0.0f);
    m[1] = glm::vec4(y, 0.0f);
    m[2] = glm::vec4(z, 0.0f);
    return m;
}

// A unit box laid from `a` to `b`, `thick` wide on its other axes.
glm::mat4 Segment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& thick) {
    const glm::vec3 d = b - a;
    const float length = std::max(glm::length(d), 1e-4f);
    // Read from right to left: the box is stretched to the distance along y, turned towards `b`,
    // then centred on the midpoint, as a unit box reaches half its length each way.
    return glm::translate(glm::mat4(1.0f), (a + b) * 0.5f) * Along(d) *
           glm::scale(glm::mat4(1.0f), glm::vec3(thick.x, length, thick.z));
}

// Two-bone reach from the shoulder to the hand: the elbow bends out, down and back. A hand out of
// reach straightens (and stretches) the arm rather than leaving it short.
glm::vec3 Elbow(const glm::vec3& shoulder, const glm::vec3& hand, float upper, float lower, float side) {
    const glm::vec3 d = hand - shoulder;
    const float dist = glm::length(d);
    if (dist < 1e-4f)
        return shoulder + glm::vec3(0.0f, -upper, 0.0f);
    const glm::vec3 u = d / dist;
    // The stretch is shared in proportion to the bones: with both 0.3 long and the hand 0.9 away,
    // the elbow lands at 0.45.
    if (dist >= upper + lower)
        return shoulder + u * (dist * upper / (upper + lower));
    // Law of cosines for the angle at the shoulder. Bones of 0.3 and a hand 0.3 away give 0.5, so
    // the elbow sits 0.15 along the line and about 0.26 off it. The clamp keeps the square root
    // below real when the hand is closer than the bones' difference or rounding overshoots.
    const float cosA =
        std::clamp((upper * upper + dist * dist - lower * lower) / (2.0f * upper * dist), -1.0f, 1.0f);
    glm::vec3 pole = glm::vec3(0.6f * side, -1.0f, -0.5f);
    // Removes the part of the bend direction that runs along the arm, so the elbow's offset is
    // square to the shoulder-hand line and the upper bone keeps its length.
    pole -= u * glm::dot(pole, u);
    if (glm::dot(pole, pole) < 1e-6f)
        pole = glm::vec3(0.0f, 0.0f, -1.0f);
    return shoulder + upper * (cosA * u + std::sqrt(1.0f - cosA * cosA) * glm::normalize(pole));
}

// Depth-first search below `from`, which is not tested itself. Depth 0 looks at direct children
// only, and each further level adds one generation.
const Transform* FindNamed(const Transform& from, std::string_view name, int depth) {
    for (const Transform* child : from.children()) {
        if (child->gameObject().name() == name)
            return child;
        if (depth > 0)
            if (const Transform* found = FindNamed(*child, name, depth - 1))
                return found;
    }
    return nullptr;
}

} // namespace

FigurePoser::FigurePoser() {
    // RigOf hands out references into this vector, so it must not reallocate while one is in use;
    // clearing it keeps the capacity.
    rigs_.reserve(kMaxFigures);
    blend_.reserve(8);
}

void FigurePoser::BeginFrame() {
    rigs_.clear();
}

FigurePoser::Rig& FigurePoser::RigOf(const Transform& root) {
    for (Rig& rig : rigs_)
        if (rig.root == &root)
            return rig;
    // Clearing ends the life of earlier Rig references, so don't hold one across another call.
    if (rigs_.size() == rigs_.capacity())
        rigs_.clear(); // more figures than expected: pose them again rather than grow mid-frame
    rigs_.push_back({});
    Rig& rig = rigs_.back();
    rig.root = &root;
    Build(rig);
    return rig;
}

void FigurePoser::Build(Rig& rig) {
    const Transform& root = *rig.root;
    rig.rootWorld = root.localToWorldMatrix();
    const Transform* body = FindNamed(root, "Body", 0);
    // Hips at 1.9 give size 2. Without a "Body" or "Hips" the size stays 1, and the floor of 0.1
    // keeps it positive.
    if (body != nullptr)
        if (const Transform* hips = FindNamed(*body, "Hips", 0))
            rig.size = std::max(hips->localPosition().y / kHipHeight, 0.1f);
    const float size = rig.size;

    blend_.clear();
    if (const auto* animation = root.gameObject().GetComponent<Animation>())
        for (const AnimationState& state : animation->states())
            if (state.enabled() && state.weight() > 0.0f && blend_.size() < blend_.capacity())
                blend_.push_back({PoseFor(state.name(), state.normalizedTime()), state.weight()});
    const Pose pose = Blend(blend_);

    const float hip = kHipHeight * size;
    // The falls turn about the root's origin, not the hips; the shift comes last and scales with
    // the figure.
    rig.whole =
        glm::translate(glm::mat4(1.0f), glm::vec3(pose.stepSide, -pose.drop, pose.stepForward) * size) *
        Rotate(pose.fallPitch, {1, 0, 0}) * Rotate(pose.fallRoll, {0, 0, 1});
    const glm::mat4 atHip = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, hip, 0.0f));
    const glm::mat4 fromHip = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -hip, 0.0f));
    // Moves the hips to the origin, applies tilt, lean and twist in that order, moves them back,
    // then adds the whole-body motion. Without the two shifts the torso would turn about the
    // root's origin.
    rig.upper = rig.whole * atHip * Rotate(pose.twist, {0, 1, 0}) * Rotate(pose.lean, {1, 0, 0}) *
                Rotate(pose.tilt, {0, 0, 1}) * fromHip;
    rig.legLeft = rig.whole * atHip * Rotate(-pose.legSwing, {1, 0, 0}) * fromHip;
    rig.legRight = rig.whole * atHip * Rotate(pose.legSwing, {1, 0, 0}) * fromHip;

    rig.hand = pose.hand * size;
    const glm::mat4 blade = Along(pose.blade);
    rig.mountRight = rig.upper * glm::translate(glm::mat4(1.0f), rig.hand) * blade;
    // A two-handed weapon's grip point puts the left hand on it.
    rig.offHand = pose.offHand * size;
    if (const Transform* mount = FindNamed(root, "Weapon_R", 1))
        if (const Transform* grip = FindNamed(*mount, "Grip", 2)) {
            // The grip relative to its mount is unaffected by where the scene has put the figure.
            // Turned by the blade's rotation and added to the right hand, it gives the left hand's
            // target in upper-body space.
            const glm::mat4 gripInMount = mount->worldToLocalMatrix() * grip->localToWorldMatrix();
            rig.offHand = rig.hand + glm::vec3(blade * glm::vec4(glm::vec3(gripInMount[3]), 0.0f));
        }
    rig.mountLeft = rig.upper * glm::translate(glm::mat4(1.0f), rig.offHand);
    rig.flash = pose.flash;

    rig.hitFlash = false;
    if (body != nullptr)
        if (const auto* first = body->gameObject().GetComponentInChildren<Renderer>(true))
            if (const auto material = first->sharedMaterial())
                rig.hitFlash = material->shaderName() == "HitFlash";
}

FigurePoser::Placed FigurePoser::Place(const Renderer& renderer) {
    const Transform& own = renderer.transform();
    const Transform* mount = nullptr;
    const Transform* part = nullptr; // the node right under "Body"
    const Transform* root = nullptr;
    for (const Transform* t = &own; t != nullptr; t = t->parent()) {
        const std::string& name = t->gameObject().name();
        if (mount == nullptr && (name == "Weapon_R" || name == "Weapon_L"))
            mount = t;
        // Tested after the mount but before the part, so the walk ends at the nearest Animation
        // and the root itself never counts as a part.
        if (t->gameObject().GetComponent<Animation>() != nullptr) {
            root = t;
            break;
        }
        if (part == nullptr && t->parent() != nullptr && t->parent()->gameObject().name() == "Body")
            part = t;
    }
    Placed placed;
    // Without an Animation above it, the renderer keeps its scene placement and has no glow.
    if (root == nullptr) {
        placed.world = own.localToWorldMatrix();
        return placed;
    }
    Rig& rig = RigOf(*root);
    placed.glow = rig.hitFlash ? 1.0f : 0.0f;
    if (mount != nullptr) {
        const bool right = mount->gameObject().name() == "Weapon_R";
        // Cancels the mount's scene placement and keeps only the renderer's offset within the
        // weapon, which then rides on the posed mount.
        const glm::mat4 inMount = mount->worldToLocalMatrix() * own.localToWorldMatrix();
        placed.world = rig.rootWorld * (right ? rig.mountRight : rig.mountLeft) * inMount;
        if (right)
            placed.glow = std::max(placed.glow, rig.flash);
        return placed;
    }
    const glm::mat4 inRoot = root->worldToLocalMatrix() * own.localToWorldMatrix();
    if (part == nullptr) {
        placed.world = rig.rootWorld * rig.whole * inRoot;
        return placed;
    }
    const std::string_view name = part->gameObject().name();
    const bool upperArm = Starts(name, "ArmUpper_");
    if (upperArm || Starts(name, "ArmLower_")) {
        const bool left = name.back() == 'L';
        const glm::vec3 rest = part->localPosition();
        const glm::vec3 thick = part->localScale();
        const float segment = thick.y;
        // Each arm piece rests centred on its position with its y scale as its length, so the
        // shoulder is half a length above the upper piece and one and a half above the lower. With
        // length 0.3, rest heights 1.25 and 0.95 both give 1.4. The two pieces are placed in
        // separate calls and meet at the elbow only while their lengths match and they rest in one
        // vertical line.
        const glm::vec3 shoulder = rest + glm::vec3(0.0f, segment * (upperArm ? 0.5f : 1.5f), 0.0f);
        const glm::vec3 hand = left ? rig.offHand : rig.hand;
        const glm::vec3 elbow = Elbow(shoulder, hand, segment, segment, left ? -1.0f : 1.0f);
        placed.world = rig.rootWorld * rig.upper *
                       (upperArm ? Segment(shoulder, elbow, thick) : Segment(elbow, hand, thick));
        return placed;
    }
    const glm::mat4& bone = Starts(name, "Torso") || Starts(name, "Head") ? rig.upper
                            : name == "Leg_L"                             ? rig.legLeft
                            : name == "Leg_R"                             ? rig.legRight
                                                                          : rig.whole;
    // `inRoot` is the part's unposed place in the model, so an identity bone leaves it where the
    // scene has it.
    placed.world = rig.rootWorld * bone * inRoot;
    return placed;
}

glm::vec3 FigurePoser::WeaponTip(const Transform& root, float length) {
    const Rig& rig = RigOf(root);
    // The mount's y axis runs along the blade, so the tip is `length` up that axis; the root's own
    // scale applies to it too.
    return glm::vec3(rig.rootWorld * rig.mountRight * glm::vec4(0.0f, length, 0.0f, 1.0f));
}

} // namespace engine

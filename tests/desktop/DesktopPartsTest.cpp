// The desktop backend's parts that need no window: clip poses and the posed figures, generated sounds,
// glyph metrics and the pictures decoded ahead of the window.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>

#include <stb_image_write.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/Figure.h"
#include "engine/desktop/GlyphAtlas.h"
#include "engine/desktop/PicturePrefetch.h"
#include "engine/desktop/Poses.h"
#include "engine/desktop/SoundSynth.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

TEST(DesktopPoses, ClipNamesMapToTheirMotion) {
    // The side is -1 for left, 1 for right and 0 for anything else, upward clips included.
    struct Case {
        const char* clip;
        PoseKind kind;
        int side;
    };
    // Many names contain a more general one, so the specific reading has to win: "fast_attack",
    // "evade_attack" and "attack_blocked" all contain "attack". A transition reports the side it
    // starts from, so "idle_left_trans_up" gives -1.
    const Case cases[] = {
        {"sword_attack_left", PoseKind::Attack, -1},
        {"sword_fast_attack_right", PoseKind::FastAttack, 1},
        {"strong_attack_up", PoseKind::StrongAttack, 0},
        {"sword_evade_attack", PoseKind::EvadeAttack, 0},
        {"sword_counter_up", PoseKind::Counter, 0},
        {"sword_block_right_loop", PoseKind::Guard, 1},
        {"sword_parry_left", PoseKind::Parry, -1},
        {"sword_attack_blocked_left_loop", PoseKind::Recoil, -1},
        {"sword_damaged", PoseKind::Knockback, 0},
        {"sword_stun", PoseKind::Stun, 0},
        {"sword_death", PoseKind::Fall, 0},
        {"sword_run", PoseKind::Run, 0},
        {"sword_attack_run_loop", PoseKind::Run, 0}, // the opening rush is a run, not an attack
        {"idle_right", PoseKind::Stance, 1},
        {"idle_left_trans_up", PoseKind::Transition, -1},
        {"sword_idle_stand", PoseKind::Idle, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyClip(c.clip), c.kind) << c.clip;
        EXPECT_EQ(ClipSide(c.clip), c.side) << c.clip;
    }
}

// The blade is a vector from the hand, so the sum is the point the weapon reaches. Comparing this
// point tests the hand's place and the weapon's direction together.
glm::vec3 Tip(const Pose& pose) {
    return pose.hand + pose.blade;
}

TEST(DesktopPoses, StancesAndGuardsHoldTheWeaponOnTheirSide) {
    // Left is negative x and right is positive. The clips come with and without the "sword_"
    // prefix, since the pose must not depend on it.
    for (const char* clip : {"idle_left", "sword_block_left_loop", "parry_left"})
        EXPECT_LT(Tip(PoseFor(clip, 0.1f)).x, -0.4f) << clip;
    for (const char* clip : {"idle_right", "sword_block_right_loop", "parry_right"})
        EXPECT_GT(Tip(PoseFor(clip, 0.1f)).x, 0.6f) << clip;
    // Up: raised over the head (1.8 tall); the upward guard lies across it.
    EXPECT_GT(Tip(PoseFor("idle_up", 0.1f)).y, 2.4f);
    // A blade with almost no vertical part lies level, which is what makes this a guard and not
    // the raised stance above.
    const Pose guardUp = PoseFor("block_up_loop", 0.5f);
    EXPECT_GT(guardUp.hand.y, 1.6f);
    EXPECT_LT(std::abs(guardUp.blade.y), 0.2f);
    // A transition passes from one stance's side to the other's.
    EXPECT_LT(Tip(PoseFor("idle_left_trans_right", 0.0f)).x, 0.0f);
    // The second argument of PoseFor runs from 0 at the clip's start to 1 at its end, so the two
    // checks see the first and the last moment of the transition.
    EXPECT_GT(Tip(PoseFor("idle_left_trans_right", 1.0f)).x, 0.5f);
}

TEST(DesktopPoses, AttacksWindUpOnTheirSideAndSwingAcross) {
    // Multiplying x by the side mirrors the left attack onto the right one, so both share one set
    // of bounds: a tip at x = -0.9 on the left counts as 0.9.
    for (int side : {-1, 1}) {
        const std::string dir = side < 0 ? "left" : "right";
        const Pose windUp = PoseFor("sword_attack_" + dir, 0.35f);
        const Pose through = PoseFor("sword_attack_" + dir, 0.6f);
        EXPECT_GT(Tip(windUp).x * side, 0.8f) << dir;
        EXPECT_LT(Tip(through).x * side, -0.5f) << dir;
        // Negative z lies behind the figure, so the blade points backwards before the swing.
        EXPECT_LT(windUp.blade.z, 0.0f) << dir << ": drawn back";
        // The fast attack's wind-up is shorter and comes sooner.
        const Pose fast = PoseFor("sword_fast_attack_" + dir, 0.18f);
        EXPECT_LT(Tip(fast).x * side, Tip(windUp).x * side) << dir;
        EXPECT_LT(Tip(PoseFor("sword_fast_attack_" + dir, 0.45f)).x * side, 0.0f)
            << dir << ": already through";
        // The counter strikes from its guard: it starts where the guard holds.
        const Pose counter = PoseFor("counter_" + dir, 0.0f);
        const Pose guard = PoseFor("block_" + dir + "_loop", 0.5f);
        // Only the hands are compared; the blade may already point elsewhere when the counter
        // begins.
        EXPECT_NEAR(glm::length(counter.hand - guard.hand), 0.0f, 1e-3f) << dir;
    }
    // Overhead: raised behind the head, then down in front.
    EXPECT_LT(PoseFor("attack_up", 0.35f).blade.z, -0.5f);
    EXPECT_LT(PoseFor("attack_up", 0.6f).blade.y, 0.0f);
    // The strong attack glows while it winds up, not at rest or after the cut.
    EXPECT_GT(PoseFor("strong_attack_up", 0.45f).flash, 0.4f);
    // Exactly zero is asked for, so no trace of the glow may remain outside the wind-up.
    EXPECT_EQ(PoseFor("strong_attack_up", 0.0f).flash, 0.0f);
    EXPECT_EQ(PoseFor("strong_attack_up", 0.9f).flash, 0.0f);
    // The evade attack steps aside.
    EXPECT_GT(PoseFor("evade_attack", 0.4f).stepSide, 0.5f);
}

TEST(DesktopPoses, HitsStaggerDeathStaysDownFadesBlend) {
    EXPECT_GT(Tip(PoseFor("attack_blocked_right_loop", 0.5f)).y, Tip(PoseFor("idle_right", 0.5f)).y)
        << "a blocked attack's weapon is thrown back up";
    // A hit tips the figure over and lets it recover by the end of the clip, whereas death ends
    // beyond -80 and holds that when sampled at 3.0, far past the end.
    EXPECT_LT(PoseFor("sword_damaged", 0.3f).fallPitch, -10.0f);
    EXPECT_NEAR(PoseFor("sword_damaged", 1.0f).fallPitch, 0.0f, 0.5f);
    EXPECT_GT(PoseFor("sword_stun", 0.3f).lean, 10.0f);
    EXPECT_LT(PoseFor("sword_death", 1.0f).fallPitch, -80.0f);
    EXPECT_LT(PoseFor("sword_death", 3.0f).fallPitch, -80.0f); // a Once clip past its end

    const WeightedPose half[] = {{PoseFor("idle_left", 0.0f), 0.5f}, {PoseFor("idle_right", 0.0f), 0.5f}};
    // Equal weights put the hand halfway between the two stances. A plain average of two differing
    // unit directions is shorter than 1, so the blade has to be brought back to unit length, which
    // the second check covers.
    const Pose mid = Blend(half);
    EXPECT_NEAR(mid.hand.x, (half[0].pose.hand.x + half[1].pose.hand.x) / 2.0f, 1e-4f);
    EXPECT_NEAR(glm::length(mid.blade), 1.0f, 1e-4f);
    // The only weight is zero, so there is nothing to average; the result must be the default pose
    // and not a division by zero.
    const WeightedPose none[] = {{PoseFor("idle_left", 0.0f), 0.0f}};
    EXPECT_EQ(Blend(none).hand, Pose{}.hand);
}

// A figure built as the generated models are: the body's parts, a weapon mount with a blade and an
// off-hand grip.
class DesktopFigure : public ::testing::Test {
protected:
    DesktopFigure()
        : engine(std::filesystem::temp_directory_path()) {
        root = &GameObject::Create("Actor");
        animation = &root->AddComponent<Animation>();
        // The clips need only their names and a length: the figure's pose is worked out from the
        // name of the clip being played and its time.
        for (const char* clip : {"idle_left", "idle_right", "idle_up"})
            animation->AddClip(AnimationClip::Make(clip, 60, WrapMode::Loop, {}));
        GameObject& body = Child(*root, "Body", {0, 0, 0});
        torso = &Part(body, "Torso", {0, 1.25f, 0}, {0.46f, 0.6f, 0.26f});
        Child(body, "Hips", {0, 0.95f, 0});
        lowerLeft = &Part(body, "ArmLower_L", {-0.26f, 1.0f, 0}, {0.09f, 0.32f, 0.09f});
        // The weapon hangs two levels below the root, under a mount that has its own tilt. The
        // poser therefore has to deal with nested transforms and not just with direct children.
        GameObject& mount = Child(Child(*root, "Bip001 Prop1", {0.3f, 1.0f, 0.3f}), "Weapon_R", {0, 0, 0});
        mount.transform().SetLocalEulerAngles({45, 0, 0});
        blade = &Part(mount, "Blade", {0, 0.75f, 0}, {0.1f, 1.3f, 0.03f});
        // The same -0.14 along the weapon is passed to WeaponTip in the off-hand test, so the two
        // values must change together.
        Child(mount, "Grip", {0, -0.14f, 0});
    }
    // The body of a destructor runs before the members are destroyed, so the engine shuts down
    // while the poser still exists.
    ~DesktopFigure() override { engine.Shutdown(); }

    static GameObject& Child(GameObject& parent, const char* name, glm::vec3 at) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&parent.transform(), false);
        object.transform().SetLocalPosition(at);
        return object;
    }
    // Adds a child that is drawn as a box stretched to the given scale. Children made without a
    // renderer, such as the grip, only mark a place.
    static Renderer& Part(GameObject& parent, const char* name, glm::vec3 at, glm::vec3 scale) {
        GameObject& object = Child(parent, name, at);
        object.transform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<Renderer>();
        renderer.mesh = "Primitive/Box";
        return renderer;
    }
    // The fourth column of the placed matrix is its translation, that is, the middle of the part
    // in the world. BeginFrame has to be called after a change of animation or material and before
    // this is read, as the tests do.
    glm::vec3 Centre(const Renderer& renderer) { return glm::vec3(poser.Place(renderer).world[3]); }

    // Members are built in this order, so the engine exists before the poser and before the
    // constructor creates its objects.
    Engine engine;
    FigurePoser poser;
    GameObject* root = nullptr;
    Animation* animation = nullptr;
    Renderer* torso = nullptr;
    Renderer* lowerLeft = nullptr;
    Renderer* blade = nullptr;
};

TEST_F(DesktopFigure, TheWeaponGoesToTheStanceSideWhereverTheFigureStands) {
    // Facing the camera (turned around) and moved aside: its own left is the viewer's right.
    root->transform().SetPosition({5, 0, 0});
    // Half a turn about y reverses x, so the left stance must show up on the positive side of the
    // figure's position and the right stance on the negative side. Subtracting 5 measures from the
    // figure and not from the origin.
    root->transform().SetEulerAngles({0, 180, 0});
    animation->Play("idle_left");
    poser.BeginFrame();
    EXPECT_GT(Centre(*blade).x - 5.0f, 0.3f);
    animation->Play("idle_right");
    poser.BeginFrame();
    EXPECT_LT(Centre(*blade).x - 5.0f, -0.3f);
    animation->Play("idle_up");
    poser.BeginFrame();
    EXPECT_GT(Centre(*blade).y, 2.0f);
    // The body stays where it stands.
    EXPECT_NEAR(Centre(*torso).x, 5.0f, 0.1f);
}

TEST_F(DesktopFigure, TheOffHandHoldsTheGripAndFadesBlendThePose) {
    animation->Play("idle_right");
    poser.BeginFrame();
    const glm::vec3 grip = poser.WeaponTip(root->transform(), -0.14f);
    // The point (0, 0.5, 0) is the middle of one end of a unit box. The matrix already holds the
    // arm's scale, so this gives the end of the arm in the world, which must meet the grip.
    const glm::vec3 hand = glm::vec3(poser.Place(*lowerLeft).world * glm::vec4(0, 0.5f, 0, 1));
    EXPECT_LT(glm::length(hand - grip), 0.01f);
    const float right = Centre(*blade).x;

    animation->CrossFade("idle_left", 0.4f);
    // 0.2 is half of the 0.4 fade, so both stances still count. The further 0.4 brings the total
    // to 0.6, past the end, where only the left stance is left.
    animation->Step(0.2f);
    poser.BeginFrame();
    const float between = Centre(*blade).x;
    animation->Step(0.4f);
    poser.BeginFrame();
    const float left = Centre(*blade).x;
    // A margin of 0.1 towards both ends shows a real blend; a fade that switched at once would
    // land on one of them.
    EXPECT_LT(between, right - 0.1f);
    EXPECT_GT(between, left + 0.1f);
}

TEST_F(DesktopFigure, AHitFlashLightsTheWholeFigure) {
    animation->Play("idle_right");
    poser.BeginFrame();
    EXPECT_EQ(poser.Place(*blade).glow, 0.0f);
    // Only the torso gets the material, yet the blade and the arm are checked: one flashing part
    // must light the whole figure, starting with the next BeginFrame.
    torso->SetSharedMaterial(std::make_shared<Material>("HitFlash"));
    poser.BeginFrame();
    EXPECT_EQ(poser.Place(*blade).glow, 1.0f);
    EXPECT_EQ(poser.Place(*lowerLeft).glow, 1.0f);
}

// The mean of the squared samples. The start value 0.0 makes the sum a double, and the vector must
// not be empty because its size is the divisor.
double Energy(const std::vector<float>& s) {
    return std::inner_product(s.begin(), s.end(), s.begin(), 0.0) / static_cast<double>(s.size());
}

TEST(DesktopSounds, EachNameSoundsDifferentAndStaysInRange) {
    const char* names[] = {"Sword Whoosh 01", "Sword Whoosh 03", "sword_block_02_2",
                           "footstep01",      "footstep02",      "Sword Stab Through Flesh 01",
                           "QN_axe_Attack_3", "menu click"};
    std::vector<std::vector<float>> sounds;
    for (const char* name : names) {
        sounds.push_back(SynthesizeSound(name, 0.4f));
        const auto& s = sounds.back();
        // Asserted before Energy is called, which also rules out a division by zero there.
        ASSERT_EQ(s.size(), static_cast<std::size_t>(0.4f * kSynthRate)) << name;
        EXPECT_GT(Energy(s), 1e-5) << name << " is silent";
        // Written as two comparisons that must hold, so a sample that is not a number fails as
        // well.
        for (float v : s)
            ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << name;
    }
    // Compares each pair once, 28 for the eight names. Close names such as "footstep01" and
    // "footstep02" must differ too, so the whole name has to shape the sound.
    for (std::size_t a = 0; a < sounds.size(); ++a)
        for (std::size_t b = a + 1; b < sounds.size(); ++b)
            EXPECT_NE(sounds[a], sounds[b]) << names[a] << " / " << names[b];
    // Lengths outside the useful range are clamped, a broken length gets a default.
    EXPECT_EQ(SynthesizeSound("x", 0.0f).size(), static_cast<std::size_t>(0.05f * kSynthRate));
    // The bounds are 0.05 and 1.5 seconds, so 60 seconds is cut to 1.5 times the sample rate.
    EXPECT_EQ(SynthesizeSound("x", 60.0f).size(), static_cast<std::size_t>(1.5f * kSynthRate));
    EXPECT_FALSE(SynthesizeSound("x", NAN).empty());
}

TEST(DesktopGlyphs, FontMetricsScaleWithSizeAndBakeOnce) {
    GlyphAtlas atlas;
    // Everything below reads font data, so a machine without the fonts stops here with a message
    // that says why.
    ASSERT_TRUE(atlas.Load(GlyphAtlas::DefaultFonts())) << "fonts-dejavu-core is not installed";
    EXPECT_GT(atlas.Advance(U'W', 20), atlas.Advance(U'i', 20));
    EXPECT_NEAR(atlas.Advance(U'W', 40), 2.0f * atlas.Advance(U'W', 20), 1e-3f);
    EXPECT_GE(atlas.LineHeight(20), 20.0f);
    EXPECT_NEAR(atlas.LineHeight(40), 2.0f * atlas.LineHeight(20), 1e-3f);
    const GlyphAtlas::Glyph& a = atlas.Get(U'A');
    EXPECT_GT(a.w, 0);
    // The addresses are compared, not the contents: a second request must return the stored glyph
    // and not bake another.
    EXPECT_EQ(&atlas.Get(U'A'), &a);
    // A space has nothing to draw, so its picture has no width, but the text must still move on by
    // its advance.
    EXPECT_EQ(atlas.Get(U' ').w, 0);
    EXPECT_GT(atlas.Get(U' ').advance, 0.0f);
    // A glyph no font has still advances (the replacement glyph's width).
    EXPECT_GT(atlas.Advance(U'\U0010FFFD', 20), 0.0f);
}

TEST(DesktopPictures, AtlasPicturesDecodeAheadAndAreTakenOnce) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "qorn_prefetch_test";
    // An assertion that fails leaves the test before the cleanup at its end, so remains of an
    // earlier run are removed first; they would show up in the list of pictures.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "UI" / "Atlas");
    const unsigned char rgba[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128};
    // The last argument is the length of a row in bytes: 2 pixels of 4 bytes make 8.
    ASSERT_NE(stbi_write_png((root / "UI/Atlas/Main.png").string().c_str(), 2, 2, 4, rgba, 8), 0);
    std::ofstream(root / "UI/Atlas/Broken.png") << "not a picture";
    std::ofstream(root / "UI/Atlas/Main.json") << "{}";

    const std::vector<std::string> named = PicturePrefetch::AtlasPictures(root);
    // The names come sorted and without their ending. The broken picture is listed because nothing
    // is decoded yet, while the JSON file is left out.
    EXPECT_EQ(named, (std::vector<std::string>{"UI/Atlas/Broken", "UI/Atlas/Main"}));
    PicturePrefetch prefetch(root, named);
    // The picture is asked for right after construction, with no wait in the test, so Take itself
    // has to hand over a finished one.
    std::optional<DecodedPicture> main = prefetch.Take("UI/Atlas/Main");
    ASSERT_TRUE(main.has_value());
    ASSERT_TRUE(main->pixels);
    EXPECT_EQ(main->width, 2);
    EXPECT_EQ(main->height, 2);
    // PNG loses nothing, so every byte must return, including the half-transparent pixel: its
    // colour may not be multiplied by its alpha.
    EXPECT_TRUE(std::equal(rgba, rgba + sizeof rgba, main->pixels.get()));
    EXPECT_FALSE(prefetch.Take("UI/Atlas/Main").has_value()); // taken once
    std::optional<DecodedPicture> broken = prefetch.Take("UI/Atlas/Broken");
    // A picture that was named but cannot be decoded gives a result with an error and no pixels.
    // An empty result means something else: never named, or already taken.
    ASSERT_TRUE(broken.has_value());
    EXPECT_FALSE(broken->pixels);
    EXPECT_FALSE(broken->error.empty());
    EXPECT_FALSE(prefetch.Take("UI/Other").has_value()); // not named ahead
    // A path that leads out of the content root is refused, never read.
    std::filesystem::copy_file(root / "UI/Atlas/Main.png", root / "Outside.png");
    // The same file first decodes from the folder that holds it. The refusal below is thus due to
    // the path and not to a missing or damaged picture.
    EXPECT_TRUE(DecodePicture(root, "Outside").pixels);
    EXPECT_EQ(DecodePicture(root / "UI", "../Outside").error, "not inside the content folder");
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace engine

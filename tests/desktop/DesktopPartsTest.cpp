// The desktop backend's parts that need no window: clip poses, generated sounds and glyph metrics.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numeric>

#include "engine/desktop/GlyphAtlas.h"
#include "engine/desktop/Poses.h"
#include "engine/desktop/SoundSynth.h"

namespace engine {
namespace {

TEST(DesktopPoses, ClipNamesMapToTheirMotion) {
    struct Case {
        const char* clip;
        PoseKind kind;
        int side;
    };
    const Case cases[] = {
        {"sword_attack_left", PoseKind::Attack, -1},
        {"sword_fast_attack_right", PoseKind::Attack, 1},
        {"sword_counter_up", PoseKind::Attack, 0},
        {"sword_block_right_loop", PoseKind::Guard, 1},
        {"sword_parry_left", PoseKind::Guard, -1},
        {"sword_attack_blocked_left_loop", PoseKind::Stagger, -1},
        {"sword_damaged", PoseKind::Stagger, 0},
        {"sword_stun", PoseKind::Stagger, 0},
        {"sword_death", PoseKind::Fall, 0},
        {"sword_run", PoseKind::Run, 0},
        {"idle_right", PoseKind::Idle, 1},
        {"sword_idle_stand", PoseKind::Idle, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyClip(c.clip), c.kind) << c.clip;
        EXPECT_EQ(ClipSide(c.clip), c.side) << c.clip;
    }
}

TEST(DesktopPoses, AttackSwingsFromItsSideAcrossToTheOther) {
    for (int side : {-1, 1}) {
        const char* clip = side < 0 ? "sword_attack_left" : "sword_attack_right";
        const Pose windUp = PoseFor(clip, 0.35f);
        const Pose through = PoseFor(clip, 0.7f);
        EXPECT_GT(windUp.weaponYaw * side, 45.0f) << clip;
        EXPECT_LT(through.weaponYaw * side, -45.0f) << clip;
    }
    // An overhead cut raises the weapon, then brings it down.
    EXPECT_LT(PoseFor("sword_attack_up", 0.35f).weaponPitch, -60.0f);
    EXPECT_GT(PoseFor("sword_attack_up", 0.7f).weaponPitch, 30.0f);
}

TEST(DesktopPoses, GuardHoldsStaggerRecoversDeathStaysDown) {
    EXPECT_GT(PoseFor("sword_block_left_loop", 0.5f).weaponYaw, -60.0f);
    EXPECT_LT(PoseFor("sword_block_left_loop", 0.5f).weaponYaw, -20.0f);
    EXPECT_LT(PoseFor("sword_damaged", 0.5f).bodyPitch, -10.0f);
    EXPECT_NEAR(PoseFor("sword_damaged", 1.0f).bodyPitch, 0.0f, 0.5f);
    EXPECT_LT(PoseFor("sword_death", 1.0f).bodyPitch, -80.0f);
    EXPECT_LT(PoseFor("sword_death", 3.0f).bodyPitch, -80.0f); // a Once clip past its end
}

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
        ASSERT_EQ(s.size(), static_cast<std::size_t>(0.4f * kSynthRate)) << name;
        EXPECT_GT(Energy(s), 1e-5) << name << " is silent";
        for (float v : s)
            ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << name;
    }
    for (std::size_t a = 0; a < sounds.size(); ++a)
        for (std::size_t b = a + 1; b < sounds.size(); ++b)
            EXPECT_NE(sounds[a], sounds[b]) << names[a] << " / " << names[b];
    // Lengths outside the useful range are clamped, a broken length gets a default.
    EXPECT_EQ(SynthesizeSound("x", 0.0f).size(), static_cast<std::size_t>(0.05f * kSynthRate));
    EXPECT_EQ(SynthesizeSound("x", 60.0f).size(), static_cast<std::size_t>(1.5f * kSynthRate));
    EXPECT_FALSE(SynthesizeSound("x", NAN).empty());
}

TEST(DesktopGlyphs, FontMetricsScaleWithSizeAndBakeOnce) {
    GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(GlyphAtlas::DefaultFonts())) << "fonts-dejavu-core is not installed";
    EXPECT_GT(atlas.Advance(U'W', 20), atlas.Advance(U'i', 20));
    EXPECT_NEAR(atlas.Advance(U'W', 40), 2.0f * atlas.Advance(U'W', 20), 1e-3f);
    EXPECT_GE(atlas.LineHeight(20), 20.0f);
    EXPECT_NEAR(atlas.LineHeight(40), 2.0f * atlas.LineHeight(20), 1e-3f);
    const GlyphAtlas::Glyph& a = atlas.Get(U'A');
    EXPECT_GT(a.w, 0);
    EXPECT_EQ(&atlas.Get(U'A'), &a);
    EXPECT_EQ(atlas.Get(U' ').w, 0);
    EXPECT_GT(atlas.Get(U' ').advance, 0.0f);
    // A glyph no font has still advances (the replacement glyph's width).
    EXPECT_GT(atlas.Advance(U'\U0010FFFD', 20), 0.0f);
}

} // namespace
} // namespace engine

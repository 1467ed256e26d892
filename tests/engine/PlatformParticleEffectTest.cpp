// The placeholder particle effect: a one-shot grows and fades out over its duration and replays on
// each enable; a loop pulses without end.
#include "PresentSupport.h"

#include "engine/core/Resources.h"
#include "engine/platform/ParticleEffect.h"

namespace {

class PlatformParticleEffect : public presenttest::PresentTest {
protected:
    engine::ParticleEffect& Make(bool loop) {
        engine::ParticleEffect& effect =
            engine::GameObject::Create("Spark").AddComponent<engine::ParticleEffect>();
        // The fields are set after the component is added, so size and alpha have to follow their
        // current values: the first checks expect 0.2 and 0.8 before any frame has run.
        effect.duration = 0.5f;
        effect.startSize = 0.2f;
        effect.endSize = 1.0f;
        effect.loop = loop;
        effect.color = {1.0f, 0.5f, 0.2f, 0.8f};
        return effect;
    }
};

TEST_F(PlatformParticleEffect, AOneShotGrowsFadesOutAndReplaysOnEachEnable) {
    engine::ParticleEffect& effect = Make(false);
    EXPECT_FLOAT_EQ(effect.size(), 0.2f);
    EXPECT_FLOAT_EQ(effect.alpha(), 0.8f);
    // 15 frames of 1/60 are 0.25 of the 0.5 seconds, so halfway: size 0.2 + 0.5 * 0.8 = 0.6 and
    // alpha 0.8 * 0.5 = 0.4. The tolerance of 0.03 leaves room for one frame more or less, which
    // is worth about 0.027.
    Frames(15); // a quarter of a second
    EXPECT_NEAR(effect.size(), 0.6f, 0.03f);
    EXPECT_NEAR(effect.alpha(), 0.4f, 0.03f);
    // 45 frames in all make 0.75 seconds, well past the duration, so the size must be clamped
    // rather than grow on.
    Frames(30);
    EXPECT_FLOAT_EQ(effect.size(), 1.0f) << "it stays at its end size";
    EXPECT_FLOAT_EQ(effect.alpha(), 0.0f) << "and draws nothing once played out";
    effect.gameObject().SetActive(false);
    effect.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(effect.alpha(), 0.8f) << "a pooled effect plays again on each spawn";
}

TEST_F(PlatformParticleEffect, ALoopPulsesBetweenFullAndHalfStrengthWithoutEnd) {
    engine::ParticleEffect& effect = Make(true);
    // Each bound starts at the far end of the range, so the first sample replaces both.
    float lowest = 1.0f, highest = 0.0f;
    // 600 frames are 10 seconds, or 20 rounds of 0.5; the age has to wrap each round to stay below
    // the duration.
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        lowest = std::min(lowest, effect.alpha());
        highest = std::max(highest, effect.alpha());
        EXPECT_LT(effect.age(), effect.duration);
    }
    EXPECT_NEAR(highest, 0.8f, 0.01f);
    // Half of the colour's alpha of 0.8, so the loop dims but does not vanish.
    EXPECT_NEAR(lowest, 0.4f, 0.01f);
}

TEST_F(PlatformParticleEffect, TemplatesSetItsFields) {
    const engine::Template original("Glow", "inline",
                                    nlohmann::json::parse(R"({"name": "Glow", "components": [
        {"type": "ParticleEffect", "duration": 2, "startSize": 0.5, "endSize": 0.7, "loop": true,
         "color": [0.1, 0.2, 0.3, 0.4]}]})"));
    auto* effect = engine::Instantiate(original)->GetComponent<engine::ParticleEffect>();
    ASSERT_TRUE(effect);
    EXPECT_FLOAT_EQ(effect->duration, 2.0f);
    EXPECT_FLOAT_EQ(effect->endSize, 0.7f);
    EXPECT_TRUE(effect->loop);
    EXPECT_EQ(effect->color, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    // Problems reported to the fixture's sink land here, so the template must load without one.
    EXPECT_TRUE(issues.empty());
}

} // namespace

/*
 * Steps an alpha fade and a scale tween through quarter-second frames and checks the values they
 * write, when they end and what follows the end. The fade tests share a helper that builds a fresh
 * sprite and tween, so they read the current sprite and the count of finish notices from the
 * fixture. The popup test builds its own object, because its result depends on the order of setup
 * and activation.
 */
#include "UiSupport.h"

namespace {

using engine::TweenAlpha;
using engine::UITweener;
using uitest::UiTest;

class UiTweenTest : public UiTest {
protected:
    TweenAlpha& Fade(bool ignoreTimeScale) {
        engine::GameObject& object = Object("Faded");
        widget = &object.AddComponent<engine::UISprite>();
        TweenAlpha& tween = object.AddComponent<TweenAlpha>();
        tween.from = 0.0f;
        tween.to = 1.0f;
        tween.duration = 1.0f;
        tween.delay = 0.5f;
        tween.ignoreTimeScale = ignoreTimeScale;
        tween.onFinished.emplace_back([this] { ++finished; });
        // Comes after the settings, so the run begins with these values and the full delay.
        tween.ResetToBeginning();
        return tween;
    }
    engine::UISprite* widget = nullptr;
    int finished = 0;
};

// Delay and fade run on the same clock: at scale 0.5 a 0.25 s frame counts as 0.125 s, so 0.5 s of
// delay plus 1 s of fade takes 12 frames instead of 6. A finishFrame of 0 means never.
TEST_F(UiTweenTest, TimingAndFinishWithAndWithoutTimeScale) {
    const struct {
        float timeScale;
        bool ignoreTimeScale;
        std::vector<float> alphas; // after each frame of 0.25 s
        int finishFrame;           // 1-based frame in which it finishes
    } cases[] = {
        {1.0f, false, {0, 0, 0.25f, 0.5f, 0.75f, 1, 1}, 6},
        {0.5f, false, {0, 0, 0, 0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1, 1}, 12},
        {0.5f, true, {0, 0, 0.25f, 0.5f, 0.75f, 1, 1}, 6},
        {0.0f, false, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        finished = 0;
        TweenAlpha& tween = Fade(c.ignoreTimeScale);
        for (std::size_t frame = 0; frame < c.alphas.size(); ++frame) {
            Frame(0.25f);
            EXPECT_NEAR(widget->alpha(), c.alphas[frame], 1e-5f)
                << "scale " << c.timeScale << " frame " << frame + 1;
            const bool done = c.finishFrame != 0 && static_cast<int>(frame) + 1 >= c.finishFrame;
            EXPECT_EQ(finished, done ? 1 : 0) << "scale " << c.timeScale << " frame " << frame + 1;
            EXPECT_EQ(tween.enabled(), !done);
        }
        // From here until the next Fade, `widget` dangles.
        engine::DestroyImmediate(&tween.gameObject());
    }
}

TEST_F(UiTweenTest, ReverseFactorAndGroups) {
    TweenAlpha& tween = Fade(true);
    tween.delay = 0.0f;
    tween.tweenGroup = 3;
    // Sampled at once, without a frame; PlayReverse then goes on from 0.5 and needs two frames to
    // reach 0.
    tween.SetTweenFactor(0.5f);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.5f);
    tween.PlayReverse();
    Frame(0.25f);
    EXPECT_NEAR(tween.tweenFactor(), 0.25f, 1e-5f);
    Frame(0.25f);
    EXPECT_EQ(tween.tweenFactor(), 0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween.enabled());
    tween.PlayForward();
    for (int i = 0; i < 4; ++i) {
        Frame(0.25f);
    }
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(UITweener::FindGroup(*root, 3), (std::vector<UITweener*>{&tween}));
    EXPECT_TRUE(UITweener::FindGroup(*root, 1).empty());
}

TEST_F(UiTweenTest, PlayOnEnableThenDeactivateOrReturnToPool) {
    engine::GameObject& popup = Object("Popup");
    // Inactive during setup, so the first enabling already finds the range and playOnEnable.
    popup.SetActive(false);
    auto& scale = popup.AddComponent<engine::TweenScale>();
    scale.from = glm::vec3(0.5f);
    scale.to = glm::vec3(2.0f);
    scale.duration = 0.5f;
    scale.playOnEnable = true;
    scale.endAction = UITweener::EndAction::Deactivate;
    popup.SetActive(true);
    EXPECT_EQ(popup.transform().localScale(), glm::vec3(0.5f)); // enabling sampled the beginning
    Frame(0.25f);
    // Halfway through the 0.5 s: 0.5 + 0.5 * 1.5 = 1.25.
    EXPECT_NEAR(popup.transform().localScale().x, 1.25f, 1e-5f);
    Frame(0.25f);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(popup.transform().localScale(), glm::vec3(2.0f));

    std::vector<engine::GameObject*> returned;
    UITweener::SetReturnToPool([&](engine::GameObject& object) { returned.push_back(&object); });
    scale.endAction = UITweener::EndAction::ReturnToPool;
    popup.SetActive(true); // plays again from the beginning
    EXPECT_EQ(popup.transform().localScale(), glm::vec3(0.5f));
    Frame(0.25f);
    EXPECT_TRUE(returned.empty());
    Frame(0.25f);
    EXPECT_EQ(returned, (std::vector<engine::GameObject*>{&popup}));
    // The hook is static and refers to the local `returned`, so it is cleared before that goes out
    // of scope.
    UITweener::SetReturnToPool(nullptr);
}

} // namespace

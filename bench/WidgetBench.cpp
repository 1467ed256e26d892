// One UI frame: a panel set of 300 widgets with 20 running tweens and one touch dispatched, the cost
// the HUD and every screen add to each frame.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/UI.h"

namespace {

// Everything before the timed loop is set-up and everything after it tear-down. The library may
// call this function several times while it settles on an iteration count, so each call builds its
// own engine and clears the shared state it touched.
void BM_WidgetFrame(benchmark::State& state) {
    engine::Engine engine(std::filesystem::temp_directory_path());
    engine::RegisterUIComponents();
    engine::Screen::Instance().SetSize(1280, 720);
    engine::Input& input = engine::Input::Instance();
    // Input and touches live outside the engine instance, so a touch left held by an earlier run
    // would otherwise carry into this one.
    input.Reset();
    engine::UICamera::ResetTouches();
    engine::Localization::Main().Load("KEY,English\nscore,Score {0}\n");

    engine::GameObject& root = engine::GameObject::Create("UI Root");
    root.AddComponent<engine::UIRoot>();
    engine::GameObject::Create("UI Camera").AddComponent<engine::UICamera>();

    // Five panels of 60 widgets: a third labels (some localised), the rest sprites, half of the sprites
    // touchable buttons; the fourth panel clips, as a scroll list would.
    int tweens = 0;
    for (int p = 0; p < 5; ++p) {
        engine::GameObject& panelObject = engine::GameObject::Create("Panel " + std::to_string(p));
        panelObject.transform().SetParent(&root.transform(), false);
        auto& panel = panelObject.AddComponent<engine::UIPanel>();
        panel.SetDepth(p);
        if (p == 3) {
            panel.clipping = engine::UIPanel::Clipping::Clip;
            panel.SetBaseClipRegion({0, 0, 400, 300});
        }
        for (int w = 0; w < 60; ++w) {
            engine::GameObject& object = engine::GameObject::Create("Widget " + std::to_string(w));
            object.transform().SetParent(&panelObject.transform(), false);
            // Ten columns 120 apart and six rows 110 apart: widget 59 lands at 9 * 120 - 540 = 540
            // and 5 * 110 - 280 = 270. The row relies on w / 10 being an integer division.
            object.transform().SetLocalPosition(
                {(w % 10) * 120.0f - 540.0f, (w / 10) * 110.0f - 280.0f, 0.0f});
            if (w % 3 == 0) {
                auto& label = object.AddComponent<engine::UILabel>();
                label.SetDepth(w);
                if (w % 6 == 0) {
                    label.SetKey("score");
                } else {
                    label.SetText("[FFD700]1,234[-] gold");
                }
            } else {
                auto& sprite = object.AddComponent<engine::UISprite>();
                sprite.SetSpriteName("button");
                sprite.SetDepth(w);
                if (w % 2 == 0) {
                    object.AddComponent<engine::UIBoxCollider>();
                    object.AddComponent<engine::UIButton>().onClick.emplace_back([] {});
                }
            }
            // w = 1, 16, 31 and 46 match, four in each panel, so the fifth panel brings the count
            // to 20. None of them divides by 3, so every tween sits on a sprite; PingPong keeps
            // them running through the measurement.
            if (tweens < 20 && w % 15 == 1) {
                auto& tween = object.AddComponent<engine::TweenAlpha>();
                tween.from = 0.2f;
                tween.to = 1.0f;
                tween.style = engine::UITweener::Style::PingPong;
                ++tweens;
            }
        }
    }
    engine.Step(engine::HeadlessDriver::kStep); // Start hooks

    // Widget 2 sits at (-300, -280); adding half of the 1280 by 720 screen gives (340, 80). The
    // figures follow SetSize and the grid above, so change them together.
    const glm::vec2 button(640.0f - 540.0f + 120.0f * 2.0f, 360.0f - 280.0f); // widget 2, a button
    bool down = false;
    // Read after the set-up and the first step, so that only the loop's allocations count.
    const auto allocationsBefore = qorn::bench::AllocationCount();
    for (auto _ : state) {
        input.BeginFrame();
        // One press takes two iterations, down and then up. An odd iteration count ends with the
        // touch held, which the last Reset clears.
        if (down) {
            input.TouchUp(0, button);
        } else {
            input.TouchDown(0, button);
        }
        down = !down;
        engine.Step(engine::HeadlessDriver::kStep);
    }
    state.counters["allocs/frame"] = static_cast<double>(qorn::bench::AllocationCount() - allocationsBefore) /
                                     static_cast<double>(state.iterations());
    state.counters["tweens"] = tweens;
    engine.Shutdown();
    engine::Localization::Main().Clear();
    input.Reset();
}
BENCHMARK(BM_WidgetFrame);

} // namespace

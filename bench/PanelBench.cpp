// One lobby-like frame of the panel framework: three panels (a currency bar, two tab screens) of 200
// widgets in all, an endless list of 50 rows under a finger that keeps dragging it, and a tab switch
// every 30 frames through the tab bar's toggles (the old screen runs its tween back, the new one in).
#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/UI.h"
#include "ui/UIComponents.h"
#include "ui/UIMenuList.h"
#include "ui/UIPanelBase.h"
#include "ui/UISystem.h"
#include "ui/UIWrapContentExtension.h"

namespace {

using qorn::UIPanelBase;

// Builds a small UI by hand and times engine steps while scripted touch input and tab toggles keep
// it busy. Panel makes the screens and enters them in the UISystem, the wrap list gets its rows
// through two callbacks, and the toggles open screens through the menu. Each object is wired while
// inactive and switched on afterwards. The step lambda drives both the warm-up and the timed loop,
// so finger position, direction and frame number carry over from one to the other.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                          glm::vec3 at = glm::vec3(0.0f)) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(at);
    return object;
}

// A panel of `widgets` sprites and labels in rows, with a tween of group 1.
UIPanelBase& Panel(qorn::UISystem& ui, const std::string& name, qorn::PanelType type, int widgets,
                   int depth) {
    engine::GameObject& object = Child(ui.gameObject(), name);
    // Stays inactive while it is built, so the type and the tween are set before the panel is
    // first shown.
    object.SetActive(false);
    object.AddComponent<engine::UIPanel>().SetDepth(depth);
    auto& tween = object.AddComponent<engine::TweenAlpha>();
    tween.from = 0.0f;
    tween.to = 1.0f;
    tween.duration = 0.1f;
    tween.tweenGroup = 1;
    tween.SetEnabled(false);
    for (int w = 0; w < widgets; ++w) {
        // Ten widgets to a row, 120 apart, with rows 90 apart; w / 10 is an integer division.
        // Widget 23 lands at x = 3 * 120 - 540 = -180 and y = 2 * 90 - 300 = -120.
        engine::GameObject& widget =
            Child(object, "Widget", {(w % 10) * 120.0f - 540.0f, (w / 10) * 90.0f - 300.0f, 0.0f});
        // The mix repeats every six widgets: 0 and 3 are labels, 1 and 5 plain sprites, 2 and 4
        // sprites with a collider and a button.
        if (w % 3 == 0) {
            auto& label = widget.AddComponent<engine::UILabel>();
            label.SetText("1,234 gold");
            label.SetDepth(w + 1);
        } else {
            auto& sprite = widget.AddComponent<engine::UISprite>();
            sprite.SetSpriteName("button");
            sprite.SetDepth(w + 1);
            if (w % 2 == 0) {
                widget.AddComponent<engine::UIBoxCollider>();
                widget.AddComponent<engine::UIButton>();
            }
        }
    }
    auto& panel = object.AddComponent<UIPanelBase>();
    panel.type = type;
    panel.blockScreenOn = false;
    // Entered by hand because the panel is built here; later it is shown by its name.
    ui.createdList.emplace_back(&object);
    return panel;
}

void BM_PanelFrame(benchmark::State& state) {
    engine::Engine engine(std::filesystem::temp_directory_path());
    qorn::RegisterUIFrameworkComponents();
    engine::Screen::Instance().SetSize(1280, 720);
    engine::Input& input = engine::Input::Instance();
    // The input instance is shared by the whole process, so touches left by an earlier run are
    // dropped first.
    input.Reset();
    engine::UICamera::ResetTouches();

    engine::GameObject& manager = engine::GameObject::Create("UISystem");
    manager.AddComponent<engine::UIRoot>();
    Child(manager, "UI Camera").AddComponent<engine::UICamera>();
    auto& ui = manager.AddComponent<qorn::UISystem>();

    // The currency bar (40 widgets) and two tab screens: Character (60) and Inventory (50 plus the list's
    // 10 rows of 5).
    Panel(ui, "Panel Currency", qorn::PanelType::None, 40, 30);
    Panel(ui, "Panel CharacterStatus", qorn::PanelType::MainLobby, 60, 10);
    UIPanelBase& inventory = Panel(ui, "Panel Inventory", qorn::PanelType::MainLobby, 50, 10);

    engine::GameObject& view = Child(inventory.gameObject(), "List", {0.0f, 0.0f, 0.0f});
    auto& clip = view.AddComponent<engine::UIPanel>();
    clip.SetDepth(11);
    clip.clipping = engine::UIPanel::Clipping::Clip;
    clip.SetBaseClipRegion({0.0f, 0.0f, 600.0f, 400.0f});
    view.AddComponent<engine::UIScrollView>().movement = engine::UIScrollView::Movement::Vertical;
    view.AddComponent<engine::UIBoxCollider>().size = glm::vec3(600.0f, 400.0f, 0.0f);
    engine::GameObject& content = Child(view, "Content", {0.0f, 160.0f, 0.0f});
    // Kept inactive until the item size and both callbacks are set.
    content.SetActive(false);
    auto& wrap = content.AddComponent<qorn::UIWrapContentExtension>();
    // Rows are 76 high, which leaves a gap of 4; the 400 high clip region spans five of them.
    wrap.itemSize = 80;
    constexpr int kRows = 50;
    wrap.onCreateItem = [] {
        engine::GameObject& row = engine::GameObject::Create("Row");
        row.AddComponent<engine::UISprite>().SetDimensions(580, 76);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& icon = engine::GameObject::Create("Icon");
            icon.transform().SetParent(&row.transform(), false);
            icon.transform().SetLocalPosition({-240.0f + 70.0f * i, 0.0f, 0.0f});
            icon.AddComponent<engine::UISprite>().SetDimensions(60, 60);
        }
        // The label must be added after the three icons: onUpdateItem looks for it as child 3.
        engine::GameObject& text = engine::GameObject::Create("Text");
        text.transform().SetParent(&row.transform(), false);
        text.transform().SetLocalPosition({120.0f, 0.0f, 0.0f});
        text.AddComponent<engine::UILabel>().SetText("Row 00");
        row.AddComponent<engine::UIDragScrollView>();
        row.AddComponent<engine::UIBoxCollider>().size = glm::vec3(580.0f, 76.0f, 0.0f);
        return &row;
    };
    // Static, so the lambda can count without a capture. It is not reset between runs, hence the
    // difference taken from fillsBefore.
    static long fills = 0;
    wrap.onUpdateItem = [](engine::GameObject& row, int, int real) {
        ++fills;
        // Only indices 0 to 49 have data; a row given a higher index is hidden and its label left
        // alone.
        if (real >= kRows) {
            row.SetActive(false);
            return;
        }
        // The text is composed on the stack, so the callback adds no string allocation of its own
        // to the count. After "Row " 12 characters remain, enough for any 32-bit int.
        std::array<char, 16> text{'R', 'o', 'w', ' '};
        auto end = std::to_chars(text.data() + 4, text.data() + text.size(), real).ptr;
        if (auto* label = row.transform().GetChild(3)->gameObject().GetComponent<engine::UILabel>()) {
            label->SetText(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
        }
    };
    content.SetActive(true);

    // The tab bar: two toggles of one group opening the two screens.
    engine::GameObject& bar = Child(manager, "Menu");
    bar.SetActive(false);
    auto& menu = bar.AddComponent<qorn::UIMenuList>();
    std::array<qorn::UIToggleDefault*, 2> tabs{};
    for (int t = 0; t < 2; ++t) {
        auto& toggle = Child(bar, "Tab").AddComponent<qorn::UIToggleDefault>();
        toggle.group = 18;
        // The index t is captured by value because it ends with the loop, while menu outlives the
        // toggles' use here.
        toggle.onSelect.emplace_back([&menu, t] { t == 0 ? menu.ShowCharacter() : menu.ShowInventory(); });
        tabs[static_cast<std::size_t>(t)] = &toggle;
        menu.toggles.emplace_back(&toggle);
    }
    bar.SetActive(true);
    ui.ShowPanel("Panel Currency");
    engine.Step(engine::HeadlessDriver::kStep); // Start hooks: the list fills, the tabs start off
    // Must follow the step above, whose Start hooks leave the tabs off. Tab 1 opens Inventory, the
    // screen that holds the dragged list.
    tabs[1]->Set(true);
    wrap.UpdateItemCount(kRows);

    // The finger holds the list and sweeps it from top to bottom and back.
    const glm::vec2 fingerStart(640.0f, 360.0f);
    glm::vec2 finger = fingerStart;
    float direction = 1.0f;
    input.BeginFrame();
    input.TouchDown(0, finger);
    engine.Step(engine::HeadlessDriver::kStep);
    input.BeginFrame();
    long frame = 0;
    auto step = [&] {
        // At 12 a frame the finger passes the 3400 limit on the 284th step, at 3408, and turns; on
        // the way back it turns once it is above its starting point.
        finger.y += 12.0f * direction;
        // A drag stays with the list when the finger leaves the screen: it runs the whole list through.
        if (finger.y > fingerStart.y + 3400.0f || finger.y < fingerStart.y) {
            direction = -direction;
        }
        input.TouchMove(0, finger);
        // Frame 30 asks for tab 1, which is already on; frame 60 switches to Character, frame 90
        // back to Inventory, and so on.
        if (++frame % 30 == 0) {
            tabs[static_cast<std::size_t>((frame / 30) % 2)]->Set(true);
        }
        engine.Step(engine::HeadlessDriver::kStep);
        // Opens the next input frame after the engine has used this one, so the next move belongs
        // to the next step.
        input.BeginFrame();
    };
    // 240 frames hold eight tab requests, so both screens have been opened before counting starts.
    for (int warm = 0; warm < 240; ++warm) {
        step();
    }

    const long fillsBefore = fills;
    const auto allocationsBefore = qorn::bench::AllocationCount();
    for (auto _ : state) {
        step();
    }
    state.counters["allocs/frame"] = static_cast<double>(qorn::bench::AllocationCount() - allocationsBefore) /
                                     static_cast<double>(state.iterations());
    state.counters["rowFills/frame"] =
        static_cast<double>(fills - fillsBefore) / static_cast<double>(state.iterations());
    // Summed once after the loop, so it describes the final state and is not an average over
    // frames.
    int widgets = 0;
    for (engine::UIPanel* panel : engine::UIPanel::list()) {
        widgets += static_cast<int>(panel->widgets().size());
    }
    state.counters["widgetsShown"] = widgets;
    engine.Shutdown();
    // Localization and input are process-wide, so they are cleared for whichever benchmark runs
    // next.
    engine::Localization::Main().Clear();
    input.Reset();
}
BENCHMARK(BM_PanelFrame);

} // namespace

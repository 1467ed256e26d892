/*
 * Keeps the latest value or a running list of what each view is told, so that a test can read it
 * back from public fields. The skill bar and the stance selector make themselves the current
 * instance while enabled, which is how the battle finds them. The panel recorder instead places
 * itself in a global hook for as long as it lives.
 */
#pragma once

// Stand-ins of the HUD and panel hooks for battle tests: they record what the presented battle tells
// them through the interfaces of battle/HudViews.h.

#include "battle/BattleHooks.h"
#include "battle/ClientActor.h"
#include "battle/HudViews.h"
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace qorn::test {

class RecordingStatus final : public Battle::ActorStatusView {
public:
    int hp = 0;
    // Pointers for comparison only. They do not keep the effects alive, so do not read through one
    // whose effect may be gone.
    std::vector<const ClientEffect*> icons;
    void UpdateHealth(const ClientActor& actor) override { hp = actor.hp; }
    void AttachEffect(const std::shared_ptr<const ClientEffect>& effect) override {
        icons.push_back(effect.get());
    }
    void DetachEffect(const ClientEffect& effect) override {
        // An effect that was never attached is ignored, and one call removes one entry.
        if (auto found = std::find(icons.begin(), icons.end(), &effect); found != icons.end())
            icons.erase(found);
    }
    void DetachEffectAll() override { icons.clear(); }
};

class RecordingText final : public Battle::FloatingTextView {
public:
    std::string text;
    void SetupText(engine::Transform&, std::string_view value) override { text.assign(value); }
};

class RecordingSkillBar final : public Battle::SkillBarView {
public:
    std::vector<std::pair<int, float>> highlights;
    std::vector<int> focused;
    void Highlight(int index, float time) override { highlights.emplace_back(index, time); }
    void FocusOn(int index) override { focused.push_back(index); }
    // Removes all entries of the index, so a single call undoes repeated focusing.
    void FocusOff(int index) override { std::erase(focused, index); }

protected:
    void OnEnable() override { current = this; }
    void OnDisable() override {
        // Another bar may have been enabled in the meantime, and disabling this one must not clear
        // that newer one.
        if (current.Get() == this)
            current.Reset();
    }
};

class RecordingStanceSelector final : public Battle::StanceSelectorView {
public:
    std::vector<std::pair<int, float>> highlights;
    // Stays -1 until ChangeUI is called, which tells "never changed" from index 0.
    int currentIndex = -1;
    void Highlight(int number, float time) override { highlights.emplace_back(number, time); }
    void FocusOn(int) override {}
    void FocusOff(int) override {}
    void ChangeUI(int index) override { currentIndex = index; }

protected:
    void OnEnable() override { current = this; }
    void OnDisable() override {
        if (current.Get() == this)
            current.Reset();
    }
};

// The panels the battle asked to show, in order, while the object lives.
struct PanelRecorder {
    std::vector<std::string> shown;
    PanelRecorder() {
        Battle::Hooks::showPanel = [this](std::string_view name, bool) {
            shown.emplace_back(name);
        };
    }
    // Clears the hook because its function holds a pointer to this object. It does not bring back
    // an earlier hook, so use one recorder at a time.
    ~PanelRecorder() { Battle::Hooks::showPanel = nullptr; }
    // A copy would not be the object the hook points to, and its destructor would clear the hook
    // early.
    PanelRecorder(const PanelRecorder&) = delete;
    PanelRecorder& operator=(const PanelRecorder&) = delete;
};

inline void RegisterRecorders() {
    // One flag for the whole program, even when several test files include this header, so
    // repeated calls register the component once.
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::RegisterComponent<RecordingText>("RecordingText");
    }
}

} // namespace qorn::test

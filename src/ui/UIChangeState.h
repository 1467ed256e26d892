#pragma once

#include "battle/BattleHooks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <utility>
#include <vector>

namespace qorn {

// The stance selector as the battle scripts see it: buttons for stance 1 (left), 2 (up) and 3 (right).
// The full selector comes with the HUD; this keeps what was asked of it.
class UIChangeState : public engine::Component {
public:
    static inline engine::Handle<UIChangeState> current;

    int buttonCount = 3;
    int currentIndex = -1;
    std::vector<std::pair<int, float>> highlights; // (stance number, seconds)
    std::vector<int> focused;                      // stance numbers with the focus mark on

    void Highlight(int number, float time) {
        if (number >= 1 && number <= buttonCount)
            highlights.emplace_back(number, time);
    }
    void FocusOn(int number);
    void FocusOff(int number);
    // Marks the button of the 0-based index as the current one.
    void ChangeUI(int index) {
        if (index >= 0 && index < buttonCount)
            currentIndex = index;
    }

protected:
    // The simulation's player stance change reaches the selector that is enabled.
    void OnEnable() override {
        current = this;
        Battle::Hooks::changeStanceSelector = [](int index) {
            if (UIChangeState* selector = current.Get())
                selector->ChangeUI(index);
        };
    }
    void OnDisable() override {
        if (current.Get() != this)
            return;
        current.Reset();
        Battle::Hooks::changeStanceSelector = nullptr;
    }
};

} // namespace qorn

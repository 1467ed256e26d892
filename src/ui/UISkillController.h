#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <utility>
#include <vector>

namespace qorn {

class ClientSkillController;

// The skill bar as the battle scripts see it: the bar that is enabled (current) and its highlight and
// focus marks. The full bar with its buttons comes with the HUD; this keeps what was asked of it.
class UISkillController : public engine::Component {
public:
    static inline engine::Handle<UISkillController> current;

    int buttonCount = 10;
    std::vector<std::pair<int, float>> highlights; // (index, seconds), in call order
    std::vector<int> focused;                      // indices with the focus mark on

    void Highlight(int index, float time) {
        if (index >= 0 && index < buttonCount)
            highlights.emplace_back(index, time);
    }
    void FocusOn(int index);
    void FocusOff(int index);
    // Binds the bar to the player's presented skill controller through its callbacks.
    void Initialize(ClientSkillController& skillController);

    // What the callbacks last reported, per slot.
    std::vector<bool> visible = std::vector<bool>(10, false);
    std::vector<bool> active = std::vector<bool>(10, false);
    int activeCalls = 0;
    int inactiveCalls = 0;

protected:
    void OnEnable() override { current = this; }
    void OnDisable() override {
        if (current.Get() == this)
            current.Reset();
    }
};

} // namespace qorn

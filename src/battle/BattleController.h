#pragma once

namespace qorn {

// The door through which battle scripts reach the HUD and the device without holding them: each hook
// acts on the widget that is current at that moment and does nothing without one.
class BattleController {
public:
    static void HighlightSlot(int index, float time);
    static void FocusSlotOn(int index);
    static void FocusSlotOff(int index);
    static void HighlightStance(int number, float time);
    static void FocusStanceOn(int number);
    static void FocusStanceOff(int number);
    static void OnVibrate(float time);
    static void ShowWarning();
};

} // namespace qorn

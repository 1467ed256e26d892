#pragma once

// The teaching script of the tutorial: a fixed list of steps, each driving the tutorial stage's
// operations (messages and explanation pages of its panel, the monster's scripted idles, the skill
// slots). A step runs when the previous one is declared finished; the script never decides that
// itself. Each frame it keeps the fighters alive while the monster is immortal and, in the free battle,
// shows one hint per band of the monster's health.

#include <array>
#include <cstddef>

namespace qorn {
class Tutorial;
}

namespace qorn::Battle {

class TutorialStage {
public:
    using OnEvent = void (TutorialStage::*)();
    static constexpr int kEventCount = 21;
    static constexpr float kHealCheckSeconds = 1.0f;

    Tutorial* controller = nullptr;
    int eventIndex = 0;
    std::array<OnEvent, kEventCount> eventArray{};
    float totalTime = 0.0f;
    float tickTime = 1.0f;
    bool immortalMode = true;
    bool battleOn = false;
    std::array<bool, 5> action{}; // once-only hint marks: entries 0, 2 and 4

    // Takes the stage and runs the step at eventIndex.
    void Init(Tutorial& stage);
    // Moves on to the next step and runs it; past the last one, nothing.
    void SequenceEnd();
    void Update(float deltaTime);

    // For tests and the headless run: how many steps ran, and which ran last.
    int stepsRun() const { return stepsRun_; }

private:
    void Run(int index);
    void IdleSwap(const char* script);

    void event1();
    void event1_2();
    void event2();
    void event3();
    void event4();
    void event4_2();
    void event5();
    void event5_2();
    void event6();
    void event6_2();
    void event7();
    void event7_2();
    void event8();
    void event8_2();
    void event9();
    void event9_2();
    void event10();
    void event11();
    void event11_2();
    void event12();
    void event12_2();

    int stepsRun_ = 0;
};

} // namespace qorn::Battle

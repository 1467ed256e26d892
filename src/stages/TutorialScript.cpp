/*
 * Runs the lessons as a table of member functions indexed by eventIndex. Init binds the stage and
 * runs the current entry, and each SequenceEnd call advances by one. Update works beside the
 * steps, healing on a timer and choosing hints from the monster's health. The two sides meet in
 * immortalMode and battleOn, which event10 flips to turn the guided lessons into a real fight.
 */
#include "stages/TutorialScript.h"

#include "stages/Tutorial.h"

namespace qorn::Battle {

namespace {
constexpr const char* kIdle = "idle";
} // namespace

void TutorialStage::Init(Tutorial& stage) {
    controller = &stage;
    // The position in this list is the step number: event1 is 0, event10 is 16 and event12_2 is
    // 20. The entries must match kEventCount, since a shorter list would leave null member
    // pointers that Run would call.
    eventArray = {&TutorialStage::event1,    &TutorialStage::event1_2, &TutorialStage::event2,
                  &TutorialStage::event3,    &TutorialStage::event4,   &TutorialStage::event4_2,
                  &TutorialStage::event5,    &TutorialStage::event5_2, &TutorialStage::event6,
                  &TutorialStage::event6_2,  &TutorialStage::event7,   &TutorialStage::event7_2,
                  &TutorialStage::event8,    &TutorialStage::event8_2, &TutorialStage::event9,
                  &TutorialStage::event9_2,  &TutorialStage::event10,  &TutorialStage::event11,
                  &TutorialStage::event11_2, &TutorialStage::event12,  &TutorialStage::event12_2};
    Run(eventIndex);
}

// After step 20 the index becomes 21 and nothing runs; it then stays there, however often this is
// called. The index moves before Run, so a step sees its own number in eventIndex.
void TutorialStage::SequenceEnd() {
    if (eventIndex >= kEventCount)
        return;
    ++eventIndex;
    if (eventIndex < kEventCount)
        Run(eventIndex);
}

void TutorialStage::Run(int index) {
    if (!controller || index < 0 || index >= kEventCount)
        return;
    ++stepsRun_;
    (this->*eventArray[static_cast<std::size_t>(index)])();
}

void TutorialStage::Update(float deltaTime) {
    if (!controller)
        return;
    totalTime += deltaTime;
    // The timer restarts from zero and drops the excess: with frames of 0.4 s the sum reaches 1.2
    // on the third frame, heals, and begins again. The player's heal goes on after immortalMode
    // ends, the monster's doesn't.
    if (totalTime > kHealCheckSeconds) {
        totalTime = 0.0f;
        controller->TakeHealPlayer(50);
        if (immortalMode)
            controller->TakeHealEnemy(50);
    }
    if (!battleOn)
        return;
    // The bands are 96 and up, 51 to 95, and 1 to 50; at 0 no hint is shown. Each mark is set
    // once, so healing back into a band doesn't repeat its hint, and a drop from 97 straight to 40
    // passes over the middle one.
    const int p = controller->percentEnemyHp();
    if (p >= 96) {
        if (!action[0]) {
            action[0] = true;
            controller->SetupTopMessage("tutorial_mission_10");
        }
    } else if (p >= 51) {
        if (!action[2]) {
            action[2] = true;
            controller->SetActiveTopMessage(false);
            controller->SetupTopMessage("left_delay_hint");
        }
    } else if (p >= 1) {
        if (!action[4]) {
            action[4] = true;
            controller->SetActiveTopMessage(false);
            controller->SetupTopMessage("series_attack_delay_hint");
        }
    }
}

// The state key stays the same and only the script behind it changes, so the old registration is
// removed before the new one is made.
void TutorialStage::IdleSwap(const char* script) {
    controller->UnregisterStateEnemy(kIdle);
    controller->RegisterStateEnemy(kIdle, script);
}

void TutorialStage::event1() {
    controller->SetupTutorialExplantion(8);
}

void TutorialStage::event1_2() {
    controller->SetupTopMessage("tutorial_mission_1");
}

void TutorialStage::event2() {
    controller->SetActiveTopMessage(false);
    controller->SetupTopMessage("tutorial_mission_2");
}

void TutorialStage::event3() {
    // Slots hidden here come back in stages: 0 and 1 in event7, 2 in event8, and all of them in
    // event10.
    controller->InvisibleSlotAll();
    controller->SetActiveTopMessage(false);
    controller->SetupTutorialExplantion(0);
    IdleSwap("Battle.Monster.Sword.idle_tutorial_1");
}

void TutorialStage::event4() {
    controller->InvisibleSlotAll();
    controller->SetupTutorialExplantion(1);
}

void TutorialStage::event4_2() {
    controller->SetupNextTutorialMessage("tutorial_mission_4");
}

void TutorialStage::event5() {
    IdleSwap("Battle.Monster.Sword.idle_tutorial_2");
    controller->SetupTutorialExplantion(2);
}

void TutorialStage::event5_2() {
    controller->SetupNextTutorialMessage("tutorial_mission_5");
}

void TutorialStage::event6() {
    IdleSwap("Battle.Monster.Sword.idle_tutorial_3");
    controller->SetupTutorialExplantion(3);
}

void TutorialStage::event6_2() {
    controller->SetupNextTutorialMessage("tutorial_mission_6");
}

void TutorialStage::event7() {
    controller->VisibleSlot(0);
    controller->VisibleSlot(1);
    IdleSwap("Battle.Monster.Sword.idle_tutorial_7");
    controller->SetupTutorialExplantion(4);
}

void TutorialStage::event7_2() {
    controller->SetupNextTutorialMessage("tutorial_mission_7");
}

void TutorialStage::event8() {
    controller->VisibleSlot(2);
    IdleSwap("Battle.Monster.Sword.idle_tutorial_8");
    controller->SetupTutorialExplantion(5);
}

void TutorialStage::event8_2() {
    controller->SetupNextTutorialMessage("tutorial_mission_8");
}

void TutorialStage::event9() {
    IdleSwap("Battle.Monster.Sword.idle_tutorial_9");
    controller->SetupTutorialExplantion(6);
}

void TutorialStage::event9_2() {
    controller->SetupNextTutorialMessage("tutorial_mission_9");
}

// Clearing immortalMode ends the monster's timed healing, so it gets one last large heal here
// before the fight. battleOn lets Update start showing the health hints.
void TutorialStage::event10() {
    controller->VisibleSlotAll();
    immortalMode = false;
    battleOn = true;
    controller->TakeHealEnemy(99);
    IdleSwap("Battle.Monster.Sword.idle");
    controller->SetupTopMessage("tutorial_mission_10");
}

void TutorialStage::event11() {
    controller->SetupTutorialExplantion(7);
    controller->SetActiveTopMessage(false);
}

// An empty step still uses up one SequenceEnd call. Removing it would bring event12 forward by one
// call and change the table's size.
void TutorialStage::event11_2() {}

void TutorialStage::event12() {
    controller->SetupTutorialExplantion(9);
}

void TutorialStage::event12_2() {
    controller->SetupTopMessage("tutorial_mission_13");
}

} // namespace qorn::Battle

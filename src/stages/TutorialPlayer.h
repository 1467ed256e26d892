#pragma once

// A scripted player for headless runs of the new-player road: it makes a hero at the character
// creation, then plays the tutorial as a player following its hints would (answers each page and
// message, walks to the monster, fights, takes each open portal once the lesson in hand is done, and
// leaves by the exit), and ends the run in the checkpoint hub. It tells each tutorial step it sees.

#include "engine/core/Component.h"
#include "stages/ScriptedFighter.h"

namespace qorn {

class Tutorial;

class TutorialPlayer : public engine::Component {
public:
    TutorialPlayer();
    // A persistent player object; the run ends once it stands in the checkpoint hub.
    static TutorialPlayer& Install();

    // Steps of the tutorial seen so far.
    int stepsSeen() const { return stepsSeen_; }

protected:
    void Update() override;

private:
    static constexpr long kQuietFrames = 90; // a lesson's page shows 1 s after its step starts

    void CreateHero();
    void PlayTutorial(Tutorial& stage);
    bool AnswerPanel(Tutorial& stage);
    void Walk(Tutorial& stage);

    ScriptedFighter fighter_;
    int lastStep_ = -1;
    int stepsSeen_ = 0;
    long quietFrames_ = 0;
    bool heroAsked_ = false;
    bool exitTaken_ = false;
    long clearedFrames_ = -1;
    bool ended_ = false;
};

} // namespace qorn

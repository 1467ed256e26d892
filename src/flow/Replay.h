#pragma once

// A replay: a small script of touches and back-key presses that plays the game as a finger would.
// Each step is one line; '#' starts a comment. Quoted words may hold spaces.
//
//   tap "PANEL" "PATH"          tap the widget: PATH names objects inside the panel, '/' between
//                               levels; it waits until the widget is shown and on top, both
//                               to the touch and to the eye (nothing drawn over it there)
//   tap X Y                     tap the screen point (pixels, origin bottom-left)
//   drag X1 Y1 X2 Y2 FRAMES     finger down at the first point, moved to the second, held FRAMES
//                               frames there, then lifted (the movement stick)
//   walk-to X Y NAME FRAMES     finger down at the stick's point, pushed each frame toward where the
//                               object NAME (or else the first of tag NAME; "A|B" for the first
//                               shown of several) stands on the screen, as a player steers by sight;
//                               lifted after FRAMES frames or once the target, shown, is gone
//   back                        the back key
//   fight [FRAMES]              the scripted fighter plays the next duel of the stage to its end,
//                               through the HUD's skill requests (a finger cannot read the
//                               opponent's timing from a script)
//   fighter on|off              the scripted fighter plays every running duel while the steps after
//                               this one go on (pages and messages that come up in a duel)
//   type "TEXT"                 type on the keyboard into the selected text entry (after tapping it)
//   enter                       the keyboard's return key: submits the selected text entry
//   wait FRAMES                 let frames pass
//   wait-scene NAME [FRAMES]    wait until the scene is loaded and shown
//   wait-panel NAME [FRAMES]    wait until the panel is shown
//   list [PANEL]                print the shown touch targets of the panel (or of every shown panel)
//   quit                        end the run (as closing the app does: the account is saved)
//
// Waits give up after FRAMES frames (tap and the waits default to kDefaultTimeout). The run ends after
// the last step; a step that cannot be done ends it with a message naming the step.
//
// Touches go into engine::Input between two frames, so the next frame sees them as the backend's; the
// widget's screen point comes from the UI camera that draws its layer. Nothing calls into game objects.

#include "engine/core/Component.h"
#include "stages/ScriptedFighter.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qorn {

struct ReplayStep {
    enum class Kind : std::uint8_t {
        TapWidget,
        TapPoint,
        Drag,
        WalkTo,
        Back,
        Type,
        Fight,
        Fighter,
        Enter,
        Wait,
        WaitScene,
        WaitPanel,
        List,
        Quit
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text; // the line as written, for messages
    std::string panel, path, name;
    glm::vec2 from{0.0f}, to{0.0f};
    long frames = 0;
};

struct ReplayScript {
    std::vector<ReplayStep> steps;
    // Reads the script's text; answers "line N: ..." for the first line that is not a step.
    static std::optional<std::string> Parse(const std::string& text, ReplayScript& script);
    static std::optional<std::string> Load(const std::filesystem::path& file, ReplayScript& script);
};

class ReplayPlayer : public engine::Component {
public:
    static constexpr long kDefaultTimeout = 1800; // 30 s of game time
    static constexpr long kDragFrames = 10;       // frames a drag takes to reach its second point
    static constexpr float kStickReach = 120.0f;  // pixels from the stick's point a walk pushes the finger

    // A persistent player object that plays the script from the next frame on.
    static ReplayPlayer& Install(ReplayScript script);
    ReplayPlayer();

    bool finished() const { return finished_; }
    // The message of the step that could not be done, or empty.
    const std::string& failure() const { return failure_; }
    // The player of this run, or null.
    static ReplayPlayer* current();

    // The screen point of the panel's widget at the path while it is shown and on top, or nothing
    // (with why in `why`).
    static std::optional<glm::vec2> WidgetPoint(const std::string& panel, const std::string& path,
                                                std::string& why);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Runs between two frames: advances the script and feeds the input of the next frame.
    void BetweenFrames();
    // Answers true once the step is done.
    bool Advance(const ReplayStep& step);
    void Fail(const ReplayStep& step, const std::string& why);
    // Whether the stage's duel runs; the scripted fighter makes its decision when `fight`.
    bool PlayDuel(bool fight);
    void Finish();

    ReplayScript script_;
    std::size_t index_ = 0;
    long stepFrames_ = 0; // frames spent in the current step
    bool fingerDown_ = false;
    bool duelSeen_ = false;
    bool walkSeen_ = false; // the walk's target was shown
    bool duelRan_ = false;  // a duel ran in the frame that just ended
    bool fighterOn_ = false;
    // duelRan_ was looked up in this pause between frames.
    bool duelKnown_ = false;
    ScriptedFighter fighter_;
    glm::vec2 tapPoint_{0.0f};
    bool finished_ = false;
    std::string failure_;
    std::uint64_t listener_ = 0;
};

} // namespace qorn

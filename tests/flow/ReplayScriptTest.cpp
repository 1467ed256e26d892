// Reading replay scripts: each verb's words, quoted names with spaces, comments, and the line of the
// first fault.

#include "flow/Replay.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

using Kind = ReplayStep::Kind;

// Parses one script that uses every verb and checks the steps in order. Its sixteen lines give
// fourteen steps, since the comment line and the blank one produce none.
TEST(ReplayScript, ReadsEachStep) {
    ReplayScript script;
    // Parse answers nothing on success and the fault's message otherwise, so the steps are only
    // looked at once it has returned nullopt.
    ASSERT_EQ(ReplayScript::Parse("# comment\n"
                                  "tap \"Panel Login\" \"Window/Button Start\"  # trailing\n"
                                  "\n"
                                  "tap 640 360.5\n"
                                  "drag 200 150 200 300 45\n"
                                  "walk-to 370 300 \"Portal Top\" 400\n"
                                  "back\n"
                                  "wait 10\n"
                                  "wait-scene Tutorial 99\n"
                                  "wait-panel \"Panel Main\"\n"
                                  "fight\n"
                                  "fighter on\n"
                                  "type \"Aria B\"\n"
                                  "enter\n"
                                  "list\n"
                                  "quit\n",
                                  script),
              std::nullopt);
    ASSERT_EQ(script.steps.size(), 14u);
    const ReplayStep& tap = script.steps[0];
    EXPECT_EQ(tap.kind, Kind::TapWidget);
    EXPECT_EQ(tap.line, 2);
    EXPECT_EQ(tap.panel, "Panel Login");
    EXPECT_EQ(tap.path, "Window/Button Start");
    // The step keeps its source line whole, trailing comment included, while the comment stays out
    // of the parsed panel and path.
    EXPECT_EQ(tap.text, "tap \"Panel Login\" \"Window/Button Start\"  # trailing");
    // The same verb as the first step: two numbers after it make a screen point, a panel and a
    // path make a widget.
    EXPECT_EQ(script.steps[1].kind, Kind::TapPoint);
    EXPECT_EQ(script.steps[1].from, glm::vec2(640.0f, 360.5f));
    const ReplayStep& drag = script.steps[2];
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_EQ(drag.from, glm::vec2(200.0f, 150.0f));
    EXPECT_EQ(drag.to, glm::vec2(200.0f, 300.0f));
    EXPECT_EQ(drag.frames, 45);
    const ReplayStep& walk = script.steps[3];
    EXPECT_EQ(walk.kind, Kind::WalkTo);
    EXPECT_EQ(walk.from, glm::vec2(370.0f, 300.0f));
    EXPECT_EQ(walk.name, "Portal Top");
    EXPECT_EQ(walk.frames, 400);
    EXPECT_EQ(script.steps[4].kind, Kind::Back);
    EXPECT_EQ(script.steps[5].frames, 10);
    EXPECT_EQ(script.steps[6].name, "Tutorial");
    EXPECT_EQ(script.steps[6].frames, 99);
    EXPECT_EQ(script.steps[7].kind, Kind::WaitPanel);
    // No number was given here, so the wait falls back on the player's default, unlike the 99 of
    // the step before.
    EXPECT_EQ(script.steps[7].frames, ReplayPlayer::kDefaultTimeout);
    EXPECT_EQ(script.steps[8].kind, Kind::Fight);
    EXPECT_EQ(script.steps[9].kind, Kind::Fighter);
    EXPECT_EQ(script.steps[9].name, "on");
    // The words to type are held in name, as text already holds the source line.
    EXPECT_EQ(script.steps[10].name, "Aria B");
    EXPECT_EQ(script.steps[13].kind, Kind::Quit);
}

// Checks whole messages, so both the line number and the wording are fixed by this table.
TEST(ReplayScript, NamesTheLineOfTheFirstFault) {
    // The first case has a good line before the bad one, to show that the count moves on. An open
    // quote is reported ahead of the missing widget path, a word that is no number gets the same
    // message as a missing one, and a negative wait is refused although it is a number.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 5\njump\n", "line 2: no step \"jump\""},
        {"tap \"Panel Login\n", "line 1: a quote is not closed"},
        {"tap \"Panel Login\"\n", "line 1: tap takes a panel and a widget path, or a screen point X Y"},
        {"drag 1 2 3 4\n", "line 1: drag takes X1 Y1 X2 Y2 FRAMES"},
        {"drag 1 2 3 x 5\n", "line 1: drag takes X1 Y1 X2 Y2 FRAMES"},
        {"wait -3\n", "line 1: wait takes a number of frames"},
        {"wait-scene\n", "line 1: wait-scene takes a name and, at will, a number of frames"},
        {"back now\n", "line 1: back takes nothing"},
        {"walk-to 370 300 Enemy\n", "line 1: walk-to takes X Y NAME FRAMES"},
        {"fighter maybe\n", "line 1: fighter takes on or off"},
        {"type\n", "line 1: type takes one text (quoted when it holds spaces)"},
    };
    // Each case parses into a fresh script, so no steps carry over from the one before.
    for (const auto& c : cases) {
        ReplayScript script;
        EXPECT_EQ(ReplayScript::Parse(c.text, script), std::optional<std::string>(c.error)) << c.text;
    }
}

} // namespace
} // namespace qorn

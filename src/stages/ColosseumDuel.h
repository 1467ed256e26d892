#pragma once

// The test arena's scene run to the end of its duel in a running engine: the scene "Colosseum" is
// loaded, its stage takes the options' player and monster before it starts, and each frame the
// scripted player decides while the battle runs. The headless "arena" command drives it.

#include "engine/core/Object.h"
#include "stages/ArenaDuel.h"
#include "stages/ScriptedFighter.h"

namespace engine {
class Engine;
}

namespace qorn {

class Colosseum;

class ColosseumDuel {
public:
    static constexpr const char* kScene = "Colosseum";

    // Loads the scene (replacing the loaded ones) and sets its stage up; throws std::runtime_error
    // when the scene or its stage is missing or the options name no record.
    ColosseumDuel(engine::Engine& engine, const ArenaDuelOptions& options);
    ColosseumDuel(const ColosseumDuel&) = delete;
    ColosseumDuel& operator=(const ColosseumDuel&) = delete;
    ~ColosseumDuel();

    // One engine frame with the scripted player's decision before it; false once the duel has ended.
    bool Step();
    // The halves of a frame stepped by someone else (a window's loop): the decision, false when the
    // duel is over; and the count after the frame, false once the duel has ended.
    bool BeforeFrame();
    bool AfterFrame();
    ArenaDuelResult Run();
    // The duel's frames and time count from the start of the battle (after the charge).
    ArenaDuelResult Result() const;
    Colosseum* stage() const { return stage_.Get(); }

private:
    engine::Engine& engine_;
    ArenaDuelOptions options_;
    engine::Handle<Colosseum> stage_;
    ScriptedFighter fighter_;
    bool finished_ = false;
    bool battleBeforeFrame_ = false;
    TeamType winner_ = TeamType::None;
    long frames_ = 0, sceneFrames_ = 0;
};

// A duel of the scene's series at the simulation's cost. From the start of the battle the scene and the
// scene-less duel fight the same duel frame for frame; only the scene has the charge before it, which its
// time limit counts too. So a duel the simulation ends well inside the limit is taken as it stands, and
// one it leaves unfinished or ends near the limit is fought again by `scene`, whose figures then count.
ArenaDuelResult SceneDuelOnTheSimulation(const ArenaDuelOptions& options, const DuelRunner& scene);

} // namespace qorn

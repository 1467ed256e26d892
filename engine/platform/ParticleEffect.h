#pragma once

// A placeholder particle effect: a glowing puff that grows from its start size to its end size and
// fades out over its duration where it was spawned (a spark on a guarded blade, a burst on a hit, a
// puff of dust under an evade), or pulses while it lives when it loops (a charge's glow). It plays
// from the start each time its object is enabled, so a pooled effect replays on every spawn; what
// takes a one-shot effect away after it has faded is the owner's business (the game's pooled
// effects go back to their pool after a set time). The desktop backend draws a particle renderer on
// the same object from size() and alpha(); the rules run headless.

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class ParticleEffect : public Component {
public:
    float duration = 0.25f; // seconds of one play; a loop's pulse length
    float startSize = 0.15f;
    float endSize = 0.6f;
    bool loop = false;
    glm::vec4 color{1.0f, 0.9f, 0.6f, 1.0f};
    // Advances itself on the scaled frame time. Off, it moves only when Simulate is called: an owner
    // drives it on another clock (real time through slow motion).
    bool autoAdvance = true;

    // Moves the play on by seconds (without restarting it).
    void Simulate(float seconds);
    // A one-shot plays until it has run its duration; a loop plays while it is enabled.
    bool isPlaying() const;

    float age() const { return age_; }
    // The play's progress from 0 to 1 (a loop's within the current pulse).
    float progress() const;
    // The diameter and opacity to draw now: a one-shot that has played out draws nothing.
    float size() const;
    float alpha() const;

protected:
    void OnEnable() override { age_ = 0.0f; }
    void Update() override;

private:
    float age_ = 0.0f;
};

} // namespace engine

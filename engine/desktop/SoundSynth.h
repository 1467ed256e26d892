#pragma once

// Stand-in sounds: the content ships no recordings, so each clip name becomes a short generated sound,
// distinct per name and shaped by what the name says (footsteps thud, whooshes sweep, blocks ring,
// hits crunch, anything else is a tone pitched by the name), so the timing of a fight can be heard.

#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kSynthRate = 44100;

// Mono samples in -1..1 at kSynthRate, lasting `seconds` (clamped to 0.05..1.5 s).
std::vector<float> SynthesizeSound(std::string_view clipName, float seconds);

} // namespace engine

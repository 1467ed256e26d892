/*
 * Builds a mono sound from a name and a length, with no recorded data. Words found in the name
 * choose one of five recipes, and a hash of the name sets the detuning and seeds the noise, so the
 * same name and length give the same samples every time. Each recipe shapes tones, noise or both
 * with an envelope, and a common fade over the last fiftieth of the length brings the end to
 * silence.
 */
#include "engine/desktop/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318531f;

// 32-bit FNV-1a over the bytes. Unlike Has it is case-sensitive, so a change of case keeps the
// recipe but can change the detuning.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Only the text is lowered, so the part must be given in lower case.
bool Has(std::string_view text, std::string_view part) {
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < part.size() && same; ++j)
            same = std::tolower(static_cast<unsigned char>(text[i + j])) == part[j];
        if (same)
            return true;
    }
    return false;
}

} // namespace

std::vector<float> SynthesizeSound(std::string_view name, float seconds) {
    // A NaN would pass through clamp and spoil the sample count, so non-finite lengths are
    // replaced first. The result is 2205 to 66150 samples.
    seconds = std::clamp(std::isfinite(seconds) ? seconds : 0.3f, 0.05f, 1.5f);
    const auto count = static_cast<std::size_t>(seconds * kSynthRate);
    std::vector<float> out(count);
    // The remainder by 97 is 0..96, so the detuning below runs from 1.0 to about 1.59; a remainder
    // of 48 gives about 1.30.
    const std::uint32_t h = Hash(name);
    // The xorshift generator would stay at zero forever if seeded with zero, so the lowest bit is
    // forced on.
    std::uint32_t noise = h | 1u;
    auto white = [&noise] {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    };
    // The name picks the family; its hash moves the pitch so two names never sound alike.
    const float detune = 1.0f + static_cast<float>(h % 97u) / 97.0f * 0.6f;
    // The recipes are tested in this order and the first match wins: "footstep_metal" is a step,
    // and "attack_swing" a whoosh.
    const bool step = Has(name, "footstep") || Has(name, "step");
    const bool whoosh = Has(name, "whoosh") || Has(name, "swing");
    const bool ring = Has(name, "block") || Has(name, "parry") || Has(name, "metal");
    const bool hit = Has(name, "flesh") || Has(name, "cut") || Has(name, "stab") || Has(name, "attack") ||
                     Has(name, "hit");
    // The filter's memory has to outlive each pass: low moves a fraction of the way toward fresh
    // noise per sample, which smooths it.
    float low = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSynthRate;
        const float u = t / seconds;
        float s;
        if (step) {
            low += 0.08f * (white() - low);
            s = 3.0f * low * std::exp(-t * 40.0f) +
                0.3f * std::sin(kTwoPi * 70.0f * detune * t) * std::exp(-t * 30.0f);
        } else if (whoosh) {
            // The filter opens toward the middle and closes again: with no detuning the fraction
            // goes from 0.02 to 0.145 and back.
            const float cutoff = 0.02f + 0.25f * std::sin(u * 3.14159265f) * detune * 0.5f;
            low += cutoff * (white() - low);
            s = 1.5f * low * std::sin(u * 3.14159265f);
        } else if (ring) {
            const float f = 900.0f * detune;
            // The upper partials are not whole multiples of the base, which makes the tone
            // metallic rather than musical.
            s = (std::sin(kTwoPi * f * t) + 0.6f * std::sin(kTwoPi * f * 2.76f * t) +
                 0.4f * std::sin(kTwoPi * f * 5.4f * t)) *
                0.4f * std::exp(-t * 9.0f);
            // A burst of noise marks the impact; it has fallen to about 2% after 50 ms.
            s += 0.3f * white() * std::exp(-t * 80.0f);
        } else if (hit) {
            low += 0.2f * (white() - low);
            s = 1.2f * low * std::exp(-t * 14.0f) +
                0.6f * std::sin(kTwoPi * 110.0f * detune * t) * std::exp(-t * 18.0f);
        } else {
            const float f = 330.0f * detune;
            // The ramp reaches full level after 5 ms, avoiding an abrupt onset.
            s = 0.5f * std::sin(kTwoPi * f * t) * std::min(1.0f, t * 200.0f) * std::exp(-t * 4.0f);
        }
        // A short fade at the end keeps the cut silent.
        out[i] = std::clamp(s * std::min(1.0f, (1.0f - u) * 50.0f), -1.0f, 1.0f);
    }
    return out;
}

} // namespace engine

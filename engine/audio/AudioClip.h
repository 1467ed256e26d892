#pragma once

// A sound as the scene refers to it. What game code needs is the name and the length; the samples are
// for the audio backend. Clips load by resource path from "<path>.wav" (the length is read from its
// header; 16-bit PCM samples are kept, mixed down to one channel) or from the stand-in
// "<path>.audio.json" ({"length": seconds}), which has no samples: a backend makes a sound of its own.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class AudioClip final : public Asset {
public:
    AudioClip(std::string path, float length)
        : Asset(std::move(path))
        , length_(length) {}
    AudioClip(std::string path, float length, std::vector<float> samples, int sampleRate)
        : Asset(std::move(path))
        , length_(length)
        , samples_(std::move(samples))
        , sampleRate_(sampleRate) {}
    // Seconds at normal pitch.
    float length() const { return length_; }
    // Mono samples in -1..1 at sampleRate() a second; empty when the clip has none.
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }

    // The clip at the resource path, cached like every resource; nullptr when there is none.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

private:
    float length_;
    std::vector<float> samples_;
    int sampleRate_ = 0;
};

// The length in seconds of a RIFF/WAVE file's data, or a negative value when it is not one.
float WaveLength(std::string_view bytes);
// The 16-bit PCM samples of a RIFF/WAVE file, channels averaged, and their rate; empty for another
// sample format.
std::vector<float> WaveSamples(std::string_view bytes, int& sampleRate);

} // namespace engine

#pragma once

// A sound as the scene refers to it. Samples belong to the audio backend; what game code needs is the
// name and the length. Clips load by resource path from "<path>.wav" (the length is read from its
// header) or from the stand-in "<path>.audio.json" ({"length": seconds}).

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"

namespace engine {

class AudioClip final : public Asset {
public:
    AudioClip(std::string path, float length)
        : Asset(std::move(path))
        , length_(length) {}
    // Seconds at normal pitch.
    float length() const { return length_; }

    // The clip at the resource path, cached like every resource; nullptr when there is none.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

private:
    float length_;
};

// The length in seconds of a RIFF/WAVE file's data, or a negative value when it is not one.
float WaveLength(std::string_view bytes);

} // namespace engine

#pragma once

// Full-screen movie playback. This build shows a title card (the movie's name on its background
// colour) for the movie's length, or until the player taps when the controls allow it; the frame
// loop keeps the game waiting while isPlaying() is true.

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/base/Callback.h"

namespace engine {

enum class MovieControlMode : std::uint8_t {
    Full,          // controls shown; a tap ends playback
    Minimal,       // a tap ends playback
    CancelOnInput, // no controls; a tap ends playback
    Hidden,        // no controls; taps are ignored
};

enum class MovieScalingMode : std::uint8_t {
    None,
    AspectFit,
    AspectFill,
    Fill,
};

class MoviePlayer {
public:
    // Length of a movie not known to the length lookup.
    static constexpr float kDefaultLength = 3.0f;

    static MoviePlayer& Instance();

    // Starts the title card of `path`; a movie already showing is replaced.
    void Play(std::string_view path, glm::vec4 backgroundColor, MovieControlMode controlMode,
              MovieScalingMode scalingMode);
    // Advances by real (unscaled) time; a tap that went down this frame ends it when the mode allows.
    void Update(float realDeltaTime);
    void Stop();

    bool isPlaying() const { return playing_; }
    const std::string& path() const { return path_; }
    glm::vec4 backgroundColor() const { return backgroundColor_; }
    MovieControlMode controlMode() const { return controlMode_; }
    MovieScalingMode scalingMode() const { return scalingMode_; }
    float length() const { return length_; }
    float elapsed() const { return elapsed_; }

    // Where movie lengths come from (the content pack knows them); a length of 0 or less, or no
    // lookup, means kDefaultLength.
    void SetLengthLookup(Function<float(std::string_view)> lookup) { lengthLookup_ = std::move(lookup); }

private:
    Function<float(std::string_view)> lengthLookup_;
    std::string path_;
    glm::vec4 backgroundColor_{0.0f, 0.0f, 0.0f, 1.0f};
    MovieControlMode controlMode_ = MovieControlMode::Full;
    MovieScalingMode scalingMode_ = MovieScalingMode::AspectFit;
    float length_ = 0.0f;
    float elapsed_ = 0.0f;
    bool playing_ = false;
    bool startedThisFrame_ = false;
};

} // namespace engine

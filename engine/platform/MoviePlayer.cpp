/*
 * Holds the state behind the title card: Play stores the request and its length, Update then adds
 * real time and looks for a tap, and either the end time or a tap leads to Stop. The path, colour
 * and times stay readable after the end, since Stop only clears the playing flag.
 */
#include "engine/platform/MoviePlayer.h"

#include "engine/input/Input.h"

namespace engine {

MoviePlayer& MoviePlayer::Instance() {
    static MoviePlayer instance;
    return instance;
}

void MoviePlayer::Play(std::string_view path, glm::vec4 backgroundColor, MovieControlMode controlMode,
                       MovieScalingMode scalingMode) {
    path_ = path;
    backgroundColor_ = backgroundColor;
    controlMode_ = controlMode;
    scalingMode_ = scalingMode;
    length_ = lengthLookup_ ? lengthLookup_(path) : 0.0f;
    // Written as a negated test so that a NaN length takes the default too, as 0 and negative
    // lengths do.
    if (!(length_ > 0.0f)) {
        length_ = kDefaultLength;
    }
    elapsed_ = 0.0f;
    playing_ = true;
    // The tap that started the movie must not end it as well.
    startedThisFrame_ = true;
}

void MoviePlayer::Update(float realDeltaTime) {
    if (!playing_) {
        return;
    }
    // The first Update after Play ignores taps but still counts its time.
    if (startedThisFrame_) {
        startedThisFrame_ = false;
    } else if (controlMode_ != MovieControlMode::Hidden) {
        for (const Touch& touch : Input::Instance().touches()) {
            if (touch.phase == TouchPhase::Began) {
                Stop();
                return;
            }
        }
    }
    elapsed_ += realDeltaTime;
    if (elapsed_ >= length_) {
        Stop();
    }
}

void MoviePlayer::Stop() {
    playing_ = false;
}

} // namespace engine

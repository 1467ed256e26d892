/*
 * Runs a source's playback on its own clock: Step adds up real time scaled by pitch and decides
 * when the clip wraps or ends, without asking the backend. The voice id is only used while
 * HoldsVoice confirms it, and Step catches up with backend and channel volume changes by comparing
 * version counts.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::max(0.0f, pitch);
}

void AudioSource::SetChannel(AudioChannel channel) {
    channel_ = channel;
    ApplyVolume();
}

bool AudioSource::HoldsVoice() const {
    return playing_ && voice_ != 0 && backendVersion_ == Audio::Instance().backendVersion();
}

float AudioSource::Loudness() const {
    return mute ? 0.0f : Audio::Instance().OutputVolume(channel_, volume_);
}

void AudioSource::ApplyVolume() {
    Audio& audio = Audio::Instance();
    // Recorded even when no voice is held, otherwise Step would call this again every frame.
    volumeVersion_ = audio.volumeVersion();
    if (HoldsVoice()) {
        audio.backend().SetVolume(voice_, Loudness());
    }
}

void AudioSource::Play() {
    if (clip_ == nullptr) {
        return;
    }
    Audio& audio = Audio::Instance();
    // Playing again restarts the clip, so the old voice is stopped before its id is overwritten.
    if (HoldsVoice()) {
        audio.backend().Stop(voice_);
    }
    voice_ = audio.backend().Start(*clip_, Loudness(), pitch_, loop);
    volumeVersion_ = audio.volumeVersion();
    backendVersion_ = audio.backendVersion();
    time_ = 0.0f;
    playing_ = true;
}

void AudioSource::Stop() {
    // Must come before the fields are cleared, since HoldsVoice reads them.
    if (HoldsVoice()) {
        Audio::Instance().backend().Stop(voice_);
    }
    voice_ = 0;
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (clip == nullptr) {
        return;
    }
    Audio& audio = Audio::Instance();
    float volume = mute ? 0.0f : audio.OutputVolume(channel_, volume_ * std::max(0.0f, volumeScale));
    audio.backend().PlayOneShot(*clip, volume, transform().position());
    // A 2-second clip at pitch 0.5 lasts 4 seconds; pitch 0 falls back to the plain length to
    // avoid dividing by zero.
    float length = pitch_ > 0.0f ? clip->length() / pitch_ : clip->length();
    // Overlapping one-shots count as playing until the longest has run out.
    oneShotLeft_ = std::max(oneShotLeft_, length);
}

void AudioSource::Step(float realDeltaTime) {
    if (oneShotLeft_ > 0.0f) {
        oneShotLeft_ = std::max(0.0f, oneShotLeft_ - realDeltaTime);
    }
    if (!playing_) {
        return;
    }
    Audio& audio = Audio::Instance();
    if (backendVersion_ != audio.backendVersion()) {
        // The backend changed under a playing voice (the window's sound arrived after the first
        // frames): a looping sound starts again on the new one, a single play runs out silent.
        backendVersion_ = audio.backendVersion();
        voice_ = loop && clip_ != nullptr ? audio.backend().Start(*clip_, Loudness(), pitch_, true) : 0;
        volumeVersion_ = audio.volumeVersion();
    }
    if (volumeVersion_ != audio.volumeVersion()) {
        ApplyVolume();
    }
    time_ += realDeltaTime * pitch_;
    float length = clip_ != nullptr ? clip_->length() : 0.0f;
    if (time_ >= length) {
        if (loop && length > 0.0f) {
            // Keeps the overshoot, even across several passes: 4.5 seconds into a 2-second loop
            // becomes 0.5. A zero-length clip never gets here and stops instead.
            time_ = std::fmod(time_, length);
        } else {
            Stop();
        }
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_ != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    oneShotLeft_ = 0.0f;
}

void AudioSource::Update() {
    Step(Time::unscaledDeltaTime());
}

} // namespace engine

#pragma once

// A sound emitter on a scene object: one clip played (or looped) through the backend, plus one-shot
// sounds. With playOnAwake set it plays its clip each time it is enabled, which is what pooled sound
// objects rely on. It counts as playing until its clip has run out at its pitch, in real time.

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    AudioChannel channel() const { return channel_; }
    void SetChannel(AudioChannel channel);

    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    bool isPlaying() const { return playing_ || oneShotLeft_ > 0.0f; }
    // Seconds into the clip.
    float time() const { return time_; }

    // Advances by real seconds; the per-frame hook calls it with the unscaled frame time.
    void Step(float realDeltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyVolume();
    // Whether voice_ is a playing voice of the current backend (one of a backend let go of is gone).
    bool HoldsVoice() const;
    // The voice's volume: the source's through its channel and the master, 0 when muted.
    float Loudness() const;

    std::shared_ptr<const AudioClip> clip_;
    VoiceId voice_ = 0;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float time_ = 0.0f;
    float oneShotLeft_ = 0.0f;
    std::uint32_t volumeVersion_ = 0;
    std::uint32_t backendVersion_ = 0; // of the backend that holds voice_
    AudioChannel channel_ = AudioChannel::Fx;
    bool playing_ = false;
};

} // namespace engine

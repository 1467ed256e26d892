#pragma once

// Sound output: a backend that plays voices, and the volume of each channel. Headless the null
// backend only counts what it was asked; the desktop backend plays.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace engine {

class AudioClip;

enum class AudioChannel : std::uint8_t { Master, Music, Fx };

using VoiceId = std::uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice and answers its id (0 when it could not start).
    virtual VoiceId Start(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // A sound that plays to its end on its own.
    virtual void PlayOneShot(const AudioClip& clip, float volume, const glm::vec3& position) = 0;
};

// Plays nothing; counts what it was asked, for tests.
class NullAudioBackend final : public AudioBackend {
public:
    VoiceId Start(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void PlayOneShot(const AudioClip& clip, float volume, const glm::vec3& position) override;

    int startCount = 0;
    int stopCount = 0;
    int oneShotCount = 0;
    std::string lastClip;
    float lastVolume = 0.0f;

private:
    VoiceId nextVoice_ = 1;
};

class Audio {
public:
    static Audio& Instance();

    AudioBackend& backend() { return *backend_; }
    // Replaces the backend (the desktop one, or a test's); nullptr puts the null backend back.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // 0..1 per channel; a source's output is its volume x its channel's x Master's.
    float GetChannelVolume(AudioChannel channel) const { return volumes_[static_cast<std::size_t>(channel)]; }
    void SetChannelVolume(AudioChannel channel, float volume);
    float OutputVolume(AudioChannel channel, float sourceVolume) const;
    // Sources re-read the channel volumes when this changes.
    std::uint32_t volumeVersion() const { return volumeVersion_; }
    // Counts the backend changes: the voices of a backend let go of are gone.
    std::uint32_t backendVersion() const { return backendVersion_; }

    // A one-shot sound at a point, without a source.
    void PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, const glm::vec3& position,
                         float volume = 1.0f, AudioChannel channel = AudioChannel::Fx);

private:
    Audio();
    std::unique_ptr<AudioBackend> backend_;
    std::array<float, 3> volumes_{1.0f, 1.0f, 1.0f};
    std::uint32_t volumeVersion_ = 0;
    std::uint32_t backendVersion_ = 0;
};

} // namespace engine

#pragma once

// Plays the engine's voices through SDL audio: each clip's samples (brought to the device's rate, or a
// stand-in sound generated from its name when it has none) are made once per clip and mixed in the
// audio callback at the volume the engine asks (channel volumes already applied).

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    // Whether an output device opened; without one every call is silent.
    bool open() const { return device_ != 0; }

    VoiceId Start(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void PlayOneShot(const AudioClip& clip, float volume, const glm::vec3& position) override;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0.0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };
    static void Callback(void* self, std::uint8_t* stream, int length);
    void Mix(float* out, int frames);
    std::shared_ptr<const std::vector<float>> SoundOf(const AudioClip& clip);
    static std::vector<float> SamplesOf(const AudioClip& clip, std::string_view name);

    std::uint32_t device_ = 0;
    std::mutex mutex_;
    std::vector<Voice> voices_;
    std::map<std::string, std::shared_ptr<const std::vector<float>>, std::less<>> sounds_;
    VoiceId nextVoice_ = 1;
};

} // namespace engine

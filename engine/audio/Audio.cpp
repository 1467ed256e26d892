#include "engine/audio/Audio.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

// Builds a little-endian number from its last byte down: 10 27 00 00 in hex gives 0x2710, or
// 10000. The caller must make sure four bytes exist at the offset, since nothing is checked here.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

} // namespace

// Walks the chunks after the 12-byte header and divides the data size by the byte rate: 176400
// bytes at 88200 a second last 2 seconds. The format chunk has to come before the data chunk,
// because the rate is needed once the data is reached.
float WaveLength(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return -1.0f;
    }
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        std::uint32_t size = ReadU32(bytes, at + 4);
        std::size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            byteRate = ReadU32(bytes, body + 8);
        } else if (id == "data") {
            if (byteRate == 0) {
                return -1.0f;
            }
            // A truncated file plays what it holds.
            std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
            return static_cast<float>(static_cast<double>(available) / byteRate);
        }
        // Chunk bodies are padded to an even size, and the stored size leaves the pad byte out: a
        // 5-byte body starting at 20 puts the next chunk at 26.
        at = body + size + (size & 1u);
    }
    return -1.0f;
}

std::vector<float> WaveSamples(std::string_view bytes, int& sampleRate) {
    // Cleared first so that each failing return pairs an empty result with a rate of 0.
    sampleRate = 0;
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return {};
    unsigned channels = 0;
    unsigned bits = 0;
    unsigned format = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            // One 32-bit read covers two 16-bit fields, format in the low half and channel count
            // in the high half: 0x00020001 is format 1 with 2 channels.
            format = ReadU32(bytes, body) & 0xFFFFu;
            channels = ReadU32(bytes, body) >> 16;
            sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            bits = ReadU32(bytes, body + 12) >> 16;
        } else if (id == "data") {
            if (format != 1 || bits != 16 || channels == 0 || channels > 8 || sampleRate <= 0) {
                sampleRate = 0;
                return {};
            }
            const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
            // Whole frames only: 10 bytes of stereo hold two 4-byte frames, and the last 2 bytes
            // are dropped.
            const std::size_t frames = available / (2u * channels);
            std::vector<float> out(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0.0f;
                for (unsigned c = 0; c < channels; ++c) {
                    const std::size_t p = body + (f * channels + c) * 2u;
                    // The cast to a signed 16-bit value restores the sign: bytes 00 80 become
                    // -32768, which scales to -1.0.
                    const auto value =
                        static_cast<std::int16_t>(static_cast<unsigned char>(bytes[p]) |
                                                  (static_cast<unsigned char>(bytes[p + 1]) << 8));
                    sum += static_cast<float>(value) / 32768.0f;
                }
                out[f] = sum / static_cast<float>(channels);
            }
            return out;
        }
        // A chunk that claims more than the whole file cannot be followed by another, so the walk
        // ends.
        if (size > bytes.size())
            break;
        at = body + size + (size & 1u);
    }
    sampleRate = 0;
    return {};
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    if (!IsSafeResourcePath(path)) {
        return nullptr;
    }
    Engine& engine = Engine::Current();
    // The type prefix keeps a clip apart from other kinds of asset cached under the same path.
    std::string key = "AudioClip:" + std::string(path);
    auto& cache = engine.assetCache();
    if (auto it = cache.find(key); it != cache.end()) {
        return std::dynamic_pointer_cast<const AudioClip>(it->second);
    }
    std::string bytes;
    float length = -1.0f;
    std::vector<float> samples;
    int sampleRate = 0;
    std::string file = std::string(path) + ".wav";
    if (ReadContentFile(file, bytes)) {
        length = WaveLength(bytes);
        if (length < 0.0f) {
            ContentLog::Report(file, "", "not a wave file with a format and a data chunk");
            return nullptr;
        }
        // May come back empty for other sample formats; the clip still loads, with its length.
        samples = WaveSamples(bytes, sampleRate);
    } else if (ReadContentFile(std::string(path) + ".audio.json", bytes)) {
        file = std::string(path) + ".audio.json";
        // With exceptions turned off, bad JSON yields a discarded value, which fails the object
        // test below.
        nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
        if (!root.is_object() || !root.contains("length") || !root["length"].is_number() ||
            !(root["length"].get<double>() >= 0.0)) {
            ContentLog::Report(file, "/length", "must be a number of seconds, 0 or more");
            return nullptr;
        }
        length = root["length"].get<float>();
    } else {
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(std::string(path), length, std::move(samples), sampleRate);
    cache[key] = clip;
    return clip;
}

VoiceId NullAudioBackend::Start(const AudioClip& clip, float volume, float pitch, bool loop) {
    ++startCount;
    lastClip = clip.path();
    lastVolume = volume;
    // Ids start at 1, as 0 means that no voice started.
    return nextVoice_++;
}

void NullAudioBackend::Stop(VoiceId voice) {
    ++stopCount;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    lastVolume = volume;
}

void NullAudioBackend::PlayOneShot(const AudioClip& clip, float volume, const glm::vec3& position) {
    ++oneShotCount;
    lastClip = clip.path();
    lastVolume = volume;
}

Audio::Audio()
    : backend_(std::make_unique<NullAudioBackend>()) {}

Audio& Audio::Instance() {
    static Audio audio;
    return audio;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // Voice ids belong to the backend that issued them; the new count tells sources that theirs
    // are stale.
    ++backendVersion_;
}

void Audio::SetChannelVolume(AudioChannel channel, float volume) {
    volumes_[static_cast<std::size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
    ++volumeVersion_;
}

float Audio::OutputVolume(AudioChannel channel, float sourceVolume) const {
    float master = volumes_[static_cast<std::size_t>(AudioChannel::Master)];
    // Master is multiplied in for every channel, so its own factor is 1 here to avoid applying it
    // twice. A source at 0.5 on Music at 0.5 with Master at 0.5 comes out at 0.125.
    float own = channel == AudioChannel::Master ? 1.0f : volumes_[static_cast<std::size_t>(channel)];
    return std::clamp(sourceVolume, 0.0f, 1.0f) * own * master;
}

void Audio::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, const glm::vec3& position,
                            float volume, AudioChannel channel) {
    if (clip != nullptr) {
        backend_->PlayOneShot(*clip, OutputVolume(channel, volume), position);
    }
}

} // namespace engine

/*
 * Turns start requests into voices that SDL's audio callback mixes into stereo float output. Start
 * fetches the clip's mono samples from a cache, building them on first use, and appends a voice;
 * from then on Mix advances that voice on SDL's thread until it runs out or Stop removes it. The
 * voice list is shared by both threads and touched only under the mutex, while the sample cache is
 * used only on the calling side and needs no lock. Voice id 0 means that nothing was started.
 */
#include "engine/desktop/SdlAudioBackend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/desktop/SoundSynth.h"

namespace engine {

namespace {
constexpr std::size_t kMaxVoices = 64;

// Takes the error printer's place and drops the message; its signature has to match the library's
// handler type.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The sound library's own error printer writes every failed probe (no card, no default device) to
// the terminal. SDL loads that library at run time, so the same copy is reached here and told to keep
// quiet; SDL still reports the failure, and the backend prints it once.
void SilenceAlsa() {
    // The handle is static and never closed, because the library keeps using the handler after
    // this returns. Where the library is absent there is nothing to silence.
    static void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(&QuietAlsa);
}
} // namespace

SdlAudioBackend::SdlAudioBackend() {
    // Start refuses voices beyond this capacity, so push_back never reallocates while it holds the
    // lock the callback waits for.
    voices_.reserve(kMaxVoices);
    // Has to come before SDL's audio start-up, since the probing done there is what prints.
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "qorn: no sound (%s)\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSynthRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The zero for allowed changes makes SDL convert to the wanted format itself, so Mix can rely
    // on stereo floats at kSynthRate whatever the hardware uses.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::fprintf(stderr, "qorn: no sound device (%s)\n", SDL_GetError());
        return;
    }
    // SDL opens a device paused; the callback starts running only after this.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing waits for a running callback to finish, so it must precede the destruction of the
    // voices and the mutex.
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The clip's own samples at the device's rate; a clip without any (a stand-in of a length) gets a
// generated sound shaped by its name.
std::vector<float> SdlAudioBackend::SamplesOf(const AudioClip& clip, std::string_view name) {
    const std::vector<float>& own = clip.samples();
    if (own.empty() || clip.sampleRate() <= 0)
        return SynthesizeSound(name, clip.length());
    // Source samples per output sample. A 22050 Hz clip gives 0.5, so 100 samples become 200, and
    // output 3 reads position 1.5, halfway between samples 1 and 2.
    const double step = static_cast<double>(clip.sampleRate()) / kSynthRate;
    const auto count = static_cast<std::size_t>(static_cast<double>(own.size()) / step);
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto first = static_cast<std::size_t>(at);
        // The last outputs can fall beyond the final sample (position 99.5 of 100), so the
        // neighbour is held at the end instead of read past it.
        const std::size_t second = std::min(first + 1, own.size() - 1);
        const auto mix = static_cast<float>(at - static_cast<double>(first));
        out[i] = own[first] + (own[second] - own[first]) * mix;
    }
    return out;
}

// The cache is keyed by the whole path, but a generated sound is shaped by the part after the last
// slash, so folder names do not affect it. Entries are never dropped, so when the callback erases
// a voice it does not free the samples.
std::shared_ptr<const std::vector<float>> SdlAudioBackend::SoundOf(const AudioClip& clip) {
    const std::string& name = clip.path();
    auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        auto slash = name.find_last_of('/');
        std::string_view base =
            slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
        it = sounds_.emplace(name, std::make_shared<const std::vector<float>>(SamplesOf(clip, base))).first;
    }
    return it->second;
}

VoiceId SdlAudioBackend::Start(const AudioClip& clip, float volume, float pitch, bool loop) {
    if (device_ == 0)
        return 0;
    // Done before locking: resampling or synthesis can be slow, and the callback would stall on
    // the mutex meanwhile.
    auto samples = SoundOf(clip);
    std::lock_guard lock(mutex_);
    if (voices_.size() >= kMaxVoices)
        return 0;
    Voice voice;
    voice.id = nextVoice_++;
    voice.samples = std::move(samples);
    voice.volume = volume;
    // A zero, negative or tiny pitch would leave the voice's position stuck or moving backwards,
    // so it plays at normal speed instead.
    voice.pitch = pitch > 0.01f ? pitch : 1.0f;
    voice.loop = loop;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void SdlAudioBackend::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void SdlAudioBackend::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == id)
            v.volume = volume;
}

// The position is ignored, so the sound is not panned or attenuated. The id is dropped too: the
// voice cannot be stopped and ends when Mix reaches its last sample.
void SdlAudioBackend::PlayOneShot(const AudioClip& clip, float volume, const glm::vec3&) {
    Start(clip, volume, 1.0f, false);
}

// SDL passes a length in bytes; a frame is two floats, so 8192 bytes are 1024 frames.
void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int length) {
    static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream),
                                             length / static_cast<int>(2 * sizeof(float)));
}

void SdlAudioBackend::Mix(float* out, int frames) {
    // SDL does not clear the buffer, and the voices below are added onto it.
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto& s = *v.samples;
        for (int i = 0; i < frames && !s.empty(); ++i) {
            auto at = static_cast<std::size_t>(v.position);
            if (at >= s.size()) {
                if (!v.loop)
                    break;
                // Subtracting the size rather than resetting to zero keeps the fraction, so a
                // pitched loop stays in time: 100.5 in a 100-sample clip continues at 0.5.
                v.position -= static_cast<double>(s.size());
                at = static_cast<std::size_t>(v.position);
            }
            const float value = s[at] * v.volume;
            out[2 * i] += value;
            out[2 * i + 1] += value;
            v.position += v.pitch;
        }
    }
    // Finished one-shots leave here, freeing their place for Start; looping voices stay until
    // Stop.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    // Voices add up without scaling, so two at 0.8 reach 1.6 and are cut to 1.0.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace engine

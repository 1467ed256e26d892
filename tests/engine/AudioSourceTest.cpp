// Audio: sources that play on start and run out after their clip, channel volumes, and clip lengths
// read from wave headers.
#include "PresentSupport.h"

#include <gmock/gmock.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"

using engine::Audio;
using engine::AudioChannel;
using engine::AudioSource;
using ::testing::FloatNear;

namespace {

class AudioSourceTest : public presenttest::PresentTest {
protected:
    AudioSourceTest() {
        Audio::Instance().SetBackend(std::make_unique<engine::NullAudioBackend>());
        backend = static_cast<engine::NullAudioBackend*>(&Audio::Instance().backend());
    }
    ~AudioSourceTest() override {
        Audio::Instance().SetChannelVolume(AudioChannel::Master, 1.0f);
        Audio::Instance().SetChannelVolume(AudioChannel::Fx, 1.0f);
    }
    engine::NullAudioBackend* backend = nullptr;
};

TEST_F(AudioSourceTest, SourcePlaysOnStartUntilItsClipRunsOut) {
    Audio::Instance().SetChannelVolume(AudioChannel::Master, 0.5f);
    Audio::Instance().SetChannelVolume(AudioChannel::Fx, 0.5f);
    engine::GameObject* spark = engine::Instantiate(engine::Resources::LoadTemplate("Pool/Spark"));
    ASSERT_NE(spark, nullptr);
    auto* source = spark->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->length(), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend->startCount, 1);
    EXPECT_THAT(backend->lastVolume, FloatNear(0.25f, 1e-6f));

    Frames(20);
    EXPECT_TRUE(source->isPlaying());
    Frames(15); // 0.58 s of real time
    EXPECT_FALSE(source->isPlaying());

    // Enabling it again plays it again (pooled sounds); a one-shot counts as playing too.
    spark->SetActive(false);
    spark->SetActive(true);
    EXPECT_EQ(backend->startCount, 2);
    source->Stop();
    source->PlayOneShot(source->clip(), 1.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend->oneShotCount, 1);
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(engine::AudioClip::Load("Sound/missing"), nullptr);
}

// The window's sound arrives after the first frames: a looping sound started before goes on with the
// new backend, a single play runs out silent, and no voice id of the old backend reaches the new one.
TEST_F(AudioSourceTest, ALoopingSoundMovesToANewBackend) {
    engine::GameObject* loop = engine::Instantiate(engine::Resources::LoadTemplate("Pool/Spark"));
    engine::GameObject* once = engine::Instantiate(engine::Resources::LoadTemplate("Pool/Spark"));
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(once, nullptr);
    auto* looping = loop->GetComponent<AudioSource>();
    looping->loop = true;
    looping->Play();
    auto* single = once->GetComponent<AudioSource>();
    EXPECT_EQ(backend->startCount, 3);

    Audio::Instance().SetBackend(std::make_unique<engine::NullAudioBackend>());
    auto* next = static_cast<engine::NullAudioBackend*>(&Audio::Instance().backend());
    Frames(1);
    EXPECT_EQ(next->startCount, 1); // the looping one only
    EXPECT_TRUE(looping->isPlaying());
    single->Stop();
    EXPECT_EQ(next->stopCount, 0); // its voice was the old backend's
    looping->Stop();
    EXPECT_EQ(next->stopCount, 1);
    EXPECT_TRUE(issues.empty());
}

TEST(AudioClipTest, WaveLengthComesFromTheHeader) {
    auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    };
    std::string format =
        std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(16000) + std::string("\x02\x00\x10\x00", 4);
    std::string wave = "RIFF" + le32(0) + "WAVE" + "fmt " + le32(16) + format + "data" + le32(8000) +
                       std::string(8000, '\0');
    EXPECT_THAT(engine::WaveLength(wave), FloatNear(0.5f, 1e-6f));
    EXPECT_THAT(engine::WaveLength(wave.substr(0, wave.size() - 4000)), FloatNear(0.25f, 1e-6f)); // truncated
    EXPECT_LT(engine::WaveLength("RIFF....WAVEdata"), 0.0f);
    EXPECT_LT(engine::WaveLength("not a wave"), 0.0f);
}

} // namespace

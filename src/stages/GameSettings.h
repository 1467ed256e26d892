#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <string>
#include <string_view>

namespace qorn {

enum class SoundType { Master = 0, Music = 1, Fx = 2, Max = 3 };

// The player's device settings: a volume factor per sound channel, the screen rate, the frame rate and
// the vibration and reminder opt-outs. Read from the preference store when the component wakes; every
// change is written to the store (and its file) at once. `Apply` puts the screen and frame settings
// into effect (every start of the logo scene).
//
// A component on a persistent object "_GameSettings", found or made on first use.
class GameSettings : public engine::Component {
public:
    static constexpr const char* kSoundKeyPrefix = "qorn_sound_";
    static constexpr const char* kScreenRateKey = "qorn_base_screen_rate";
    static constexpr const char* kFrameKey = "qorn_frame";
    static constexpr const char* kVibrateKey = "qorn_vibrate";
    static constexpr const char* kPushAlarmKey = "qorn_pushalarm";
    static constexpr const char* kPolicyAgreeKey = "qorn_policy_agree";

    static constexpr float screenRateLow = 0.625f;
    static constexpr float screenRateMiddle = 0.75f;
    static constexpr float screenRateHigh = 1.0f;
    static constexpr int frame24 = 24;
    static constexpr int frame30 = 30;
    static constexpr int frame60 = 60;

    // Volume factors by channel (Master, Music, Fx), filled on wake.
    std::array<float, 3> soundDic{1.0f, 1.0f, 1.0f};
    float baseScreenSize[2] = {0.0f, 0.0f}; // long side, short side, taken on wake
    float screenRate = 1.0f;
    int currentFrame = frame60;

    static GameSettings& instance();
    // Writes the preference store's file (a setting is kept the moment it changes).
    static void Persist();
    // The preference key of a channel ("qorn_sound_Master"); empty for Max.
    static std::string SoundKey(SoundType type);
    static std::string_view SoundName(SoundType type);

    float GetVolume(SoundType type) const;
    bool isMute() const { return GetVolume(SoundType::Master) <= 0.0f; }
    // Sets, stores and announces ("UpdateSound") the factor of a channel; false for Max.
    bool SetVolume(SoundType type, float factor);
    // Master to 0, or back to 1 (the earlier value is not kept).
    void OnMute(bool state);
    void SetScreenSize(float rate);
    void SetFrame(int frame);
    void SetVibrate(bool set);
    void SetPushAlarm(bool set);
    bool isPushAlarmCancel() const { return isPushAlarmCancel_; }
    // The battle asks before it vibrates the device.
    static bool isVibrateCancel() { return instance().isVibrateCancel_; }
    // Vibrates the device for the given seconds unless the player turned vibration off (the battle's
    // vibration hook).
    static void VibrateUnlessCancelled(float time);

    void Apply();
    void ApplyScreen() { SetScreenSize(screenRate); }
    void ApplyFrame() { SetFrame(currentFrame); }
    void ApplySound() {}
    void ApplyVibrate() {}

    // Option index of the screen rate: high 0, middle 1, low 2, any other rate 0.
    int GetCurrentScreenRateIndex() const { return GetCurrentScreenRateIndex(screenRate); }
    static int GetCurrentScreenRateIndex(float rate);
    // Option index of the frame rate: 24 -> 2, 30 -> 1, anything else 0.
    int GetCurrentFrameIndex() const { return GetFrameIndex(currentFrame); }
    static int GetFrameIndex(int frame);

protected:
    void Awake() override;

private:
    bool isVibrateCancel_ = false;
    bool isPushAlarmCancel_ = false;
    static inline engine::Handle<GameSettings> _instance;
};

} // namespace qorn

/*
 * Keeps the device settings in memory, mirrors changes to the preference store and passes screen
 * and frame settings to the engine. Awake loads the stored values; from then on each setter
 * updates its field and hands the value to Store, which saves the file when the value is new.
 * Awake has to come before SetScreenSize, because the base screen size is zero until then. Loading
 * alone leaves the screen as it is, so Apply must follow to put the rates into effect.
 */
#include "stages/GameSettings.h"

#include "engine/base/EventBus.h"
#include "engine/base/Preferences.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "flow/AppServices.h"
#include "foundation/SingletonSceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

namespace qorn {
namespace {

// A setting is written (and the file saved) only when it changes, so applying the stored settings at
// every start costs no disk write.
template <class V>
void Store(std::string_view key, V value) {
    engine::Preferences& store = engine::Preferences::Main();
    // The fallback differs from the new value, so a missing key reads as a change. HasKey covers
    // floats too large for adding 1 to alter them.
    const V stored = [&] {
        if constexpr (std::is_same_v<V, float>)
            return store.GetFloat(key, value + 1.0f);
        else
            return store.GetInt(key, value + 1);
    }();
    if (store.HasKey(key) && stored == value)
        return;
    if constexpr (std::is_same_v<V, float>)
        store.SetFloat(key, value);
    else
        store.SetInt(key, value);
    GameSettings::Persist();
}

// No positive float is smaller than denorm_min, so this holds only for exactly equal values. The
// screen rates match because the options are the same constants; 0.7501 is not taken for 0.75.
bool Same(float a, float b) {
    return std::abs(a - b) < std::numeric_limits<float>::denorm_min();
}

} // namespace

// A store without a file name lives in memory only and is skipped. A failed save is reported, and
// the setting still holds for this run.
void GameSettings::Persist() {
    engine::Preferences& store = engine::Preferences::Main();
    if (!store.File().empty() && !store.Save())
        std::fprintf(stderr, "qorn: settings not saved: %s\n", store.LastError().c_str());
}

GameSettings& GameSettings::instance() {
    return FindOrCreateSceneService(_instance);
}

std::string_view GameSettings::SoundName(SoundType type) {
    switch (type) {
    case SoundType::Master:
        return "Master";
    case SoundType::Music:
        return "Music";
    case SoundType::Fx:
        return "Fx";
    case SoundType::Max:
        break;
    }
    return {};
}

std::string GameSettings::SoundKey(SoundType type) {
    const std::string_view name = SoundName(type);
    return name.empty() ? std::string() : std::string(kSoundKeyPrefix) + std::string(name);
}

void GameSettings::Awake() {
    const engine::Screen& screen = engine::Screen::Instance();
    // Taken as long and short side, so the size means the same whichever way the device is held at
    // start.
    baseScreenSize[0] = static_cast<float>(std::max(screen.width(), screen.height()));
    baseScreenSize[1] = static_cast<float>(std::min(screen.width(), screen.height()));
    const engine::Preferences& store = engine::Preferences::Main();
    for (SoundType type : {SoundType::Master, SoundType::Music, SoundType::Fx})
        soundDic[static_cast<int>(type)] = store.GetFloat(SoundKey(type), 1.0f);
    screenRate = std::clamp(store.GetFloat(kScreenRateKey, 1.0f), 0.0f, 1.0f);
    currentFrame = store.GetInt(kFrameKey, frame60);
    // Only a stored 1 counts as opted out. With no key the fallback -1 gives false, and the setter
    // then writes 0, so the first wake creates both keys.
    SetVibrate(store.GetInt(kVibrateKey, -1) == 1);
    SetPushAlarm(store.GetInt(kPushAlarmKey, -1) == 1);
}

float GameSettings::GetVolume(SoundType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(soundDic.size()) ? soundDic[index] : 0.0f;
}

// The factor is stored as given, without clamping. The broadcast comes last, so a listener that
// calls GetVolume gets the new value.
bool GameSettings::SetVolume(SoundType type, float factor) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(soundDic.size()))
        return false;
    soundDic[index] = factor;
    Store<float>(SoundKey(type), factor);
    engine::EventBus::Global().Broadcast<>("UpdateSound");
    return true;
}

void GameSettings::OnMute(bool state) {
    SetVolume(SoundType::Master, state ? 0.0f : 1.0f);
}

// Scales from the size taken on wake, not the current one, so repeated calls don't shrink the
// screen further. A 1920 by 1080 base at 0.75 gives 1440 by 810 in landscape and 810 by 1440 in
// portrait, with fractions cut off.
void GameSettings::SetScreenSize(float rate) {
    rate = std::clamp(rate, 0.0f, 1.0f);
    screenRate = rate;
    Store<float>(kScreenRateKey, rate);
    engine::Screen& screen = engine::Screen::Instance();
    const int longSide = static_cast<int>(baseScreenSize[0] * rate);
    const int shortSide = static_cast<int>(baseScreenSize[1] * rate);
    switch (screen.orientation()) {
    case engine::ScreenOrientation::LandscapeLeft:
        screen.SetResolution(longSide, shortSide, screen.fullScreen());
        break;
    case engine::ScreenOrientation::Portrait:
        screen.SetResolution(shortSide, longSide, screen.fullScreen());
        break;
    default:
        break;
    }
}

void GameSettings::SetFrame(int frame) {
    Store<int>(kFrameKey, frame);
    currentFrame = frame;
    engine::Screen& screen = engine::Screen::Instance();
    screen.SetVSyncCount(0);
    screen.SetTargetFrameRate(frame);
}

void GameSettings::SetVibrate(bool set) {
    isVibrateCancel_ = set;
    Store<int>(kVibrateKey, set ? 1 : 0);
}

void GameSettings::SetPushAlarm(bool set) {
    isPushAlarmCancel_ = set;
    Store<int>(kPushAlarmKey, set ? 1 : 0);
}

// Both setters store their value again, but it equals the stored one after a normal load, so
// nothing is saved.
void GameSettings::Apply() {
    SetScreenSize(screenRate);
    SetFrame(currentFrame);
}

int GameSettings::GetCurrentScreenRateIndex(float rate) {
    if (Same(rate, screenRateHigh))
        return 0;
    if (Same(rate, screenRateMiddle))
        return 1;
    if (Same(rate, screenRateLow))
        return 2;
    // A rate that matches no option, such as a stored 0.9, is shown as the high one while
    // screenRate itself stays 0.9.
    return 0;
}

int GameSettings::GetFrameIndex(int frame) {
    if (frame == frame24)
        return 2;
    if (frame == frame30)
        return 1;
    return 0;
}

void GameSettings::VibrateUnlessCancelled(float time) {
    if (!isVibrateCancel())
        KestravaPluginManager::Instance().OnVibrate(time);
}

} // namespace qorn

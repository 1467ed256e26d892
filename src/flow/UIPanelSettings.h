#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "stages/GameSettings.h"
#include "ui/UIPanelBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// Configuration values of the settings screen's links.
struct SupportLinks {
    static inline std::string supportMail = "support@qorn.example";
    static inline std::string termsOfUseUrl = "https://qorn.example/terms";
    static inline std::string privacyPolicyUrl = "https://qorn.example/privacy";
};

// Percent-encodes text for a URL's query (every byte but the unreserved letters, digits and "-._~").
std::string PercentEncode(std::string_view text);

// "Panel Settings": three pages (information, graphics and sound, play). Every change goes straight
// to the settings or the localisation table, which keep it at once.
class UIPanelSettings : public UIPanelBase {
public:
    static constexpr const char* kName = "Panel Settings";
    void OnClose();
};

// Account id, social log-in, coupon, store page, support mail and policy pages.
class UIPageSettingsInformation : public engine::Component {
public:
    engine::Handle<engine::UILabel> labelUserId;
    engine::Handle<engine::UILabel> labelButtonGoogle;
    engine::Handle<engine::GameObject> buttonGoogleLogin;
    engine::Handle<engine::GameObject> buttonCoupon;

    static bool socialLogin();
    void UpdateInfo();
    void OnButtonGoogle();
    void OnRegistrationCoupon();
    void OnRecommand();
    void OnReport();
    void OnTermsofUse();
    void OnPrivacyPolicy();
    // The "mailto:" link of the support mail.
    static std::string ReportLink();

protected:
    void OnEnable() override;

private:
    void SocialLogout();
};

// Screen rate, frame rate, mute and the music and effect volumes.
class UIPageSettingsGraphicSound : public engine::Component {
public:
    std::vector<engine::Handle<engine::UIToggle>> toggleQualitys; // high, middle, low
    std::vector<engine::Handle<engine::UIToggle>> toggleFrames;   // 60, 30, 24
    engine::Handle<engine::UIToggle> toggleMute;
    engine::Handle<engine::UISlider> sliderMusic;
    engine::Handle<engine::UISlider> sliderFX;

    void OnLowQuality(bool on) { Quality(on, GameSettings::screenRateLow); }
    void OnMiddleQuality(bool on) { Quality(on, GameSettings::screenRateMiddle); }
    void OnHighQuality(bool on) { Quality(on, GameSettings::screenRateHigh); }
    void OnFrameChange60(bool on) { Frame(on, GameSettings::frame60); }
    void OnFrameChange30(bool on) { Frame(on, GameSettings::frame30); }
    void OnFrameChange24(bool on) { Frame(on, GameSettings::frame24); }
    void OnMute(bool state);
    void SetVolumeBGM(float factor);
    void SetVolumeEffect(float factor);

    // The forms the widgets' change lists call: the value is read from the widget being told.
    template <void (UIPageSettingsGraphicSound::*Handler)(bool)>
    void Toggled();
    template <void (UIPageSettingsGraphicSound::*Handler)(float)>
    void Slid();

protected:
    void Start() override;

private:
    static void Quality(bool on, float rate);
    static void Frame(bool on, int frame);
    engine::Sequence Listen();
    bool listening_ = false;
};

// UI language, vibration and reminders. Each language toggle carries the language's name at the same
// position of `languages`.
class UIPageSettingsPlay : public engine::Component {
public:
    std::vector<engine::Handle<engine::UIToggle>> toggles;
    std::vector<std::string> languages;
    engine::Handle<engine::UIToggle> toggleViberator;
    engine::Handle<engine::UIToggle> togglePushAlarm;

    void OnVibrate(bool set);
    void OnPushAlarm(bool set);
    // A language toggle turned on: that language becomes current (and is kept) when it differs.
    void OnLanguage(engine::UIToggle* toggle);
    template <void (UIPageSettingsPlay::*Handler)(bool)>
    void Toggled();
    void LanguageToggled();

protected:
    void OnEnable() override;
};

// "Panel CouponRegistration": the coupon entry.
class UIPanelCouponRegistration : public UIPanelBase {
public:
    static constexpr const char* kName = "Panel CouponRegistration";
    engine::Handle<engine::UIInput> couponInput;

    void OnRegistration();
    void OnClose();

protected:
    void OnEnable() override;
};

void RegisterSettingsPanels();

} // namespace qorn

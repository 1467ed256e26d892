/*
 * Drives the settings panel's pages and the coupon panel. The pages copy stored state into their
 * widgets when they are shown or start, and pass widget changes on to GameSettings, Localization
 * or SocialManager, which hold the state. Change messages carry no argument, so the small Toggled
 * and Slid adapters read the value from the widget being told and forward it. Callbacks that may
 * answer late hold a handle to their page or panel and check it before touching a widget.
 */
#include "flow/UIPanelSettings.h"

#include "engine/base/Preferences.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/text/Localization.h"
#include "flow/AppServices.h"
#include "meta/ActionManager.h"
#include "stages/GameSettings.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

namespace qorn {
namespace {

const std::string_view kDashes = "----------------------------";

std::string Text(std::string_view key) {
    return std::string(engine::Localization::Main().Get(key));
}

// The toggle or slider whose change is being told.
bool ToggleOn() {
    // Reads as off when no toggle is being told.
    return engine::UIToggle::current != nullptr && engine::UIToggle::current->value();
}
float SliderValue() {
    // Reads 0 when no slider is being told, so Slid belongs only on a slider's own change list;
    // called elsewhere it would set the volume to 0.
    return engine::UISlider::current != nullptr ? engine::UISlider::current->value() : 0.0f;
}

void SetToggle(const engine::Handle<engine::UIToggle>& toggle, bool on) {
    if (engine::UIToggle* t = toggle.Get())
        t->Set(on, false);
}

std::string DeviceLine(const char* label, const std::string& value) {
    return std::string(label) + value + "\n";
}

} // namespace

// Keeps the characters that RFC 3986 calls unreserved and writes every other byte as a percent
// sign and two hex digits. The work is by byte, so a space (0x20) gives %20 and a UTF-8 é (C3 A9)
// gives %C3%A9.
std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // unsigned char keeps c >> 4 within 0 to 15; a negative char would index before kHex.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

void UIPanelSettings::OnClose() {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(cachedTransform, false);
}

bool UIPageSettingsInformation::socialLogin() {
    const SocialManager& social = SocialManager::instance();
    // Both are needed: after a log-in but before its id has been stored, the player still counts
    // as a guest.
    return social.isLogin() && !social.currentSocialID().empty();
}

void UIPageSettingsInformation::OnEnable() {
    if (engine::GameObject* google = buttonGoogleLogin.Get()) {
        google->SetActive(true);
        if (engine::GameObject* coupon = buttonCoupon.Get())
            coupon->SetActive(true);
    }
    UpdateInfo();
}

void UIPageSettingsInformation::UpdateInfo() {
    const engine::Localization& texts = engine::Localization::Main();
    const bool social = socialLogin();
    if (engine::UILabel* id = labelUserId.Get())
        id->SetText(social
                        ? texts.Format("setting_userid_google", SocialManager::instance().currentSocialID())
                        : texts.Format("setting_userid_guest", GameInfo::guestID));
    // The button offers the opposite of the present state: log out when an id is linked, log in
    // otherwise.
    if (engine::UILabel* button = labelButtonGoogle.Get())
        button->SetKey(social ? "logout_google_plus" : "login_google_plus");
}

void UIPageSettingsInformation::OnButtonGoogle() {
    if (socialLogin()) {
        SocialLogout();
        return;
    }
    // The log-in chain: log in, read the id, link it. Linking never ends the chain, so it finishes only
    // by failing, which logs out; with the offline facade the log-in never answers at all.
    engine::Handle<UIPageSettingsInformation> self(this);
    // Copied into both callbacks, so it can run after this method has returned; if the page is
    // gone by then, it does nothing.
    auto fail = [self] {
        if (UIPageSettingsInformation* page = self.Get())
            page->SocialLogout();
    };
    SocialManager::instance().Login([fail](bool ok) {
        if (!ok) {
            fail();
            return;
        }
        SocialManager::instance().TryGetUserID([fail](std::string id) {
            // An empty id counts as a failure: storing it would leave a log-in that socialLogin
            // does not recognise.
            if (id.empty()) {
                fail();
                return;
            }
            SocialManager::instance().SetCurrentSocialID(std::move(id));
        });
    });
}

void UIPageSettingsInformation::SocialLogout() {
    engine::Handle<UIPageSettingsInformation> self(this);
    SocialManager::instance().Logout([self](bool ok) {
        // A refused log-out keeps the stored id, so the page goes on showing the account.
        if (!ok)
            return;
        // The id is cleared even when the page has gone; only the labels need the page.
        SocialManager::instance().SetCurrentSocialID({});
        if (UIPageSettingsInformation* page = self.Get())
            page->UpdateInfo();
    });
}

void UIPageSettingsInformation::OnRegistrationCoupon() {
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel(UIPanelCouponRegistration::kName);
}

void UIPageSettingsInformation::OnRecommand() {
    Utility::OpenMarketPage();
}

// Builds a mailto link whose body is a block of account and device facts between two dashed lines,
// followed by the localised question text. Subject and body are encoded once complete, apart from
// the ?subject= and &body= that join them, which must stay readable as separators.
std::string UIPageSettingsInformation::ReportLink() {
    const engine::Localization& texts = engine::Localization::Main();
    // Zeroed first, so the fields read as empty strings if uname fails.
    utsname system{};
    uname(&system);
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // Dividing by 1024 before multiplying keeps the product small: 4194304 pages of 4096 bytes
    // give 4096 * 4096 / 1024 = 16384 megabytes. sysconf reports failure as -1, which ends as 0
    // here.
    const long megabytes = pages > 0 && pageSize > 0 ? pages / 1024 * pageSize / 1024 : 0;
    const std::string subject = texts.Format("setting_question_msg_title", GameInfo::userName);
    std::string body = std::string(kDashes) + "\n";
    body += DeviceLine("User Nickname : ", GameInfo::userName);
    body += socialLogin() ? DeviceLine("GooglePlusID : ", SocialManager::instance().currentSocialID())
                          : DeviceLine("GuestID : ", GameInfo::guestID);
    body += DeviceLine("Device Model : ", system.machine);
    body += DeviceLine("Device OS : ", std::string(system.sysname) + " " + system.release);
    body += DeviceLine("Device Type : ", "Desktop");
    body += DeviceLine("Processor : ", std::to_string(std::thread::hardware_concurrency()) + " cores");
    body += DeviceLine("System Memory : ", std::to_string(megabytes));
    body += DeviceLine("GraphicDevice : ", "unknown");
    body += DeviceLine("Game Version : ", std::string(engine::Device::version()));
    body += std::string(kDashes) + "\n\n";
    body += Text("setting_question_msg");
    // The name and the localised texts may hold "&", "?", "#" or line ends: encoded, they cannot
    // change the link's meaning.
    return "mailto:" + SupportLinks::supportMail + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}

void UIPageSettingsInformation::OnReport() {
    engine::Device::Instance().OpenURL(ReportLink());
}

void UIPageSettingsInformation::OnTermsofUse() {
    engine::Device::Instance().OpenURL(SupportLinks::termsOfUseUrl);
}

void UIPageSettingsInformation::OnPrivacyPolicy() {
    engine::Device::Instance().OpenURL(SupportLinks::privacyPolicyUrl);
}

void UIPageSettingsGraphicSound::Start() {
    const GameSettings& settings = GameSettings::instance();
    // Switches on the toggle at the setting's position; an index outside the list leaves all
    // toggles as they are.
    const auto at = [](const std::vector<engine::Handle<engine::UIToggle>>& list, int index) {
        if (index >= 0 && index < static_cast<int>(list.size()))
            SetToggle(list[static_cast<std::size_t>(index)], true);
    };
    at(toggleQualitys, settings.GetCurrentScreenRateIndex());
    at(toggleFrames, settings.GetCurrentFrameIndex());
    SetToggle(toggleMute, settings.isMute());
    if (engine::UISlider* music = sliderMusic.Get())
        music->SetValue(settings.GetVolume(SoundType::Music));
    if (engine::UISlider* fx = sliderFX.Get())
        fx->SetValue(settings.GetVolume(SoundType::Fx));
    StartCoroutine(Listen());
}

engine::Sequence UIPageSettingsGraphicSound::Listen() {
    // The widgets tell their first state when they start, right after this page set it: that is what
    // the settings already hold, and applying it again would turn an unlisted rate (0.8) into 1.
    co_await engine::NextFrame();
    // From here on Toggled and Slid pass changes through; until then they drop them.
    listening_ = true;
}

// Only the toggle that turns on acts; the one turning off says nothing new.
void UIPageSettingsGraphicSound::Quality(bool on, float rate) {
    if (on)
        GameSettings::instance().SetScreenSize(rate);
}
void UIPageSettingsGraphicSound::Frame(bool on, int frame) {
    if (on)
        GameSettings::instance().SetFrame(frame);
}
void UIPageSettingsGraphicSound::OnMute(bool state) {
    GameSettings::instance().OnMute(state);
}
void UIPageSettingsGraphicSound::SetVolumeBGM(float factor) {
    GameSettings::instance().SetVolume(SoundType::Music, factor);
}
void UIPageSettingsGraphicSound::SetVolumeEffect(float factor) {
    GameSettings::instance().SetVolume(SoundType::Fx, factor);
}

void UIPageSettingsPlay::OnEnable() {
    const std::string& current = engine::Localization::Main().language();
    // toggles and languages pair up by position; a toggle with no language at its index is
    // switched off.
    for (std::size_t i = 0; i < toggles.size(); ++i)
        SetToggle(toggles[i], i < languages.size() && languages[i] == current);
    const GameSettings& settings = GameSettings::instance();
    SetToggle(toggleViberator, GameSettings::isVibrateCancel());
    SetToggle(togglePushAlarm, settings.isPushAlarmCancel());
}

void UIPageSettingsPlay::OnVibrate(bool set) {
    GameSettings::instance().SetVibrate(set);
}
void UIPageSettingsPlay::OnPushAlarm(bool set) {
    GameSettings::instance().SetPushAlarm(set);
}

void UIPageSettingsPlay::OnLanguage(engine::UIToggle* toggle) {
    // When the choice moves, the toggle turning off may report as well; only the one that is on
    // names the new language.
    if (toggle == nullptr || !toggle->value())
        return;
    for (std::size_t i = 0; i < toggles.size() && i < languages.size(); ++i) {
        if (toggles[i].Get() != toggle)
            continue;
        engine::Localization& table = engine::Localization::Main();
        // Stored only when the language differs and the table accepted it, so a toggle repeating
        // the current state writes nothing.
        if (table.language() != languages[i] && table.SetLanguage(languages[i]))
            GameSettings::Persist();
        return;
    }
}

void UIPanelCouponRegistration::OnEnable() {
    if (engine::UIInput* input = couponInput.Get())
        input->SetValue("");
}

void UIPanelCouponRegistration::OnRegistration() {
    engine::UIInput* input = couponInput.Get();
    // An empty result means the text is no usable code, so no request is sent.
    const std::string code = Utility::CheckCoupon(input != nullptr ? input->value() : std::string());
    if (code.empty()) {
        Utility::ShowMessageBox(Text("coupon_popup_title_2"), Text("coupon_inbox_message"),
                                MessageBoxType::OK);
        return;
    }
    // The reward popup is shown whether or not the panel is still there; only emptying the field
    // needs the panel. An empty list shows no popup but still clears the field.
    engine::Handle<UIPanelCouponRegistration> self(this);
    ActionManager::instance().OnCouponReward(code,
                                             [self](const std::vector<std::shared_ptr<ItemInfo>>& list) {
                                                 if (!list.empty())
                                                     Utility::ShowRewardPopup(list, {});
                                                 if (UIPanelCouponRegistration* panel = self.Get())
                                                     if (engine::UIInput* in = panel->couponInput.Get())
                                                         in->SetValue("");
                                             });
}

void UIPanelCouponRegistration::OnClose() {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(cachedTransform, false);
}

// The handler is a template argument because a registered message takes no parameters: each
// handler, such as OnMute, gets its own parameterless function. The definitions stand above
// RegisterSettingsPanels, which instantiates them.
template <void (UIPageSettingsGraphicSound::*Handler)(bool)>
void UIPageSettingsGraphicSound::Toggled() {
    if (listening_)
        (this->*Handler)(ToggleOn());
}

// The same gate for sliders: a volume told before Listen has passed its frame is dropped.
template <void (UIPageSettingsGraphicSound::*Handler)(float)>
void UIPageSettingsGraphicSound::Slid() {
    if (listening_)
        (this->*Handler)(SliderValue());
}

// Unlike the graphics page, this one has no listening gate: reports are passed on from the start.
template <void (UIPageSettingsPlay::*Handler)(bool)>
void UIPageSettingsPlay::Toggled() {
    (this->*Handler)(ToggleOn());
}

void UIPageSettingsPlay::LanguageToggled() {
    // Hands over the widget rather than its value, because the language is found by the toggle's
    // position in the list; OnLanguage takes care of null.
    OnLanguage(engine::UIToggle::current);
}

// The quoted names are the keys by which fields and messages are registered, so they have to stay
// as they are even when a C++ member is renamed.
void RegisterSettingsPanels() {
    using Info = UIPageSettingsInformation;
    using Graphic = UIPageSettingsGraphicSound;
    using Play = UIPageSettingsPlay;
    engine::RegisterComponent<UIPanelSettings>("UIPanelSettings")
        .Inherits<UIPanelBase>()
        .Message("OnClose", &UIPanelSettings::OnClose);
    engine::RegisterComponent<Info>("UIPageSettingsInformation")
        .Field("labelUserId", &Info::labelUserId)
        .Field("labelButtonGoogle", &Info::labelButtonGoogle)
        .Field("buttonGoogleLogin", &Info::buttonGoogleLogin)
        .Field("buttonCoupon", &Info::buttonCoupon)
        .Message("OnButtonGoogle", &Info::OnButtonGoogle)
        .Message("OnRegistrationCoupon", &Info::OnRegistrationCoupon)
        .Message("OnRecommand", &Info::OnRecommand)
        .Message("OnReport", &Info::OnReport)
        .Message("OnTermsofUse", &Info::OnTermsofUse)
        .Message("OnPrivacyPolicy", &Info::OnPrivacyPolicy);
    // The toggles' and sliders' change lists name these; the value is read from the widget being told.
    engine::RegisterComponent<Graphic>("UIPageSettingsGraphicSound")
        .Field("toggleQualitys", &Graphic::toggleQualitys)
        .Field("toggleFrames", &Graphic::toggleFrames)
        .Field("toggleMute", &Graphic::toggleMute)
        .Field("sliderMusic", &Graphic::sliderMusic)
        .Field("sliderFX", &Graphic::sliderFX)
        .Message("OnLowQuality", &Graphic::Toggled<&Graphic::OnLowQuality>)
        .Message("OnMiddleQuality", &Graphic::Toggled<&Graphic::OnMiddleQuality>)
        .Message("OnHighQuality", &Graphic::Toggled<&Graphic::OnHighQuality>)
        .Message("OnFrameChange60", &Graphic::Toggled<&Graphic::OnFrameChange60>)
        .Message("OnFrameChange30", &Graphic::Toggled<&Graphic::OnFrameChange30>)
        .Message("OnFrameChange24", &Graphic::Toggled<&Graphic::OnFrameChange24>)
        .Message("OnMute", &Graphic::Toggled<&Graphic::OnMute>)
        .Message("SetVolumeBGM", &Graphic::Slid<&Graphic::SetVolumeBGM>)
        .Message("SetVolumeEffect", &Graphic::Slid<&Graphic::SetVolumeEffect>);
    engine::RegisterComponent<Play>("UIPageSettingsPlay")
        .Field("toggles", &Play::toggles)
        .Field("languages", &Play::languages)
        .Field("toggleViberator", &Play::toggleViberator)
        .Field("togglePushAlarm", &Play::togglePushAlarm)
        .Message("OnVibrate", &Play::Toggled<&Play::OnVibrate>)
        .Message("OnPushAlarm", &Play::Toggled<&Play::OnPushAlarm>)
        .Message("OnLanguage", &Play::LanguageToggled);
    engine::RegisterComponent<UIPanelCouponRegistration>("UIPanelCouponRegistration")
        .Inherits<UIPanelBase>()
        .Field("couponInput", &UIPanelCouponRegistration::couponInput)
        .Message("OnRegistration", &UIPanelCouponRegistration::OnRegistration)
        .Message("OnClose", &UIPanelCouponRegistration::OnClose);
}

} // namespace qorn

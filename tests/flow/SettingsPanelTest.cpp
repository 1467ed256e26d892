// The settings pages and the coupon entry, built in code over the shipped panel manager and message
// box: what each page shows when opened and what each control changes.

#include "FlowFixture.h"

#include "engine/base/EventBus.h"
#include "engine/core/ContentLog.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/text/Localization.h"
#include "engine/ui/UI.h"
#include "flow/AppServices.h"
#include "flow/StartupScenes.h"
#include "flow/UIPanelSettings.h"
#include "stages/GameSettings.h"
#include "state/GameInfo.h"
#include "ui/UIComponents.h"
#include "ui/UISystem.h"

namespace qorn::test {
namespace {

// Drives the settings pages and the coupon panel by calling their handlers directly, then reads
// the result from the widgets and from the stores behind them. Preferences, GameSettings,
// Localization, Device and GameInfo are shared by all cases, so a case sets the values it depends
// on before a page reads them. The small cases wire a page's widgets by hand, while the last two
// open the shipped panels through UISystem.
class SettingsPanelTest : public FlowTest {
protected:
    SettingsPanelTest()
        : FlowTest(QORN_SOURCE_ASSETS) {
        // The component types are registered before the panel manager is first asked for, so that
        // they are known when it builds panels from templates.
        RegisterUIFrameworkComponents();
        engine::Device::Instance().Reset();
        UISystem::instance(); // loads the localisation table and keeps the language preference
    }
    // These names are static and outlive the fixture, so the guest set by the information case
    // would otherwise show up in later tests.
    ~SettingsPanelTest() override {
        GameInfo::userName.clear();
        GameInfo::guestID.clear();
    }
    template <class T>
    engine::Handle<T> Make(const char* name) {
        return &engine::GameObject::Create(name).AddComponent<T>();
    }
    // Tells a toggle's change list as a click would (the handler reads UIToggle::current).
    template <class F>
    void AsToggle(engine::UIToggle* toggle, bool on, F handler) {
        // The handler is called by hand because it takes no argument: it learns which toggle
        // changed from the static current pointer. That pointer is cleared afterwards so that no
        // later handler reads a toggle from an earlier call.
        toggle->Set(on, false);
        engine::UIToggle::current = toggle;
        handler();
        engine::UIToggle::current = nullptr;
    }
};

// Both preferences are stored before the page exists, and the widgets are attached before the
// first frame runs, so the two frames below are enough for the page to fill them. A stored frame
// rate of 30 selects the second frame toggle.
TEST_F(SettingsPanelTest, GraphicsPageShowsTheStoredSettingsAndOnlyATurnedOnToggleActs) {
    engine::Preferences::Main().SetFloat("qorn_base_screen_rate", 0.8f);
    engine::Preferences::Main().SetInt("qorn_frame", 30);
    auto page = Make<UIPageSettingsGraphicSound>("page");
    std::vector<engine::UIToggle*> quality, frames;
    for (int i = 0; i < 3; ++i) {
        quality.push_back(&engine::GameObject::Create("q").AddComponent<engine::UIToggle>());
        frames.push_back(&engine::GameObject::Create("f").AddComponent<engine::UIToggle>());
        page->toggleQualitys.emplace_back(quality.back());
        page->toggleFrames.emplace_back(frames.back());
    }
    page->sliderMusic = &engine::GameObject::Create("music").AddComponent<engine::UISlider>();
    GameSettings::instance().SetVolume(SoundType::Music, 0.4f);
    Frames(2);
    EXPECT_TRUE(quality[0]->value()); // 0.8 is no offered rate: the first option shows
    EXPECT_TRUE(frames[1]->value());
    EXPECT_FLOAT_EQ(page->sliderMusic->value(), 0.4f);

    // A toggle also reports when it is switched off. The handler must ignore that, so the rate
    // stays at 0.8 here and becomes 0.625 only on the second call, with the toggle on.
    AsToggle(quality[2], false, [&] { page->Toggled<&UIPageSettingsGraphicSound::OnLowQuality>(); });
    EXPECT_FLOAT_EQ(GameSettings::instance().screenRate, 0.8f);
    AsToggle(quality[2], true, [&] { page->Toggled<&UIPageSettingsGraphicSound::OnLowQuality>(); });
    EXPECT_FLOAT_EQ(GameSettings::instance().screenRate, 0.625f);

    int sounds = 0;
    // The listener captures the local counter by reference, so the subscription has to stay in
    // this scope with it.
    engine::EventSubscription heard(engine::EventBus::Global(), engine::EventBus::Global().AddListener<>(
                                                                    "UpdateSound", [&] { ++sounds; }));
    // Each call must send its own UpdateSound, giving two in all, and the later value, 0.3, is the
    // one left in the preferences.
    page->SetVolumeBGM(0.2f);
    page->SetVolumeBGM(0.3f);
    EXPECT_EQ(sounds, 2);
    EXPECT_FLOAT_EQ(engine::Preferences::Main().GetFloat("qorn_sound_Music"), 0.3f);
}

TEST_F(SettingsPanelTest, PlayPageShowsTheOptOutsAndKeepsTheChosenLanguage) {
    engine::Localization::Main().SetLanguage("English");
    GameSettings::instance().SetVibrate(true);
    auto page = Make<UIPageSettingsPlay>("page");
    // The page is disabled while its widgets are attached and then enabled again. No frame runs in
    // this case, so enabling alone must bring the toggles up to date.
    page->SetEnabled(false);
    auto* english = &engine::GameObject::Create("en").AddComponent<engine::UIToggle>();
    auto* korean = &engine::GameObject::Create("ko").AddComponent<engine::UIToggle>();
    // Toggles and languages are paired by index: the second toggle stands for the second name,
    // Korean.
    page->toggles = {english, korean};
    page->languages = {"English", "Korean"};
    page->toggleViberator = &engine::GameObject::Create("v").AddComponent<engine::UIToggle>();
    page->SetEnabled(true);
    EXPECT_TRUE(english->value());
    EXPECT_FALSE(korean->value());
    EXPECT_TRUE(page->toggleViberator->value()); // on means vibration is switched off

    AsToggle(korean, true, [&] { page->LanguageToggled(); });
    EXPECT_EQ(engine::Localization::Main().language(), "Korean");
    EXPECT_EQ(engine::Preferences::Main().GetString("Language"), "Korean");
    // The localisation table is shared, so the language is put back for the cases that follow.
    engine::Localization::Main().SetLanguage("English");
}

TEST_F(SettingsPanelTest, InformationPageStaysAGuestAndMailsWithAnEncodedLink) {
    GameInfo::guestID = "G-7";
    GameInfo::userName = "Ann&Bo";
    auto page = Make<UIPageSettingsInformation>("page");
    page->SetEnabled(false);
    page->labelUserId = &engine::GameObject::Create("id").AddComponent<engine::UILabel>();
    page->SetEnabled(true);
    const std::string guest = page->labelUserId->text();
    EXPECT_NE(guest.find("G-7"), std::string::npos);
    page->OnButtonGoogle(); // the offline log-in never answers
    EXPECT_EQ(page->labelUserId->text(), guest);
    EXPECT_TRUE(SocialManager::instance().currentSocialID().empty());

    page->OnReport();
    ASSERT_EQ(engine::Device::Instance().openedUrls().size(), 1u);
    const std::string& link = engine::Device::Instance().openedUrls()[0];
    // Finding the prefix at position 0 means the link starts with it.
    EXPECT_EQ(link.rfind("mailto:" + SupportLinks::supportMail + "?subject=", 0), 0u) << link;
    // The name's "&" and the body's line ends cannot start a new query key.
    EXPECT_EQ(link.find('&'), link.find("&body="));
    EXPECT_NE(link.find("Ann%26Bo"), std::string::npos);
    EXPECT_EQ(link.find('\n'), std::string::npos);
    // The space and the slash are escaped, the two UTF-8 bytes of ü become %C3%BC, and the tilde
    // stays as it is.
    EXPECT_EQ(PercentEncode("a b/ü~"), "a%20b%2F%C3%BC~");
}

TEST_F(SettingsPanelTest, CouponThatNormalisesToNothingKeepsTheTextAndAValidOneClearsIt) {
    auto panel = Make<UIPanelCouponRegistration>("coupon");
    panel->couponInput = &engine::GameObject::Create("input").AddComponent<engine::UIInput>();
    panel->couponInput->SetValue("abc");
    panel->OnRegistration();
    EXPECT_EQ(panel->couponInput->value(), "abc");
    EXPECT_TRUE(UISystem::instance()->IsActivePanel("Panel MessageBox"));
    // The first box has to be closed here, or the last check of this case would find it still open
    // and fail.
    UISystem::instance()->HidePanel("Panel MessageBox", true);

    panel->couponInput->SetValue("abcd-efgh-ijkl-mnop");
    panel->OnRegistration();
    EXPECT_EQ(panel->couponInput->value(), "");
    EXPECT_FALSE(UISystem::instance()->IsActivePanel("Panel MessageBox"));
}

// An unknown stored language gives way to the device's language, else English; a known one stays.
TEST_F(SettingsPanelTest, UnknownStoredLanguageFallsBack) {
    struct Case {
        const char* stored;
        const char* device;
        const char* chosen;
    };
    for (const Case& c : {Case{"Klingon", "Korean", "Korean"}, Case{"Klingon", "French", "English"},
                          Case{"Japanese", "Korean", "Japanese"}}) {
        SCOPED_TRACE(c.stored + std::string(" on ") + c.device);
        engine::Localization& table = engine::Localization::Main();
        // Spanish is the expected result of no row, so a language left over from the previous row
        // cannot make this one pass.
        table.SetLanguage("Spanish");
        engine::Preferences::Main().SetString("Language", c.stored);
        table.SetLanguage(c.stored); // what the panel manager asks at start; an unknown name is refused
        engine::Device::Instance().SetSystemLanguage(c.device);
        // The repair must correct both the table and the stored preference. With Klingon stored on
        // a French device neither name is accepted, so both end as English.
        RepairLanguage();
        EXPECT_EQ(table.language(), c.chosen);
        EXPECT_EQ(engine::Preferences::Main().GetString("Language"), c.chosen);
    }
    engine::Device::Instance().SetSystemLanguage("English");
    engine::Localization::Main().SetLanguage("English");
}

// The shipped templates build cleanly and bind every widget their pages read.
TEST_F(SettingsPanelTest, ShippedPanelsBindTheirWidgets) {
    std::vector<std::string> issues;
    // The sink is installed before the first panel is shown, so that problems met while building
    // the templates are collected too.
    auto previous = engine::ContentLog::SetSink([&](const engine::ContentIssue& issue) {
        issues.push_back(issue.file + " " + issue.path + " " + issue.message);
    });
    UISystem* ui = UISystem::instance();
    // A rate of 0.8 matches no quality option, yet the first toggle shows as on. If showing it
    // also ran its handler, the stored rate would change and the check below would catch it.
    GameSettings::instance().SetScreenSize(0.8f);
    GameSettings::instance().SetVolume(SoundType::Music, 0.3f);
    ASSERT_NE(ui->ShowPanel("Panel Settings"), nullptr);
    Frames(2);
    // Opening the page shows the settings and changes none of them.
    EXPECT_FLOAT_EQ(GameSettings::instance().screenRate, 0.8f);
    EXPECT_FLOAT_EQ(GameSettings::instance().GetVolume(SoundType::Music), 0.3f);
    auto* graphic =
        ui->FindPanel("Panel Settings")->gameObject().GetComponentInChildren<UIPageSettingsGraphicSound>();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->toggleQualitys.size(), 3u);
    EXPECT_TRUE(graphic->toggleQualitys[0]->value());
    EXPECT_TRUE(graphic->sliderFX);
    auto* play = ui->FindPanel("Panel Settings")->gameObject().GetComponentInChildren<UIPageSettingsPlay>();
    ASSERT_NE(play, nullptr);
    // The page matches toggles to languages by index, so the shipped lists must have the same
    // length.
    EXPECT_EQ(play->toggles.size(), play->languages.size());
    auto* coupon = ui->ShowPanel<UIPanelCouponRegistration>(UIPanelCouponRegistration::kName);
    ASSERT_NE(coupon, nullptr);
    EXPECT_TRUE(coupon->couponInput);
    engine::ContentLog::SetSink(std::move(previous));
    // Comparing with an empty list, rather than asking whether it is empty, prints the collected
    // messages when the check fails.
    EXPECT_EQ(issues, std::vector<std::string>{});
}

TEST_F(SettingsPanelTest, ShippedVolumeBarsFillFromTheirStartAndShowTheirValue) {
    UISystem* ui = UISystem::instance();
    GameSettings::instance().SetVolume(SoundType::Music, 0.3f);
    ASSERT_NE(ui->ShowPanel("Panel Settings"), nullptr);
    Frames(2);
    auto* graphic =
        ui->FindPanel("Panel Settings")->gameObject().GetComponentInChildren<UIPageSettingsGraphicSound>();
    ASSERT_NE(graphic, nullptr);
    for (engine::UISlider* slider : {graphic->sliderMusic.Get(), graphic->sliderFX.Get()}) {
        ASSERT_NE(slider, nullptr);
        auto* bar = slider->GetComponent<engine::UIWidget>();
        engine::UIWidget* fill = slider->foregroundWidget.Get();
        engine::UILabel* figure = slider->valueLabel.Get();
        ASSERT_TRUE(bar != nullptr && fill != nullptr && figure != nullptr);
        for (float value : {0.3f, 0.5f, 1.0f, 0.0f}) {
            SCOPED_TRACE(value);
            slider->SetValue(value);
            // The fill's left end stays on the bar's; only its right end moves.
            EXPECT_NEAR(fill->worldCorners()[0].x, bar->worldCorners()[0].x, 1e-3f);
            // The width is the value's share of the bar, but never less than 2/280 of it: 0.5
            // fills half, while 0 still leaves about 0.7 percent.
            EXPECT_NEAR(fill->worldCorners()[2].x - fill->worldCorners()[0].x,
                        (bar->worldCorners()[2].x - bar->worldCorners()[0].x) *
                            std::max(value, 2.0f / 280.0f),
                        1e-2f);
            // Adding a half before the cut to an integer rounds to the nearest percent: 0.3 gives
            // about 30.5 and shows 30%, and 0 gives 0.5 and shows 0%.
            EXPECT_EQ(figure->text(), std::to_string(static_cast<int>(value * 100.0f + 0.5f)) + "%");
        }
    }
}

} // namespace
} // namespace qorn::test

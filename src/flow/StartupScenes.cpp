/*
 * Drives the road from the logo to the game or to character creation. The logo scene opens its
 * panel, which plays the movie, holds the logo and loads the scene named by its nextScene field;
 * the policy step records the agreement and moves on to the log-in, which loads the save and
 * chooses the way onward. Each step runs as a sequence started from Start or from the panel's
 * activation. They share the persistent ScreenFade overlay: one step leaves it opaque and the next
 * fades in from there.
 */
#include "flow/StartupScenes.h"

#include "data/Enums.h"
#include "engine/base/Preferences.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/platform/Device.h"
#include "engine/platform/MoviePlayer.h"
#include "engine/text/Localization.h"
#include "flow/GameEscape.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "flow/UIPanelCreateCharacter.h"
#include "foundation/GameHelper.h"
#include "meta/AccountData.h"
#include "meta/ActionManager.h"
#include "meta/AdvertisementView.h"
#include "meta/GameSave.h"
#include "stages/GameSettings.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <cstdio>

namespace qorn {
namespace {

constexpr float kFade = 0.5f;
constexpr float kLogoHold = 3.0f;

// Null means that there is no UI system, that the panel could not be shown (reported on stderr),
// or that its object carries no UIPanelBase. Callers that need a derived panel use dynamic_cast,
// which passes null through, so a single check covers these cases and a wrong panel type.
UIPanelBase* Show(const char* panel) {
    UISystem* ui = UISystem::instance();
    engine::Transform* shown = ui != nullptr ? ui->ShowPanel(panel) : nullptr;
    if (shown == nullptr) {
        std::fprintf(stderr, "qorn: the panel \"%s\" could not be shown\n", panel);
        return nullptr;
    }
    return shown->gameObject().GetComponent<UIPanelBase>();
}

// An entry without an integer id is refused and leaves `out` untouched; an entry without "unlock"
// is read as locked.
bool ReadSetting(const engine::Json& value, AvatarSetting& out) {
    if (!value.is_object() || !value.contains("id") || !value["id"].is_number_integer())
        return false;
    out.id = value["id"].get<int>();
    out.unlock = value.value("unlock", false);
    return true;
}

} // namespace
} // namespace qorn

namespace engine {
bool ReadField(const Json& value, qorn::AvatarSetting& out, LoadContext&) {
    return qorn::ReadSetting(value, out);
}
} // namespace engine

namespace qorn {

void UIPanelCI::OnActive() {
    UIPanelBase::OnActive();
    // A panel can be activated more than once; a second run would play the movie again and load
    // the next scene twice.
    if (!started_) {
        started_ = true;
        StartCoroutine(Run());
    }
}

engine::Sequence UIPanelCI::Run() {
    if (StartupRoad::skipFixedWaits) {
        // Measuring the start-up: the logo shows and the road goes on at once.
        if (engine::GameObject* logo = ci.Get())
            logo->SetActive(true);
        LoadNext();
        co_return;
    }
    co_await engine::NextFrame();
    engine::MoviePlayer::Instance().Play(kMovie, {1.0f, 1.0f, 1.0f, 1.0f}, engine::MovieControlMode::Hidden,
                                         engine::MovieScalingMode::AspectFit);
    // The player holds the app until the movie ends.
    co_await engine::WaitWhile([] { return engine::MoviePlayer::Instance().isPlaying(); });
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    if (engine::GameObject* logo = ci.Get())
        logo->SetActive(true);
    co_await ScreenFade::instance().StartFadeIn(kFade);
    // After the movie the logo takes 0.5 s of fade-in, 3 s of hold and 0.5 s of fade-out, 4 s in
    // all.
    co_await engine::WaitForSeconds(kLogoHold);
    // Awaited to its end so that the scene change happens behind an opaque overlay.
    co_await ScreenFade::instance().StartFadeOut(kFade);
    LoadNext();
}

void UIPanelCI::LoadNext() {
    if (!engine::SceneManager::LoadScene(nextScene))
        std::fprintf(stderr, "qorn: the scene \"%s\" is missing\n", nextScene.c_str());
}

// Acts only when a language is stored and the table is using a different one. The device's
// language is tried if the UI supports it, and English is the fallback when it is unsupported or
// the table refuses it. An empty preference is left empty.
void RepairLanguage() {
    const std::string stored =
        engine::Preferences::Main().GetString(engine::Localization::kLanguagePreference);
    engine::Localization& table = engine::Localization::Main();
    if (stored.empty() || table.language() == stored)
        return;
    const std::string& device = engine::Device::Instance().systemLanguage();
    if (!UISystem::IsSupportedSystemLanguage(device) || !table.SetLanguage(device))
        table.SetLanguage("English");
    // Stores what the table reports rather than what was asked for, so the next start finds the
    // two equal and returns early.
    engine::Preferences::Main().SetString(engine::Localization::kLanguagePreference, table.language());
    GameSettings::Persist();
}

void CI::Start() {
    StartCoroutine(Run());
}

engine::Sequence CI::Run() {
    // A soft restart comes back to the logo too, so the reset message goes out before the settings
    // are applied and the panel opens.
    if (Util::SingletonBuilder* services = builder.Get())
        services->SendResetMessage();
    engine::Screen::Instance().SetSleepTimeout(engine::Screen::NeverSleep);
    GameSettings::instance().Apply();
    // ScreenOn sets the alpha to 0, which is clear. StartFadeIn below raises it to 1 before this
    // sequence first waits, so the fade still begins from black.
    ScreenFade::instance().ScreenOn();
    Show("Panel CI");
    RepairLanguage();
    co_await ScreenFade::instance().StartFadeIn(StartupRoad::Wait(kFade));
}

void Policy::OnEnable() {
    engine::EventBus& bus = engine::EventBus::Global();
    agree_ = engine::EventSubscription(bus, bus.AddListener<>("PolicyAgree", [this] { OnPolicyAgree(); }));
}

// The listener captures `this`, so the subscription must not outlast the enabled component.
void Policy::OnDisable() {
    agree_.Reset();
}

void Policy::Start() {
    StartCoroutine(Run());
}

engine::Sequence Policy::Run() {
    // Only the key's presence counts, not its value. A player who agreed earlier takes the same
    // path as the button's event, without seeing the panel.
    if (engine::Preferences::Main().HasKey(GameSettings::kPolicyAgreeKey))
        OnPolicyAgree();
    else
        Show("Panel Policy");
    co_await ScreenFade::instance().StartFadeIn(StartupRoad::Wait(kFade));
}

// The agreement is persisted before the switch is requested, so closing the app during the fade
// does not bring the question back. A repeated event writes the same value, and MoveScene starts
// no second switch while one is fading out.
void Policy::OnPolicyAgree() {
    engine::Preferences::Main().SetInt(GameSettings::kPolicyAgreeKey, 1);
    GameSettings::Persist();
    const float fade = StartupRoad::Wait(kFade);
    SceneLoad::instance().MoveScene(Scenes::kLogin, fade, fade, Scenes::kSpawnDefault);
}

void Login::Start() {
    StartCoroutine(Run());
}

engine::Sequence Login::Run() {
    GameSave::Load();
    Common::AccountData::Instance().Init();
    AdvertisementView::Instance().Init();
    GameHelper::Instantiate("Background/bg_login");
    if (auto* panel = dynamic_cast<UIPanelLogin*>(Show("Panel Login"))) {
        // The panel is given a raw pointer to this component. The handle is kept so that OnDestroy
        // can make the panel drop it.
        panel_login_ = panel;
        panel->Setup(this);
    }
    // Comes after the log-in panel is shown, so the message box opens over it.
    SaySettingsSetAside();
    // The logo loads the log-in directly, not through the scene switch that turns the back key on at
    // its end: the log-in turns it on itself, so Escape closes what opens over it (the settings, a box).
    if (UISystem* ui = UISystem::instance())
        ui->SetInputState(true);
    co_await ScreenFade::instance().StartFadeIn(StartupRoad::Wait(kFade));
}

// Picks the most specific text available: the path of a file set aside whole, else the dropped
// keys with the path where their values were kept, else the store's own problem text,
// untranslated. The dropped keys are joined in order, so "a" and "b" read "a, b".
void Login::SaySettingsSetAside() {
    // Said once for each opening of the store (the kept file's name is in the text): a second log-in in
    // the same run says nothing again.
    static std::string said;
    const engine::Preferences& store = engine::Preferences::Main();
    if (store.OpenProblem().empty() || said == store.OpenProblem())
        return;
    said = store.OpenProblem();
    const engine::Localization& table = engine::Localization::Main();
    std::string message;
    if (store.SetAside()) {
        message = table.Format("settings_unreadable_message", store.SetAside()->string());
    } else if (store.DroppedValuesKept()) {
        std::string keys;
        for (const std::string& key : store.DroppedKeys())
            keys += (keys.empty() ? "" : ", ") + key;
        message =
            table.Format("settings_values_unreadable_message", keys, store.DroppedValuesKept()->string());
    } else {
        message = store.OpenProblem();
    }
    Utility::ShowMessageBox(table.Get("settings_unreadable_title"), message, MessageBoxType::OK);
}

void Login::Update() {
    if (GameEscape::IsEscape())
        GameEscape::UnwindOverScreen();
}

// The panel may already be gone when the scene is torn down; the handle then gives null and there
// is nothing to detach.
void Login::OnDestroy() {
    if (UIPanelLogin* panel = panel_login_.Get())
        panel->ForgetListener(this);
}

// An account that already has game info starts the game; a new one goes to character creation
// first.
void Login::OnLogin() {
    if (GameInfo::isExistInfo())
        ActionManager::instance().GameStart(false);
    else
        SceneLoad::instance().MoveScene(Scenes::kCreateCharacter, Scenes::kSpawnDefault);
}

// Finds the first unlocked entry: with unlock flags false, false, true the index becomes 2. With
// none unlocked, or an empty list, the index keeps the value it came with, which may be the one
// set through the registered field.
void CreateCharacter::SearchStartIndex(const std::vector<AvatarSetting>& settingArray, int& index) {
    for (std::size_t i = 0; i < settingArray.size(); ++i) {
        if (settingArray[i].unlock) {
            index = static_cast<int>(i);
            return;
        }
    }
}

// The indices must be settled before StartId turns them into ids. SpawnUI later passes the same
// indices to the panel, so the current ids and the panel start from the same choice.
void CreateCharacter::Awake() {
    SearchStartIndex(weaponIds, startWeaponIndex);
    SearchStartIndex(avatarIds, startAvatarIndex);
    currentWeaponId = UIPanelCreateCharacter::StartId(weaponIds, startWeaponIndex);
    currentAvatarId = UIPanelCreateCharacter::StartId(avatarIds, startAvatarIndex);
}

void CreateCharacter::SpawnUI() {
    AvatarSelectBase::SpawnUI();
    if (auto* panel = dynamic_cast<UIPanelCreateCharacter*>(Show(UIPanelCreateCharacter::kName)))
        panel->Init(startWeaponIndex, startAvatarIndex, weaponIds, avatarIds);
}

// The strings are the names under which components and fields are looked up in scene data, so they
// must stay in step with that data even if a C++ member is renamed. An entry of weaponIds or
// avatarIds is read through the ReadField overload above.
void RegisterStartupScenes() {
    RegisterStartupPanels();
    engine::RegisterComponent<UIPanelCI>("UIPanelCI")
        .Inherits<UIPanelBase>()
        .Field("ci", &UIPanelCI::ci)
        .Field("nextScene", &UIPanelCI::nextScene);
    engine::RegisterComponent<CI>("CI").Field("builder", &CI::builder);
    engine::RegisterComponent<Policy>("Policy");
    engine::RegisterComponent<Login>("Login");
    engine::RegisterComponent<CreateCharacter>("CreateCharacter")
        .Field("weaponIds", &CreateCharacter::weaponIds)
        .Field("avatarIds", &CreateCharacter::avatarIds)
        .Field("startWeaponIndex", &CreateCharacter::startWeaponIndex)
        .Field("startAvatarIndex", &CreateCharacter::startAvatarIndex);
}

} // namespace qorn

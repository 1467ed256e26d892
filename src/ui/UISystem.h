#pragma once

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "ui/PanelTypes.h"
#include "ui/UIPanelBase.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

class UIBlockScreenController;
class UIColorSetting;

// The one panel manager. Every screen, pop-up, HUD and overlay is a panel: an object made from the
// template "UI/" + its name on its first show, kept under the manager's object and found again by name.
// It keeps one current panel per slot (main, pop-up, tooltip), the main panels a newer one covered,
// and the shown panels that want the block screen behind them; it answers the back key for panels,
// cleans panels up after each scene load, saves the account when the app pauses or quits, and
// restarts the app flow after a long stay in the background.
class UISystem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "UI/UISystem";
    static constexpr std::string_view kMessageBox = "Panel MessageBox";
    // A stay in the background longer than this restarts the app flow at the logo scene.
    static constexpr std::chrono::seconds kRestartAfterPause{300};

    engine::Handle<engine::UICamera> mainCamera;
    std::vector<engine::Handle<engine::UICamera>> uiCameras;
    std::vector<engine::Handle<engine::GameObject>> createdList;
    std::vector<engine::Handle<UIPanelBase>> panelStack; // the back is the top
    std::vector<engine::Handle<UIPanelBase>> blockPanelList;
    engine::Handle<UIPanelBase> currentMain, currentPopup, currentTooltip;
    engine::Handle<UIBlockScreenController> blockScreen;
    engine::Handle<UIColorSetting> colorSetting;
    engine::Handle<engine::UIRoot> uiroot;
    engine::Transform* cachedTransform = nullptr;

    // The manager: the one already made, else the first in the loaded scenes, else a new one from the
    // template (kept across scene loads). Null only when the template is missing.
    static UISystem* instance();

    // The panel's transform, or null for an empty name or a missing template. A panel that is already
    // active comes back unchanged, whatever refresh says.
    engine::Transform* ShowPanel(std::string_view panelName, bool refresh = false);
    template <class T>
    T* ShowPanel(std::string_view panelName, bool refresh = false) {
        engine::Transform* tm = ShowPanel(panelName, refresh);
        return tm != nullptr ? tm->gameObject().GetComponent<T>() : nullptr;
    }
    void HidePanel(engine::Transform* tm, bool immediate = false);
    void HidePanel(std::string_view panelName, bool immediate = false);
    // The created panel of that name, active or not, or null.
    engine::Transform* FindPanel(std::string_view panelName) const;
    template <class T>
    T* FindPanel(std::string_view panelName) const {
        engine::Transform* tm = FindPanel(panelName);
        return tm != nullptr ? tm->gameObject().GetComponent<T>() : nullptr;
    }
    bool IsActivePanel(std::string_view panelName) const;
    engine::Transform* CreatePanel(std::string_view panelName);
    // Clears the stack, then hides the tooltip, the pop-up and the main panel, with their tweens.
    void AllHidePanel();
    // Run when a main panel's hide completes: the covered main panel comes back, else the slot clears.
    void HideMainPanel();
    void RestoreBlockScreen(UIPanelBase* current);
    // "Panel MessageBox", always opened afresh.
    engine::Transform* ShowMessageBox();
    void RemovePanel(engine::Transform* tm);
    void RemovePanel(std::string_view panelName);
    void RemoveAll();
    // The switch of all UI input: the back key and the UI cameras' keyboard, mouse and touch.
    void SetInputState(bool state);
    // The back key's panel step: hides the tooltip, else the pop-up, else a main panel that is not
    // MainLobby. False when there was none.
    bool Escape();
    // The screen in UI units, plus 2 each way; zero without a UI root.
    glm::vec2 GetTotalSize() const;
    UIColorSetting* GetColorSetting();

    // The current panel of a slot; a destroyed panel reads as none.
    UIPanelBase* GetCurrentMain() const { return currentMain.Get(); }
    UIPanelBase* GetCurrentPopup() const { return currentPopup.Get(); }
    UIPanelBase* GetCurrentTooltip() const { return currentTooltip.Get(); }

    // Services of the layers above that this manager calls; the start-up installs them
    // (InstallFlowHooks). The account save and the restart also have a default that does the plain thing.
    struct Hooks {
        // The back key's input switch (GameEscape.inputControl).
        engine::Callback<bool> setBackKeyInput;
        // Releases the current movement stick, when there is one.
        engine::Callback<> releaseJoystick;
        // Registers the reminders with the device (runs before every pause, resume and quit).
        engine::Callback<> registerReminders;
        // Saves the account; by default GameSave::Save(false, none).
        engine::Callback<> saveAccount;
        // Restarts the app flow at the logo scene; by default a direct load of the scene "CI".
        engine::Callback<> restartApp;
        // The monotonic clock the background time is measured on.
        std::chrono::steady_clock::time_point (*now)() = &std::chrono::steady_clock::now;
    };
    static Hooks& hooks();
    // The device's language names the UI can start in, in the order they are tried.
    static bool IsSupportedSystemLanguage(std::string_view language);
    // The UI language at start: the preference "Language" when set, else a supported system
    // language, else English.
    static std::string ChooseLanguage(std::string_view preference, std::string_view systemLanguage);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnSceneLoaded();
    void ShowBlockScreenBehind(UIPanelBase& panel);
    void SaveAccount();
    // Moves the block screen out of an object about to be destroyed.
    void KeepBlockScreenFrom(engine::GameObject& doomed);

    std::uint64_t sceneLoadedListener_ = 0;
    // When the app last went to the background; none once it has come back.
    std::optional<std::chrono::steady_clock::time_point> pausedAt_;
};

} // namespace qorn

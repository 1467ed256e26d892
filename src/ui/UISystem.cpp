/*
 * Creates, shows, hides and destroys UI panels by name. ShowPanel finds or makes the object, puts
 * the panel in the main, pop-up or tooltip slot once the one it replaces is dealt with, then shows
 * it. HidePanel starts the panel's hide with a completion; for a main panel this leads to
 * HideMainPanel, which can bring back a covered panel, and then to RestoreBlockScreen. Slots and
 * lists hold handles that read as empty once their object is destroyed, so they are tested before
 * use. A scene load empties the slots, the stack and the block list.
 */
#include "ui/UISystem.h"

#include "engine/base/Preferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/platform/Device.h"
#include "engine/text/Localization.h"
#include "foundation/GameHelper.h"
#include "foundation/ResourceSystem.h"
#include "meta/GameSave.h"
#include "ui/UIBlockScreenController.h"
#include "ui/UIColorSetting.h"
#include "ui/Utility.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>

namespace qorn {

namespace {

// Being local to the function, the handle is built on the first call, whatever the order of the
// program's other statics. It reads false once the manager is destroyed, and instance() then
// searches again.
engine::Handle<UISystem>& Instance() {
    static engine::Handle<UISystem> instance;
    return instance;
}

constexpr std::array<std::string_view, 8> kSystemLanguages{
    "English",           "Japanese",          "Korean", "Portuguese", "Russian", "Spanish",
    "ChineseSimplified", "ChineseTraditional"};

UIPanelBase* PanelOf(engine::Transform* tm) {
    return tm != nullptr ? tm->gameObject().GetComponent<UIPanelBase>() : nullptr;
}

// Drops the destroyed panels from the top of the stack: a destroyed panel counts as none.
void PruneTop(std::vector<engine::Handle<UIPanelBase>>& list) {
    // Only the top is looked at, so a destroyed panel under a live one stays until it surfaces;
    // callers prune before they read the back.
    while (!list.empty() && !list.back()) {
        list.pop_back();
    }
}

// A lobby screen chosen again while its hide runs is shown again: the screen chosen last is the one
// left open, whatever fades are still running.
bool IsLobbyScreenHiding(const UIPanelBase* panel) {
    return panel != nullptr && panel->type == PanelType::MainLobby && panel->isHiding();
}

} // namespace

// The lambda runs once, on the first call, to fill in the save and restart defaults. Callers share
// one object, so a hook assigned later replaces its default everywhere.
UISystem::Hooks& UISystem::hooks() {
    static Hooks hooks = [] {
        Hooks h;
        h.saveAccount = [] {
            GameSave::Save(false, {});
        };
        h.restartApp = [] {
            engine::SceneManager::LoadScene("CI");
        };
        return h;
    }();
    return hooks;
}

UISystem* UISystem::instance() {
    engine::Handle<UISystem>& instance = Instance();
    if (instance) {
        return instance.Get();
    }
    if (UISystem* found = engine::FindObjectOfType<UISystem>()) {
        instance = found;
        return found;
    }
    engine::GameObject* object = GameHelper::Instantiate(kTemplate);
    if (object == nullptr) {
        return nullptr;
    }
    UISystem* made = object->GetComponent<UISystem>();
    // A template without the component is destroyed at once, so a failed call leaves no stray
    // object behind.
    if (made == nullptr) {
        engine::DestroyImmediate(object);
        return nullptr;
    }
    engine::DontDestroyOnLoad(*object);
    object->SetName("UISystem");
    instance = made;
    return made;
}

bool UISystem::IsSupportedSystemLanguage(std::string_view language) {
    return std::find(kSystemLanguages.begin(), kSystemLanguages.end(), language) != kSystemLanguages.end();
}

// The preference is taken as it is, without a look at kSystemLanguages. With no preference,
// "Korean" stays "Korean", while "French" is not in the list and gives "English".
std::string UISystem::ChooseLanguage(std::string_view preference, std::string_view systemLanguage) {
    if (!preference.empty()) {
        return std::string(preference);
    }
    if (IsSupportedSystemLanguage(systemLanguage)) {
        return std::string(systemLanguage);
    }
    return "English";
}

void UISystem::Awake() {
    // The first manager to wake takes the handle. A later one still sets itself up, but instance()
    // does not return it while the first is alive.
    if (!Instance()) {
        Instance() = this;
    }
    cachedTransform = &transform();
    uiCameras.clear();
    for (engine::UICamera* camera : gameObject().GetComponentsInChildren<engine::UICamera>(true)) {
        uiCameras.emplace_back(camera);
    }
    mainCamera = uiCameras.empty() ? nullptr : uiCameras.front().Get();
    blockScreen = gameObject().GetComponentInChildren<UIBlockScreenController>(true);
    uiroot = GetComponent<engine::UIRoot>();

    engine::Localization& table = engine::Localization::Main();
    // The table is loaded before SetLanguage picks a language from it. A failed load is only
    // logged, and the start goes on.
    if (auto text = ResourceSystem::Load<engine::TextAsset>("Localization/Localization")) {
        std::string message;
        if (!table.Load(text->text(), &message) && !message.empty()) {
            std::fprintf(stderr, "qorn: Localization/Localization: %s\n", message.c_str());
        }
    }
    table.SetLanguage(
        ChooseLanguage(engine::Preferences::Main().GetString(engine::Localization::kLanguagePreference),
                       engine::Device::Instance().systemLanguage()));

    // The listener holds a raw this, so OnDestroy must remove it by the id kept here; an id of 0
    // means none is registered.
    sceneLoadedListener_ = engine::SceneManager::AddSceneLoaded(
        [this](engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); });
}

void UISystem::OnDestroy() {
    if (sceneLoadedListener_ != 0) {
        engine::SceneManager::RemoveSceneLoaded(sceneLoadedListener_);
        sceneLoadedListener_ = 0;
    }
}

engine::Transform* UISystem::CreatePanel(std::string_view panelName) {
    engine::GameObject* object = GameHelper::Instantiate(std::string("UI/") + std::string(panelName));
    if (object == nullptr) {
        return nullptr;
    }
    // FindPanel matches on this name, so it must be the bare panel name: the template "UI/Panel
    // MessageBox" becomes the object "Panel MessageBox".
    object->SetName(std::string(panelName));
    Utility::SetParent(&gameObject(), object, false);
    createdList.emplace_back(object);
    return &object->transform();
}

engine::Transform* UISystem::FindPanel(std::string_view panelName) const {
    // The first match in creation order wins. CreatePanel does not look for an existing panel, so
    // calling it twice with one name leaves the second object hidden behind the first here.
    for (const auto& object : createdList) {
        if (object && object->name() == panelName) {
            return &object->transform();
        }
    }
    return nullptr;
}

bool UISystem::IsActivePanel(std::string_view panelName) const {
    engine::Transform* tm = FindPanel(panelName);
    return tm != nullptr && tm->gameObject().activeSelf();
}

// The newest panel goes to the back of the list, where RestoreBlockScreen looks first. Each show
// adds one entry and the matching hide takes one out.
void UISystem::ShowBlockScreenBehind(UIPanelBase& panel) {
    if (blockScreen) {
        blockScreen->Setup(&panel);
    }
    blockPanelList.emplace_back(&panel);
}

engine::Transform* UISystem::ShowPanel(std::string_view panelName, bool refresh) {
    if (panelName.empty()) {
        return nullptr;
    }
    engine::Transform* tm = FindPanel(panelName);
    if (tm == nullptr) {
        tm = CreatePanel(panelName);
        if (tm == nullptr) {
            return nullptr;
        }
    } else if (tm->gameObject().activeSelf() && !IsLobbyScreenHiding(PanelOf(tm))) {
        // An open panel returns before the slots, the stack and the block list are touched, so
        // repeated calls enter nothing twice.
        return tm;
    }
    engine::GameObject& object = tm->gameObject();
    UIPanelBase* panel = object.GetComponent<UIPanelBase>();
    if (panel == nullptr) {
        // refresh counts only for objects without UIPanelBase. A newly made object may already be
        // active; switching it off first makes the next SetActive(true) a real change.
        if (refresh) {
            object.SetActive(false);
        }
        object.SetActive(true);
        return tm;
    }

    switch (panel->type) {
    case PanelType::Main:
        if (UIPanelBase* covered = currentMain.Get(); covered != nullptr && covered != panel) {
            // The covered panel is pushed before it is hidden, so that HideMainPanel finds it on
            // top and leaves older panels alone. With A stacked and B current, showing C gives the
            // stack A, B; hiding C later brings B back and leaves A.
            panelStack.emplace_back(covered);
            HidePanel(covered->cachedTransform, true);
        }
        currentMain = panel;
        break;
    case PanelType::Popup:
        if (UIPanelBase* old = currentPopup.Get()) {
            HidePanel(old->cachedTransform, true);
        }
        // HidePanel empties the pop-up slot, so the new panel can be stored only after the old
        // one's hide has been started.
        currentPopup = panel;
        break;
    case PanelType::ToolTip:
        if (UIPanelBase* old = currentTooltip.Get()) {
            HidePanel(old->cachedTransform, true);
        }
        currentTooltip = panel;
        break;
    case PanelType::MainLobby:
        // This also empties the stack, so main panels covered earlier do not come back under a
        // lobby screen.
        AllHidePanel();
        currentMain = panel;
        break;
    default:
        break;
    }

    panel->Show();
    if (panel->blockScreenOn) {
        ShowBlockScreenBehind(*panel);
    }
    if (panel->type == PanelType::Main || panel->type == PanelType::Popup ||
        panel->type == PanelType::MainLobby) {
        hooks().releaseJoystick();
    }
    return tm;
}

void UISystem::HidePanel(std::string_view panelName, bool immediate) {
    HidePanel(FindPanel(panelName), immediate);
}

void UISystem::HidePanel(engine::Transform* tm, bool immediate) {
    if (tm == nullptr) {
        return;
    }
    UIPanelBase* panel = PanelOf(tm);
    if (panel == nullptr) {
        tm->gameObject().SetActive(false);
        return;
    }
    // The completions are run by the panel itself while it is alive, so they may hold it by pointer;
    // they stay within the callback's inline storage (no allocation per hide).
    const bool block = panel->blockScreenOn;
    // The block screen is given up only when the hide completes, so it stays behind the panel
    // while the tweens run. The flag is copied now, so a later change to blockScreenOn does not
    // matter.
    auto blockHook = [this, panel, block] {
        if (block) {
            RestoreBlockScreen(panel);
        }
    };
    switch (panel->type) {
    case PanelType::None:
        panel->Hide(blockHook, immediate);
        break;
    case PanelType::Main:
    case PanelType::MainLobby:
        panel->Hide(
            [this, panel, block] {
                // A hide whose tweens end after another main panel took the slot leaves the slot and
                // the stack to that one: clearing it would leave the newer panel open and unknown,
                // and the next lobby screen would open over it.
                if (!currentMain || currentMain == panel) {
                    HideMainPanel();
                }
                // This follows HideMainPanel, which may have added the restored panel to the list.
                // If C closes and B returns, the list is C, B; C is taken out and the screen goes
                // to B.
                if (block) {
                    RestoreBlockScreen(panel);
                }
            },
            immediate);
        break;
    case PanelType::Popup:
        // Pop-up and tooltip slots are cleared as the hide starts, the main slot only as it
        // completes. A second Escape during a pop-up's fade therefore moves on to the main panel.
        currentPopup = nullptr;
        panel->Hide(blockHook, immediate);
        break;
    case PanelType::ToolTip:
        currentTooltip = nullptr;
        panel->Hide(blockHook, immediate);
        break;
    default:
        break;
    }
}

void UISystem::AllHidePanel() {
    // The stack must be empty before the main panel is hidden, or the hide's completion would
    // bring a covered panel back.
    panelStack.clear();
    for (engine::Handle<UIPanelBase>* slot : {&currentTooltip, &currentPopup, &currentMain}) {
        if (UIPanelBase* panel = slot->Get()) {
            HidePanel(panel->cachedTransform, false);
        }
    }
}

void UISystem::HideMainPanel() {
    PruneTop(panelStack);
    // The top equals currentMain while ShowPanel is covering that panel. It must then stay on the
    // stack, and only the slot is cleared, ready for the new panel.
    if (!panelStack.empty() && panelStack.back() != currentMain) {
        UIPanelBase* restored = panelStack.back().Get();
        panelStack.pop_back();
        currentMain = restored;
        restored->Show();
        // The panel's entry left blockPanelList when it was covered, so it has to be entered
        // again.
        if (restored->blockScreenOn) {
            ShowBlockScreenBehind(*restored);
        }
        return;
    }
    currentMain = nullptr;
}

void UISystem::RestoreBlockScreen(UIPanelBase* current) {
    if (!blockScreen) {
        return;
    }
    UIPanelBase* target = nullptr;
    // With A, B in the list, hiding B gives the screen to A, while hiding A leaves it with B. A
    // null current leaves the list alone and passes null to Setup.
    if (current != nullptr) {
        auto it = std::find(blockPanelList.begin(), blockPanelList.end(), current);
        if (it != blockPanelList.end()) {
            blockPanelList.erase(it);
        }
        PruneTop(blockPanelList);
        target = blockPanelList.empty() ? nullptr : blockPanelList.back().Get();
    }
    blockScreen->Setup(target);
}

engine::Transform* UISystem::ShowMessageBox() {
    // ShowPanel would return an active box unchanged, so it is switched off first. Its block entry
    // is taken out too, since the new show adds another.
    if (engine::Transform* box = FindPanel(kMessageBox); box != nullptr && box->gameObject().activeSelf()) {
        RestoreBlockScreen(PanelOf(box));
        box->gameObject().SetActive(false);
    }
    return ShowPanel(kMessageBox, false);
}

void UISystem::RemovePanel(std::string_view panelName) {
    RemovePanel(FindPanel(panelName));
}

void UISystem::KeepBlockScreenFrom(engine::GameObject& doomed) {
    if (!blockScreen || !blockScreen->blockScreen) {
        return;
    }
    if (!blockScreen->blockScreen->transform().IsChildOf(doomed.transform())) {
        return;
    }
    // The dimming widget is the manager's, not the panel's: it goes to the last other panel that wants
    // it, or home.
    UIPanelBase* target = nullptr;
    // The search runs from the newest panel back and passes over panels inside the doomed object,
    // which will be destroyed with it.
    for (auto it = blockPanelList.rbegin(); it != blockPanelList.rend() && target == nullptr; ++it) {
        if (*it && !(*it)->transform().IsChildOf(doomed.transform())) {
            target = it->Get();
        }
    }
    blockScreen->Setup(target);
}

void UISystem::RemovePanel(engine::Transform* tm) {
    if (tm == nullptr) {
        return;
    }
    engine::GameObject* object = &tm->gameObject();
    // The same sweep drops handles of objects already destroyed. No hide is started here, so a
    // covered main panel is not brought back.
    std::erase_if(createdList,
                  [object](const engine::Handle<engine::GameObject>& h) { return !h || h == object; });
    KeepBlockScreenFrom(*object);
    engine::DestroyImmediate(object);
}

void UISystem::RemoveAll() {
    // The list is moved out first, so code run by a destruction can change createdList without
    // upsetting the loop. The handle test covers objects that went down with an earlier one.
    std::vector<engine::Handle<engine::GameObject>> all = std::move(createdList);
    createdList.clear();
    if (blockScreen) {
        blockScreen->Setup(nullptr);
    }
    for (const auto& object : all) {
        if (object) {
            engine::DestroyImmediate(object.Get());
        }
    }
}

void UISystem::SetInputState(bool state) {
    hooks().setBackKeyInput(state);
    for (const auto& camera : uiCameras) {
        if (camera) {
            camera->useKeyboard = state;
            camera->useMouse = state;
            camera->useTouch = state;
        }
    }
}

bool UISystem::Escape() {
    UIPanelBase* panel = currentTooltip.Get();
    if (panel == nullptr) {
        panel = currentPopup.Get();
    }
    if (panel == nullptr) {
        UIPanelBase* main = currentMain.Get();
        if (main != nullptr && main->type != PanelType::MainLobby) {
            panel = main;
        }
    }
    if (panel == nullptr) {
        return false;
    }
    HidePanel(panel->cachedTransform, false);
    return true;
}

glm::vec2 UISystem::GetTotalSize() const {
    if (!uiroot) {
        return glm::vec2(0.0f);
    }
    const float adjustment = uiroot->pixelSizeAdjustment();
    const engine::Screen& screen = engine::Screen::Instance();
    // A 1920 by 1080 screen with an adjustment of 0.5 gives 962 by 542.
    return {static_cast<float>(screen.width()) * adjustment + 2.0f,
            static_cast<float>(screen.height()) * adjustment + 2.0f};
}

UIColorSetting* UISystem::GetColorSetting() {
    if (!colorSetting) {
        colorSetting = GetComponent<UIColorSetting>();
    }
    return colorSetting.Get();
}

void UISystem::OnSceneLoaded() {
    // The block screen may sit inside a panel, so it is taken back before the loop destroys
    // panels.
    blockPanelList.clear();
    RestoreBlockScreen(nullptr);
    // Going backwards, an erase shifts only entries already visited. With three entries, i runs 2,
    // 1, 0.
    for (std::size_t i = createdList.size(); i-- > 0;) {
        engine::GameObject* object = createdList[i].Get();
        if (object == nullptr) {
            createdList.erase(createdList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        UIPanelBase* panel = object->GetComponent<UIPanelBase>();
        if (panel != nullptr) {
            if (!panel->isDeactiveCall) {
                panel->OnDeactive();
            }
            // A kept panel is only switched off and stays in createdList, so the next ShowPanel
            // finds it instead of making another.
            if (panel->manageType == PanelManageType::DontDestory) {
                object->SetActive(false);
                continue;
            }
        }
        createdList.erase(createdList.begin() + static_cast<std::ptrdiff_t>(i));
        engine::DestroyImmediate(object);
    }
    if (auto* main = FindPanel<UIPanelBase>("Panel Main")) {
        main->RemoveOnSceneLoad();
    }
    // Kept panels are still alive, so their handles would not empty by themselves, and Escape
    // would pick a panel that is already switched off.
    currentMain = nullptr;
    currentPopup = nullptr;
    currentTooltip = nullptr;
    panelStack.clear();
}

void UISystem::SaveAccount() {
    // A failed save must not take the app down on its way to the background; the stored account is
    // left as it was.
    try {
        hooks().saveAccount();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qorn: saving the account failed: %s\n", error.what());
    }
}

void UISystem::OnApplicationPause(bool paused) {
    hooks().registerReminders();
    if (paused) {
        SaveAccount();
        // The time is taken after the save, so a slow save does not count as time away.
        pausedAt_ = hooks().now();
        return;
    }
    if (!pausedAt_) {
        return;
    }
    const auto away = hooks().now() - *pausedAt_;
    // Cleared before the check, so another resume without a pause in between returns early. With
    // the limit at 300 seconds, 299 away carries on and 301 restarts.
    pausedAt_.reset();
    if (away > kRestartAfterPause) {
        hooks().restartApp();
    }
}

void UISystem::OnApplicationQuit() {
    hooks().registerReminders();
    SaveAccount();
}

} // namespace qorn

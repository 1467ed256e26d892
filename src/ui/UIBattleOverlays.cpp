/*
 * Drives the overlays of a stage: pause, count-down, appearance text, hint, tutorial and quit
 * question. Their handlers act through two shared channels: HudServices pauses and resumes the
 * game, and the global event bus announces what the player chose, leaving the reaction to
 * listeners. The pause panel and the tutorial explanation use the same pause and resume services.
 * Text and pages are filled by the Setup methods, while panels that close themselves go through
 * HideSelf.
 */
#include "ui/UIBattleOverlays.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/text/Localization.h"
#include "engine/ui/UITween.h"
#include "ui/HudNames.h"
#include "ui/HudServices.h"
#include "ui/UISystem.h"

namespace qorn {

namespace {

engine::EventBus& Bus() {
    return engine::EventBus::Global();
}

// Without a UISystem the panel hides itself directly, so closing works either way.
void HideSelf(UIPanelBase& panel) {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(&panel.transform());
    else
        panel.Hide({}, true);
}

// Resolves the handle on each call and skips an empty one, so callers can pass optional parts
// unchecked.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

} // namespace

// ---- pause ----

void UIPanelPause::OnActive() {
    UIPanelBase::OnActive();
    HudServices::instance().pauseGame();
}

void UIPanelPause::OnDeactive() {
    UIPanelBase::OnDeactive();
    // Whatever closed the panel (the back key, the manager, a scene load), the game goes on.
    HudServices::instance().resumeGame();
}

void UIPanelPause::Resume() {
    HudServices::instance().resumeGame();
    HideSelf(*this);
}

void UIPanelPause::Exit() {
    // Comes before the broadcast, so listeners start the move with the game resumed and the panel
    // already told to hide.
    Resume();
    Bus().Broadcast<bool>(HudNames::kMoveLobby, true);
}

void UIPanelPause::OnMoveCheckpoint() {
    Resume();
    Bus().Broadcast<bool>(HudNames::kMoveCheckpoint, true);
}

void UIButtonOpenPause::OnEnable() {
    // The callback captures this, so the subscription is kept in listener_ and dropped in
    // OnDisable; a disabled button no longer answers the event.
    listener_ =
        engine::EventSubscription(Bus(), Bus().AddListener<>(HudNames::kShowPause, [this] { OnClick(); }));
}

void UIButtonOpenPause::OnClick() {
    // An isSceneBusy service that is not set counts as not busy.
    if (auto busy = HudServices::instance().isSceneBusy; busy && busy())
        return;
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel(UIPanelPause::kName);
}

// ---- count-down ----

void UIPanelCountdown::OnEnable() {
    // Keeps the number hidden until Countdown shows it. A missing label becomes an empty handle,
    // which SetShown skips.
    SetShown(engine::Handle<engine::GameObject>(labelNumber ? &labelNumber->gameObject() : nullptr), false);
}

// Shows the remaining time rounded up to whole numbers. With a count of 3, a first frame of 0.02 s
// leaves 2.98, which truncates to 2 and displays 3; the display turns to 2 once less than 2 s
// remain. A count of 0 or less skips the numbers and goes straight to the closing wait.
engine::Sequence UIPanelCountdown::Countdown(int count) {
    SetShown(root, true);
    engine::UILabel* number = labelNumber.Get();
    if (number)
        number->gameObject().SetActive(true);
    std::vector<engine::UITweener*> tweens;
    if (number)
        number->gameObject().GetComponents(tweens);
    float remaining = static_cast<float>(count);
    int shown = -1;
    while (remaining > 0.0f) {
        remaining -= engine::Time::unscaledDeltaTime();
        const int n = static_cast<int>(remaining) + 1;
        // The label is looked up again because it can disappear between frames. The check on
        // remaining stops a long frame from flashing a late number: a jump from 1.5 to -0.2 would
        // otherwise still display 1.
        if (n != shown && remaining > 0.0f && (number = labelNumber.Get())) {
            shown = n;
            number->SetText(std::to_string(n));
            // Rewound for each new number, so the effect plays once per count and not once per
            // frame.
            for (engine::UITweener* tween : tweens) {
                tween->ResetToBeginning();
                tween->PlayForward();
            }
        }
        co_await engine::NextFrame();
    }
    if ((number = labelNumber.Get()))
        number->gameObject().SetActive(false);
    co_await engine::WaitForSeconds(1.0f);
    SetShown(root, false);
    HideSelf(*this);
}

// ---- appearance ----

void UIPanelAppearance::OnActive() {
    UIPanelBase::OnActive();
    listener_ =
        engine::EventSubscription(Bus(), Bus().AddListener<>("SkipAppearanceText", [this] { ShowText(); }));
    // Stays hidden until "SkipAppearanceText" arrives or ShowText is called directly.
    SetShown(activeObject, false);
}

void UIPanelAppearance::OnDeactive() {
    UIPanelBase::OnDeactive();
    // Dropped on closing, so the event cannot bring the text up on a closed panel.
    listener_.Reset();
}

void UIPanelAppearance::Setup(const MonsterData& data) {
    if (engine::UILabel* name = labelName.Get())
        name->SetText(engine::Localization::Main().Get(data.name));
}

void UIPanelAppearance::ShowText() {
    SetShown(activeObject, true);
}

// Only announces the wish to skip; the panel stays as it is until something else closes it.
void UIPanelAppearance::Skip() {
    Bus().Broadcast<>("SkipAppearance");
}

// ---- hint ----

void UIPanelHint::Setup(std::string_view localKey) {
    if (engine::UILabel* text = label.Get())
        text->SetText(engine::Localization::Main().Get(localKey));
}

// ---- tutorial ----

void UIPanelTutorial::Awake() {
    UIPanelBase::Awake();
    // All parts start hidden, so each Setup method reveals just its own.
    SetShown(topMessage, false);
    SetShown(nextTutorial, false);
    SetShown(tutorialExplantion, false);
    for (const engine::Handle<engine::GameObject>& page : explantionList)
        SetShown(page, false);
}

void UIPanelTutorial::SetupTopMessage(std::string_view text) {
    SetShown(topMessage, true);
    if (engine::UILabel* label = labelTopMessage.Get())
        label->SetText(text);
}

void UIPanelTutorial::SetupNextTutorial(std::string_view text) {
    SetShown(nextTutorial, true);
    if (engine::UILabel* label = labelNextTutorial.Get())
        label->SetText(text);
}

// Returns at once; the page appears and the game pauses a second later, inside the coroutine.
void UIPanelTutorial::SetupExplantion(int index) {
    StartCoroutine(Explantion(index));
}

engine::Sequence UIPanelTutorial::Explantion(int index) {
    // This wait runs on game time, so it has to finish before pauseGame below.
    co_await engine::WaitForSeconds(1.0f);
    SetShown(tutorialExplantion, true);
    // The previous page goes before the index is checked. With three pages, index 2 shows the last
    // one, while 3 or -1 shows none; the explanation frame still opens and the game still pauses
    // until OnOK.
    SetShown(currentExplantion, false);
    currentExplantion.Reset();
    if (index >= 0 && index < static_cast<int>(explantionList.size())) {
        currentExplantion = explantionList[static_cast<std::size_t>(index)];
        SetShown(currentExplantion, true);
    }
    HudServices::instance().pauseGame();
}

void UIPanelTutorial::OnNextTutorial() {
    SetShown(nextTutorial, false);
    // The same event as in OnOK, so a waiting sequence continues whichever button was pressed.
    // Nothing is resumed here because SetupNextTutorial does not pause.
    Bus().Broadcast<>("TutorialSequenceEnd");
}

void UIPanelTutorial::OnOK() {
    SetShown(tutorialExplantion, false);
    // Undoes the pause made by Explantion before listeners take the next tutorial step.
    HudServices::instance().resumeGame();
    Bus().Broadcast<>("TutorialSequenceEnd");
}

// ---- quit question and escape ----

void UIPanelGameEscape::OnEscape() {
    engine::Device::Instance().Quit();
}

void UIPanelGameEscape::OnClose() {
    HideSelf(*this);
}

// Only raises the event; the application quits from UIPanelGameEscape::OnEscape.
void UIButtonEscape::OnEscape() {
    Bus().Broadcast<>("Escape");
}

// The strings are the names the registry knows these types, fields and handlers by, so they must
// stay in step with whatever refers to them. currentExplantion is not listed because it is set
// while running.
void RegisterBattleOverlays() {
    engine::RegisterComponent<UIPanelPause>("UIPanelPause")
        .Inherits<UIPanelBase>()
        .Message("Resume", &UIPanelPause::Resume)
        .Message("Exit", &UIPanelPause::Exit)
        .Message("OnMoveCheckpoint", &UIPanelPause::OnMoveCheckpoint);
    engine::RegisterComponent<UIButtonOpenPause>("UIButtonOpenPause")
        .Message("OnClick", &UIButtonOpenPause::OnClick);
    engine::RegisterComponent<UIPanelCountdown>("UIPanelCountdown")
        .Inherits<UIPanelBase>()
        .Field("root", &UIPanelCountdown::root)
        .Field("labelNumber", &UIPanelCountdown::labelNumber);
    engine::RegisterComponent<UIPanelAppearance>("UIPanelAppearance")
        .Inherits<UIPanelBase>()
        .Field("labelName", &UIPanelAppearance::labelName)
        .Field("activeObject", &UIPanelAppearance::activeObject)
        .Message("Skip", &UIPanelAppearance::Skip);
    engine::RegisterComponent<UIPanelHint>("UIPanelHint")
        .Inherits<UIPanelBase>()
        .Field("label", &UIPanelHint::label);
    engine::RegisterComponent<UIPanelTutorial>("UIPanelTutorial")
        .Inherits<UIPanelBase>()
        .Field("topMessage", &UIPanelTutorial::topMessage)
        .Field("labelTopMessage", &UIPanelTutorial::labelTopMessage)
        .Field("nextTutorial", &UIPanelTutorial::nextTutorial)
        .Field("labelNextTutorial", &UIPanelTutorial::labelNextTutorial)
        .Field("tutorialExplantion", &UIPanelTutorial::tutorialExplantion)
        .Field("explantionList", &UIPanelTutorial::explantionList)
        .Message("OnNextTutorial", &UIPanelTutorial::OnNextTutorial)
        .Message("OnOK", &UIPanelTutorial::OnOK);
    engine::RegisterComponent<UIPanelGameEscape>("UIPanelGameEscape")
        .Inherits<UIPanelBase>()
        .Message("OnEscape", &UIPanelGameEscape::OnEscape)
        .Message("OnClose", &UIPanelGameEscape::OnClose);
    engine::RegisterComponent<UIButtonEscape>("UIButtonEscape")
        .Message("OnEscape", &UIButtonEscape::OnEscape);
}

} // namespace qorn

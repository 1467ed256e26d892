/*
 * Decides what one press of back does. The owner picks a rule through Initailize, and a press
 * reaches it by two paths: Update, which asks IsEscape first, and the "Escape" event, which goes
 * straight to OnEscape. A rule acts on its own scene only when Unwind found nothing to take away,
 * so one run does one thing. Until a rule is set, both paths do nothing.
 */
#include "flow/GameEscape.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "foundation/CommandStack.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

namespace qorn {
namespace {

constexpr const char* kPausePanel = "Panel Pause";
constexpr const char* kCheckpointMenuPanel = "Panel GameEscape";

// What every rule does first: the newest back command, else the topmost panel. True when either went.
bool Unwind() {
    if (CommandStack::Instance().Remove(true))
        return true;
    UISystem* ui = UISystem::instance();
    return ui != nullptr && ui->Escape();
}

void LobbyRule() {
    if (!Unwind())
        SceneLoad::instance().MoveCheckpoint();
}

void DungeonRule() {
    if (Unwind())
        return;
    UISystem* ui = UISystem::instance();
    engine::Transform* pause = ui != nullptr ? ui->FindPanel(kPausePanel) : nullptr;
    // The pause panel counts as open only when it is found and active, so with no UI system the
    // broadcast still goes out.
    if (pause == nullptr || !pause->gameObject().activeSelf())
        engine::EventBus::Global().Broadcast<>("ShowPause");
    else
        pause->gameObject().SendMessage("Resume");
}

void CheckpointRule() {
    if (Unwind())
        return;
    UISystem* ui = UISystem::instance();
    if (ui == nullptr)
        return;
    engine::Transform* menu = ui->FindPanel(kCheckpointMenuPanel);
    if (menu != nullptr && menu->gameObject().activeSelf())
        ui->HidePanel(menu, false);
    else
        ui->ShowPanel(kCheckpointMenuPanel);
}

void AvatarSelectRule() {
    if (!Unwind())
        Utility::ShowPanelCharacterStatus();
}

} // namespace

bool GameEscape::UnwindOverScreen() {
    if (CommandStack::Instance().Remove(true))
        return true;
    UISystem* ui = UISystem::instance();
    // Unlike Unwind, this asks for a tooltip or pop-up before calling Escape, which could
    // otherwise reach the screen's own panel.
    if (ui == nullptr || (ui->GetCurrentTooltip() == nullptr && ui->GetCurrentPopup() == nullptr))
        return false;
    return ui->Escape();
}

void GameEscape::Initailize(engine::Component* owner, EscapeType escapeType) {
    owner_ = owner;
    switch (escapeType) {
    case EscapeType::Lobby:
        onEscape_ = &LobbyRule;
        break;
    case EscapeType::Dungeon:
        onEscape_ = &DungeonRule;
        break;
    case EscapeType::Checkpoint:
        onEscape_ = &CheckpointRule;
        break;
    case EscapeType::AvatarSelect:
        onEscape_ = &AvatarSelectRule;
        break;
    }
}

void GameEscape::OnAddListener() {
    engine::EventBus& bus = engine::EventBus::Global();
    // The callback holds this, so the object must stay at its address while the subscription
    // lives.
    listener_ = engine::EventSubscription(bus, bus.AddListener<>("Escape", [this] { OnEscape(); }));
}

void GameEscape::OnRemoveListener() {
    listener_.Reset();
}

bool GameEscape::IsEscape() {
    // isVisible answers for the scene behind the overlay: true means the fade is clear.
    return !Loading::isLoading && ScreenFade::isVisible() && inputControl &&
           engine::Input::Instance().backKeyDown();
}

void GameEscape::Update() {
    if (onEscape_ && IsEscape())
        onEscape_();
}

void GameEscape::OnEscape() {
    if (onEscape_)
        onEscape_();
}

} // namespace qorn

#include "stages/Interactables.h"

#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"

#include <any>

namespace qorn {

namespace {
bool PlayerMayInteract(const engine::Collider& other) {
    return other.CompareTag("Player") && !Loading::isLoading && ScreenFade::isVisible();
}
} // namespace

void InteractionRoom::Awake() {
    col = GetComponent<engine::SphereCollider>();
}

void InteractionRoom::OnTriggerEnter(engine::Collider& other) {
    if (PlayerMayInteract(other) && onEvent)
        onEvent();
}

void TreasureBox::Awake() {
    InteractionRoom::Awake();
    if (openSequence)
        openSequence->SetActive(false);
}

void TreasureBox::Setup(int rewardId) {
    id = rewardId;
    onEvent = [this] {
        OnEvent();
    };
}

void TreasureBox::OnEvent() {
    if (!col || !col->enabled())
        return;
    const std::vector<ItemInfoPtr> items = CreateSystem::GetRandomItemList(id);
    if (items.empty() || !items.front())
        return;
    col->SetEnabled(false);
    GameInfo::treasureList.push_back(items.front());
    if (openSequence)
        openSequence->SetActive(true);
    if (UISystem* ui = UISystem::instance())
        if (engine::Transform* popup = ui->ShowPanel("Panel Treasure Popup"))
            popup->gameObject().SendMessage("Setup", std::any(items.front()));
    engine::EventBus::Global().Broadcast<>("UpdateItem");
}

void HintInteraction::OnTriggerEnter(engine::Collider& other) {
    if (!PlayerMayInteract(other))
        return;
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel("Panel Hint");
}

void HintInteraction::OnTriggerExit(engine::Collider&) {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel("Panel Hint");
}

void RegisterInteractableComponents() {
    engine::RegisterComponent<InteractionRoom>("InteractionRoom");
    engine::RegisterComponent<TreasureBox>("TreasureBox")
        .Inherits<InteractionRoom>()
        .Field("openSequence", &TreasureBox::openSequence);
    engine::RegisterComponent<HintInteraction>("HintInteraction");
}

} // namespace qorn

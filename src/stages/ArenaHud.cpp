#include "stages/ArenaHud.h"

#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ClientSkillController.h"
#include "battle/ServerActor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "stages/ArenaDuel.h"
#include "stages/PlayerCamera.h"
#include "ui/HudNames.h"
#include "ui/UIActorStatus.h"
#include "ui/UIChangeState.h"
#include "ui/UISkillController.h"

#include <string>
#include <vector>

namespace qorn {

namespace {

constexpr const char* kUiLayer = "UI";

void SetLayerRecursively(engine::GameObject& object, const char* layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children())
        SetLayerRecursively(child->gameObject(), layer);
}

engine::GameObject& UIObject(const char* name, engine::GameObject* parent) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetLayer(kUiLayer);
    if (parent)
        object.transform().SetParent(&parent->transform(), false);
    return object;
}

template <class T>
T* PartComponent(engine::GameObject* panel, std::string_view part) {
    if (!panel)
        return nullptr;
    engine::GameObject* found = panel->FindChild(part, false);
    return found ? found->GetComponent<T>() : nullptr;
}

std::vector<UIUseSkillButton*> Buttons(engine::GameObject* bar, std::string_view group) {
    engine::GameObject* found = bar ? bar->FindChild(group, true) : nullptr;
    return found ? found->GetComponentsInChildren<UIUseSkillButton>(true) : std::vector<UIUseSkillButton*>();
}

} // namespace

ArenaHud::ArenaHud() {
    engine::GameObject& root = UIObject("UI Root", nullptr);
    root.AddComponent<engine::UIRoot>();
    engine::UICamera& camera = UIObject("Camera", &root).AddComponent<engine::UICamera>();
    camera.cullingMask = 1u << root.layer();
    camera.eventReceiverMask = camera.cullingMask;
    engine::GameObject& panel = UIObject(std::string(HudNames::kPanelMain).c_str(), &root);
    panel.AddComponent<engine::UIPanel>();
    for (std::string_view part : {HudNames::kPlayerStatus, HudNames::kEnemyStatus, HudNames::kChangeState,
                                  HudNames::kSkillController, HudNames::kCameraRotation})
        if (auto prop = engine::Resources::LoadTemplate("UI/Main/" + std::string(part)))
            if (engine::GameObject* made = engine::Instantiate(prop, &panel.transform()))
                SetLayerRecursively(*made, kUiLayer);
    root_ = &root;
    panel_ = &panel;
}

ArenaHud::~ArenaHud() {
    requests_.Reset();
}

UISkillController* ArenaHud::skillBar() const {
    return PartComponent<UISkillController>(panel(), HudNames::kSkillController);
}
UIChangeState* ArenaHud::stanceSelector() const {
    return PartComponent<UIChangeState>(panel(), HudNames::kChangeState);
}
UIActorStatus* ArenaHud::playerStatus() const {
    return PartComponent<UIActorStatus>(panel(), HudNames::kPlayerStatus);
}
UIActorStatus* ArenaHud::enemyStatus() const {
    return PartComponent<UIActorStatus>(panel(), HudNames::kEnemyStatus);
}
UIRagePoint* ArenaHud::ragePoint() const {
    return PartComponent<UIRagePoint>(panel(), HudNames::kPlayerStatus);
}
UICameraRotation* ArenaHud::cameraRotation() const {
    return PartComponent<UICameraRotation>(panel(), HudNames::kCameraRotation);
}

void ArenaHud::Bind(ArenaDuel& duel, ClientSimulator& presentation, PlayerCamera* camera) {
    // The HUD speaks through the game's event bus; the duel's battle listens on a bus of its own.
    requests_ = engine::EventSubscription(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<int>(HudNames::kRequestReserveSkill, [&duel](const int& slot) {
            duel.game().RequestReserveSkill(slot);
        }));
    ClientActor* player = presentation.FindActor(0);
    ClientActor* monster = presentation.FindActor(1);
    if (UIActorStatus* status = playerStatus())
        status->Setup(player);
    if (UIRagePoint* rage = ragePoint())
        rage->Setup(player);
    if (UIActorStatus* status = enemyStatus())
        status->Setup(monster);
    if (UISkillController* bar = skillBar(); bar && player) {
        engine::GameObject* barObject = &bar->gameObject();
        const std::vector<UIUseSkillButton*> left = Buttons(barObject, HudNames::kLeftSkillSlot);
        const std::vector<UIUseSkillButton*> right = Buttons(barObject, HudNames::kRightSkillSlot);
        ClientSkillController& controller = *player->skillController;
        bar->Initialize(controller, left, right);
        // The duel started before the binding: the slots already hold what the scripts put there.
        for (int i = 0; i < ClientSkillController::kSlotCount; ++i) {
            const ClientSkillSlot& slot = controller.slotList[static_cast<std::size_t>(i)];
            if (slot.skill)
                bar->EnableSkill(i, slot.skill);
            if (UIUseSkillButton* button = bar->Button(i)) {
                button->SetVisiable(slot.isVisiable && (i < UISkillController::kShownButtons || slot.skill));
                button->SetActive(slot.isActive);
            }
        }
    }
    if (UIChangeState* selector = stanceSelector()) {
        selector->Setup(duel.game().GetServerActor(0));
        selector->SetActive(true);
    }
    if (UICameraRotation* rotation = cameraRotation(); rotation && camera)
        rotation->Setup(*camera);
}

} // namespace qorn

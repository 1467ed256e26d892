/*
 * Passes battle and stage data on to the parts of the main HUD. The setup methods look a part up
 * by name at the moment of the call, take the component they need from it and hand their arguments
 * over; no part is cached, so a setup call that finds no active part has no later effect. The
 * layered parts work differently: Awake collects them once, and layer changes, deactivation and
 * the clean-up after a scene load run over that list.
 */
#include "ui/UIPanelMain.h"

#include "battle/ClientActor.h"
#include "battle/ServerActor.h"
#include "engine/core/ContentLog.h"
#include "engine/core/GameObject.h"
#include "ui/HudNames.h"
#include "ui/UIActorStatus.h"
#include "ui/UIChangeState.h"
#include "ui/UIHudCounters.h"
#include "ui/UISkillController.h"
#include "ui/Utility.h"

#include <glm/vec3.hpp>

namespace qorn {

namespace {

// These must agree with the object names inside the panel: a name that finds nothing turns the
// call into a no-op.
constexpr std::string_view kConsumableList = "Consumable List";
constexpr std::string_view kJoystick = "Joystick";
constexpr std::string_view kRoomProgress = "Room Progress";
constexpr std::string_view kCheckpointAlarm = "CheckpointAlarm";
constexpr std::string_view kTreasureCount = "Treasure Count";

// The group itself must be active to be found, but its buttons are collected even while inactive.
// A missing group gives an empty list, so the other side of the bar is still set up.
std::vector<UIUseSkillButton*> GroupButtons(engine::GameObject& bar, std::string_view group) {
    engine::GameObject* found = Utility::SearchExcludeInactive(&bar, group);
    return found ? found->GetComponentsInChildren<UIUseSkillButton>(true) : std::vector<UIUseSkillButton*>();
}

} // namespace

// The base's Awake is not called, so tweeners is not filled. An animated Hide of this panel
// therefore finds no running tween and finishes within the call.
void UIPanelMain::Awake() {
    cachedTransform = &transform();
    // Built once: a layered part added to the panel later is not reached by ChangeLayer, Deactive
    // or RemoveOnSceneLoad.
    layeredPrefabs.clear();
    for (LayeredProp* prop : gameObject().GetComponentsInChildren<LayeredProp>(true))
        layeredPrefabs.emplace_back(prop);
}

engine::GameObject* UIPanelMain::FindPart(std::string_view name) const {
    return Utility::SearchExcludeInactive(&gameObject(), name);
}

void UIPanelMain::ChangeLayer(SceneLayerType newLayer, bool skipTween) {
    for (const engine::Handle<LayeredProp>& prop : layeredPrefabs)
        if (LayeredProp* live = prop.Get())
            live->ChangeLayer(newLayer, skipTween);
    // Changed after the loop, so a part that reads currentLayer while it switches still sees the
    // old layer.
    currentLayer = newLayer;
}

// Shares its name with the base's Deactive(callback) but is a separate method: it reaches the
// layered parts and leaves the panel object active. The base's Hide still runs the base's own
// version.
void UIPanelMain::Deactive() {
    for (const engine::Handle<LayeredProp>& prop : layeredPrefabs)
        if (LayeredProp* live = prop.Get())
            live->Deactive();
    currentLayer = SceneLayerType::None;
}

void UIPanelMain::RemoveOnSceneLoad() {
    for (const engine::Handle<LayeredProp>& prop : layeredPrefabs)
        if (LayeredProp* live = prop.Get())
            live->RemoveOnSceneLoad();
}

void UIPanelMain::SetupPlayer(ClientActor* actor) {
    // Both components are looked up on the same part and bound separately, so a missing one does
    // not keep the other from its actor.
    if (UIActorStatus* status = FindPartComponent<UIActorStatus>(HudNames::kPlayerStatus))
        status->Setup(actor);
    if (UIRagePoint* rage = FindPartComponent<UIRagePoint>(HudNames::kPlayerStatus))
        rage->Setup(actor);
}

void UIPanelMain::SetupPlayerState(const std::shared_ptr<ServerActor>& serverActor) {
    if (UIChangeState* selector = FindPartComponent<UIChangeState>(HudNames::kChangeState))
        selector->Setup(serverActor);
}

void UIPanelMain::SetupSkillController(ClientActor* actor) {
    engine::GameObject* part = FindPart(HudNames::kSkillController);
    if (!part || !actor)
        return;
    UISkillController* bar = part->GetComponent<UISkillController>();
    if (!bar) {
        // A part without its controller is a mistake in the content and is reported; a missing
        // part or actor just ends the call.
        engine::ContentLog::Report("UI/Panel Main", HudNames::kSkillController,
                                   "the part has no UISkillController");
        return;
    }
    const std::vector<UIUseSkillButton*> left = GroupButtons(*part, HudNames::kLeftSkillSlot);
    const std::vector<UIUseSkillButton*> right = GroupButtons(*part, HudNames::kRightSkillSlot);
    // The actor must already have its skillController here, since it is passed on by reference.
    bar->Initialize(*actor->skillController, left, right);
}

void UIPanelMain::SetupEnemy(std::string_view name, int level, std::string_view faceSprite,
                             ClientActor* actor) {
    if (UICharacterInfo* info = FindPartComponent<UICharacterInfo>(HudNames::kEnemyStatus))
        info->Setup(name, level, faceSprite, "");
    if (UIActorStatus* status = FindPartComponent<UIActorStatus>(HudNames::kEnemyStatus))
        status->Setup(actor);
}

void UIPanelMain::SetupConsumableList(const std::vector<std::int32_t>& useConsumableList) {
    if (UIConsumableList* row = FindPartComponent<UIConsumableList>(kConsumableList))
        row->Setup(useConsumableList);
}

void UIPanelMain::SetupJoystick(ClientActor* actor, Battle::CameraView* camera) {
    if (MovementStickView* stick = FindPartComponent<MovementStickView>(kJoystick))
        stick->SetupPlayer(actor, camera);
}

void UIPanelMain::SetupCameraRotation(Battle::CameraView* camera) {
    // Setup takes a reference, so a null camera has to be stopped here.
    if (UICameraRotation* rotation = FindPartComponent<UICameraRotation>(HudNames::kCameraRotation);
        rotation && camera)
        rotation->Setup(*camera);
}

void UIPanelMain::SetActiveRoomProgress(bool active) {
    if (engine::GameObject* part = FindPart(kRoomProgress))
        part->SetActive(active);
}

void UIPanelMain::ShowJoystick() {
    if (engine::GameObject* part = FindPart(kJoystick))
        part->SetActive(true);
}

void UIPanelMain::HideJoystck() {
    if (engine::GameObject* part = FindPart(kJoystick))
        part->SetActive(false);
}

void UIPanelMain::SetupRoomProgress(std::string_view name) {
    if (UIRoomProgress* title = FindPartComponent<UIRoomProgress>(kRoomProgress))
        title->Setup(name);
}

void UIPanelMain::SetupCheckpointAlarm(std::string_view name) {
    if (UICheckpointAlarm* banner = FindPartComponent<UICheckpointAlarm>(kCheckpointAlarm))
        banner->Setup(name);
}

void UIPanelMain::SetupPlayerStatus(std::string_view name, int level) {
    if (UIPlayerStatus* status = FindPartComponent<UIPlayerStatus>(HudNames::kPlayerStatus))
        status->Setup(name, level);
}

void UIPanelMain::SetActiveChangeState(bool active) {
    if (UIChangeState* selector = FindPartComponent<UIChangeState>(HudNames::kChangeState))
        selector->SetActive(active);
}

void UIPanelMain::SetActiveTreasrueCount(bool active) {
    if (UITreasureCount* counter = FindPartComponent<UITreasureCount>(kTreasureCount))
        counter->SetActive(active);
}

// Sets the scale outright, so calls do not add up: 0.8 and then 0.9 leaves 0.9. Depth stays at 1.
void UIPanelMain::ChangeScale(float scale) {
    transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

} // namespace qorn

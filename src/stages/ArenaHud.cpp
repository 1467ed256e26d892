/*
 * Raises the main panel and connects it to a running duel: actors and slot states flow into the
 * panel's parts, and skill requests flow back into the battle. The constructor only shows the
 * panel; Bind does the connecting and expects the duel and its client actors to exist already. The
 * parts are looked up by name on each call through a handle to the panel, so the accessors return
 * null when the panel or a part is absent.
 */
#include "stages/ArenaHud.h"

#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ClientSkillController.h"
#include "battle/ServerActor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/text/Localization.h"
#include "stages/ArenaDuel.h"
#include "stages/PlayerCamera.h"
#include "ui/HudNames.h"
#include "ui/UIActorStatus.h"
#include "ui/UIChangeState.h"
#include "ui/UIPanelMain.h"
#include "ui/UISkillController.h"
#include "ui/UISystem.h"

#include <string>
#include <vector>

namespace qorn {

namespace {

// Null can mean that the panel, the child or the component on it is missing; callers need not tell
// these apart.
template <class T>
T* PartComponent(engine::GameObject* panel, std::string_view part) {
    if (!panel)
        return nullptr;
    engine::GameObject* found = panel->FindChild(part, false);
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

ArenaHud::ArenaHud() {
    UISystem* ui = UISystem::instance();
    UIPanelMain* shown = ui ? ui->ShowPanel<UIPanelMain>(HudNames::kPanelMain) : nullptr;
    if (shown) {
        panel_ = &shown->gameObject();
        // The arena has no dungeon: the battle layer without the run's counters.
        shown->ChangeLayer(SceneLayerType::BattleChampionMode, true);
    }
}

ArenaHud::~ArenaHud() {
    // Ends the skill listener, whose callback holds a reference to the duel. The HUD therefore has
    // to be destroyed before the duel it is bound to.
    requests_.Reset();
}

void ArenaHud::ShowBattleTime(float seconds) {
    // The event's key is interned on the first call and kept, which spares later calls the lookup
    // by name.
    if (!battleTime_)
        battleTime_ = engine::EventBus::Global().Intern<float>(HudNames::kUpdateBattleTime);
    engine::EventBus::Global().Broadcast<float>(battleTime_, seconds);
}

UIPanelMain* ArenaHud::main() const {
    engine::GameObject* object = panel_.Get();
    return object ? object->GetComponent<UIPanelMain>() : nullptr;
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
    // The rage display is a second component on the same object as the player's status.
    return PartComponent<UIRagePoint>(panel(), HudNames::kPlayerStatus);
}
UICameraRotation* ArenaHud::cameraRotation() const {
    return PartComponent<UICameraRotation>(panel(), HudNames::kCameraRotation);
}

// Binding again replaces the earlier skill subscription. The subscription is made even without a
// panel; only the filling of the HUD is skipped then.
void ArenaHud::Bind(ArenaDuel& duel, ClientSimulator& presentation, PlayerCamera* camera,
                    const MonsterData* record) {
    // The HUD speaks through the game's event bus; the duel's battle listens on a bus of its own.
    requests_ = engine::EventSubscription(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<int>(HudNames::kRequestReserveSkill, [&duel](const int& slot) {
            duel.game().RequestReserveSkill(slot);
        }));
    ClientActor* player = presentation.FindActor(0);
    ClientActor* monster = presentation.FindActor(1);
    UIPanelMain* hud = main();
    if (!hud)
        return;
    // The order of a stage at battle start.
    hud->SetupPlayer(player);
    hud->SetActiveChangeState(true);
    hud->SetActiveTreasrueCount(false);
    hud->SetupSkillController(player);
    // Without a record the plate's name is empty, and without a monster actor its level is 0.
    hud->SetupEnemy(record ? engine::Localization::Main().Get(record->name) : std::string(),
                    monster ? monster->level : 0, "", monster);
    // The stance is read from the battle's own actor, not from its presentation. The selector's
    // index is the stance number less one: stance 2 marks entry 1.
    const std::shared_ptr<ServerActor> hero = duel.game().GetServerActor(0);
    hud->SetupPlayerState(hero);
    // Mark the stance the hero already holds; later changes mark themselves.
    if (UIChangeState* selector = stanceSelector(); selector && hero)
        selector->ChangeUI(static_cast<int>(hero->GetNumber("stance")) - 1);
    hud->SetupCameraRotation(camera);
    // The duel started before the binding: the slots already hold what the scripts put there.
    UISkillController* bar = skillBar();
    if (!bar || !player)
        return;
    const ClientSkillController& controller = *player->skillController;
    // Copies each slot's present state once.
    for (int i = 0; i < ClientSkillController::kSlotCount; ++i) {
        const ClientSkillSlot& slot = controller.slotList[static_cast<std::size_t>(i)];
        if (slot.skill)
            bar->EnableSkill(i, slot.skill);
        if (UIUseSkillButton* button = bar->Button(i)) {
            // A slot past the first kShownButtons appears only while it holds a skill, and a slot
            // flagged as not visible stays hidden even with one.
            button->SetVisiable(slot.isVisiable && (i < UISkillController::kShownButtons || slot.skill));
            button->SetActive(slot.isActive);
        }
    }
}

} // namespace qorn

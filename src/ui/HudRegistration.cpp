/*
 * Connects the HUD to the layers below it: the battle's panel hook, the tweens' return-to-pool
 * callback, and the component registry, where each type gets a string name, its fields as pairs of
 * key and member pointer, and the messages it answers. RegisterHudComponents does all of it in one
 * pass. The hook is bound on each call, while everything after it runs on the first call and is
 * skipped later by a static flag. Overlays, screen widgets and menu buttons are registered by
 * their own functions, called from here.
 */
#include "ui/HudRegistration.h"

#include "battle/BattleHooks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UITween.h"
#include "foundation/PoolSystem.h"
#include "ui/UIActorStatus.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UIChangeState.h"
#include "ui/UIFloatingText.h"
#include "ui/UIHudCounters.h"
#include "ui/UIMenuButtons.h"
#include "ui/UIPanelMain.h"
#include "ui/UIScreenWidgets.h"
#include "ui/UISkillController.h"
#include "ui/UISystem.h"

namespace qorn {

void RegisterHudComponents() {
    // Bound ahead of the guard below, so a repeated call installs the hook again even though the
    // registrations are skipped. The lambda captures nothing and looks up the UI system each time
    // it runs, so it can be bound before that system exists; a panel request made without one is
    // dropped.
    Battle::Hooks::showPanel = [](std::string_view name, bool replay) {
        if (UISystem* ui = UISystem::instance())
            ui->ShowPanel(name, replay);
    };
    static bool registered = false;
    if (registered)
        return;
    // Set before the registrations rather than after them, so a call that came back here while
    // they run would return at once instead of registering types twice.
    registered = true;
    // Pooled HUD pieces (floating texts, the experience texts) end with a tween that hands them back
    // to the pool that spawned them, the UI pool when none above them did.
    engine::UITweener::SetReturnToPool([](engine::GameObject& object) {
        // The order matters: the owning pool is asked first, and the UI pool gets the object only
        // when DespawnToOwner reports false. Reversing the two would offer the UI pool objects
        // that another pool spawned.
        if (!PoolSystem::DespawnToOwner(object))
            PoolSystem::DespawnUI(&object);
        // Last resort for an object still active after the despawn: it is switched off, so a
        // finished text does not stay on screen. One that the pool already deactivated is left
        // alone.
        if (object.activeSelf())
            object.SetActive(false);
    });

    // The quoted keys are plain strings, separate from the member names. Renaming a member in code
    // leaves its key as it was, and a changed key no longer fits data written with the old one.
    // This holds for unusual spellings such as "controlller" as well.
    engine::RegisterComponent<UIUseSkillButton>("UIUseSkillButton")
        .Field("controlller", &UIUseSkillButton::controlller)
        .Field("labelName", &UIUseSkillButton::labelName)
        .Field("iconImage", &UIUseSkillButton::iconImage)
        .Field("progress", &UIUseSkillButton::progress)
        .Field("cooldown", &UIUseSkillButton::cooldown)
        .Field("spriteActive", &UIUseSkillButton::spriteActive)
        .Field("effectActive", &UIUseSkillButton::effectActive)
        .Field("effectHighlight", &UIUseSkillButton::effectHighlight)
        .Field("effectFocus", &UIUseSkillButton::effectFocus)
        .Field("buttonColor", &UIUseSkillButton::buttonColor)
        .Field("tweenIcon", &UIUseSkillButton::tweenIcon)
        .Message("OnClick", &UIUseSkillButton::OnClick);
    engine::RegisterComponent<UISkillController>("UISkillController")
        .Field("audioChangeSlot", &UISkillController::audioChangeSlot)
        .Field("audioMoveUpSlot", &UISkillController::audioMoveUpSlot)
        .Field("audioMoveDownSlot", &UISkillController::audioMoveDownSlot)
        .Field("lightingSound", &UISkillController::lightingSound);

    engine::RegisterComponent<UIButtonChangeState>("UIButtonChangeState")
        .Field("event_sequence_", &UIButtonChangeState::event_sequence_)
        .Field("highlight_objects_", &UIButtonChangeState::highlight_objects_)
        .Field("focus_objects_", &UIButtonChangeState::focus_objects_);
    // Keys keep the trailing underscore where the member has one, so "threshold_angle_" and
    // "threshold" are two separate fields. The three messages are bound by name to methods, so a
    // sender has to use exactly these strings.
    engine::RegisterComponent<UIChangeState>("UIChangeState")
        .Field("root_", &UIChangeState::root_)
        .Field("stick_", &UIChangeState::stick_)
        .Field("sprite_ignore_area_", &UIChangeState::sprite_ignore_area_)
        .Field("buttons_", &UIChangeState::buttons_)
        .Field("threshold_angle_", &UIChangeState::threshold_angle_)
        .Field("threshold", &UIChangeState::threshold)
        .Message("StateIdleLeft", &UIChangeState::StateIdleLeft)
        .Message("StateIdle", &UIChangeState::StateIdle)
        .Message("StateIdleRight", &UIChangeState::StateIdleRight);
    engine::RegisterComponent<UICameraRotation>("UICameraRotation")
        .Field("rotation_speed_", &UICameraRotation::rotation_speed_)
        .Message("OnBack", &UICameraRotation::OnBack);

    // Only the widgets are registered. The two fill targets, ammount and backAmmount, are run-time
    // state that Setup and UpdateHealth write.
    engine::RegisterComponent<UIHealthPoint>("UIHealthPoint")
        .Field("progressFront", &UIHealthPoint::progressFront)
        .Field("progressBack", &UIHealthPoint::progressBack)
        .Field("labelHealth", &UIHealthPoint::labelHealth);
    // The owner is left out because Setup supplies it at run time; until then the bar's Update
    // returns early.
    engine::RegisterComponent<UIRagePoint>("UIRagePoint")
        .Field("rageProgress", &UIRagePoint::rageProgress)
        .Field("highlight", &UIRagePoint::highlight);
    engine::RegisterComponent<UIEffect>("UIEffect")
        .Field("icon", &UIEffect::icon)
        .Field("progress", &UIEffect::progress)
        .Field("count", &UIEffect::count)
        .Field("labelName", &UIEffect::labelName);
    // Needs no fields: the icon list and the name counter are filled while effects attach, and the
    // grid is looked up on the same object.
    engine::RegisterComponent<UIEffectList>("UIEffectList");
    // Both parts may stay unset in a template, since UIActorStatus checks each handle before it
    // forwards a call.
    engine::RegisterComponent<UIActorStatus>("UIActorStatus")
        .Field("healthPoint", &UIActorStatus::healthPoint)
        .Field("effectList", &UIActorStatus::effectList);

    engine::RegisterComponent<UIFloatingText>("UIFloatingText")
        .Field("label", &UIFloatingText::label)
        .Field("offsetMin", &UIFloatingText::offsetMin)
        .Field("offsetMax", &UIFloatingText::offsetMax)
        .Field("scaleMin", &UIFloatingText::scaleMin)
        .Field("scaleMax", &UIFloatingText::scaleMax);
    engine::RegisterComponent<UIAttackTimer>("UIAttackTimer").Field("progress", &UIAttackTimer::progress);
    engine::RegisterComponent<UIFollowPosition>("UIFollowPosition")
        .Field("offset", &UIFollowPosition::offset);

    // Names UIPanelBase as the base, which the other registrations in this function do not do for
    // theirs. A type that needs its base's registered members has to say so in this way.
    engine::RegisterComponent<UIPanelMain>("UIPanelMain")
        .Inherits<UIPanelBase>()
        .Message("RemoveOnSceneLoad", &UIPanelMain::RemoveOnSceneLoad);
    // These three calls sit behind the guard too, so repeated calls to RegisterHudComponents do
    // not repeat them.
    RegisterBattleOverlays();
    RegisterScreenWidgets();
    RegisterMenuButtons();
    engine::RegisterComponent<UIBattleTime>("UIBattleTime").Field("label", &UIBattleTime::label);
    engine::RegisterComponent<UIArenaScore>("UIArenaScore")
        .Field("labelDepth", &UIArenaScore::labelDepth)
        .Field("labelScore", &UIArenaScore::labelScore);
    engine::RegisterComponent<UIChampionPoint>("UIChampionPoint")
        .Field("labelScore", &UIChampionPoint::labelScore);
    engine::RegisterComponent<UITreasureCount>("UITreasureCount")
        .Field("label_count_", &UITreasureCount::label_count_)
        .Message("OnClick", &UITreasureCount::OnClick);
    engine::RegisterComponent<UIRoomProgress>("UIRoomProgress")
        .Field("labelRoomName", &UIRoomProgress::labelRoomName)
        .Field("dungeonName", &UIRoomProgress::dungeonName);
    engine::RegisterComponent<UICheckpointAlarm>("UICheckpointAlarm")
        .Field("alarm_", &UICheckpointAlarm::alarm_)
        .Field("label_", &UICheckpointAlarm::label_);
    engine::RegisterComponent<UIStatusMini>("UIStatusMini")
        .Field("label_title_", &UIStatusMini::label_title_)
        .Field("label_stats_", &UIStatusMini::label_stats_);
    engine::RegisterComponent<UIPlayerStatus>("UIPlayerStatus")
        .Field("labelName", &UIPlayerStatus::labelName)
        .Field("labelLevel", &UIPlayerStatus::labelLevel)
        .Field("stats", &UIPlayerStatus::stats);
    engine::RegisterComponent<UIPlayerExp>("UIPlayerExp").Field("progress", &UIPlayerExp::progress);
    engine::RegisterComponent<UICharacterInfo>("UICharacterInfo")
        .Field("labelName", &UICharacterInfo::labelName)
        .Field("labelLevel", &UICharacterInfo::labelLevel)
        .Field("spriteFace", &UICharacterInfo::spriteFace)
        .Field("spriteWeapon", &UICharacterInfo::spriteWeapon);
    engine::RegisterComponent<UIConsumable>("UIConsumable").Field("icon", &UIConsumable::icon);
    engine::RegisterComponent<UIConsumableList>("UIConsumableList")
        .Field("useConsumableList", &UIConsumableList::useConsumableList);
}

} // namespace qorn

/*
 * Shows a player's skills as a bar of buttons and turns clicks into reserve requests. The bar's
 * Initialize numbers the buttons, fills them from the skill controller's list and installs
 * callbacks on that controller, so later slot changes reach the buttons through the bar. Each
 * button holds a shared skill record and reads its readiness and cooldown every frame in Update,
 * so cooldowns need no notice. A click travels the other way: button to bar, then out on the
 * global event bus as a slot index.
 */
#include "ui/UISkillController.h"

#include "battle/ClientSkillController.h"
#include "engine/base/EventBus.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "ui/HudIcons.h"
#include "ui/HudNames.h"

#include <array>
#include <cmath>
#include <string>

namespace qorn {

// ---- button ----

int UIUseSkillButton::CooldownSeconds(float remaining) {
    // Truncates and adds one, so the count never shows 0 while time is left: 2.3 gives 3 and 0.4
    // gives 1. An exact 3.0 gives 4. ShowCooldown calls this only for positive times.
    return static_cast<int>(remaining) + 1;
}

float UIUseSkillButton::CooldownFill(float remaining, float full) {
    // A cooldown of no length has nothing to show (and must not divide by zero).
    if (remaining <= 0.0f || full <= 0.0f)
        return 0.0f;
    // 3 seconds left of 12 fills 0.25; a remaining time longer than the full one is capped at 1.
    return std::min(remaining / full, 1.0f);
}

void UIUseSkillButton::ShowObject(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

void UIUseSkillButton::Awake() {
    // A bar already set by Initialize is kept; the parent search is only the fallback.
    if (!controlller)
        controlller = GetComponentInParent<UISkillController>();
    ShowObject(effectActive, false);
    ShowObject(effectHighlight, false);
    ShowObject(effectFocus, false);
}

void UIUseSkillButton::Initialize(UISkillController& skillController, int index) {
    controlller = &skillController;
    _index = index;
    // Indices count from 0 but icon numbers from 1, so button 0 asks for icon 1.
    if (engine::UITexture* icon = iconImage.Get())
        ShowIcon(*icon, HudNames::SkillIcon(index + 1));
}

// Any call shows and activates the button, but the rest runs only for a different, non-null skill.
// Setting the same skill again therefore does not replay the icon tween, and a null skill leaves
// the held one in place; Clear is what drops it.
void UIUseSkillButton::Setup(const std::shared_ptr<ClientSkill>& clientSkill) {
    SetVisiable(true);
    SetActive(true);
    if (!clientSkill || clientSkill == skill_)
        return;
    if (engine::UILabel* label = labelName.Get())
        label->SetText(engine::Localization::Main().Get(
            "skill_name_" + std::to_string(clientSkill->data ? clientSkill->data->id : 0)));
    if (engine::UISprite* fill = progress.Get())
        fill->SetFillAmount(0.0f);
    ShowCooldown(0.0f);
    // Starting from the skill's present state keeps Update from showing the ready effect for a
    // skill that was ready when it arrived.
    lastIsReady = clientSkill->isReady();
    if (engine::UITweener* tween = tweenIcon.Get()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    skill_ = clientSkill;
}

void UIUseSkillButton::SetVisiable(bool value) {
    isVisiable = value;
    gameObject().SetActive(value);
}

void UIUseSkillButton::SetActive(bool value) {
    isActive = value;
    // The sprite is shown while the button is inactive, the reverse of the flag.
    ShowObject(spriteActive, !value);
}

// The fill and label are reset here because Update does nothing once the skill is gone. Dropping
// the skill also lets Setup run in full if the same one comes back.
void UIUseSkillButton::Clear() {
    if (engine::UISprite* fill = progress.Get())
        fill->SetFillAmount(0.0f);
    ShowCooldown(0.0f);
    skill_.reset();
}

void UIUseSkillButton::Highlight(float time) {
    ShowObject(effectHighlight, true);
    // A second call restarts the countdown in Update with the new time; it does not add to what is
    // left.
    highlightTime = time;
}

void UIUseSkillButton::OnClick() {
    // Cooldown is not checked here, so a click on a skill still cooling down also sends its
    // request.
    if (isVisiable && isActive && skill_)
        if (UISkillController* bar = controlller.Get())
            bar->Reserve(*this);
}

void UIUseSkillButton::ShowCooldown(float remaining) {
    engine::UILabel* label = cooldown.Get();
    // -1 stands for a hidden label. The text is rebuilt only when the whole number changes: from
    // 2.9 down to 2.0 the label stays at 3, and at 1.9 it becomes 2.
    const int seconds = remaining > 0.0f ? CooldownSeconds(remaining) : -1;
    if (!label || seconds == shownSeconds_)
        return;
    shownSeconds_ = seconds;
    if (seconds < 0) {
        label->gameObject().SetActive(false);
        return;
    }
    std::array<char, 16> digits;
    label->SetText(HudNames::Decimal(seconds, digits));
    label->gameObject().SetActive(true);
}

void UIUseSkillButton::Update() {
    const ClientSkill* held = skill_.get();
    if (!held)
        return;
    const bool ready = held->isReady();
    // Only the change from not ready to ready shows the effect, so it is not switched on again
    // each frame.
    if (!lastIsReady && ready)
        ShowObject(effectActive, true);
    const bool enabled = isEnable();
    // The last applied state is remembered, so the colour and the fill's enabled flag are touched
    // only when it flips.
    if (enabled != colorEnabled_) {
        colorEnabled_ = enabled;
        if (engine::UIButtonColor* color = buttonColor.Get())
            color->SetState(enabled ? engine::UIButtonColor::State::Normal
                                    : engine::UIButtonColor::State::Disabled,
                            true);
        if (engine::UISprite* fill = progress.Get())
            fill->SetEnabled(enabled);
    }
    if (engine::UISprite* fill = progress.Get())
        fill->SetFillAmount(CooldownFill(held->cooldown, held->initCooldown));
    ShowCooldown(held->cooldown);
    if (engine::GameObject* highlight = effectHighlight.Get(); highlight && highlight->activeSelf()) {
        highlightTime -= engine::Time::deltaTime();
        if (highlightTime <= 0.0f)
            highlight->SetActive(false);
    }
    // Stored last, because the test above needs the previous frame's value.
    lastIsReady = ready;
}

// ---- bar ----

UIUseSkillButton* UISkillController::Button(int index) const {
    // Returns null for an index outside the bar, which lets the slot methods below ignore slots
    // that have no button.
    if (index < 0 || index >= static_cast<int>(skillButtons.size()))
        return nullptr;
    return skillButtons[static_cast<std::size_t>(index)].Get();
}

void UISkillController::Start() {
    current = this;
    for (const engine::Handle<engine::AudioSource>* source :
         {&audioChangeSlot, &audioMoveUpSlot, &audioMoveDownSlot, &lightingSound})
        if (engine::AudioSource* audio = source->Get()) {
            audio->Play();
            audio->Stop();
        }
}

void UISkillController::OnDestroy() {
    // Another bar may have become current since this one started; that one must stay.
    if (current.Get() == this)
        current.Reset();
}

void UISkillController::Initialize(ClientSkillController& skillController,
                                   std::span<UIUseSkillButton* const> leftbuttons,
                                   std::span<UIUseSkillButton* const> rightbuttons) {
    // -1 matches no button, as real indices start at 0.
    engine::EventBus::Global().Broadcast<int>(HudNames::kRequestReserveSkill, -1);
    skillButtons.clear();
    // Left buttons come first and null entries are skipped, so indices have no gaps: with three
    // left buttons, the first right one is index 3.
    for (auto group : {leftbuttons, rightbuttons})
        for (UIUseSkillButton* button : group)
            if (button)
                skillButtons.emplace_back(button);
    for (std::size_t i = 0; i < skillButtons.size(); ++i) {
        UIUseSkillButton* button = skillButtons[i].Get();
        button->Initialize(*this, static_cast<int>(i));
        button->Clear();
        button->SetVisiable(true);
    }
    for (const std::shared_ptr<ClientSkill>& skill : skillController.GetSkillList()) {
        // A negative slot names no button; slots above 9 are not shown by the bar.
        const int slot = skill && skill->data ? skill->data->slot : -1;
        if (slot < 0 || slot > kMaxSlot)
            continue;
        // If two skills name the same slot, the later one in the list replaces the earlier.
        if (UIUseSkillButton* button = Button(slot % 10))
            button->Setup(skill);
    }
    // This must follow the loop above, since Setup makes its button visible again. The hidden
    // buttons keep their index and skill.
    for (std::size_t i = kShownButtons; i < skillButtons.size(); ++i)
        skillButtons[i]->SetVisiable(false);

    // The callbacks hold a handle and test it on each call, so they do nothing once the bar is
    // gone.
    engine::Handle<UISkillController> self(this);
    ClientSkillController* controller = &skillController;
    // The controller hands a skill by reference; the button keeps the shared record of its list.
    skillController.onEnableSkill = [self, controller](int slot, ClientSkill& skill) {
        if (UISkillController* bar = self.Get())
            for (const std::shared_ptr<ClientSkill>& held : controller->GetSkillList())
                if (held.get() == &skill) {
                    bar->EnableSkill(slot, held);
                    break;
                }
    };
    skillController.onActiveSlot = [self, controller](int slot) {
        UISkillController* bar = self.Get();
        if (!bar)
            return;
        // Activating a skill puts it on its slot without the skill notice: the button takes it here.
        if (slot >= 0 && slot < ClientSkillController::kSlotCount)
            if (const std::shared_ptr<ClientSkill>& held =
                    controller->slotList[static_cast<std::size_t>(slot)].skill)
                if (UIUseSkillButton* button = bar->Button(slot); button && button->skill() != held)
                    bar->EnableSkill(slot, held);
        // Runs even when the button already holds the skill, since EnableSkill was then skipped
        // and the button may still be inactive.
        bar->ActiveSlot(slot);
    };
    skillController.onInactiveSlot = [self](int slot) {
        if (UISkillController* bar = self.Get())
            bar->InactiveSlot(slot);
    };
    skillController.onVisiableSlot = [self](int slot) {
        if (UISkillController* bar = self.Get())
            bar->VisibleSlot(slot);
    };
    skillController.onInvisibleSlot = [self](int slot) {
        if (UISkillController* bar = self.Get())
            bar->InvisibleSlot(slot);
    };
    skillController.onChangeIcon = [self](int slot, std::string_view name) {
        if (UISkillController* bar = self.Get())
            bar->ChangeIcon(slot, name);
    };
}

void UISkillController::EnableSkill(int index, const std::shared_ptr<ClientSkill>& skill) {
    if (UIUseSkillButton* button = Button(index))
        button->Setup(skill);
}

void UISkillController::ActiveSlot(int index) {
    if (UIUseSkillButton* button = Button(index))
        button->SetActive(true);
}

void UISkillController::InactiveSlot(int index) {
    // The button stays visible but ignores clicks.
    if (UIUseSkillButton* button = Button(index))
        button->SetActive(false);
}

void UISkillController::VisibleSlot(int index) {
    if (UIUseSkillButton* button = Button(index))
        button->SetVisiable(true);
}

void UISkillController::InvisibleSlot(int index) {
    // Hiding leaves the active flag alone, so a slot made visible again is as active as it was
    // before.
    if (UIUseSkillButton* button = Button(index))
        button->SetVisiable(false);
}

void UISkillController::Highlight(int index, float time) {
    if (UIUseSkillButton* button = Button(index))
        button->Highlight(time);
}

void UISkillController::FocusOn(int index) {
    if (UIUseSkillButton* button = Button(index))
        button->FocusOn();
}

void UISkillController::FocusOff(int index) {
    if (UIUseSkillButton* button = Button(index))
        button->FocusOff();
}

void UISkillController::ChangeIcon(int index, std::string_view name) {
    if (UIUseSkillButton* button = Button(index))
        button->ChangeIcon(name);
}

void UISkillController::Reserve(const UIUseSkillButton& slot) {
    // isDisable stops requests from the whole bar without changing how the buttons look.
    if (!isDisable)
        engine::EventBus::Global().Broadcast<int>(HudNames::kRequestReserveSkill, slot.index());
}

void UISkillController::Play(const engine::Handle<engine::AudioSource>& source) {
    // A sound that is still playing is left to finish instead of being restarted.
    if (engine::AudioSource* audio = source.Get(); audio && !audio->isPlaying()) {
        audio->Stop();
        audio->Play();
    }
}

} // namespace qorn

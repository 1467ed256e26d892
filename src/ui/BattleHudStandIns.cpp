/*
 * Keeps the state behind the battle HUD: skill slots, focus marks, an actor's health and effect
 * icons, floating texts, the attack timer and position followers. Initialize and Setup connect
 * widgets to battle objects, which then report changes to them. Floating texts and timers advance
 * by frame time and return their objects to the pool when done.
 */
#include "battle/ClientActor.h"
#include "battle/ClientEffect.h"
#include "battle/ClientSkillController.h"
#include "engine/core/Time.h"
#include "foundation/PoolSystem.h"
#include "ui/UIActorStatus.h"
#include "ui/UIChangeState.h"
#include "ui/UIFloatingText.h"
#include "ui/UISkillController.h"

#include <algorithm>

namespace qorn {

// Indices run from 0 here, while UIChangeState counts its buttons from 1. An index out of range or
// already focused is ignored.
void UISkillController::FocusOn(int index) {
    if (index >= 0 && index < buttonCount &&
        std::find(focused.begin(), focused.end(), index) == focused.end())
        focused.push_back(index);
}

void UISkillController::FocusOff(int index) {
    std::erase(focused, index);
}

void UISkillController::Initialize(ClientSkillController& skillController) {
    // The callbacks are stored in the skill controller, so they capture a handle and test it on
    // each call instead of relying on this bar still existing.
    engine::Handle<UISkillController> self(this);
    auto mark = [self](std::vector<bool> UISkillController::*list, int slot, bool value) {
        if (UISkillController* bar = self.Get();
            bar && slot >= 0 && slot < static_cast<int>((bar->*list).size()))
            (bar->*list)[static_cast<std::size_t>(slot)] = value;
    };
    skillController.onEnableSkill = [mark](int slot, ClientSkill&) {
        mark(&UISkillController::visible, slot, true);
        mark(&UISkillController::active, slot, true);
    };
    // Counts the call even if the slot is out of range; mark then ignores that slot.
    skillController.onActiveSlot = [self, mark](int slot) {
        if (self)
            ++self->activeCalls;
        mark(&UISkillController::active, slot, true);
    };
    skillController.onInactiveSlot = [self, mark](int slot) {
        if (self)
            ++self->inactiveCalls;
        mark(&UISkillController::active, slot, false);
    };
    skillController.onVisiableSlot = [mark](int slot) {
        mark(&UISkillController::visible, slot, true);
    };
    skillController.onInvisibleSlot = [mark](int slot) {
        mark(&UISkillController::visible, slot, false);
    };
    skillController.onChangeIcon = [](int, std::string_view) {
    };
}

void UIChangeState::FocusOn(int number) {
    if (number >= 1 && number <= buttonCount &&
        std::find(focused.begin(), focused.end(), number) == focused.end())
        focused.push_back(number);
}

void UIChangeState::FocusOff(int number) {
    std::erase(focused, number);
}

void UIActorStatus::Setup(ClientActor& actor) {
    actor.statusUI = engine::Handle<UIActorStatus>(this);
    // Drops the icons of the actor shown before, so that none carry over.
    icons.clear();
    UpdateHealth(actor);
}

void UIActorStatus::UpdateHealth(const ClientActor& actor) {
    hp = actor.hp;
    maxHp = actor.maxHp;
    ++healthUpdates;
}

// Matches by address; an effect without an icon changes nothing.
void UIActorStatus::DetachEffect(const ClientEffect& effect) {
    if (auto found = std::find(icons.begin(), icons.end(), &effect); found != icons.end())
        icons.erase(found);
}

void UIFloatingText::SetupText(engine::Transform& point, std::string_view value) {
    text.assign(value);
    // Restarts the clock, since a pooled object may still hold the time of its last showing.
    shownTime = 0.0f;
    transform().SetPosition(point.position());
}

void UIFloatingText::Update() {
    shownTime += engine::Time::deltaTime();
    if (shownTime >= kShowTime && gameObject().activeSelf())
        PoolSystem::DespawnUI(&gameObject());
}

void UIAttackTimer::Update() {
    // A duration of zero or less counts as finished, which also avoids dividing by zero. With time
    // 2 and a frame of 0.5, fill grows by 0.25.
    if (time <= 0.0f) {
        fill = 1.0f;
    } else {
        fill += engine::Time::deltaTime() / time;
    }
    if (fill >= 1.0f) {
        fill = 1.0f;
        time = 0.0f;
        PoolSystem::DespawnUI(&gameObject());
    }
}

void UIFollowPosition::Follow(engine::Transform& point) {
    target = engine::Handle<engine::GameObject>(&point.gameObject());
    transform().SetPosition(point.position());
}

void UIFollowPosition::LateUpdate() {
    // Once the target is gone, the widget stays at its last position.
    if (engine::GameObject* followed = target.Get())
        transform().SetPosition(followed->transform().position());
}

} // namespace qorn

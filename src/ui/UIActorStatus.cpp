/*
 * Draws an actor's health, rage and effect icons. UIActorStatus hands itself to the actor as its
 * status view, and calls made through that view are forwarded to the health bar and the effect
 * list. Health calls only set a target and the label, and the bar's Update moves the fills there
 * over several frames. Rage and effect icons instead read their source each frame, through handles
 * or weak pointers that may have gone empty. Effect icons come from the UI pool and go back to it,
 * so their state is reset on each attach.
 */
#include "ui/UIActorStatus.h"

#include "battle/ClientActor.h"
#include "battle/ClientEffect.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "foundation/GlobalValues.h"
#include "foundation/PoolSystem.h"
#include "ui/HudIcons.h"
#include "ui/HudNames.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace qorn {

namespace {

// One step of a fill towards its target at the given speed, not past it.
float MoveTowards(float value, float target, float step) {
    // The max and min stop the last step on the target itself: from 0.52 towards 0.5 with a step
    // of 0.05 the result is 0.5, not 0.47. UIHealthPoint::Update relies on this for its exact
    // comparison.
    if (value > target)
        return std::max(value - step, target);
    if (value < target)
        return std::min(value + step, target);
    return value;
}

} // namespace

// ---- health ----

float UIHealthPoint::HealthTarget(int hp, int maxHp) {
    if (maxHp <= 0)
        return 0.0f;
    return std::max(0.0f, static_cast<float>(hp) / static_cast<float>(maxHp));
}

void UIHealthPoint::Setup(const ClientActor* actor) {
    // Without an actor only the targets drop to 0; the sprites are not touched here, so Update
    // drains them at their usual speeds.
    if (!actor) {
        ammount = 0.0f;
        backAmmount = 0.0f;
        return;
    }
    UpdateHealth(*actor);
    // Both fills are set directly, so a newly bound actor shows its health at once instead of
    // running there from the previous value.
    if (engine::UISprite* front = progressFront.Get())
        front->SetFillAmount(ammount);
    if (engine::UISprite* back = progressBack.Get())
        back->SetFillAmount(ammount);
    backAmmount = ammount;
}

void UIHealthPoint::UpdateHealth(const ClientActor& actor) {
    ammount = HealthTarget(actor.hp, actor.maxHp);
    if (engine::UILabel* label = labelHealth.Get()) {
        // Composed in place: a label redrawn on every hit allocates nothing, however long the numbers.
        std::array<char, 16> hp, maxHp;
        const std::string_view current = HudNames::Decimal(actor.hp, hp),
                               most = HudNames::Decimal(actor.maxHp, maxHp);
        // Large enough for any pair: an int takes at most 11 characters with its sign, so two of
        // them and the separator need 25.
        std::array<char, 40> text;
        char* end = std::copy(current.begin(), current.end(), text.data());
        end = std::copy_n(" / ", 3, end);
        end = std::copy(most.begin(), most.end(), end);
        label->SetText(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
    }
}

void UIHealthPoint::Update() {
    const float delta = engine::Time::deltaTime();
    if (engine::UISprite* front = progressFront.Get()) {
        // The sprite keeps its fill within 0..1; a target above 1 counts as arrived once it is full.
        const float target = std::min(ammount, 1.0f);
        const float fill = front->fillAmount();
        // The back fill gets its new target only once the front has arrived. After a drop from 1.0
        // to 0.5 the front needs about 0.33 s at 1.5 per second; then the back follows for 2.5 s
        // at 0.2 per second.
        if (fill == target)
            backAmmount = fill;
        else
            front->SetFillAmount(MoveTowards(fill, target, kFrontSpeed * delta));
    }
    if (engine::UISprite* back = progressBack.Get())
        back->SetFillAmount(MoveTowards(back->fillAmount(), backAmmount, kBackSpeed * delta));
}

// ---- rage ----

void UIRagePoint::Setup(ClientActor* actor) {
    owner = actor;
}

void UIRagePoint::Update() {
    ClientActor* actor = owner.Get();
    if (!actor)
        return;
    const float fill = actor->ragePoint / GlobalValues::rageMax;
    if (engine::UISprite* bar = rageProgress.Get())
        bar->SetFillAmount(fill);
    // Compares with the current state first, so SetActive runs only when the bar reaches or leaves
    // full rage.
    if (engine::GameObject* full = highlight.Get(); full && full->activeSelf() != (fill >= 1.0f))
        full->SetActive(fill >= 1.0f);
}

// ---- effect icons ----

std::string UIEffect::StripColorCodes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '[') {
            out.push_back(text[i]);
            continue;
        }
        const std::size_t close = text.find(']', i);
        if (close == std::string_view::npos)
            break;
        // Jumps to the bracket, and the loop's increment steps past it: "[ff0000]Burn[-]" becomes
        // "Burn".
        i = close;
    }
    return out;
}

void UIEffect::Setup(const std::shared_ptr<const ClientEffect>& effect) {
    target_ = effect;
    // Refresh computes 0 or a number from 2 up, so -1 never equals it. The Refresh below therefore
    // sets the count label anew, whatever a reused icon showed before.
    shownCount_ = -1;
    const std::string id = std::to_string(effect ? effect->id() : 0);
    if (engine::UITexture* texture = icon.Get())
        ShowIcon(*texture, "abilityitem_" + id);
    if (engine::UILabel* label = labelName.Get())
        label->SetText(StripColorCodes(engine::Localization::Main().Get("abilityitem_name_" + id)));
    Refresh();
}

void UIEffect::Refresh() {
    // The icon does not keep its effect alive. Once the effect is gone, the icon stays as last
    // drawn until the list removes it.
    std::shared_ptr<const ClientEffect> effect = target_.lock();
    if (!effect)
        return;
    if (engine::UISprite* fill = progress.Get())
        fill->SetFillAmount(effect->progress());
    engine::UILabel* label = count.Get();
    // A single stack shows no number: a count of 1 becomes 0 and hides the label, while 3 shows
    // "3". The label is touched only when this value changes.
    const int shown = effect->count >= 2 ? effect->count : 0;
    if (!label || shown == shownCount_)
        return;
    shownCount_ = shown;
    label->gameObject().SetActive(shown != 0);
    if (shown != 0) {
        std::array<char, 16> digits;
        label->SetText(HudNames::Decimal(shown, digits));
    }
}

void UIEffectList::Reposition() {
    if (engine::UIGrid* grid = GetComponent<engine::UIGrid>())
        grid->Reposition();
}

void UIEffectList::AttachEffect(const std::shared_ptr<const ClientEffect>& effect) {
    engine::GameObject* spawned = PoolSystem::SpawnUI(HudNames::kEffectIcon);
    if (!spawned)
        return;
    spawned->transform().SetParent(&transform(), false);
    // A pooled icon can still carry the transform of its last use, so position, rotation and scale
    // are reset under the new parent.
    spawned->transform().SetLocalPosition(glm::vec3(0.0f));
    spawned->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    spawned->transform().SetLocalScale(glm::vec3(1.0f));
    engine::UIWidget::MarkParentAsChanged(*spawned);
    // The counter is not reset when icons detach, so later icons get higher numbers.
    spawned->SetName(std::to_string(counter++));
    if (UIEffect* view = spawned->GetComponent<UIEffect>()) {
        view->Setup(effect);
        effectList.emplace_back(view);
    }
    Reposition();
}

void UIEffectList::DetachEffect(const ClientEffect& effect) {
    // Matches by address, and target() is null once the effect has expired. The effect must
    // therefore still be owned by a shared pointer when it is detached, or its icon is not found.
    auto found =
        std::find_if(effectList.begin(), effectList.end(),
                     [&](const engine::Handle<UIEffect>& view) { return view && view->target() == &effect; });
    if (found == effectList.end())
        return;
    if (UIEffect* view = found->Get())
        PoolSystem::DespawnUI(&view->gameObject());
    effectList.erase(found);
    Reposition();
}

void UIEffectList::DetachEffectAll() {
    // Icons destroyed in the meantime leave empty handles, which are skipped here and dropped by
    // the clear.
    for (const engine::Handle<UIEffect>& view : effectList)
        if (view)
            PoolSystem::DespawnUI(&view->gameObject());
    effectList.clear();
    Reposition();
}

// ---- status block ----

void UIActorStatus::Setup(ClientActor* actor) {
    // From here on the actor can reach this block through statusUI. A null actor skips this step
    // but is still passed on, which sets the health targets to 0.
    if (actor)
        actor->statusUI = engine::Handle<Battle::ActorStatusView>(this);
    if (UIHealthPoint* health = healthPoint.Get())
        health->Setup(actor);
}

void UIActorStatus::UpdateHealth(const ClientActor& actor) {
    if (UIHealthPoint* health = healthPoint.Get())
        health->UpdateHealth(actor);
}

void UIActorStatus::AttachEffect(const std::shared_ptr<const ClientEffect>& effect) {
    if (UIEffectList* list = effectList.Get())
        list->AttachEffect(effect);
}

void UIActorStatus::DetachEffect(const ClientEffect& effect) {
    if (UIEffectList* list = effectList.Get())
        list->DetachEffect(effect);
}

void UIActorStatus::DetachEffectAll() {
    if (UIEffectList* list = effectList.Get())
        list->DetachEffectAll();
}

} // namespace qorn

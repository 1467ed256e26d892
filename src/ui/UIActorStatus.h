#pragma once

#include "battle/HudViews.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

class ClientActor;
class ClientEffect;

// A health bar of two fills: the front one runs quickly to the target, then the back one follows
// slowly and leaves a trail of the health just lost (or gained).
class UIHealthPoint : public engine::Component {
public:
    static constexpr float kFrontSpeed = 1.5f; // fill per second of game time
    static constexpr float kBackSpeed = 0.2f;

    engine::Handle<engine::UISprite> progressFront;
    engine::Handle<engine::UISprite> progressBack;
    engine::Handle<engine::UILabel> labelHealth;
    float ammount = 0.0f;     // target of the front fill
    float backAmmount = 0.0f; // target of the back fill

    void Setup(const ClientActor* actor);
    void UpdateHealth(const ClientActor& actor);
    // hp / max hp, at least 0; 0 for a max hp of 0 or less. Above 1 for an hp above max hp.
    static float HealthTarget(int hp, int maxHp);

protected:
    void Update() override;
};

// The player's rage bar: the owner's rage over the maximum rage; the highlight shows at full rage.
class UIRagePoint : public engine::Component {
public:
    engine::Handle<ClientActor> owner;
    engine::Handle<engine::UISprite> rageProgress;
    engine::Handle<engine::GameObject> highlight;

    void Setup(ClientActor* actor);

protected:
    void Update() override;
};

// One effect icon: the effect's remaining share and its stack count.
class UIEffect : public engine::Component {
public:
    engine::Handle<engine::UITexture> icon;
    engine::Handle<engine::UISprite> progress;
    engine::Handle<engine::UILabel> count;
    engine::Handle<engine::UILabel> labelName;

    void Setup(const std::shared_ptr<const ClientEffect>& effect);
    const ClientEffect* target() const { return target_.lock().get(); }
    void Refresh();

    // The text without the toolkit's colour codes: every run from "[" through the next "]", and an
    // unclosed "[" with everything after it.
    static std::string StripColorCodes(std::string_view text);

protected:
    void Update() override { Refresh(); }

private:
    std::weak_ptr<const ClientEffect> target_;
    int shownCount_ = -1;
};

// The effect icons of an actor, in attach order, laid out by the grid on the same object.
class UIEffectList : public engine::Component {
public:
    std::vector<engine::Handle<UIEffect>> effectList;
    int counter = 0;

    void AttachEffect(const std::shared_ptr<const ClientEffect>& effect);
    void DetachEffect(const ClientEffect& effect);
    void DetachEffectAll();

private:
    void Reposition();
};

// An actor's status block: health bar and effect icons, both optional.
class UIActorStatus : public Battle::ActorStatusView {
public:
    engine::Handle<UIHealthPoint> healthPoint;
    engine::Handle<UIEffectList> effectList;

    void Setup(ClientActor* actor);
    void UpdateHealth(const ClientActor& actor) override;
    void AttachEffect(const std::shared_ptr<const ClientEffect>& effect) override;
    void DetachEffect(const ClientEffect& effect) override;
    void DetachEffectAll() override;
};

} // namespace qorn

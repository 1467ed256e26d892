#pragma once

#include "battle/HudViews.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITween.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace qorn {

class ClientSkill;
class ClientSkillController;
class UISkillController;

// One skill button of the HUD's skill bar: name, icon, cooldown fill and remaining seconds, a ready
// effect, a highlight and a focus mark. A tap reserves the held skill through the bar.
class UIUseSkillButton : public engine::Component {
public:
    engine::Handle<UISkillController> controlller;
    engine::Handle<engine::UILabel> labelName;
    engine::Handle<engine::UITexture> iconImage;
    engine::Handle<engine::UISprite> progress;
    engine::Handle<engine::UILabel> cooldown;
    engine::Handle<engine::GameObject> spriteActive; // cover shown while the slot is inactive
    engine::Handle<engine::GameObject> effectActive;
    engine::Handle<engine::GameObject> effectHighlight;
    engine::Handle<engine::GameObject> effectFocus;
    engine::Handle<engine::UIButtonColor> buttonColor;
    engine::Handle<engine::UITweener> tweenIcon;

    bool isVisiable = false;
    bool isActive = false;
    bool lastIsReady = false;
    float highlightTime = 0.0f;

    bool isEnable() const { return isVisiable && isActive; }
    int index() const { return _index; }
    const std::shared_ptr<ClientSkill>& skill() const { return skill_; }

    void Initialize(UISkillController& skillController, int index);
    void Setup(const std::shared_ptr<ClientSkill>& clientSkill);
    void SetVisiable(bool value);
    void SetActive(bool value);
    void Clear();
    void Highlight(float time);
    void FocusOn() { ShowObject(effectFocus, true); }
    void FocusOff() { ShowObject(effectFocus, false); }
    void ChangeIcon(std::string_view) {}
    void OnClick();

    // The whole seconds shown for a remaining cooldown: 2.3 s shows 3, 0.4 s shows 1.
    static int CooldownSeconds(float remaining);
    // Remaining over full cooldown while some remains and the full one is above 0, else 0.
    static float CooldownFill(float remaining, float full);

protected:
    void Awake() override;
    void Update() override;

private:
    static void ShowObject(const engine::Handle<engine::GameObject>& object, bool shown);
    void ShowCooldown(float remaining);

    int _index = -1;
    std::shared_ptr<ClientSkill> skill_;
    int shownSeconds_ = -1; // what the cooldown label shows, -1 hidden
    bool colorEnabled_ = true;
};

// The HUD's skill bar over the player's presented skill controller: one button per slot, left group
// then right group; a button's place is its slot.
class UISkillController : public Battle::SkillBarView {
public:
    std::vector<engine::Handle<UIUseSkillButton>> skillButtons;
    engine::Handle<engine::AudioSource> audioChangeSlot;
    engine::Handle<engine::AudioSource> audioMoveUpSlot;
    engine::Handle<engine::AudioSource> audioMoveDownSlot;
    engine::Handle<engine::AudioSource> lightingSound;
    bool isDisable = false;

    static constexpr int kShownButtons = 5;
    static constexpr int kMaxSlot = 9;

    void Initialize(ClientSkillController& skillController, std::span<UIUseSkillButton* const> leftbuttons,
                    std::span<UIUseSkillButton* const> rightbuttons);

    void EnableSkill(int index, const std::shared_ptr<ClientSkill>& skill);
    void ActiveSlot(int index);
    void InactiveSlot(int index);
    void VisibleSlot(int index);
    void InvisibleSlot(int index);
    void Highlight(int index, float time) override;
    void FocusOn(int index) override;
    void FocusOff(int index) override;
    void ChangeIcon(int index, std::string_view name);
    void Reserve(const UIUseSkillButton& slot);
    void EnableReservation() { isDisable = false; }
    void DisableReservation() { isDisable = true; }

    void PlayChangeSlotSound() { Play(audioChangeSlot); }
    void PlayMoveUpSound() { Play(audioMoveUpSlot); }
    void PlayMoveDownSound() { Play(audioMoveDownSlot); }
    void PlayLightingSound() { Play(lightingSound); }

    UIUseSkillButton* Button(int index) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void Play(const engine::Handle<engine::AudioSource>& source);
};

} // namespace qorn

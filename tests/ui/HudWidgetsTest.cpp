// The HUD's widgets against a running duel: skill buttons, the stance selector, the status bars, the
// floating texts and the attack timer.

#include "HudFixture.h"

#include "battle/ClientSkillController.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "ui/UIActorStatus.h"
#include "ui/UIChangeState.h"
#include "ui/UIFloatingText.h"
#include "ui/UISkillController.h"
#include "ui/UISystem.h"

#include <algorithm>

namespace qorn::test {
namespace {

// An empty handle reads as false before it is dereferenced, so a missing effect object counts as
// not shown. Only the object's own switch is asked.
bool Shown(const engine::Handle<engine::GameObject>& object) {
    return object && object->activeSelf();
}

// ---- skill bar ----

TEST(HudSkillButton, CooldownDisplayRules) {
    struct Case {
        float remaining, full, fill;
        int seconds;
    };
    // The fill is remaining over full: 2.3 / 4 = 0.575. The seconds are the whole part plus one,
    // so 2.3 shows 3, 0.4 shows 1, and an exact 1.0 shows 2.
    const Case cases[] = {
        {2.3f, 4.0f, 0.575f, 3}, {0.4f, 4.0f, 0.1f, 1},  {1.0f, 1.0f, 1.0f, 2},
        {0.0f, 4.0f, 0.0f, 1},   {-0.5f, 4.0f, 0.0f, 0}, // a cooldown run past 0 shows nothing
        {2.0f, 0.0f, 0.0f, 3},   {2.0f, -1.0f, 0.0f, 3}, // no full cooldown: an empty fill, never a division
                                                         // by 0
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UIUseSkillButton::CooldownFill(c.remaining, c.full), c.fill)
            << c.remaining << "/" << c.full;
        // The number matters only while a cooldown runs, so the rows at 0 and -0.5 check the fill
        // alone and their seconds column is not read.
        if (c.remaining > 0.0f) {
            EXPECT_EQ(UIUseSkillButton::CooldownSeconds(c.remaining), c.seconds) << c.remaining;
        }
    }
}

// Walks the six buttons first, then drives them from two sides: through the shown actor's skill
// controller and through the bar itself.
TEST_F(HudTest, SkillButtonsMirrorThePlayersSlots) {
    StartDuel();
    UISkillController* bar = hud->skillBar();
    ASSERT_NE(bar, nullptr);
    // Fatal on purpose: the loop below indexes buttons 0 to 5 without a further check.
    ASSERT_EQ(bar->skillButtons.size(), 6u);
    EXPECT_EQ(UISkillController::current.Get(), bar);
    for (int i = 0; i < 6; ++i) {
        UIUseSkillButton* button = bar->Button(i);
        EXPECT_EQ(button->index(), i);
        // No icon ships: the picture's stand-in is the skill glyph of the atlas.
        EXPECT_TRUE(button->iconImage->enabled());
        EXPECT_FALSE(button->iconImage->mainTexture());
        EXPECT_FALSE(button->iconImage->fallbackSprite().empty());
        // Also fatal, because the next line reads through the skill.
        ASSERT_TRUE(button->skill()) << "slot " << i;
        EXPECT_EQ(button->skill()->data->slot, i);
    }
    EXPECT_FALSE(bar->Button(5)->isVisiable) << "at most five buttons show after the binding";
    EXPECT_TRUE(bar->Button(4)->gameObject().activeSelf());
    // The controller's slot notifications reach the buttons; indices past the bar are ignored.
    ClientSkillController& controller = *ShownPlayer().skillController;
    // The binding left the sixth button hidden, so its showing here can only come from the
    // controller's notification.
    controller.VisibleSlot(5);
    EXPECT_TRUE(bar->Button(5)->gameObject().activeSelf());
    controller.InactiveSlotForce(1);
    EXPECT_FALSE(bar->Button(1)->isActive);
    EXPECT_TRUE(Shown(bar->Button(1)->spriteActive)) << "the cover shows on an inactive slot";
    bar->Highlight(12, 1.0f);
    bar->FocusOn(2);
    EXPECT_TRUE(Shown(bar->Button(2)->effectFocus));
    // The effect has to be checked before the next frame runs: a length of 0 switches it on at
    // once and the following update takes it off again.
    bar->Highlight(0, 0.0f);
    EXPECT_TRUE(Shown(bar->Button(0)->effectHighlight));
    Frames(1);
    EXPECT_FALSE(Shown(bar->Button(0)->effectHighlight)) << "a highlight of 0 s shows for one frame";
}

// Follows one skill from the tap through its whole cooldown, then checks what blocks a tap. A
// running skill is recognised by the simulation actor's state carrying the skill's name.
TEST_F(HudTest, ATapReservesTheSlotsSkillAndTheButtonFollowsItsCooldown) {
    StartDuel();
    // The duel does not start in idle, or may not, so up to 600 frames (10 s at 60 a second) are
    // allowed. The bound keeps a stuck state from hanging the test; the assertion after the loop
    // then reports it.
    for (int i = 0; i < 600 && Player().currentStateName() != "idle"; ++i)
        Frames(1);
    ASSERT_EQ(Player().currentStateName(), "idle");
    UIUseSkillButton* attack = hud->skillBar()->Button(0);
    const std::string skill = Player().skillController.GetSlot(0)->skill->data->name;
    EXPECT_EQ(attack->skill()->data->name, skill) << "the button holds the slot's skill";
    Touch({ScreenOf(attack->gameObject())});
    Frames(1); // the reserved state is entered at the battle's next step
    EXPECT_EQ(Player().currentStateName(), skill) << "the tap reserved the skill of slot 0";
    // Proves that a cooldown really started. Without it the wait further down would end at once
    // and the checks on the finished cooldown would say nothing.
    ASSERT_GT(attack->skill()->cooldown, 0.0f);
    Frames(1);
    // A reference, not a copy, so the values compared below are the ones the skill holds after the
    // frame just run.
    const ClientSkill& held = *attack->skill();
    // The button may draw before or after the actor counts this frame down.
    EXPECT_NEAR(attack->progress->fillAmount(), held.cooldown / held.initCooldown,
                1.0f / (60.0f * held.initCooldown) + 1e-4f);
    EXPECT_TRUE(attack->cooldown->gameObject().activeSelf());
    EXPECT_EQ(attack->cooldown->text(), std::to_string(static_cast<int>(held.cooldown) + 1));
    for (int i = 0; i < 1200 && attack->skill()->cooldown > 0.0f; ++i)
        Frames(1);
    // One more frame, since the button may have drawn before the actor's cooldown reached 0 in the
    // last one.
    Frames(1);
    EXPECT_FLOAT_EQ(attack->progress->fillAmount(), 0.0f);
    EXPECT_FALSE(attack->cooldown->gameObject().activeSelf());
    EXPECT_TRUE(Shown(attack->effectActive)) << "the ready effect shows when the cooldown ends";

    // While reservations are off, or on an inactive slot, a tap sends nothing.
    std::vector<int> sent;
    // The listener writes into the vector by reference. The vector is declared first, and locals
    // are destroyed in reverse order, so it outlives the subscription.
    engine::EventSubscription listen(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<int>("RequestReserveSkill",
                                                    [&](const int& slot) { sent.push_back(slot); }));
    // The two blocks are tested one at a time: reservations are back on before the slot goes
    // inactive, so the second click can be stopped by the slot alone.
    hud->skillBar()->DisableReservation();
    attack->OnClick();
    hud->skillBar()->EnableReservation();
    attack->SetActive(false);
    attack->OnClick();
    EXPECT_TRUE(sent.empty());
    attack->SetActive(true);
    attack->OnClick();
    // Exactly one entry also proves that neither blocked click was kept and sent later.
    EXPECT_EQ(sent, std::vector<int>{0});
}

// ---- stance selector ----

class HudStanceTest : public HudTest {
protected:
    // The base fixture and the duel come first because the selector is bound to a running duel. A
    // fatal failure here makes the test framework skip the test body, so the tests can use the
    // selector unchecked.
    void SetUp() override {
        HudTest::SetUp();
        StartDuel();
        selector = hud->stanceSelector();
        ASSERT_NE(selector, nullptr);
    }
    // Buttons count from 0 while stances count from 1: the button at index 2 stands for stance 3.
    glm::vec2 ButtonPoint(int index) { return ScreenOf(selector->buttons_[index]->gameObject()); }
    // Reads the simulation's actor, not the shown one, so a passing check means the request got
    // through to the battle.
    int Stance() { return static_cast<int>(Player().GetNumber("stance")); }
    // Gives the index of the single marked button, -1 when none is marked and -2 when several are.
    // Comparing with an index therefore also proves that no second mark was left behind.
    int Marked() {
        int marked = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (selector->buttons_[i]->isMarked()) {
                marked = i;
                ++count;
            }
        return count > 1 ? -2 : marked;
    }
    UIChangeState* selector = nullptr;
};

TEST_F(HudStanceTest, ATapOnADirectionChangesTheStanceAndTheSimulationMarksIt) {
    EXPECT_EQ(Marked(), 1) << "the binding marks the stance held";
    Touch({ButtonPoint(2)});
    EXPECT_EQ(Stance(), 3);
    EXPECT_EQ(Marked(), 2) << "the simulation's stance change marks the selector";
    Touch({ButtonPoint(0)});
    EXPECT_EQ(Stance(), 1);
    EXPECT_EQ(Marked(), 0);
    // A press on one direction and a release on another changes nothing.
    engine::Input& input = engine::Input::Instance();
    // Stance 1 is held at this point, so taking either the pressed button (stance 2) or the
    // released one (stance 3) would show up below.
    input.TouchDown(0, ButtonPoint(1));
    Frames(1);
    input.TouchUp(0, ButtonPoint(2));
    Frames(1);
    EXPECT_EQ(Stance(), 1);
    // With input off neither taps nor drags change the stance.
    selector->SetActive(false);
    Touch({ButtonPoint(2)});
    EXPECT_EQ(Stance(), 1);
}

// The finger stays down across both moves, so each stance read before the release must come from
// the drag itself and not from a tap.
TEST_F(HudStanceTest, ADragChangesTheStanceWhileTheFingerIsDown) {
    const glm::vec2 centre = ScreenOf(*selector->root_);
    engine::Input& input = engine::Input::Instance();
    input.TouchDown(0, centre);
    Frames(1);
    EXPECT_TRUE(selector->is_pressed_) << "a press in the dead zone starts a drag";
    // A drag of 200 towards negative x picks stance 1; the later one towards positive y picks
    // stance 2.
    input.TouchMove(0, centre + glm::vec2(-200.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(Stance(), 1) << "changed before the release";
    // Measured from the base in world space, because the finger's 200 are screen units and the
    // threshold is not. However far the finger goes, the knob stops at the threshold.
    glm::vec3 knob = selector->stick_->transform().position() - selector->root_->transform().position();
    EXPECT_NEAR(glm::length(knob), selector->threshold, 1e-4f) << "the knob stays on its leash";
    input.TouchMove(0, centre + glm::vec2(0.0f, 200.0f));
    Frames(1);
    EXPECT_EQ(Stance(), 2);
    input.TouchUp(0, centre + glm::vec2(0.0f, 200.0f));
    Frames(1);
    EXPECT_FALSE(selector->is_pressed_);
    EXPECT_EQ(selector->stick_->transform().localPosition(), glm::vec3(0.0f)) << "the stick resets";

    // A press outside the buttons moves the base under the finger first.
    const glm::vec2 aside = centre + glm::vec2(170.0f, -140.0f);
    input.TouchDown(0, aside);
    Frames(1);
    // Compared on screen with a tolerance of one unit, as the base's position goes through the
    // conversion from screen to world and back.
    EXPECT_LT(glm::length(ScreenOf(*selector->root_) - aside), 1.0f);
    input.TouchUp(0, aside);
    Frames(1);
}

// Two numberings meet here. ChangeUI takes an index from 0, while Highlight, FocusOn and FocusOff
// take a stance number from 1, so Highlight(2) lights the button at index 1.
TEST_F(HudStanceTest, MarksHighlightsAndFocusByStanceNumber) {
    selector->ChangeUI(1);
    EXPECT_EQ(Marked(), 1);
    selector->ChangeUI(3); // out of range: the current mark goes and none comes
    EXPECT_EQ(Marked(), -1);
    // The index is stored even when no button answers to it; only the mark is dropped.
    EXPECT_EQ(selector->current_index_, 3);
    selector->ChangeUI(-1);
    EXPECT_EQ(Marked(), -1);
    // 0 and 4 lie just outside the stance numbers 1 to 3, so neither may light a button.
    selector->Highlight(0, 1.0f);
    selector->Highlight(4, 1.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(selector->buttons_[i]->isHighlighted());
    selector->Highlight(2, 0.5f);
    selector->FocusOn(3);
    EXPECT_TRUE(selector->buttons_[1]->isHighlighted());
    EXPECT_TRUE(selector->buttons_[2]->isFocused());
    // Half a second is 30 frames at 60 a second; the 31st carries the timer past its end.
    Frames(31);
    EXPECT_FALSE(selector->buttons_[1]->isHighlighted()) << "the highlight runs out on game time";
    selector->FocusOff(3);
    EXPECT_FALSE(selector->buttons_[2]->isFocused());
    EXPECT_EQ(Battle::StanceSelectorView::current.Get(), selector);
    // Switching the object off must also clear the shared view handle, so that the battle does not
    // reach a selector that is no longer in use.
    selector->gameObject().SetActive(false);
    EXPECT_FALSE(Battle::StanceSelectorView::current);
}

TEST_F(HudTest, CameraAreaTurnsTheCameraAndReleasesIt) {
    StartDuel();
    UICameraRotation* rotation = hud->cameraRotation();
    ASSERT_NE(rotation, nullptr);
    const glm::vec2 point = ScreenOf(rotation->gameObject()) + glm::vec2(-60.0f, -60.0f);
    engine::Input& input = engine::Input::Instance();
    // The press gets a frame of its own so that the move after it is seen as a drag from a known
    // starting point.
    input.TouchDown(0, point);
    Frames(1);
    input.TouchMove(0, point + glm::vec2(100.0f, 0.0f));
    Frames(1);
    EXPECT_LT(camera->addYaw(), 0.0f) << "a drag to the right turns the added yaw down";
    input.TouchUp(0, point + glm::vec2(100.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(camera->addYaw(), 0.0f);
    camera->Setup(&ShownPlayer(), CameraViewType::Default); // the swing needs someone to turn around
    rotation->OnBack();
    EXPECT_EQ(camera->addYaw(), 180.0f);
    EXPECT_TRUE(camera->isBackRotation()); // drags while the camera swings back are ignored
    // The handlers are called directly, without going through touch input, so only the swing
    // itself can be what leaves the yaw at 180.
    rotation->OnPress(true);
    rotation->OnDrag({50.0f, 0.0f});
    EXPECT_EQ(camera->addYaw(), 180.0f);
}

// ---- status bars ----

TEST(HudHealthBar, TargetIsAClampedShare) {
    // The share is held at 0 from below but not at 1 from above: 150 of 100 gives 1.5. A maximum
    // of 0 or less gives 0 whatever the health is.
    EXPECT_FLOAT_EQ(UIHealthPoint::HealthTarget(0, 100), 0.0f);
    EXPECT_FLOAT_EQ(UIHealthPoint::HealthTarget(50, 200), 0.25f);
    EXPECT_FLOAT_EQ(UIHealthPoint::HealthTarget(150, 100), 1.5f);
    EXPECT_FLOAT_EQ(UIHealthPoint::HealthTarget(-5, 100), 0.0f);
    EXPECT_FLOAT_EQ(UIHealthPoint::HealthTarget(50, 0), 0.0f) << "no max hp: an empty bar, not infinity";
    EXPECT_FLOAT_EQ(UIHealthPoint::HealthTarget(50, -10), 0.0f);
}

TEST(HudEffectIcon, ColourCodesLeaveTheName) {
    // Everything from an opening bracket to its closing one goes, whatever is inside. Without a
    // closing bracket the rest of the text goes too, and the space before it stays.
    EXPECT_EQ(UIEffect::StripColorCodes("[FF0000]Burn[-]"), "Burn");
    EXPECT_EQ(UIEffect::StripColorCodes("Slow [00FF00]walk"), "Slow walk");
    EXPECT_EQ(UIEffect::StripColorCodes("Rage [unclosed"), "Rage ");
    EXPECT_EQ(UIEffect::StripColorCodes("plain"), "plain");
}

// The hit is dealt in the simulation, and the bar must agree with the shown actor's health. The
// expected share is computed from that health, not assumed to be one half.
TEST_F(HudTest, HealthBarsFollowDamageAtTheirTwoSpeeds) {
    StartDuel();
    UIHealthPoint& bar = *hud->playerStatus()->healthPoint;
    ASSERT_FLOAT_EQ(bar.progressFront->fillAmount(), 1.0f);
    ClientActor& shown = ShownPlayer();
    Player().TakeDamage(Monster(), DamageType::Physics, Player().maxHp() / 2);
    EXPECT_NEAR(bar.ammount, static_cast<float>(shown.hp) / shown.maxHp, 1e-6f);
    EXPECT_EQ(bar.labelHealth->text(), std::to_string(shown.hp) + " / " + std::to_string(shown.maxHp));
    // Copied, because the healing below changes the bar's own target.
    const float target = bar.ammount;
    auto engineFrames = [&](int n) { // the HUD alone, so that no further hit lands
        for (int i = 0; i < n; ++i)
            engine.Step(1.0f / 60.0f);
    };
    engineFrames(10);
    // Ten frames at 1.5 a second take off 0.25, leaving 0.75. This needs a target below 0.75, or
    // the front would already have stopped.
    EXPECT_NEAR(bar.progressFront->fillAmount(), 1.0f - 1.5f * 10 / 60, 1e-3f) << "front: 1.5 a second";
    EXPECT_FLOAT_EQ(bar.progressBack->fillAmount(), 1.0f) << "the back waits for the front";
    // If the hit took half the health, the front arrives after about 20 frames in all, so the back
    // has already begun to fall when these 30 are over.
    engineFrames(30);
    EXPECT_FLOAT_EQ(bar.progressFront->fillAmount(), target);
    const float back = bar.progressBack->fillAmount();
    EXPECT_LT(back, 1.0f);
    engineFrames(30);
    EXPECT_NEAR(bar.progressBack->fillAmount(), back - 0.2f * 30 / 60, 1e-3f) << "back: 0.2 a second";

    // Healing raises the front bar at the same speed.
    shown.hp = shown.maxHp;
    // The health was written straight into the shown actor, which tells nobody, so the bar has to
    // be updated by hand.
    hud->playerStatus()->UpdateHealth(shown);
    engineFrames(6);
    EXPECT_NEAR(bar.progressFront->fillAmount(), target + 1.5f * 6 / 60, 1e-3f);
}

TEST_F(HudTest, RageBarFillsAndLightsAtFullRage) {
    StartDuel();
    UIRagePoint& rage = *hud->ragePoint();
    // Full rage is 8000: one point less puts the highlight out, and 2000 fills a quarter. The bar
    // follows the actor at each step, without a notification.
    ShownPlayer().ragePoint = 8000.0f;
    engine.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(rage.rageProgress->fillAmount(), 1.0f);
    EXPECT_TRUE(Shown(rage.highlight));
    ShownPlayer().ragePoint = 7999.0f;
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(Shown(rage.highlight));
    ShownPlayer().ragePoint = 2000.0f;
    engine.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(rage.rageProgress->fillAmount(), 0.25f);
}

TEST_F(HudTest, EveryDamageKindFloatsItsText) {
    StartDuel();
    struct Case {
        DamageType type;
        const char* text;
    };
    const Case cases[] = {
        {DamageType::Penetration, "Text Penetration"}, {DamageType::PerfectDefence, "Text Perfect Defence"},
        {DamageType::Defence, "Text Defence"},         {DamageType::Critical, "Text Critical Damage"},
        {DamageType::Miss, "Text Miss Damage"},        {DamageType::Physics, "Text Physics Damage"},
        {DamageType::Pure, "Text Pure Damage"},        {DamageType::Dot, "Text Dot"},
    };
    ClientActor& target = ShownMonster();
    // Raised before every hit, so the eight hits deal 2 to 9. Each amount is unique, which ties a
    // found text to its own hit.
    int amount = 1;
    for (const Case& c : cases) {
        target.TakeDamage(c.type, ++amount);
        bool found = false;
        for (UIFloatingText* text : engine::FindObjectsOfType<UIFloatingText>())
            if (text->gameObject().name() == c.text && text->label->text() == std::to_string(amount))
                found = true;
        EXPECT_TRUE(found) << c.text;
    }
    target.TakeDamage(DamageType::Invincible, 5);
    target.TakeHeal(7);
    auto active = [] {
        const std::vector<UIFloatingText*> texts = engine::FindObjectsOfType<UIFloatingText>();
        return std::count_if(texts.begin(), texts.end(),
                             [](UIFloatingText* text) { return text->gameObject().activeSelf(); });
    };
    // Eight damage texts, one for the invincible hit and one for the heal. No step has run since
    // the first hit, so none has expired yet.
    EXPECT_EQ(active(), 10);
    for (int i = 0; i < 70; ++i)
        engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine::FindObjectsOfType<UIFloatingText>().size(), 0u) << "every text went back to the pool";
    engine::SpawnPool& pool = engine::PoolManager::Get("GUI");
    const auto physics = engine::Resources::LoadTemplate("UI/Text Physics Damage");
    // Only one physics hit was dealt above, so exactly one such text can be waiting. The next hit
    // takes it out again and the count falls to 0.
    EXPECT_EQ(pool.DespawnedCount(*physics), 1) << "held by the pool, not just switched off";
    target.TakeDamage(DamageType::Physics, 3);
    EXPECT_EQ(pool.DespawnedCount(*physics), 0) << "and used again";
}

// ---- attack timer ----

TEST_F(HudTest, AttackTimerFillsOnGameTimeAndReturnsToThePool) {
    StartDuel();
    engine::GameObject* timer = ShownPlayer().SpawnAttackTimer(2.0f);
    ASSERT_NE(timer, nullptr);
    UIAttackTimer& bar = *timer->GetComponent<UIAttackTimer>();
    // Sixty steps of 1/60 s are one second, half of the timer's two.
    for (int i = 0; i < 60; ++i)
        engine.Step(1.0f / 60.0f);
    EXPECT_NEAR(bar.fill(), 0.5f, 0.02f);
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        engine.Step(1.0f / 60.0f);
    EXPECT_NEAR(bar.fill(), 0.5f, 0.02f) << "a paused game does not fill it";
    // The time scale is global. Left at 0, it would also stop the steps below and whatever runs
    // after this test.
    engine::Time::SetTimeScale(1.0f);
    // One second is left, which is 60 steps; two more absorb the rounding of the summed step
    // times.
    for (int i = 0; i < 62; ++i)
        engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(timer->activeSelf());

    engine::GameObject* instant = ShownPlayer().SpawnAttackTimer(0.0f);
    ASSERT_NE(instant, nullptr);
    EXPECT_FALSE(instant->activeSelf()) << "a timer of no length is over at once";
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

TEST_F(HudTest, EachHitOnTheHeroReplaysTheDamageFlash) {
    StartDuel();
    UISystem& ui = *UISystem::instance();
    ShownPlayer().TakeDamage(DamageType::Physics, 5);
    // Fatal, since a flash that never opened would make the later check for its end pass for
    // nothing.
    ASSERT_TRUE(ui.IsActivePanel("Panel Damage"));
    for (int i = 0; i < 30; ++i)
        engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(ui.IsActivePanel("Panel Damage")) << "the flash ends by itself";
    // Hit only after the flash has closed, so an active panel now must have been opened anew and
    // is not left over from the first hit.
    ShownPlayer().TakeDamage(DamageType::Physics, 5);
    EXPECT_TRUE(ui.IsActivePanel("Panel Damage")) << "and comes again on the next hit";
}

} // namespace
} // namespace qorn::test

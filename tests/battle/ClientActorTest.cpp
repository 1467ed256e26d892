// The presented actor: hits and heals, effects, rage, hit stop, and its state machine and skills.

#include "ClientFixture.h"

#include "battle/ClientEffect.h"
#include "battle/ClientSkillController.h"
#include "battle/ClientStateMachine.h"
#include "engine/text/Localization.h"
#include "foundation/GlobalValues.h"

namespace qorn::test {
namespace {

// A log of its own for the presentation side, apart from Log(), which the server-side test scripts
// write to.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Records what reaches it on the presentation side, under its key.
class ProbeState final : public Battle::ActorStateScript {
public:
    explicit ProbeState(std::string key)
        : key_(std::move(key)) {}
    void Enter(const ScriptParams& parameters) override {
        Heard().push_back("Enter " + key_ + " " + Describe(parameters));
    }
    // The line is written before the callback runs, so whatever the callback causes appears after
    // it.
    void Exit() override {
        Heard().push_back("Exit " + key_);
        if (onExit)
            onExit(*client_owner_);
    }
    void Update(float) override {}
    void OnAnimationEvent(int frame) override {
        Heard().push_back("Frame " + key_ + " " + std::to_string(frame));
    }
    void OnTakeDamage(DamageType, int amount) override {
        Heard().push_back("State " + key_ + " " + std::to_string(amount));
    }
    // Static because the state machine makes the script objects and a test holds none of them. It
    // therefore applies to every ProbeState, and SetUp has to reset it.
    static inline std::function<void(ClientActor&)> onExit;

private:
    std::string key_;
};

// Actor script for both fighters. The label, "hero" or "beast", is what tells their lines apart.
class ProbeActor final : public Battle::ActorScript {
public:
    explicit ProbeActor(std::string label)
        : label_(std::move(label)) {}
    using ActorScript::Init;
    // Registers the same five states for either fighter, all on player script names. The key
    // "attack_left" runs on the script called "run", and SetUp gives that script the label
    // "attack_left", so the log shows the key and not the script name.
    void Init(ClientActor& owner) override {
        ActorScript::Init(owner);
        for (const char* key : {"idle", "attack_left", "death", "ready", "stun"})
            owner.RegisterState(key, std::string("Battle.Player.Sword.") +
                                         (std::string(key) == "attack_left" ? "run" : key));
    }
    void Update(float) override {}
    void OnStartBattle() override { Heard().push_back("Start " + label_); }
    void OnFinishBattle() override { Heard().push_back("Finish " + label_); }
    void OnHitDamage(DamageType, int amount) override {
        Heard().push_back("Hit " + label_ + " " + std::to_string(amount));
    }
    void OnTakeDamage(DamageType, int amount) override {
        Heard().push_back("Actor " + label_ + " " + std::to_string(amount));
    }

private:
    std::string label_;
};

// Effect script whose duration comes from its first parameter, so that each test can choose how
// long the effect lasts.
class TimedEffect final : public Battle::ActorEffectScript {
public:
    explicit TimedEffect(std::string key)
        : key_(std::move(key)) {}
    void Enter(const ScriptParams& parameters) override {
        client_effect_->durationTime = static_cast<float>(parameters.ToDouble(0));
        Heard().push_back("EffectEnter " + key_);
    }
    // Leaves the duration alone: after an Enter with 3 and a Reapply with 9, it is still 3.
    void Reapply(const ScriptParams&) override { Heard().push_back("EffectReapply " + key_); }
    void Update(float) override { Heard().push_back("EffectUpdate " + key_); }
    void Exit() override { Heard().push_back("EffectExit " + key_); }

private:
    std::string key_;
};

class ClientActorTest : public ClientTest {
protected:
    // Scripts are bound before the actors are made, because creating an actor already runs its
    // actor script, which registers the states.
    void SetUp() override {
        ClientTest::SetUp();
        Heard().clear();
        ProbeState::onExit = nullptr;
        // Gives the key "invincible" a text of its own, so a test can tell the localized word from
        // the key.
        engine::Localization::Main().Load("key,English\ninvincible,Untouchable\n");
        scripts_.push_back(Battle::ScopedScript::Actor("Battle.Player.Sword.actor", [] {
            return std::unique_ptr<Battle::ActorScript>(new ProbeActor("hero"));
        }));
        scripts_.push_back(Battle::ScopedScript::Actor("Battle.Monster.Sword.actor", [] {
            return std::unique_ptr<Battle::ActorScript>(new ProbeActor("beast"));
        }));
        for (const char* key : {"idle", "run", "death", "ready", "stun"}) {
            // Mirrors the mapping in ProbeActor::Init; if only one of the two changes, the log
            // shows the wrong state name.
            std::string label = key == std::string("run") ? "attack_left" : key;
            scripts_.push_back(
                Battle::ScopedScript::State(std::string("Battle.Player.Sword.") + key, [label] {
                    return std::unique_ptr<Battle::ActorStateScript>(new ProbeState(label));
                }));
        }
        for (const char* key : {"shock", "bleeding", "stun"}) {
            std::string label = key;
            scripts_.push_back(Battle::ScopedScript::Effect(std::string("Battle.Effect.") + key, [label] {
                return std::unique_ptr<Battle::ActorEffectScript>(new TimedEffect(label));
            }));
        }
        hero = MakeHero(&simulator);
        hero->gameObject().SetTag("Player");
        beast = ActorFactory::CreateMonster(&simulator, TeamType::Blue,
                                            *GameData::instance().GetMonsterData(kBeastId));
        hero->team = TeamType::Red;
        simulator.AddActor(*hero);
        simulator.AddActor(*beast);
        // Comes after both actors have been added, since it pairs them. The hit tests rely on the
        // beast being the hero's opponent.
        simulator.SetupTarget();
        // Attached once the hero exists, so it records only what happens from here on.
        status = &hero->gameObject().AddComponent<RecordingStatus>();
        hero->statusUI = status;
        // The second clearing drops whatever was logged while the actors were being built, so each
        // test starts from an empty list.
        Heard().clear();
    }

    // Gives the object's name and its text joined by a colon, such as "Text Heal:50". The loop
    // overwrites its result, so the last object found wins, and with no texts the result is empty.
    std::string LastText() {
        // The newest floating text in the GUI pool.
        std::string text;
        for (RecordingText* floating : engine::FindObjectsOfType<RecordingText>())
            text = floating->gameObject().name() + ":" + floating->text;
        return text;
    }
    // Compared before and after a call to show that no text appeared, which LastText alone cannot
    // do, since it would still return an older one.
    int TextCount() { return static_cast<int>(engine::FindObjectsOfType<RecordingText>().size()); }

    ClientSimulator simulator;
    // Plain pointers for convenience; the fixture does not delete these objects itself.
    ClientActor* hero = nullptr;
    ClientActor* beast = nullptr;
    RecordingStatus* status = nullptr;
};

// Follows one creation from record to finished object: stats, model, collision size, layers,
// script states, weapons and clips.
TEST_F(ClientActorTest, FactoriesBuildTheActorFromItsRecords) {
    EXPECT_EQ(hero->gameObject().name(), "Actor");
    EXPECT_EQ(hero->hp, 1000);
    EXPECT_EQ(hero->maxHp, 1000);
    EXPECT_EQ(hero->attackPower(), 150);
    ASSERT_TRUE(hero->avatarModel);
    EXPECT_TRUE(hero->avatarController);
    EXPECT_NEAR(hero->collisionRadius(), 0.4f, 1e-6f) << "the model's controller sizes are taken over";
    // The size has moved to the actor, and the model must not keep a second controller of its own.
    EXPECT_EQ(hero->avatarModel->GetComponent<engine::CharacterController>(), nullptr);
    EXPECT_EQ(hero->gameObject().layer(), engine::Layers::NameToLayer("Player"));
    EXPECT_EQ(hero->avatarModel->layer(), engine::Layers::NameToLayer("Player"));
    EXPECT_TRUE(hero->stateMachine->ContainsState("idle")) << "the actor script registered its states";
    EXPECT_EQ(beast->level, 7);
    EXPECT_EQ(beast->type, 3);
    EXPECT_EQ(beast->difficulty, 2);
    EXPECT_NE(beast->gameObject().layer(), engine::Layers::NameToLayer("Player"));
    // The right mount held three children in the template: the weapon change leaves only the blade.
    AvatarController* model = hero->avatarController.Get();
    // An ASSERT, because the next line reads child 0 and would have nothing to read if the mount
    // were empty.
    ASSERT_EQ(model->weaponRight->transform().childCount(), 1);
    EXPECT_EQ(model->weaponRight->transform().GetChild(0)->gameObject().name(), "TestBlade_R");
    EXPECT_EQ(model->weaponLeft->transform().childCount(), 1);
    ASSERT_TRUE(hero->animationController->cachedAnimation);
    EXPECT_EQ(hero->animationController->cachedAnimation->GetClipCount(), 4);
}

TEST_F(ClientActorTest, AMissingRecordMakesNoActorAndAHubActorHasNoSide) {
    // Comparing the counts shows that a refused creation leaves no half-built actor in the scene
    // either.
    const std::size_t before = engine::FindObjectsOfType<ClientActor>().size();
    EXPECT_EQ(ActorFactory::CreatePlayer(nullptr, 999, kHeroId, CharacterStats()), nullptr);
    EXPECT_EQ(ActorFactory::CreatePlayer(nullptr, kBladeId, 999, CharacterStats()), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<ClientActor>().size(), before);
    // Made without a simulator, as in a hub. The battle queries must then answer false or zero
    // instead of reaching through a missing one.
    ClientActor* hub = MakeHero();
    EXPECT_FALSE(hub->isGame());
    EXPECT_FALSE(hub->isGamePlayBattle());
    EXPECT_EQ(hub->battleTime(), 0.0f);
}

// Sends one hit of each kind to the hero and checks hp, floating text, damage overlay and the
// order in which the scripts hear of it.
TEST_F(ClientActorTest, HitsShowTheirKindAndReachTheScripts) {
    // Both sides have to be in battle, since hits outside it are ignored and would leave nothing
    // to check.
    hero->StartBattle();
    beast->StartBattle();
    Heard().clear();
    // One row per hit. The rows build on each other, so hpAfter is the total after all hits so
    // far.
    struct Case {
        DamageType type;
        int amount;
        int hpAfter;
        std::string text; // template:text, or empty for none
        bool panel;
    };
    // Starting from 1000, Fake and Invincible cost nothing, then 100, 50 and 10 bring the hero to
    // 840. The Dot hit of 5000 stops at 1 although its text shows the full 5000, so damage over
    // time does not kill here. Reordering the rows changes the expected hp.
    const std::vector<Case> cases = {
        {DamageType::Fake, 0, 1000, "", false},
        {DamageType::Invincible, 40, 1000, "Text Invincible:Untouchable", false},
        {DamageType::Physics, 100, 900, "Text Physics Damage:100", true},
        {DamageType::Physics | DamageType::Critical, 50, 850, "Text Critical Damage:50", true},
        {DamageType::Physics | DamageType::Defence, 10, 840, "Text Defence:10", false},
        {DamageType::Dot, 5000, 1, "Text Dot:5000", true},
        {DamageType::None, 0, 1, "", true},
    };
    for (const Case& c : cases) {
        // Cleared for each row so that the count below belongs to this hit alone.
        panels.shown.clear();
        const int texts = TextCount();
        Heard().clear();
        hero->TakeDamage(c.type, c.amount);
        // Adds the number of the damage type to a failure message, which would otherwise not say
        // which row failed.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(hero->hp, c.hpAfter);
        if (c.text.empty())
            EXPECT_EQ(TextCount(), texts);
        else
            EXPECT_EQ(LastText(), c.text);
        EXPECT_EQ(panels.shown.size(), c.panel ? 1u : 0u);
        const std::string amount = std::to_string(c.amount);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"Hit beast " + amount, "Actor hero " + amount}))
            << "the attacker's actor script, then the own one (no current state yet)";
    }
    EXPECT_EQ(status->hp, 1);
    // Monsters never replay the damage overlay.
    panels.shown.clear();
    // The same Physics kind did show the overlay on the hero, so the difference lies in the actor
    // and not in the type of damage.
    beast->TakeDamage(DamageType::Physics, 1);
    EXPECT_TRUE(panels.shown.empty());
}

// The counterpart of the Dot row: a Physics hit of 30 on 5 hp goes to exactly 0, not below, while
// the text still shows 30.
TEST_F(ClientActorTest, AKillingHitForcesDeathAndStopsAutomaticPlay) {
    hero->StartBattle();
    // Forced, so the state is current at once and death has something to replace.
    hero->ChangeStateForce("idle");
    hero->hp = 5;
    Heard().clear();
    hero->TakeDamage(DamageType::Physics, 30);
    EXPECT_EQ(hero->hp, 0);
    EXPECT_EQ(LastText(), "Text Physics Damage:30");
    // Death is already current although no step has run since the hit, so it does not wait for the
    // next update.
    EXPECT_EQ(hero->currentStateName(), "death");
    EXPECT_FALSE(hero->animationController->cachedAnimation->playAutomatically());
    EXPECT_EQ(Heard().back(), "Enter death []");
    // Makes an ordinary request to a dead actor; the check is that nothing is left pending which a
    // later update could carry out.
    hero->ChangeState("idle");
    EXPECT_FALSE(hero->stateMachine->hasNextState()) << "a fallen actor refuses ordinary changes";
}

// Covers both edges of the battle: calls before the start and after the finish change nothing, and
// before the start they do not reach the scripts.
TEST_F(ClientActorTest, HitsAndHealsOutsideTheBattleAreIgnored) {
    hero->TakeDamage(DamageType::Physics, 100);
    hero->TakeHeal(10);
    EXPECT_EQ(hero->hp, 1000);
    EXPECT_TRUE(Heard().empty());
    hero->StartBattle();
    hero->hp = 990;
    // 990 + 50 would be 1040. The hp stops at 1000, while the text reports the full 50.
    hero->TakeHeal(50);
    EXPECT_EQ(hero->hp, 1000) << "never above maxHp";
    EXPECT_EQ(LastText(), "Text Heal:50");
    hero->FinishBattle();
    hero->TakeHeal(10);
    hero->TakeDamage(DamageType::Physics, 100);
    EXPECT_EQ(hero->hp, 1000);
}

// Walks effects through two battles, one survived and one lost, because the finish removes
// different ones in each case.
TEST_F(ClientActorTest, EffectsAttachReapplyAndLeaveAtTheFinish) {
    hero->StartBattle();
    Heard().clear();
    hero->AttachEffect(*hero, "shock", ScriptParams{ScriptValue(0.0)});
    // The same effect is attached twice, with 3 and then 9. The second call reaches Reapply and
    // leaves one effect, one icon and the duration of 3.
    hero->AttachEffect(*beast, "bleeding", ScriptParams{ScriptValue(3.0)});
    hero->AttachEffect(*beast, "bleeding", ScriptParams{ScriptValue(9.0)});
    // No effect goes by this name; the count of 2 below shows that the call adds nothing.
    hero->AttachEffect(*beast, "nothing");
    EXPECT_EQ(hero->EffectCount(), 2u);
    EXPECT_EQ(status->icons.size(), 2u) << "a reapply keeps its one icon";
    EXPECT_FLOAT_EQ(hero->FindEffect("bleeding")->durationTime, 3.0f) << "the first amounts stay";
    EXPECT_EQ(Heard(), (std::vector<std::string>{"EffectEnter shock", "EffectEnter bleeding",
                                                 "EffectReapply bleeding"}));
    // The hero is alive here, so who cast the effect decides: "shock" came from the hero itself
    // and stays, "bleeding" came from the beast and goes.
    hero->FinishBattle();
    EXPECT_NE(hero->FindEffect("shock"), nullptr) << "a survivor keeps what it cast on itself";
    EXPECT_EQ(hero->FindEffect("bleeding"), nullptr);
    EXPECT_EQ(status->icons.size(), 1u);

    hero->StartBattle();
    hero->AttachEffect(*beast, "bleeding", ScriptParams{ScriptValue(3.0)});
    // Sets hp directly, without a hit, so only the hp value separates this half from the first;
    // the death state is not involved.
    hero->hp = 0;
    Heard().clear();
    hero->AttachEffect(*beast, "bleeding");
    EXPECT_TRUE(Heard().empty()) << "an actor at hp 0 takes no effect, not even a reapply";
    hero->FinishBattle();
    EXPECT_EQ(hero->EffectCount(), 0u) << "a fallen actor loses all";
    EXPECT_TRUE(status->icons.empty());
}

// Puts the timer just short of its end: 2.99 + 0.02 = 3.01, which is past the duration of 3, so a
// single small step must remove the effect.
TEST_F(ClientActorTest, AnEffectRunsOutOnItsOwnTimer) {
    hero->StartBattle();
    hero->AttachEffect(*beast, "bleeding", ScriptParams{ScriptValue(3.0)});
    ClientEffect* effect = hero->FindEffect("bleeding");
    effect->elapsedTime = 2.99f;
    Heard().clear();
    hero->Step(0.02f);
    EXPECT_EQ(hero->FindEffect("bleeding"), nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"EffectExit bleeding"})) << "no update in the frame it ends";
}

// Progress is the share of time left: 1 of 4 seconds gone gives 0.75. With no duration it reads 1
// whatever the elapsed time. It needs no fixture, since the effect stands alone.
TEST(ClientEffectProgress, AZeroDurationReadsFullInsteadOfDividingByZero) {
    ClientEffect effect;
    EXPECT_FLOAT_EQ(effect.progress(), 1.0f);
    effect.elapsedTime = 5.0f;
    EXPECT_FLOAT_EQ(effect.progress(), 1.0f);
    effect.durationTime = 4.0f;
    effect.elapsedTime = 1.0f;
    EXPECT_FLOAT_EQ(effect.progress(), 0.75f);
}

// Checks the conditions one after another: an enabled actor in "stun" gains nothing, while in
// "idle" it gains the recovery amount per second.
TEST_F(ClientActorTest, RageGrowsOnlyInIdleStatesWhileEnabled) {
    hero->StartBattle();
    hero->ChangeStateForce("stun");
    hero->isEnableRage = true;
    hero->Step(1.0f);
    EXPECT_EQ(hero->ragePoint, 0.0f);
    hero->ChangeStateForce("idle");
    hero->Step(1.0f);
    EXPECT_FLOAT_EQ(hero->ragePoint, GlobalValues::rageRecoveryAmount);
    // Ten more seconds run into the ceiling, so the value stops at 8000.
    hero->Step(10.0f);
    EXPECT_FLOAT_EQ(hero->ragePoint, 8000.0f);
    hero->isEnableRage = false;
    hero->ragePoint = 0.0f;
    hero->Step(1.0f);
    // With rage switched off, a direct gift is refused just like the growth over time.
    hero->AddRagePoint(100.0f);
    EXPECT_EQ(hero->ragePoint, 0.0f);
}

// A speed set during the stop holds for the first 0.1 seconds but does not outlast the stop: after
// 0.2 seconds the speed is 1, not the 0.5 that was set.
TEST_F(ClientActorTest, AHitStopAlwaysEndsAtSpeedOne) {
    hero->PlayHitStop();
    EXPECT_EQ(hero->animationSpeed(), 0.0f);
    hero->SetAnimationSpeed(0.5f);
    hero->Step(0.1f);
    EXPECT_EQ(hero->animationSpeed(), 0.5f);
    hero->Step(0.1f);
    EXPECT_EQ(hero->animationSpeed(), 1.0f);
}

// Drives the state machine directly and compares ordinary changes, which wait for Update, with
// forced ones, which act at once.
TEST_F(ClientActorTest, TheStateMachineKeepsAPendingChangeOverAnUnknownKey) {
    ClientStateMachine& machine = *hero->stateMachine;
    machine.ChangeState("idle", ScriptParams{ScriptValue(1), ScriptValue(2)});
    // An unknown key is ignored here and does not cancel the pending "idle".
    machine.ChangeState("no_such_state", {});
    machine.Update(0.0f);
    EXPECT_EQ(machine.currentStateName(), "idle");
    // The script receives a third value, 0, that the caller did not pass; the forced change at the
    // end of this test shows no such addition.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Enter idle [1,2,0]"}));

    Heard().clear();
    // Forcing an unknown key differs from requesting one: the current state is left and nothing
    // takes its place.
    machine.ChangeStateForce("no_such_state", {});
    EXPECT_EQ(machine.currentState(), nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Exit idle"}));

    Heard().clear();
    ScriptParams six{ScriptValue(1), ScriptValue(2), ScriptValue(3),
                     ScriptValue(4), ScriptValue(5), ScriptValue(6)};
    // Six values are one too many, so the script's Enter is not called. The forced "idle"
    // afterwards shows that the machine can still be used.
    machine.ChangeStateForce("stun", six);
    EXPECT_TRUE(Heard().empty()) << "more than five values do not enter the script";
    machine.ChangeStateForce("idle", {});
    EXPECT_EQ(Heard().back(), "Enter idle []");
}

// While "stun" is being carried out, leaving "idle" asks for "ready". The later request must
// replace the earlier one within the same update.
TEST_F(ClientActorTest, AChangeRequestedDuringExitWins) {
    ClientStateMachine& machine = *hero->stateMachine;
    machine.ChangeStateForce("idle", {});
    ProbeState::onExit = [](ClientActor& owner) {
        ProbeState::onExit = nullptr;
        owner.ChangeState("ready");
    };
    machine.ChangeState("stun", {});
    machine.Update(0.0f);
    EXPECT_EQ(machine.currentStateName(), "ready");
}

// After Clear even a key that was known before is refused, so a request leaves nothing pending.
TEST_F(ClientActorTest, ClearExitsOnceAndForgetsEveryState) {
    ClientStateMachine& machine = *hero->stateMachine;
    machine.ChangeStateForce("idle", {});
    Heard().clear();
    machine.Clear();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Exit idle"}));
    EXPECT_EQ(machine.stateCount(), 0u);
    machine.ChangeState("idle", {});
    EXPECT_FALSE(machine.hasNextState());
}

// Follows the skill bar through setup, enabling, forced switching and the rage gate. The callbacks
// write to one list, so their order and number are checked along with the slot states.
TEST_F(ClientActorTest, SkillSlotsFollowTheirRulesAndTellTheBar) {
    ClientSkillController& skills = *hero->skillController;
    std::vector<std::string> told;
    skills.onEnableSkill = [&](int slot, ClientSkill& skill) {
        told.push_back("enable " + std::to_string(slot) + " " + std::string(skill.name()));
    };
    skills.onActiveSlot = [&](int slot) {
        told.push_back("active " + std::to_string(slot));
    };
    skills.onInactiveSlot = [&](int slot) {
        told.push_back("inactive " + std::to_string(slot));
    };
    skills.onInvisibleSlot = [&](int slot) {
        told.push_back("invisible " + std::to_string(slot));
    };
    // Each entry is a skill id and a level. Skills 1 and 3 go to slots 0 and 5, while skill 6 has
    // slot 12 and takes no place on the bar at first.
    std::vector<SkillInfoPtr> list{std::make_shared<SkillInfo>(1, 2), std::make_shared<SkillInfo>(3, 1),
                                   std::make_shared<SkillInfo>(6, 1)};
    skills.Setup(list);
    EXPECT_EQ(told, (std::vector<std::string>{"enable 0 attack_left", "enable 5 attack_up"}));
    EXPECT_FALSE(skills.slotList[5].isVisiable) << "slots 5 to 9 are hidden without a callback";
    EXPECT_EQ(skills.slotList[2].skill, nullptr) << "a skill of slot 12 sits in no slot";
    EXPECT_EQ(skills.FindSkill("attack_left")->level, 2);
    EXPECT_TRUE(hero->stateMachine->ContainsState("attack_left")) << "a skill is a state";

    told.clear();
    // Enabling by name places the skill in slot 2, which Setup had left empty.
    skills.EnableSkill("evade_attack");
    EXPECT_EQ(told, (std::vector<std::string>{"enable 2 evade_attack"}));
    EXPECT_TRUE(skills.slotList[2].isEnable());

    told.clear();
    // After a forced switch-off, the ordinary ActiveSlot call is ignored and reports nothing; only
    // the forced call brings the slot back. That is why three calls leave two lines.
    skills.InactiveSlotForce(1);
    skills.ActiveSlot(1);
    EXPECT_FALSE(skills.slotList[1].isActive);
    skills.ActiveSlotForce(1);
    EXPECT_TRUE(skills.slotList[1].isActive);
    EXPECT_EQ(told, (std::vector<std::string>{"inactive 1", "active 1"}));

    ClientSkill& attack = *skills.FindSkill("attack_left");
    // Cooldown of 0.5 seconds and a rage cost of 2000.
    attack.Setup(0.5f, 2000, false);
    attack.ResetCooldown();
    told.clear();
    hero->isEnableRage = true;
    // 0.5 - 1.0 = -0.5: the cooldown runs on below zero and is not cut off at 0, and the skill
    // counts as ready.
    skills.Update(1.0f);
    skills.Update(0.0f);
    EXPECT_FLOAT_EQ(attack.cooldown, -0.5f);
    EXPECT_TRUE(attack.isReady());
    // Exactly the cost is enough. The two updates before it ran with no rage, and each reported
    // the slot as inactive, so callbacks come with every update and not only on a change.
    hero->ragePoint = 2000.0f;
    skills.Update(0.0f);
    EXPECT_EQ(told, (std::vector<std::string>{"inactive 0", "inactive 0", "active 0"}))
        << "the rage gate, every frame";
    // An unknown name answers 0, so a caller need not check that the skill exists first.
    EXPECT_EQ(skills.GetRemainCooldown("nothing"), 0.0f);
}

} // namespace
} // namespace qorn::test

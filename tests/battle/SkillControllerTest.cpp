/*
 * Checks how learned skills get into slots and what keeps a reserved slot from playing: being
 * hidden, too little rage, a lock or a running cooldown. Setup takes the learned skills, and each
 * skill's state script fills in cooldown, rage cost and the immediate flag. ReserveSkill only asks
 * for a state change; the simulation callback collects these requests, and the state is entered on
 * the actor's next Update. The controller's own Update refreshes what the rage gate shows, so it
 * has to run after ragePoint is changed and before a slot is reserved.
 */
#include "BattleFixture.h"

namespace qorn::test {
namespace {

// The skill states set themselves up from a table of (cooldown, rage, immediate) by skill name.
class SkillControllerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        struct Cost {
            const char* name;
            float cooldown;
            int rage;
            bool immediate;
        };
        const Cost costs[] = {
            {"attack_left", 1.3f, 0, false},
            {"block_left", 1.2f, 0, true},
            {"attack_up", 1.3f, 0, false},
            {"attack_right", 1.3f, 0, false},
            {"strong_attack_up", 10.0f, 1000, false},
            {"evade_attack", 10.0f, 0, true},
            {"counter_up", 1.3f, 1000, true},
        };
        for (const Cost& cost : costs) {
            State(std::string("Battle.Skill.Sword.") + cost.name);
            // The row is captured by value because the handler runs later, in
            // skillController.Setup, when the loop variable is gone. For the same reason, all
            // handlers must be in place before Setup is called.
            StateBehaviour()[cost.name].initSkill = [cost](TestState&, ServerSkill& skill) {
                skill.Setup(cost.cooldown, cost.rage, cost.immediate);
            };
        }
        actor = MakeActor(simulation, TeamType::Red, 100, true);
        actor->isPlayBattle = true;
        actor->isEnableRage = true;
        std::vector<SkillInfoPtr> learned;
        for (int id : {1, 2, 3, 4, 5, 6, 7})
            learned.push_back(std::make_shared<SkillInfo>(id, 1));
        actor->skillController.Setup(learned);
        simulation.onChangeState = [this](int, std::string_view key, const ScriptParams& parameters) {
            requests.push_back(std::string(key) + " " + Describe(parameters));
        };
    }

    // Returns a reference into the live list, so each call sees the current flags. The index has
    // to be valid: the cast turns a negative one into a huge number.
    const ServerSkillSlot& Slot(int index) {
        return actor->skillController.slotList[static_cast<std::size_t>(index)];
    }

    ServerSimulator simulation;
    std::shared_ptr<ServerActor> actor;
    std::vector<std::string> requests;
};

TEST_F(SkillControllerTest, SetupShowsTheFirstFiveSlotsAndHidesTheRest) {
    EXPECT_TRUE(Slot(0).isEnable());
    EXPECT_TRUE(Slot(1).isEnable());
    // Active and visible are separate flags. These slots hold a skill and are active, but stay
    // hidden, and a hidden slot does not play.
    for (int index : {5, 6, 8}) {
        EXPECT_NE(Slot(index).skill, nullptr) << index;
        EXPECT_TRUE(Slot(index).isActive) << index;
        EXPECT_FALSE(Slot(index).isVisiable) << index;
    }
    EXPECT_EQ(Slot(2).skill, nullptr) << "slot 12 and slot -3 give no slot";
    // All seven skills are learned, including the two whose records gave them no slot.
    EXPECT_EQ(actor->skillController.skillList.size(), 7u);
    EXPECT_EQ(Log().front(), "InitSkill attack_left");
}

TEST_F(SkillControllerTest, AReservationPlaysAShownActiveSlotWithTheWeaponTypeAsItsParameter) {
    actor->skillController.ReserveSkill(5);
    EXPECT_TRUE(requests.empty()) << "slot 5 is hidden";
    actor->skillController.ReserveSkill(0);
    EXPECT_EQ(requests, (std::vector<std::string>{"attack_left [W1]"}));
    // The request becomes a state only here, and the script sees a zero added after the weapon
    // type: [W1] turns into [W1,0].
    actor->Update(0.0f);
    EXPECT_EQ(Log().back(), "Enter attack_left [W1,0]");
}

TEST_F(SkillControllerTest, OutOfRangeSlotIndicesDoNothing) {
    // The values -1 and 10 lie just outside the ten slots. The last one is the smallest int,
    // written as a difference because 2147483648 does not fit into an int.
    for (int index : {-1, 10, 12, -2147483647 - 1}) {
        actor->skillController.ReserveSkill(index);
        actor->skillController.ActiveSlot(index);
        actor->skillController.InactiveSlotForce(index);
        actor->skillController.VisibleSlot(index);
        EXPECT_EQ(actor->skillController.GetSkillSlotLevel(index), 0);
    }
    EXPECT_TRUE(requests.empty());
    // A rage skill whose record names slot -3 shows no slot at all.
    actor->ragePoint = 5000.0f;
    // With 5000 rage the cost of 1000 is covered, so rage cannot be what keeps the skill out. In
    // C++, -3 % 10 is -3, so a remainder alone would not give a valid index.
    actor->skillController.Update(0.1f);
    actor->skillController.EnableSkill("counter_up");
    for (const ServerSkillSlot& slot : actor->skillController.slotList)
        EXPECT_NE(slot.skill ? slot.skill->data->name : std::string(), "counter_up");
}

TEST_F(SkillControllerTest, TheRageGateShowsARageSkillOnlyWithEnoughRage) {
    // The skill costs 1000. Rage is compared without rounding, so 999.9 is too little and exactly
    // 1000 is enough. The step of zero refreshes the gate without letting time pass.
    actor->ragePoint = 999.9f;
    actor->skillController.Update(0.0f);
    EXPECT_FALSE(Slot(6).isVisiable);
    actor->skillController.ReserveSkill(6);
    EXPECT_TRUE(requests.empty());
    actor->ragePoint = 1000.0f;
    actor->skillController.Update(0.0f);
    EXPECT_TRUE(Slot(6).isVisiable);
    actor->skillController.ReserveSkill(6);
    EXPECT_EQ(requests, (std::vector<std::string>{"strong_attack_up [W1]"}));
}

TEST_F(SkillControllerTest, WhileLockedOnlyImmediateSkillsPlay) {
    actor->skillController.Lock();
    // Slot 0 holds attack_left, set up as not immediate, and slot 1 holds block_left, which is. Of
    // the two reservations, only the second leaves a request.
    actor->skillController.ReserveSkill(0);
    actor->skillController.ReserveSkill(1);
    EXPECT_EQ(requests, (std::vector<std::string>{"block_left [W1]"}));
    actor->skillController.Unlock();
    actor->skillController.ReserveSkill(0);
    EXPECT_EQ(requests.back(), "attack_left [W1]");
}

TEST_F(SkillControllerTest, ACoolingSkillDoesNotPlay) {
    struct Case {
        float cooldown;
        bool plays;
    };
    // Any rest above zero blocks the skill, even 0.0001, while zero and below let it play.
    for (const Case& c : {Case{0.0001f, false}, Case{-0.05f, true}, Case{0.0f, true}}) {
        std::shared_ptr<ServerSkill> skill = actor->FindSkill("attack_left");
        skill->cooldown = c.cooldown;
        EXPECT_EQ(skill->Play(), c.plays) << c.cooldown;
    }
    // Resetting starts the full cooldown again instead of clearing it: back to 1.3, then 1.3 - 0.5
    // = 0.8 after the update. RemoveCooldownAll is the call that brings it to 0.
    actor->skillController.ResetCooldown("attack_left");
    EXPECT_FLOAT_EQ(actor->FindSkill("attack_left")->cooldown, 1.3f);
    actor->skillController.Update(0.5f);
    EXPECT_FLOAT_EQ(actor->FindSkill("attack_left")->cooldown, 0.8f);
    actor->skillController.RemoveCooldownAll();
    EXPECT_FLOAT_EQ(actor->skillController.GetRemainCooldown("attack_left"), 0.0f);
}

TEST_F(SkillControllerTest, AForcedDeactivationHoldsUntilAForcedActivation) {
    ServerSkillController& controller = actor->skillController;
    controller.InactiveSlotForce(3);
    // The plain activation is ignored after a forced deactivation. Only ActiveSlotForce lifts it,
    // and from then on the plain calls work again.
    controller.ActiveSlot(3);
    EXPECT_FALSE(Slot(3).isActive);
    controller.ActiveSlotForce(3);
    EXPECT_TRUE(Slot(3).isActive);
    controller.InactiveSlot(3);
    EXPECT_FALSE(Slot(3).isActive) << "normal again";
}

TEST_F(SkillControllerTest, EnableSkillPutsASkillIntoItsSlotModuloTen) {
    // The record names slot 12, and 12 % 10 = 2. Setup had left slot 2 empty, so the skill found
    // there comes from this call.
    actor->skillController.EnableSkill("evade_attack");
    EXPECT_EQ(Slot(2).skill, actor->FindSkill("evade_attack"));
    EXPECT_TRUE(Slot(2).isEnable());
    // A name that was never learned must be passed over quietly; the test only needs the call to
    // return.
    actor->skillController.EnableSkill("not_learned");
}

TEST_F(SkillControllerTest, LearningTheSameNameTwiceOrAnUnknownIdChangesNothing) {
    // Id 1 is attack_left, already learned at level 1. Learning it again at level 3 neither adds
    // an entry nor raises the level, and 999 adds nothing either.
    actor->skillController.AddSkill(1, 3);
    actor->skillController.AddSkill(999, 1);
    EXPECT_EQ(actor->skillController.skillList.size(), 7u);
    EXPECT_EQ(actor->FindSkill("attack_left")->level, 1);
}

} // namespace
} // namespace qorn::test

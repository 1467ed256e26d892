/*
 * Drives server actors by hand through Update, damage, healing and the setters, and checks the
 * animation clock, rage, stat limits and the order of damage notices. Two opposing actors target
 * each other and start in the "run" state. Their scripts write each call into a shared log, which
 * the tests read back to check what ran and in what order. Damage and healing count only while
 * isPlayBattle is set, so the tests that need them set it themselves.
 */
#include "BattleFixture.h"

#include "foundation/GlobalValues.h"

namespace qorn::test {
namespace {

class ServerActorTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        State("Battle.Player.Sword.run");
        State("Battle.Player.Sword.idle");
        State("Battle.Player.Sword.death");
        actor = MakeActor(simulation, TeamType::Red, 300, true);
        other = MakeActor(simulation, TeamType::Blue, 300, false);
        for (auto& each : {actor, other}) {
            each->RegisterState("run", "Battle.Player.Sword.run");
            each->RegisterState("idle", "Battle.Player.Sword.idle");
            each->RegisterState("death", "Battle.Player.Sword.death");
            each->ChangeStateForce("run");
        }
        actor->target = other;
        other->target = actor;
        // Entering "run" has already written to the log; clearing it leaves each test with its own
        // entries only.
        Log().clear();
    }

    // Takes the numbers from log lines such as "Frame run 12". The prefix is ten characters long,
    // so substr(10) leaves "12". Frames heard by a state other than "run" are left out.
    std::vector<int> Frames() const {
        std::vector<int> frames;
        for (const std::string& line : Log()) {
            if (line.rfind("Frame run ", 0) == 0)
                frames.push_back(std::stoi(line.substr(10)));
        }
        return frames;
    }

    // Members are destroyed in reverse order, so the fixture lets go of its actors before the
    // simulation they were made with goes away.
    ServerSimulator simulation;
    std::shared_ptr<ServerActor> actor;
    std::shared_ptr<ServerActor> other;
};

TEST_F(ServerActorTest, EventFramesFireInAscendingOrderAsTheClockPassesThem) {
    struct Case {
        const char* name;
        std::vector<int> frames;
        std::vector<float> steps;
        std::vector<int> fired;
    };
    // The clock runs at 60 frames per second: 0.2 s is frame 12, so 5 and 10 fire and 20 waits.
    // Another 0.14 s makes 0.34 s, about frame 20.4, and 20 fires. The last row shows that a frame
    // equal to the clock counts as reached, even with a step of zero.
    const Case cases[] = {
        {"sorted and fired up to the clock", {10, 5, 20}, {0.2f}, {5, 10}},
        {"the rest when the clock gets there", {10, 5, 20}, {0.2f, 0.14f}, {5, 10, 20}},
        {"a frame listed twice fires twice", {3, 3, 7}, {0.2f}, {3, 3, 7}},
        {"frame 0 fires on the first step", {0}, {0.0f}, {0}},
    };
    for (const Case& c : cases) {
        Log().clear();
        actor->StopAnimation();
        // Playing the animation that already runs would keep its clock, so each row uses its own
        // name as the animation name.
        actor->PlayAnimation(c.name);
        // This has to follow PlayAnimation, which empties the event list when the animation
        // changes.
        actor->SetAnimationEvent(c.frames);
        for (float step : c.steps)
            actor->Update(step);
        EXPECT_EQ(Frames(), c.fired) << c.name;
    }
}

TEST_F(ServerActorTest, AHandlerThatReplacesTheFramesStopsTheFiringForThisStep) {
    actor->PlayAnimation("swing");
    actor->SetAnimationEvent({5, 10, 20});
    // The handler runs inside Update, while the frames 5, 10 and 20 are being fired. It swaps the
    // list at that moment, so 10 must not fire although the clock has passed it.
    StateBehaviour()["run"].frame = [](TestState& state, int frame) {
        if (frame == 5)
            state.owner().SetAnimationEvent({6, 30});
    };
    actor->Update(0.2f); // frame 12: 5 fires, then the new list waits
    EXPECT_EQ(Frames(), (std::vector<int>{5}));
    actor->Update(0.0f); // 6 has been passed already
    EXPECT_EQ(Frames(), (std::vector<int>{5, 6}));
    // The clock is now at 0.2 + 0.4 = 0.6 s, frame 36, which is past 30. Frames 10 and 20 went
    // away with the first list and never fire.
    actor->Update(0.4f);
    EXPECT_EQ(Frames(), (std::vector<int>{5, 6, 30}));
}

TEST_F(ServerActorTest, PlayingTheSameAnimationAgainKeepsItsClockAndFrames) {
    actor->PlayAnimation("swing");
    actor->SetAnimationEvent({30});
    actor->Update(0.25f);
    // A repeated request for the running animation does not restart it; only a different name
    // resets the clock and drops the frames.
    actor->PlayAnimation("swing");
    EXPECT_FLOAT_EQ(actor->animationTime, 0.25f);
    EXPECT_EQ(actor->eventFrameList, (std::vector<int>{30}));
    actor->PlayAnimation("other");
    EXPECT_FLOAT_EQ(actor->animationTime, 0.0f);
    EXPECT_TRUE(actor->eventFrameList.empty());
}

TEST_F(ServerActorTest, HitStopHoldsTheClockUntilItRunsOut) {
    actor->PlayHitStop();
    actor->Update(0.1f);
    EXPECT_NEAR(actor->hitStopTime, 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(actor->animationTime, 0.0f);
    // The first step left 0.05 s, so the stop lasts 0.15 s in all. This step ends it, and the
    // clock then gets the full 0.1 s, without the 0.05 s being taken off.
    actor->Update(0.1f);
    EXPECT_FLOAT_EQ(actor->animationSpeed, 1.0f);
    EXPECT_FLOAT_EQ(actor->animationTime, 0.1f);
}

TEST_F(ServerActorTest, RageGrowsOnlyInIdleStatesInBattleAndStopsAt8000) {
    actor->isEnableRage = true;
    actor->isPlayBattle = true;
    actor->Update(1.0f);
    EXPECT_FLOAT_EQ(actor->ragePoint, 0.0f) << "no rage while running";
    actor->ChangeStateForce("idle");
    actor->Update(1.0f);
    EXPECT_FLOAT_EQ(actor->ragePoint, GlobalValues::rageRecoveryAmount);
    actor->Update(10.0f);
    EXPECT_FLOAT_EQ(actor->ragePoint, 8000.0f);
    // This actor is now in battle and idle as well, so isEnableRage is the one condition it lacks.
    other->isPlayBattle = true;
    other->ChangeStateForce("idle");
    other->Update(1.0f);
    EXPECT_FLOAT_EQ(other->ragePoint, 0.0f) << "a monster's rage is not enabled";
}

TEST_F(ServerActorTest, StatsKeepTheirLimitsAndAttackPowerIsSinglePrecision) {
    actor->SetAttackPowerBase(100);
    actor->SetAttackPowerAbility(5);
    actor->SetConsumableFactorAttack(1.2f);
    // The factor applies to base and ability together: (100 + 5) * 1.2 = 126, whereas scaling the
    // base alone would give 125.
    EXPECT_EQ(actor->attackPower(), 126);
    // A negative value is kept as 0, here and for the hit points and the consumable factor below.
    actor->SetAttackPowerEffect(-50);
    EXPECT_EQ(actor->attackPowerEffect(), 0);
    actor->SetHp(-3);
    EXPECT_EQ(actor->hp(), 0);
    actor->SetConsumableFactorAttack(-1.0f);
    EXPECT_FLOAT_EQ(actor->consumableFactorAttack(), 0.0f);
    actor->SetDefence(40);
    actor->SetDefenceEffect(2);
    EXPECT_EQ(actor->defence(), 42);
    EXPECT_EQ(actor->defenceBase(), 40);
}

TEST_F(ServerActorTest, DamageOverTimeNeverKills) {
    actor->isPlayBattle = true;
    // The 500 is cut to 299, which leaves 1 of 300 hit points. Both result entries count the cut
    // amount: index 0 belongs to the victim, index 1 to the one who dealt it. The state stays
    // "run", as no death is forced.
    actor->TakeDamage(*other, DamageType::Dot, 500);
    EXPECT_EQ(actor->hp(), 1);
    EXPECT_EQ((*simulation.resultList)[0].damageTaken, 299);
    EXPECT_EQ((*simulation.resultList)[1].damageDealt, 299);
    EXPECT_EQ(actor->currentStateName(), "run");
}

TEST_F(ServerActorTest, ALethalHitIsHeardByEveryScriptBeforeDeathIsForced) {
    Actor("Battle.Player.Sword.actor", "victim");
    Actor("Battle.Monster.Sword.actor", "attacker");
    actor->Initialize("Battle.Player.Sword.actor");
    other->Initialize("Battle.Monster.Sword.actor");
    std::vector<std::string> notified;
    simulation.onDamage = [&](int id, DamageType, int amount) {
        notified.push_back(std::to_string(id) + ":" + std::to_string(amount));
        // Writing into the scripts' own log makes the callback's place among the script calls
        // visible.
        Log().push_back("Notified");
    };
    actor->isPlayBattle = true;
    actor->TakeDamage(*other, DamageType::Hit | DamageType::Physics, 500);
    EXPECT_EQ(actor->hp(), 0);
    EXPECT_EQ((*simulation.resultList)[0].damageTaken, 300);
    EXPECT_EQ(notified, (std::vector<std::string>{"0:500"})) << "the requested amount is announced";
    // The order is the rule here: callback, attacker's script, victim's state, victim's actor
    // script, and only then the change to "death". All of them hear 500, while the result counts
    // the 300 that were really lost.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Notified", "Hit attacker 500", "StateDamage run 500",
                                               "ActorDamage victim 500", "Exit run", "Enter death []"}));
}

TEST_F(ServerActorTest, DamageAndHealOutsideABattleAreIgnored) {
    int notifications = 0;
    simulation.onDamage = [&](int, DamageType, int) {
        ++notifications;
    };
    simulation.onHeal = [&](int, int) {
        ++notifications;
    };
    actor->TakeDamage(*other, DamageType::Hit, 50);
    actor->TakeHeal(*other, 50);
    EXPECT_EQ(actor->hp(), 300);
    EXPECT_EQ(notifications, 0);
    actor->isPlayBattle = true;
    actor->TakeDamage(*other, DamageType::Hit, 50);
    // The hit left 250, and 250 + 80 = 330 is cut to 300. Only 50 points are restored, yet the
    // result entry says 80.
    actor->TakeHeal(*other, 80);
    EXPECT_EQ(actor->hp(), 300) << "healing stops at maxHp";
    EXPECT_EQ((*simulation.resultList)[0].healingDone, 80) << "the requested amount is logged";
}

TEST_F(ServerActorTest, NumbersDefaultToZeroAndKeepTheirKeys) {
    EXPECT_DOUBLE_EQ(actor->GetNumber("never_set_anywhere"), 0.0);
    actor->SetNumber("delay", 1.5);
    // Writing through an interned name and through plain text reaches the same entry, so this
    // replaces the 1.5.
    actor->SetNumber(Battle::InternedName("delay"), 2.5);
    EXPECT_DOUBLE_EQ(actor->GetNumber("delay"), 2.5);
    // Numbers belong to one actor; the other one still reads the default.
    EXPECT_DOUBLE_EQ(other->GetNumber("delay"), 0.0);
    actor->SetString("mode", "x");
    EXPECT_EQ(actor->GetString("mode"), "x");
    EXPECT_EQ(actor->GetString("other"), "");
}

} // namespace
} // namespace qorn::test

/*
 * Pins down what the battle's attack, damage and heal calls do to a target, with all random draws
 * scripted so that each figure can be worked out by hand. A test prepares two actors, queues the
 * values the generator will return, calls into Function, and then reads the blows gathered through
 * the simulation's damage hook, the target's hp and the ranges the generator was asked for. The
 * table-driven tests rebuild the whole simulation for each row, so that no stance, effect or
 * recorded draw leaks into the next.
 */
#include "BattleFixture.h"

#include "battle/Function.h"

namespace qorn::test {
namespace {

using Battle::Function;

// The flags expected on an unguarded blow; Critical or Penetration is added on top. A blow that
// meets a guard reports Defence or Penetration without these bits.
constexpr DamageType kHit = DamageType::Hit | DamageType::Physics;

class AttackRollTest : public BattleTest {
protected:
    // Both script names are set up before Fresh, which registers them on the two actors and at
    // once forces the idle state.
    void SetUp() override {
        BattleTest::SetUp();
        State("Battle.Player.Sword.idle");
        State("Battle.Skill.Sword.evade_attack");
        Fresh();
    }

    // A new simulation with a scripted generator, an attacking player and a monster.
    void Fresh() {
        // The test lets go of its actors before the assignment below destroys the simulation they
        // were made in.
        hits.clear();
        target.reset();
        attacker.reset();
        simulation = std::make_unique<ServerSimulator>();
        // The pointer is shared with the simulation, so a test can queue values and read back the
        // requested ranges after handing the generator over.
        random = std::make_shared<ScriptedRandom>();
        simulation->SetRandom(random);
        attacker = MakeActor(*simulation, TeamType::Red, 10000, true);
        target = MakeActor(*simulation, TeamType::Blue, 10000, false);
        for (auto& actor : {attacker, target}) {
            actor->isPlayBattle = true;
            actor->RegisterState("idle", "Battle.Player.Sword.idle");
            actor->RegisterState("evade_attack", "Battle.Skill.Sword.evade_attack");
            actor->ChangeStateForce("idle");
        }
        // Fresh has emptied the list by now, so one attack after it must leave exactly one entry.
        // The target is the actor with id 1 in the expected hits.
        simulation->onDamage = [this](int id, DamageType type, int amount) {
            hits.push_back({id, type, amount});
        };
    }

    struct Hit {
        int id;
        DamageType type;
        int amount;
        friend bool operator==(const Hit&, const Hit&) = default;
    };

    // Members are destroyed in reverse order, so the actors below are released before the
    // simulation.
    std::unique_ptr<ServerSimulator> simulation;
    std::shared_ptr<ScriptedRandom> random;
    std::shared_ptr<ServerActor> attacker;
    std::shared_ptr<ServerActor> target;
    std::vector<Hit> hits;
};

// The r and n fields are the real and the integer the generator will return, and answer is the
// expected return value of the attack. Rows with criticalDrawn false expect no integer to be
// requested, so their n plays no part.
struct RollCase {
    const char* name;
    std::function<void(ServerActor& attacker, ServerActor& target)> setup;
    AttackType attackType;
    float r;
    int n;
    DamageType type;
    int amount;
    bool answer;
    bool criticalDrawn;
};

// Raw amount 1001 with r = 100: e = 1001, so the defence rate alone decides the figure.
TEST_F(AttackRollTest, SettlesEachBlowByItsRules) {
    auto none = [](ServerActor&, ServerActor&) {
    };
    // The stances are captured by value because the returned setup runs long after this call. In
    // the table, 1 against 3 and 2 against 2 count as mirrored, while 1 against 1 does not.
    auto guard = [](double attackerStance, double targetStance) {
        return [=](ServerActor& a, ServerActor& t) {
            t.defensivePostureCount = 1;
            a.SetNumber("stance", attackerStance);
            t.SetNumber("stance", targetStance);
        };
    };
    // Fractions are dropped, not rounded: a defence rate of 0.5 leaves 500.5 and deals 500, and
    // the floor of 0.4 leaves 600.6 and deals 600.
    const RollCase cases[] = {
        {"ordinary hit on a monster", none, AttackType::Physics, 100.0f, 50, kHit, 500, true, true},
        {"critical when k reaches n", none, AttackType::Physics, 100.0f, 20, kHit | DamageType::Critical, 758,
         true, true},
        {"monster defence tops out at 0.9", [](ServerActor&, ServerActor& t) { t.SetDefence(1000); },
         AttackType::Physics, 100.0f, 99, kHit, 100, true, true},
        {"monster defence floors at 0.4", [](ServerActor& a, ServerActor&) { a.SetPenetration(1000); },
         AttackType::Physics, 100.0f, 99, kHit, 600, true, true},
        {"player defence tops out at 0.6",
         [](ServerActor&, ServerActor& t) {
             t.isPlayer = true;
             t.SetDefence(1000);
         },
         AttackType::Physics, 100.0f, 99, kHit, 400, true, true},
        {"player defence floors at 0",
         [](ServerActor& a, ServerActor& t) {
             t.isPlayer = true;
             a.SetPenetration(1000);
         },
         AttackType::Physics, 100.0f, 99, kHit, 1001, true, true},
        {"mirrored guard defends a monster to at least 0.8",
         [&](ServerActor& a, ServerActor& t) {
             // Penetration of 350 pushes the rate down to the guarded floor, so a fifth of 1001
             // gets through: 200.
             guard(1, 3)(a, t);
             a.SetPenetration(350);
         },
         AttackType::Physics, 100.0f, 0, DamageType::Defence, 200, true, false},
        {"mirrored guard at its own rate", guard(1, 3), AttackType::Physics, 100.0f, 0, DamageType::Defence,
         50, true, false},
        {"mirrored guard defends a player to at least 0.4",
         [&](ServerActor& a, ServerActor& t) {
             guard(2, 2)(a, t);
             t.isPlayer = true;
             a.SetPenetration(1000);
         },
         AttackType::Physics, 100.0f, 0, DamageType::Defence, 600, true, false},
        {"a guard rate above 1 stops the blow",
         [&](ServerActor& a, ServerActor& t) {
             // The blow is still reported, as a Defence of 0, although the attack answers false.
             guard(1, 3)(a, t);
             t.SetDefence(100);
         },
         AttackType::Physics, 100.0f, 0, DamageType::Defence, 0, false, false},
        {"a guard met from a stance that does not mirror is an ordinary hit", guard(1, 1),
         AttackType::Physics, 100.0f, 99, kHit, 500, true, true},
        {"an evade attack is defended whatever the stances",
         [&](ServerActor& a, ServerActor& t) {
             // Stances 1 and 1 would make an ordinary hit, so only the attacker's evade_attack
             // state can account for the Defence result.
             guard(1, 1)(a, t);
             a.SetPenetration(350);
             a.ChangeStateForce("evade_attack");
         },
         AttackType::Physics, 100.0f, 0, DamageType::Defence, 200, true, false},
        {"penetration breaks a raised guard", guard(1, 3), AttackType::Physics | AttackType::Penetration,
         100.0f, 0, DamageType::Penetration, 500, true, false},
        {"penetration without a guard", none, AttackType::Physics | AttackType::Penetration, 100.0f, 99,
         kHit | DamageType::Penetration, 500, true, true},
        {"a posture count of 2 is no guard",
         [&](ServerActor& a, ServerActor& t) {
             guard(1, 3)(a, t);
             t.defensivePostureCount = 2;
         },
         AttackType::Physics, 100.0f, 99, kHit, 500, true, true},
        {"a feint deals exactly Fake and 0", none, AttackType::Fake, 100.0f, 0, DamageType::Fake, 0, false,
         false},
        {"weakness capture raises a player's critical chance past the clamp",
         [](ServerActor& a, ServerActor&) {
             // A draw of 45 lies above the clamp of 40 and is still critical, so the effect's
             // bonus must be added after clamping.
             a.AttachEffect(a, "weakness_capture");
             a.SetNumber("criticalRate", 30);
         },
         AttackType::Physics, 100.0f, 45, kHit | DamageType::Critical, 758, true, true},
        {"the critical chance is clamped to 40", [](ServerActor& a, ServerActor&) { a.SetCritical(1000); },
         AttackType::Physics, 100.0f, 41, kHit, 500, true, true},
        {"an invincible target takes the raw amount as Invincible",
         [](ServerActor&, ServerActor& t) { t.invincibleCount = 1; }, AttackType::Physics, 100.0f, 0,
         DamageType::Invincible, 1001, true, false},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.setup(*attacker, *target);
        // One value of each kind is enough, since a single attack draws at most one real and one
        // integer.
        random->reals = {c.r};
        random->integers = {c.n};
        const bool answer = Function::AttackTarget(*attacker, *target, c.attackType, 1001.0);
        EXPECT_EQ(answer, c.answer);
        // This has to be an ASSERT because the next line indexes the list; a failure ends the test
        // and skips the remaining rows.
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0], (Hit{1, c.type, c.amount}));
        // The reported amount must equal the hp lost in every row, the Invincible one included:
        // 1001 leaves 8999.
        EXPECT_EQ(target->hp(), 10000 - c.amount);
        EXPECT_EQ(random->realRanges.size(), 1u) << "every blow that gets past the hp test draws r";
        EXPECT_EQ(random->integerRanges.size(), c.criticalDrawn ? 1u : 0u);
        if (c.criticalDrawn) {
            EXPECT_EQ(random->integerRanges[0], (std::pair<int, int>{1, 101}));
        }
    }
}

// The range starts at the hit percentage and its width is 1000 divided by that percentage, held
// between 10 and 30. So 80 gives a width of 12.5 and ends at 92.5, while 0 takes the widest
// spread, 30.
TEST_F(AttackRollTest, TheHitPercentageAndSpreadSetTheDrawnRange) {
    struct Case {
        const char* name;
        bool attackerIsPlayer;
        int accuracy;
        int evasion;
        double evadeRate; // with "elasticity" on the target when above 0
        std::pair<float, float> range;
    };
    // The elasticity row must stay last, because the check after the loop reads the final recorded
    // hit. Its -20 is the monster's minimum of 80 less the evade rate of 100, so the rate is
    // subtracted after the clamp.
    const Case cases[] = {
        {"player at 90", true, 0, 0, 0, {90.0f, 90.0f + 1000.0f / 90.0f}},
        {"player clamped to 0, spread 30", true, 0, 1000, 0, {0.0f, 30.0f}},
        {"player clamped to 100, spread 10", true, 1000, 0, 0, {100.0f, 110.0f}},
        {"monster never below 80", false, 0, 1000, 0, {80.0f, 92.5f}},
        {"elasticity pushes a monster below 0, spread 10", false, 0, 1000, 100, {-20.0f, -10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        attacker->isPlayer = c.attackerIsPlayer;
        attacker->SetAccuracy(c.accuracy);
        target->SetEvasion(c.evasion);
        if (c.evadeRate > 0) {
            target->AttachEffect(*target, "elasticity");
            target->SetNumber("evadeRate", c.evadeRate);
        }
        // Returning the low end makes the drawn value equal the hit percentage; in the last row,
        // 1000 at -20 percent comes to -200.
        random->reals = {c.range.first};
        Function::AttackTarget(*attacker, *target, AttackType::Physics, 1000.0);
        ASSERT_EQ(random->realRanges.size(), 1u);
        EXPECT_FLOAT_EQ(random->realRanges[0].first, c.range.first);
        EXPECT_FLOAT_EQ(random->realRanges[0].second, c.range.second);
    }
    // The negative percentage gives a negative amount, applied as 0.
    EXPECT_EQ(hits.back().amount, 0);
}

// The hp test comes before any draw, so even a feint, which draws r against a living target,
// leaves the generator untouched. Healing does not revive.
TEST_F(AttackRollTest, ADeadTargetIsLeftAlone) {
    target->SetHp(0);
    EXPECT_FALSE(Function::AttackTarget(*attacker, *target, AttackType::Fake, 1000.0));
    EXPECT_FALSE(Function::AttackTarget(*attacker, *target, AttackType::Physics, 1000.0));
    Function::Damage(*attacker, *target, DamageType::Hit, 10.0);
    Function::Heal(*attacker, *target, 10.0);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(random->realRanges.empty());
    EXPECT_EQ(target->hp(), 0);
}

// With both limits at 0.0, a depth of 1 on the attacker is enough to miss, and no damage is
// reported. Only the second call needs a scripted draw.
TEST_F(AttackRollTest, ABlowLandsOnlyWithinTheDepthRange) {
    attacker->depth = 1;
    EXPECT_FALSE(Function::AttackTargetRange(*attacker, *target, AttackType::Physics, 1000.0, 0.0, 0.0));
    EXPECT_TRUE(hits.empty());
    attacker->depth = 0;
    random->reals = {100.0f};
    EXPECT_TRUE(Function::AttackTargetRange(*attacker, *target, AttackType::Physics, 1000.0, 0.0, 0.0));
}

// A Dot of 500 exceeds the 300 hp left, yet stops at 1 instead of killing.
TEST_F(AttackRollTest, DamageOverTimeLeavesOneHp) {
    target->SetHp(300);
    Function::Damage(*attacker, *target, DamageType::Dot, 500.0);
    EXPECT_EQ(target->hp(), 1);
    Function::Damage(*attacker, *target, DamageType::Hit, -5.0);
    EXPECT_EQ(hits.back(), (Hit{1, DamageType::Hit, 0})) << "a negative amount is a blow of 0";
}

TEST_F(AttackRollTest, TheLastStandOfAbility503HoldsOnce) {
    target->isPlayer = true;
    // Starting from 1009 makes the cut visible: the blow of 5000 is reduced to 1008, which leaves
    // exactly 1 hp.
    target->UpdateHp(1009);
    target->abilityStatsList.push_back(AbilityStats{503, 1, 1});
    Effect("survival_instinct");
    std::vector<std::string> attached;
    simulation->onAttachEffect = [&](int caster, int carrier, std::string_view key,
                                     const ScriptParams& parameters) {
        attached.push_back(std::to_string(caster) + ">" + std::to_string(carrier) + " " + std::string(key) +
                           " " + Describe(parameters));
    };
    // The lethal blow also sets action503 to 1 and makes the target attach survival_instinct to
    // itself, hence "1>1" in the expected text.
    Function::Damage(*attacker, *target, kHit, 5000.0);
    EXPECT_EQ(target->hp(), 1);
    EXPECT_EQ(hits.back().amount, 1008);
    EXPECT_DOUBLE_EQ(target->GetNumber("action503"), 1.0);
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0],
              "1>1 survival_instinct [" + std::to_string(0.55) + "," + std::to_string(40.0) + "]");
    EXPECT_EQ(Log().back(),
              "EffectEnter survival_instinct [" + std::to_string(0.55) + "," + std::to_string(40.0) + ",0]");

    // With action503 already at 1, the same blow is no longer cut short and takes the last hp.
    Function::Damage(*attacker, *target, kHit, 5000.0);
    EXPECT_EQ(target->hp(), 0) << "the next lethal blow kills";
}

} // namespace
} // namespace qorn::test

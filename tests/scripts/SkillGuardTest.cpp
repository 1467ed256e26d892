/*
 * Checks how a raised guard answers a blow, once per weapon row: which damage is reported, who
 * parries, what the parry costs and which counter it offers. RaiseGuard puts both actors in
 * position, then a test strikes through AttackTarget, Damage or TakeDamage. Rage, the reported
 * hits and the guard's action flag are read straight after the blow, while new states are read
 * only after Settle. The parry tests then follow the exchange on: the attacker recoils, the slot
 * offers the counter, and entering it ends the recoil.
 */
#include "SkillFixture.h"

#include "battle/Function.h"

namespace qorn::test {
namespace {

using Battle::Skills::Guard;

class SkillGuardTest : public WeaponSkillTest {
protected:
    // The player holding a raised guard with plenty of rage, the opponent in `attackerState`.
    Guard& RaiseGuard(std::string_view guard, int playerStance, int opponentStance,
                      std::string_view attackerState) {
        // Enough rage for eight parries at 1000 each, so a parry fails here for lack of rage only
        // where a test lowers the value afterwards.
        player->ragePoint = 8000.0f;
        player->SetNumber("stance", playerStance);
        opponent->SetNumber("stance", opponentStance);
        // The attacker enters its state before the guard goes up, and one Settle carries out both
        // changes. Tests may therefore alter posture or rage only after this helper has returned.
        opponent->ChangeState(attackerState);
        player->ChangeState(guard);
        Settle();
        Guard* script = ScriptOf<Guard>(*player, guard);
        EXPECT_NE(script, nullptr);
        return *script;
    }
};

// Against a player's raised "block_left": what the hit rule reports, how much of a rolled 1000 passes
// (defence 0, penetration 0; the critical draw is always 1), and whether the guard parries.
TEST_P(SkillGuardTest, HitRuleAgainstAGuard) {
    // Hit types are flags, so the table compares whole combinations: a critical normal hit must
    // carry Hit, Physics and Critical together.
    constexpr DamageType HitPhysics = DamageType::Hit | DamageType::Physics;
    constexpr DamageType Crit = HitPhysics | DamageType::Critical;
    struct Case {
        const char* what;
        int posture;
        AttackType attack;
        int attackerStance, defenderStance;
        const char* attackerState;
        bool invincible;
        DamageType type;
        int amount;
        bool parry;
    };
    // A guarded blow lets 0.05 through, so 1000 becomes 50. Stances mirror when they add up to 4,
    // as 1 against 3 or 2 against 2. The parry column is separate from the amount: an unmirrored
    // blow passes in full and is still parried, and so is a fake one of 0.
    const Case cases[] = {
        {"mirrored stances: guarded", 1, AttackType::Physics, 1, 3, "attack_right", false,
         DamageType::Defence, 50, true},
        {"both up: guarded", 1, AttackType::Physics, 2, 2, "attack_up", false, DamageType::Defence, 50, true},
        {"stances not mirrored: full, may be critical", 1, AttackType::Physics, 3, 3, "attack_right", false,
         Crit, 757, true},
        {"evade attack: guarded whatever the stances", 1, AttackType::Physics, 3, 3, "evade_attack", false,
         DamageType::Defence, 50, true},
        {"penetrating: exactly Penetration, no parry", 1, AttackType::Penetration, 1, 3, "strong_attack_up",
         false, DamageType::Penetration, 500, false},
        {"penetrating physics: exactly Penetration", 1, AttackType::Penetration | AttackType::Physics, 3, 3,
         "strong_attack_up", false, DamageType::Penetration, 500, false},
        {"pure, not mirrored", 1, AttackType::Pure, 3, 3, "attack_right", false, DamageType::Pure, 1000,
         true},
        {"pure, mirrored: guarded", 1, AttackType::Pure, 1, 3, "attack_right", false, DamageType::Defence, 50,
         true},
        {"invincible", 1, AttackType::Physics, 1, 3, "attack_right", true, DamageType::Invincible, 1000,
         true},
        {"invincible against penetration", 1, AttackType::Penetration, 1, 3, "strong_attack_up", true,
         DamageType::Invincible, 1000, true},
        {"fake", 1, AttackType::Fake, 1, 3, "attack_right", false, DamageType::Fake, 0, true},
        {"lowered guard: a normal hit", 0, AttackType::Physics, 1, 3, "attack_right", false, Crit, 757,
         false},
        {"lowered guard, penetrating", 0, AttackType::Penetration, 1, 3, "strong_attack_up", false,
         Crit | DamageType::Penetration, 757, false},
    };
    // The real attack scripts would strike by themselves and add hits of their own. With an empty
    // script the state still gives the hit rule its name, and the AttackTarget call below is the
    // only blow.
    for (std::string_view key : {"attack_right", "attack_up", "evade_attack", "strong_attack_up"})
        opponent->UnregisterState(key), opponent->RegisterState(key, ""); // entered without behaviour
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Guard& guard = RaiseGuard("block_left", c.defenderStance, c.attackerStance, c.attackerState);
        // Overrides the posture that raising the guard has set. With 0 the player is still in
        // "block_left" but counts as unguarded, so these rows show that the posture decides and
        // not the state's name.
        player->defensivePostureCount = c.posture;
        player->invincibleCount = c.invincible ? 1 : 0;
        hits.clear();
        Battle::Function::AttackTarget(*opponent, *player, c.attack, 1000.0);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].type, c.type);
        EXPECT_EQ(hits[0].amount, c.amount);
        // Parried rows come before unparried ones, so a false here also shows that the flag of the
        // earlier parry has been cleared.
        EXPECT_EQ(guard.action, c.parry);
        Settle();
        // The recoil follows the guard's direction and not the attack's: "block_left" answers
        // "attack_up" with the right-hand recoil too.
        EXPECT_EQ(State(*opponent), c.parry ? "attack_blocked_right_loop" : c.attackerState);
        player->invincibleCount = 0;
    }
}

TEST_P(SkillGuardTest, DotReportsParryAndALethalHitStillParries) {
    Guard& guard = RaiseGuard("block_up", 2, 2, "idle");
    Battle::Function::Damage(*opponent, *player, DamageType::Dot, 10.0);
    EXPECT_TRUE(guard.action);
    Settle();
    EXPECT_EQ(State(*opponent), "attack_blocked_up_loop");

    // Raising the guard again also returns the opponent to "idle", so the recoil expected below
    // must come from the lethal hit and not from the parry above.
    RaiseGuard("block_up", 2, 2, "idle");
    player->SetHp(10);
    Battle::Function::Damage(*opponent, *player, DamageType::Physics, 100.0);
    // 8000 less one parry of 1000. It is read before Settle, so the rage is taken within the
    // damage call, ahead of the change to "death".
    EXPECT_FLOAT_EQ(player->ragePoint, 7000.0f) << "the rage is paid";
    Settle();
    EXPECT_EQ(State(*opponent), "attack_blocked_up_loop");
    EXPECT_EQ(State(*player), "death");
}

// Per guard direction: 1000 rage parries (recoil of the mirrored direction, counter offered), 999
// knocks the player back; the offered counter sends the attacker into the recoil's end.
TEST_P(SkillGuardTest, ParryHook) {
    struct Case {
        const char* guard;
        int stance;
        const char* recoil;
        const char* counter;
        int slot;
        const char* recoilEnd;
    };
    const Case cases[] = {
        {"block_left", 1, "attack_blocked_right_loop", "counter_left", 0, "attack_blocked_right_end"},
        {"block_right", 3, "attack_blocked_left_loop", "counter_right", 2, "attack_blocked_left_end"},
        {"block_up", 2, "attack_blocked_up_loop", "counter_up", 1, "attack_blocked_up_end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guard);
        Stand(*opponent, 2);
        // 4 - stance gives the mirrored stance: 1 becomes 3, 3 becomes 1 and 2 stays 2.
        RaiseGuard(c.guard, c.stance, 4 - c.stance, "idle");
        player->ragePoint = 999.0f;
        // A fake hit of 0 reaches the hook directly, without the hit rule and without costing
        // health, which leaves rage as the deciding value.
        player->TakeDamage(*opponent, DamageType::Fake, 0);
        Settle();
        EXPECT_EQ(State(*player), "knockback");
        EXPECT_FLOAT_EQ(player->ragePoint, 999.0f);
        EXPECT_EQ(State(*opponent), "idle");

        // The failed parry left the player in "knockback", so the guard has to be raised anew.
        // That also refills the rage, which is why 1000 is set after it.
        RaiseGuard(c.guard, c.stance, 4 - c.stance, "idle");
        player->ragePoint = 1000.0f;
        player->TakeDamage(*opponent, DamageType::Fake, 0);
        Settle();
        EXPECT_FLOAT_EQ(player->ragePoint, 0.0f);
        EXPECT_EQ(State(*opponent), c.recoil);
        EXPECT_EQ(State(*player), c.guard);
        EXPECT_EQ(player->currentAnimation,
                  std::string(row().kind == WeaponType::Sword ? "sword_" : "") + c.guard + "_loop2");
        EXPECT_EQ(player->defensivePostureCount, 1);
        // The counter's slot number is taken modulo 10: "counter_left" with 10 appears in slot 0,
        // in place of "attack_left".
        const ServerSkillSlot* slot = player->skillController.GetSlot(c.slot);
        ASSERT_TRUE(slot && slot->skill);
        EXPECT_EQ(slot->skill->data->name, c.counter);
        // This second hit finds the rage at 0 and the guard already parrying.
        player->TakeDamage(*opponent, DamageType::Fake, 0);
        Settle();
        EXPECT_EQ(State(*opponent), c.recoil) << "one parry per raising";

        player->skillController.ReserveSkill(c.slot); // the controller is locked: the counter is immediate
        Settle();
        EXPECT_EQ(State(*player), c.counter);
        // The counter is entered in the first Settle, and the attacker's move to the recoil's end
        // is looked for after another one.
        Settle();
        EXPECT_EQ(State(*opponent), c.recoilEnd);
        EXPECT_EQ(player->skillController.GetSlot(c.slot)->skill->data->name,
                  std::string("attack_") + (c.stance == 1   ? "left"
                                            : c.stance == 3 ? "right"
                                                            : "up"));
    }
}

TEST_P(SkillGuardTest, AMonsterParryCountersWhenItsAiSaysSoAndPaysNoRage) {
    // Roles swapped: the opponent guards, the player strikes.
    opponent->type = kAnswersYes;
    // A player with less than 1000 rage would be knocked back here; the monster parries with none.
    opponent->ragePoint = 0.0f;
    Stand(*player, 3);
    opponent->SetNumber("stance", 1);
    opponent->ChangeState("block_left");
    Settle();
    opponent->TakeDamage(*player, DamageType::Fake, 0);
    Settle();
    EXPECT_EQ(State(*player), "attack_blocked_right_loop");
    EXPECT_EQ(State(*opponent), "block_left");
    // The parry and the counter are separate steps: after the first Settle the monster still holds
    // its guard, and the yes from its reaction table shows as "counter_left" after the next.
    Settle();
    EXPECT_EQ(State(*opponent), "counter_left");
    Settle();
    EXPECT_EQ(State(*player), "attack_blocked_right_end");
}

TEST_P(SkillGuardTest, GuardsRestartTheirCooldownOnEveryNormalEntryCountersNever) {
    Stand(*player, 1);
    player->ChangeState("block_left");
    Settle();
    EXPECT_FLOAT_EQ(player->skillController.GetRemainCooldown("block_left"), 1.2f) << "entered by no slot";
    player->ragePoint = 8000.0f;
    player->TakeDamage(*opponent, DamageType::Fake, 0);
    Settle();
    // Entered directly like the guard above, yet its cooldown must stay at or below 0, although
    // the skill has a cooldown value of its own.
    player->ChangeState("counter_left");
    Settle();
    EXPECT_LE(player->skillController.GetRemainCooldown("counter_left"), 0.0f);
}

// At frame 24 of the parry hold the attack goes back to its slot; the Axe's left and upward guards
// also show a hidden slot again.
TEST_P(SkillGuardTest, TheParryHoldGivesTheAttackBackAndTheAxeShowsItsSlot) {
    struct Case {
        const char* guard;
        int stance;
        int slot;
        const char* attack;
    };
    const Case cases[] = {{"block_left", 1, 0, "attack_left"},
                          {"block_right", 3, 2, "attack_right"},
                          {"block_up", 2, 1, "attack_up"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guard);
        RaiseGuard(c.guard, c.stance, 4 - c.stance, "idle");
        player->TakeDamage(*opponent, DamageType::Fake, 0);
        Settle();
        // Hidden after the parry has begun, so that a visible slot at the end can only come from
        // the hold itself.
        player->skillController.InvisibleSlot(c.slot);
        // Steps of 1.001 frames keep rounding from leaving a step just short of its frame: 23
        // steps make 23.023 frames, still before frame 24, and the next one makes 24.024.
        for (int i = 0; i < 23; ++i)
            Frames(1.001f);
        EXPECT_NE(player->skillController.GetSlot(c.slot)->skill->data->name, c.attack);
        Frames(1.001f);
        EXPECT_EQ(player->skillController.GetSlot(c.slot)->skill->data->name, c.attack);
        const bool shown = row().kind == WeaponType::Axe && c.stance != 3;
        EXPECT_EQ(player->skillController.GetSlot(c.slot)->isVisiable, shown);
        // Undoes the hiding for the weapons and directions whose hold leaves the slot hidden.
        player->skillController.VisibleSlot(c.slot);
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, SkillGuardTest, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace qorn::test

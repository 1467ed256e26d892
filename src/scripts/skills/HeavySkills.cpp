// The strong attack (one penetrating blow that a guard cannot stop) and the evade attack (a dash out
// of reach that ends in a strike from above).

#include "battle/BattleController.h"
#include "battle/Function.h"
#include "scripts/skills/SkillOps.h"

namespace qorn::Battle::Skills {

namespace {

constexpr float kFade = 0.2f;

void Despawn(engine::Handle<engine::GameObject>& particle) {
    if (particle)
        Function::DespawnParticle(particle);
    // Forgotten at once: the pool may hand the object to someone else.
    particle = nullptr;
}

// hp / maxHp in double precision; 0 for a target without hit points at all.
double HealthRatio(const ServerActor& target) {
    // A maxHp of 0 would mean dividing by zero. The resulting ratio of 0 counts as low health, so
    // passive 302 of the strong attack applies if its threshold is above 0.
    if (target.maxHp() <= 0)
        return 0.0;
    // With hp 30 of 120 this gives 0.25, where a division of integers would give 0.
    return static_cast<double>(target.hp()) / static_cast<double>(target.maxHp());
}

} // namespace

// ---- strong attack ----

StrongAttack::StrongAttack(const WeaponKind& weapon, const StrongAttackRow& strongRow)
    : SkillScript(weapon, kDirections[kUp])
    , row(strongRow)
    , clip_(Clip(weapon, Names::kStrongAttack))
    , slotClip_(Clip(weapon, Names::kStrongAttack) + "2") {}

std::string_view StrongAttack::ClipFor(const ScriptParams& parameters) const {
    // A slot start passes one value, which arrives with the appended 0 as two.
    return row.slotClip && parameters.size() == 2 ? std::string_view(slotClip_) : std::string_view(clip_);
}

// The three passives are scaled differently. The values of 300 are stored as they come; in 301 and
// 302 the first and third are percentages, so 70 becomes 0.7, which puts the threshold on the
// scale of HealthRatio. A non-empty list has to hold two values for 300 and three for the others.
template <class A>
void StrongAttack::ReadPassives(A& actor) {
    if (const AbilityValues v = Ops::Passive(actor, 300); !v.empty()) {
        p300_1 = v[0];
        p300_2 = v[1];
    }
    if (const AbilityValues v = Ops::Passive(actor, 301); !v.empty()) {
        p301_1 = v[0] / 100.0;
        p301_2 = v[1];
        p301_3 = v[2] / 100.0;
    }
    if (const AbilityValues v = Ops::Passive(actor, 302); !v.empty()) {
        p302_1 = v[0] / 100.0;
        p302_2 = v[1];
        p302_3 = v[2] / 100.0;
    }
}

void StrongAttack::InitSkill(ClientSkill& skill) {
    SkillScript::InitSkill(skill);
    if (const auto pair = Pair(Names::kStrongAttack)) {
        skill.Setup(static_cast<float>(pair->cooldown), static_cast<int>(stamina), false);
        damage = pair->factor;
    }
    ReadPassives(*skill.owner);
}

void StrongAttack::InitSkill(ServerSkill& skill) {
    SkillScript::InitSkill(skill);
    if (const auto pair = Pair(Names::kStrongAttack)) {
        skill.Setup(static_cast<float>(pair->cooldown), static_cast<int>(stamina), false);
        damage = pair->factor;
    }
    ReadPassives(skill.owner);
}

// The client half arms the camera, sound, trail and hit frames; the server half arms hit, unlock
// and end, so the simulation ends the state. The lock, the boost and the speed are put back in
// Exit.
void StrongAttack::Enter(const ScriptParams& parameters) {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        P = nullptr;
        P2 = nullptr;
        Function::SpawnParticle(actor, row.chargeParticle, Names::kWeaponBone);
        boost.Apply(actor);
        actor.SetNumber(kPreviousStance, 2.0);
        actor.skillController->ResetCooldown(Names::kStrongAttack);
        actor.skillController->Lock();
        addDamage = 0.0;
        addAttackFactor = 1.0;
        actor.PlayAnimationFade(ClipFor(parameters), kFade);
        actor.MinusRagePoint(static_cast<float>(stamina));
        actor.SetAnimationSpeed(1.0f);
        actor.SetAnimationEvent({row.Camera01, row.Camera02, row.SoundFrame01, row.SwingSoundFrame,
                                 row.HitFrame01, row.TrailFrame});
        return;
    }
    ServerActor& actor = *server_owner_;
    boost.Apply(actor); // on the rage before the cost is paid
    // The attack counts as stance 2 whatever stance it was started from; UnlockFrame compares the
    // player's stance with the same value.
    actor.SetNumber(kPreviousStance, 2.0);
    actor.skillController.ResetCooldown(Names::kStrongAttack);
    actor.skillController.Lock();
    // The hit adds to these two with +=, so without the reset a bonus from one strong attack would
    // carry over into the next. The factor starts at 1 because it multiplies the whole amount.
    addDamage = 0.0;
    addAttackFactor = 1.0;
    actor.PlayAnimationFade(ClipFor(parameters), kFade);
    actor.MinusRagePoint(static_cast<float>(stamina));
    actor.animationSpeed = 1.0f;
    actor.SetAnimationEvent({row.HitFrame01, row.EndFrame, row.UnlockFrame});
}

void StrongAttack::Exit() {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        actor.skillController->Unlock();
        actor.SetAnimationSpeed(1.0f);
        Despawn(P);
        Despawn(P2);
        boost.Undo(actor);
        // Returns the camera also when the attack is broken off between Camera01 and Camera02.
        Function::CameraSpeed(actor, 0.0f);
        Function::CameraSet(actor, 0.0f, 0.0f, 0.0f);
        return;
    }
    ServerActor& actor = *server_owner_;
    actor.skillController.Unlock();
    actor.animationSpeed = 1.0f;
    boost.Undo(actor);
}

void StrongAttack::OnAnimationEvent(int frame) {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        ClientActor* target = Opponent(actor);
        if (frame == row.Camera01) {
            Function::CameraSpeed(actor, 0.0f);
            Function::CameraSet(actor, row.cameraX, row.cameraY, row.cameraZ);
        } else if (frame == row.Camera02) {
            Function::CameraSpeed(actor, 1.0f);
            Function::CameraSet(actor, 0.0f, 0.0f, 0.0f);
        } else if (frame == row.SoundFrame01) {
            if (actor.isPlayer())
                Function::SpawnSound(Names::kStrongVoice);
        } else if (frame == row.SwingSoundFrame) {
            Function::SpawnSound(Names::kStrongSwing);
        } else if (frame == row.HitFrame01) {
            // The shake depends on the row alone, not on reach; the hit stop, sound and particle
            // below need the target in range.
            if (row.shakeAtHit)
                Function::CameraShake(0, 0.5f, 1.0f);
            if (target && Function::IsInRange(actor, *target, 0.0, 0.0)) {
                actor.PlayHitStop();
                Function::beAttackedSound();
                Function::SpawnParticle(*target, Names::kStrongHitParticle, "");
            }
        } else if (frame == row.TrailFrame) {
            // Despawned first, since the spawns below overwrite the handles and Exit could no
            // longer reach the older particles.
            Despawn(P);
            Despawn(P2);
            P = Function::SpawnParticle(actor, row.trailParticle, "");
            if (target)
                P2 = Function::SpawnParticle(*target, Names::kStrongGroundParticle, "");
            Function::CameraShake(1, 1.0f, 1.0f);
        }
        return;
    }
    ServerActor& actor = *server_owner_;
    if (frame == row.HitFrame01) {
        const auto target = Opponent(actor);
        if (!target)
            return;
        if (actor.isPlayer) {
            // The ratio is taken before the hit, so this blow's own damage does not count towards
            // the thresholds.
            const double r = HealthRatio(*target);
            // This test includes its threshold and the one for 302 excludes it: with both at 0.5,
            // a target at exactly 0.5 gets the bonus of 301 alone. The tests are independent, so
            // with 301 at 0.3 and 302 at 0.6 the same target gets both.
            if (PassiveSkill::IsExist(actor, 301) && p301_1 <= r) {
                addDamage += p301_2;
                addAttackFactor += p301_3;
            }
            if (PassiveSkill::IsExist(actor, 302) && r < p302_1) {
                addDamage += p302_2;
                addAttackFactor += p302_3;
            }
        }
        // The flat bonus joins the attack power before the factors apply. A power of 100, a bonus
        // of 10, a damage factor of 1.5 and an attack factor of 1.2 give 110 * 1.5 * 1.2 = 198.
        const double amount = (addDamage + actor.attackPower()) * damage * addAttackFactor;
        // Guard::OnTakeDamage returns on exactly this type without a parry. A hit that does not
        // land ends here, so the knockback and the bleeding need a landed one.
        if (!Function::AttackTargetRange(actor, *target, AttackType::Penetration, amount, 0.0, 0.0))
            return;
        actor.PlayHitStop();
        target->ChangeState("knockback");
        if (actor.isPlayer && PassiveSkill::IsExist(actor, 300))
            target->AttachEffect(actor, "bleeding", ScriptParams{p300_1, p300_2});
    } else if (frame == row.UnlockFrame) {
        // A player who has left stance 2 gets out here; otherwise the attack runs on to EndFrame.
        if (actor.isPlayer && actor.GetNumber(kStance) != 2.0)
            actor.ChangeState("idle");
    } else if (frame == row.EndFrame) {
        actor.ChangeState("idle");
    }
}

// ---- evade attack ----

namespace {

// The Sword looks up its row with "sword_" in front of the name; other weapons use the bare name.
std::string EvadePairName(const WeaponKind& weapon) {
    std::string name(weapon.kind == WeaponType::Sword ? "sword_" : "");
    name += Names::kEvadeAttack;
    return name;
}

} // namespace

// The evade works through depth: Enter sets it to 1, and HitFrame01 or Exit returns it to 0. In
// between the actor is out of reach, so its fake and guarded hits go through AttackTarget instead
// of the range-tested call.
EvadeAttack::EvadeAttack(const WeaponKind& weapon, const EvadeAttackRow& evadeRow)
    : SkillScript(weapon, kDirections[kUp])
    , row(evadeRow)
    , clip(Clip(weapon, Names::kEvadeAttack)) {}

void EvadeAttack::InitSkill(ClientSkill& skill) {
    SkillScript::InitSkill(skill);
    ClientActor& actor = *skill.owner;
    // Written first because Setup gets its cost read back from this number; in the other order it
    // would see whatever the number held before.
    actor.SetNumber(kStaminaNumber, stamina);
    if (const auto pair = Pair(EvadePairName(weapon_))) {
        skill.Setup(static_cast<float>(pair->cooldown), static_cast<int>(actor.GetNumber(kStaminaNumber)),
                    true);
        damage = pair->factor;
    }
}

void EvadeAttack::InitSkill(ServerSkill& skill) {
    SkillScript::InitSkill(skill);
    ServerActor& actor = skill.owner;
    actor.SetNumber(kStaminaNumber, stamina);
    if (const auto pair = Pair(EvadePairName(weapon_))) {
        skill.Setup(static_cast<float>(pair->cooldown), static_cast<int>(actor.GetNumber(kStaminaNumber)),
                    true);
        damage = pair->factor;
    }
}

void EvadeAttack::Enter(const ScriptParams&) {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        Function::SpawnParticle(actor, Names::kEvadeDust, "");
        if (!actor.isPlayer() && actor.GetNumber(kHardMode) == 0.0)
            BattleController::HighlightStance(2, 1.5f);
        actor.SetNumber(kPreviousStance, 2.0);
        block = false;
        boost.Apply(actor);
        actor.MinusRagePoint(static_cast<float>(stamina));
        actor.depth = 1;
        actor.skillController->ResetCooldown(Names::kEvadeAttack);
        // The slots are switched off in addition to the lock; Exit switches them on again.
        actor.skillController->InactiveSlotAll();
        actor.skillController->Lock();
        actor.StopAnimation();
        actor.PlayAnimationFade(clip, kFade);
        actor.SetAnimationEvent(
            {row.Camera01, row.Camera02, row.SoundFrame01, row.EffectFrame01, row.HitFrame01});
        return;
    }
    ServerActor& actor = *server_owner_;
    actor.SetNumber(kPreviousStance, 2.0);
    block = false;
    boost.Apply(actor);
    actor.MinusRagePoint(static_cast<float>(stamina));
    actor.depth = 1;
    actor.skillController.ResetCooldown(Names::kEvadeAttack);
    actor.skillController.InactiveSlotAll();
    actor.skillController.Lock();
    actor.StopAnimation();
    actor.PlayAnimationFade(clip, kFade);
    actor.SetAnimationEvent(
        {row.BlockFrame01, row.BlockFrame02, row.HitFrame01, row.UnlockFrame, row.EndFrame});
}

void EvadeAttack::Exit() {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        actor.skillController->Unlock();
        // Needed when the evade is broken off before HitFrame01: a depth left at 1 would keep the
        // actor out of reach afterwards.
        actor.depth = 0;
        actor.skillController->ActiveSlotAll();
        Function::CameraSet(actor, 0.0f, 0.0f, 0.0f);
        // Whoever's evade ends, the smoothing returns to 0.
        Function::CameraSpeed(0.0f);
        boost.Undo(actor);
        return;
    }
    ServerActor& actor = *server_owner_;
    actor.skillController.Unlock();
    actor.depth = 0;
    actor.skillController.ActiveSlotAll();
    boost.Undo(actor);
}

void EvadeAttack::OnAnimationEvent(int frame) {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        if (frame == row.Camera01) {
            Function::CameraSpeed(actor, 3.0f);
            Function::CameraSet(actor, -1.0f, -0.75f, -2.5f);
        } else if (frame == row.Camera02) {
            Function::CameraSet(actor, 0.0f, 0.0f, 0.0f);
            Function::CameraSpeed(actor, 1.0f);
        } else if (frame == row.SoundFrame01) {
            Function::attackSound();
        } else if (frame == row.EffectFrame01) {
            Function::SpawnParticle(actor, row.dashParticle, "");
            Function::SpawnParticle(actor, Names::kEvadeBody, Names::kSpineBone);
        } else if (frame == row.HitFrame01) {
            // Lowered before the range test below, since the actor stands out of reach until then.
            actor.depth = 0;
            Function::CameraShake(0, 0.4f, 0.85f);
            ClientActor* target = Opponent(actor);
            if (target && Function::IsInRange(actor, *target, 0.0, 0.0)) {
                actor.PlayHitStop();
                Function::beAttackedSound();
                Function::SpawnParticle(*target, Names::kEvadeGround, "");
                Function::SpawnParticle(*target, Names::kEvadeHit, "");
            }
        }
        return;
    }
    ServerActor& actor = *server_owner_;
    if (frame == row.BlockFrame01) {
        // Not range-tested: the evader itself stands out of reach until its hit.
        const auto target = Opponent(actor);
        // No fake hit goes to an opponent whose own depth is above 0, as during an evade of its
        // own.
        if (target && target->depth <= 0)
            Function::AttackTarget(actor, *target, AttackType::Fake, 0.0);
    } else if (frame == row.BlockFrame02) {
        const auto target = Opponent(actor);
        // The evader's depth is still 1 here, so this hit is not range-tested either. Being
        // Physics, it can be parried by the guard.
        if (target && target->defensivePostureCount == 1) {
            Function::AttackTarget(actor, *target, AttackType::Physics, damage * actor.attackPower());
            block = true;
        }
    } else if (frame == row.HitFrame01) {
        // Comes before the block test, so the evader is back within reach after a guarded hit too.
        actor.depth = 0;
        if (block)
            return;
        const auto target = Opponent(actor);
        if (target && Function::AttackTargetRange(actor, *target, AttackType::Physics,
                                                  damage * actor.attackPower(), 0.0, 0.0))
            actor.PlayHitStop();
    } else if (frame == row.UnlockFrame) {
        // A player who holds another stance than 2 by now goes to "idle" here rather than at
        // EndFrame.
        if (actor.isPlayer && actor.GetNumber(kStance) != 2.0)
            actor.ChangeState("idle");
    } else if (frame == row.EndFrame) {
        actor.ChangeState("idle");
    }
}

} // namespace qorn::Battle::Skills

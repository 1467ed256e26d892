// The directional and fast attacks: a fake hit that lets the target raise a guard, a guarded hit on a
// raised guard, and otherwise the real hit with the player's passive effects.

#include "battle/BattleController.h"
#include "battle/Function.h"
#include "scripts/skills/SkillOps.h"

namespace qorn::Battle::Skills {

namespace {

// Both attack classes blend in with this value on either side, so the presented and the simulated
// clip start alike.
constexpr float kFade = 0.1f;

// The presented hit: shake, and the hit sound and particle when both actors are within reach.
void PresentHit(ClientActor& actor, std::string_view particle, bool hitStop) {
    // The shake comes before the reach test, so a swing that misses, or that has no opponent,
    // still shakes the camera.
    Function::CameraShake(0, 0.3f, 0.5f);
    ClientActor* target = Opponent(actor);
    if (!target || !Function::IsInRange(actor, *target, 0.0, 0.0))
        return;
    if (hitStop)
        actor.PlayHitStop();
    Function::beAttackedSound();
    Function::SpawnParticle(*target, particle, "");
}

} // namespace

// ---- passives of a landed hit ----

template <class A>
void HitPassives::Read(A& actor) {
    // An empty list leaves the fields as they were. A non-empty one is indexed up to v[2] with no
    // further size check, so passive 100 has to supply three values. The third is a percentage: 30
    // is stored as 0.3.
    if (const AbilityValues v = Ops::Passive(actor, 100); !v.empty()) {
        duration = v[0];
        value1 = v[1];
        value2 = v[2] / 100.0;
    }
    if (const AbilityValues v = Ops::Passive(actor, 101); !v.empty()) {
        p3_v1 = v[0];
        p3_v2 = v[1];
    }
}

// The passive effects of a landed hit by the player: "wrist_slap" on the target, "shock" on itself.
void HitPassives::Attach(ServerActor& actor, ServerActor& target) const {
    if (!actor.isPlayer)
        return;
    if (PassiveSkill::IsExist(actor, 100))
        target.AttachEffect(actor, "wrist_slap", ScriptParams{duration, value1, value2});
    if (PassiveSkill::IsExist(actor, 101))
        actor.AttachEffect(actor, "shock", ScriptParams{p3_v1, p3_v2});
}

// ---- directional attack ----

DirectionalAttack::DirectionalAttack(const WeaponKind& weapon, const Direction& direction,
                                     const AttackFrames& frames)
    : SkillScript(weapon, direction)
    , BlockFrame01(frames.BlockFrame01)
    , BlockFrame02(frames.BlockFrame02)
    , SoundFrame01(frames.SoundFrame01)
    , EffectFrame01(frames.EffectFrame01)
    , HitFrame01(frames.HitFrame01)
    , EndFrame(frames.EndFrame)
    , clip(Clip(weapon, direction.attack)) {}

// Without a row for this attack, Setup is skipped and damage keeps the value it had; the passives
// are read either way. The cost given to Setup is 0, and Enter takes no rage.
void DirectionalAttack::InitSkill(ClientSkill& skill) {
    SkillScript::InitSkill(skill);
    if (const auto pair = Pair(direction_.attack)) {
        skill.Setup(static_cast<float>(pair->cooldown), 0, false);
        damage = pair->factor;
    }
    passives.Read(*skill.owner);
}

// The same steps on the simulation's copy, whose damage is the factor that OnAnimationEvent
// multiplies with the attack power.
void DirectionalAttack::InitSkill(ServerSkill& skill) {
    SkillScript::InitSkill(skill);
    if (const auto pair = Pair(direction_.attack)) {
        skill.Setup(static_cast<float>(pair->cooldown), 0, false);
        damage = pair->factor;
    }
    passives.Read(skill.owner);
}

// One script serves either side, and Client() picks the half. The client arms the sound, effect
// and hit frames for show; the server arms the frames that strike and the one that ends the state.
// The lock and the boost taken here are handed back in Exit.
void DirectionalAttack::Enter(const ScriptParams&) {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        // The stance hint appears just for a monster's attack, and only while its hard mode number
        // is 0.
        if (!actor.isPlayer() && actor.GetNumber(kHardMode) == 0.0)
            BattleController::HighlightStance(direction_.hintStance, 1.0f);
        boost.Apply(actor);
        actor.skillController->ResetCooldown(direction_.attack);
        actor.skillController->Lock();
        actor.PlayAnimationFade(clip, kFade);
        actor.SetAnimationEvent({SoundFrame01, EffectFrame01, HitFrame01});
        block = false;
        return;
    }
    ServerActor& actor = *server_owner_;
    if (actor.GetNumber(kStance) != direction_.stance) {
        // The idle takes over on the next step; the rest of the entry still runs and Exit undoes it.
        actor.ChangeStance(direction_.stance);
        actor.ChangeState("idle", ScriptParams{ScriptValue(direction_.attackCode)});
    }
    boost.Apply(actor);
    actor.skillController.ResetCooldown(direction_.attack);
    actor.skillController.Lock();
    actor.PlayAnimationFade(clip, kFade);
    actor.SetAnimationEvent({BlockFrame01, BlockFrame02, HitFrame01, EndFrame});
    // A true left over from an earlier guarded attack would make HitFrame01 return early, and this
    // attack would deal nothing.
    block = false;
}

// The counterpart of Enter: without it the skills would stay locked and the boost would outlast
// the attack.
void DirectionalAttack::Exit() {
    if (Client()) {
        client_owner_->skillController->Unlock();
        boost.Undo(*client_owner_);
        return;
    }
    server_owner_->skillController.Unlock();
    boost.Undo(*server_owner_);
}

// The frames are tested in an else-if chain, so if a weapon's table gave two events the same
// number, the earlier branch alone would run.
void DirectionalAttack::OnAnimationEvent(int frame) {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        if (frame == SoundFrame01) {
            if (actor.isPlayer())
                Function::SpawnSound(Names::kAttackVoices[Ops::RandomRange(actor, 0, 2) == 1 ? 0 : 1]);
        } else if (frame == EffectFrame01) {
            Function::attackSound();
        } else if (frame == HitFrame01) {
            PresentHit(actor, direction_.hitParticle, false);
        }
        return;
    }
    ServerActor& actor = *server_owner_;
    // The fake hit carries an amount of 0. It gives the target its chance to enter a guard, which
    // sets the defensivePostureCount that BlockFrame02 tests.
    if (frame == BlockFrame01) {
        if (const auto target = Opponent(actor))
            Function::AttackTargetRange(actor, *target, AttackType::Fake, 0.0, 0.0, 0.0);
    } else if (frame == BlockFrame02) {
        const auto target = Opponent(actor);
        // Guard holds this count at 1 from its entry until its lower clip or its Exit. The hit is
        // Physics, not Penetration, so Guard::OnTakeDamage can answer it with a parry.
        if (target && target->defensivePostureCount == 1) {
            Function::AttackTargetRange(actor, *target, AttackType::Physics, damage * actor.attackPower(),
                                        0.0, 0.0);
            // Set whatever the hit returned, so an attack sends one real hit at most: here or at
            // HitFrame01, not both.
            block = true;
        }
    } else if (frame == HitFrame01) {
        if (block)
            return;
        const auto target = Opponent(actor);
        // The passives depend on the returned result, so a hit that does not land attaches none,
        // and neither does the guarded hit above. A factor of 1.5 and an attack power of 40 send
        // 60.
        if (target && Function::AttackTargetRange(actor, *target, AttackType::Physics,
                                                  damage * actor.attackPower(), 0.0, 0.0))
            passives.Attach(actor, *target);
    } else if (frame == EndFrame) {
        actor.ChangeState("idle");
    }
}

// ---- fast attack ----

namespace {

// The Sword's fast attacks read their cost from rows of their own; the values are the same.
std::string FastAttackPairName(const WeaponKind& weapon, const Direction& direction) {
    // An attack named "up" would be looked up as "sword_up" for the Sword and as "up" for other
    // weapons. The key is built from direction.attack, not from fastAttack.
    std::string name(weapon.kind == WeaponType::Sword ? "sword_" : "");
    name += direction.attack;
    return name;
}

} // namespace

FastAttack::FastAttack(const WeaponKind& weapon, const Direction& direction, const FastAttackFrames& frames)
    : SkillScript(weapon, direction)
    , EndFrame(frames.EndFrame)
    , UnlockFrame(frames.UnlockFrame)
    , HitFrame01(frames.HitFrame01)
    , BlockFrame01(frames.BlockFrame01)
    , BlockFrame02(frames.BlockFrame02)
    , SoundFrame01(frames.SoundFrame01)
    , EffectFrame01(frames.EffectFrame01)
    , clip(Clip(weapon, direction.fastAttack)) {}

// Unlike the directional attack, this one gives Setup its stamina as the cost; Enter takes that
// amount from the rage points.
void FastAttack::InitSkill(ClientSkill& skill) {
    SkillScript::InitSkill(skill);
    if (const auto pair = Pair(FastAttackPairName(weapon_, direction_))) {
        skill.Setup(static_cast<float>(pair->cooldown), static_cast<int>(stamina), false);
        damage = pair->factor;
    }
    passives.Read(*skill.owner);
}

void FastAttack::InitSkill(ServerSkill& skill) {
    SkillScript::InitSkill(skill);
    if (const auto pair = Pair(FastAttackPairName(weapon_, direction_))) {
        skill.Setup(static_cast<float>(pair->cooldown), static_cast<int>(stamina), false);
        damage = pair->factor;
    }
    passives.Read(skill.owner);
}

void FastAttack::Enter(const ScriptParams&) {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        // A monster plays the clip at its own speed until HitFrame01; Exit restores 1 when the
        // attack is cut short before that.
        if (!actor.isPlayer())
            actor.SetAnimationSpeed(MonsterSpeed());
        stance = actor.GetNumber(kStance);
        if (!actor.isPlayer() && actor.GetNumber(kHardMode) == 0.0)
            BattleController::HighlightStance(direction_.hintStance, 1.0f);
        boost.Apply(actor);
        actor.MinusRagePoint(static_cast<float>(stamina));
        actor.skillController->ResetCooldown(direction_.fastAttack);
        actor.skillController->Lock();
        actor.StopAnimation();
        actor.PlayAnimationFade(clip, kFade);
        actor.SetAnimationEvent({SoundFrame01, EffectFrame01, HitFrame01});
        block = false;
        return;
    }
    ServerActor& actor = *server_owner_;
    if (!actor.isPlayer)
        actor.animationSpeed = MonsterSpeed();
    // Taken before the ChangeStance below, so that UnlockFrame can tell whether the player has
    // changed stance since the attack began.
    stance = actor.GetNumber(kStance);
    // A player in another stance simply goes on with the attack; a monster is put into the right
    // stance and sent to "idle" with the fast attack's code.
    if (stance != direction_.stance && !actor.isPlayer) {
        actor.ChangeStance(direction_.stance);
        actor.ChangeState("idle", ScriptParams{ScriptValue(direction_.fastAttackCode)});
    }
    boost.Apply(actor); // on the rage before the cost is paid
    actor.MinusRagePoint(static_cast<float>(stamina));
    actor.skillController.ResetCooldown(direction_.fastAttack);
    actor.skillController.Lock();
    // Stopped first so that the clip restarts also when the same fast attack follows itself.
    actor.StopAnimation();
    actor.PlayAnimationFade(clip, kFade);
    actor.SetAnimationEvent({BlockFrame01, BlockFrame02, HitFrame01, EndFrame, UnlockFrame});
    block = false;
}

void FastAttack::Exit() {
    if (Client()) {
        client_owner_->SetAnimationSpeed(1.0f);
        client_owner_->skillController->Unlock();
        boost.Undo(*client_owner_);
        return;
    }
    server_owner_->animationSpeed = 1.0f;
    server_owner_->skillController.Unlock();
    boost.Undo(*server_owner_);
}

void FastAttack::OnAnimationEvent(int frame) {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        if (frame == SoundFrame01) {
            if (actor.isPlayer())
                Function::SpawnSound(Names::kAttackVoices[Ops::RandomRange(actor, 1, 3) == 1 ? 0 : 1]);
        } else if (frame == EffectFrame01) {
            Function::attackSound();
        } else if (frame == HitFrame01) {
            actor.SetAnimationSpeed(1.0f);
            PresentHit(actor, direction_.hitParticle, false);
        }
        return;
    }
    ServerActor& actor = *server_owner_;
    if (frame == BlockFrame01) {
        if (const auto target = Opponent(actor))
            Function::AttackTargetRange(actor, *target, AttackType::Fake, 0.0, 0.0, 0.0);
    } else if (frame == BlockFrame02) {
        const auto target = Opponent(actor);
        if (target && target->defensivePostureCount == 1) {
            Function::AttackTargetRange(actor, *target, AttackType::Physics, damage * actor.attackPower(),
                                        0.0, 0.0);
            block = true;
        }
    } else if (frame == HitFrame01) {
        // This return comes before the speed line, so after a guarded hit a monster keeps its own
        // speed until Exit.
        if (block)
            return;
        actor.animationSpeed = 1.0f;
        const auto target = Opponent(actor);
        if (target && Function::AttackTargetRange(actor, *target, AttackType::Physics,
                                                  damage * actor.attackPower(), 0.0, 0.0))
            passives.Attach(actor, *target);
    } else if (frame == UnlockFrame) {
        // Lets a player out early: entered in stance 1 and now in stance 2, the attack ends here.
        // With the stance unchanged it waits for EndFrame, as a monster does.
        if (actor.isPlayer && actor.GetNumber(kStance) != stance)
            actor.ChangeState("idle");
    } else if (frame == EndFrame) {
        actor.ChangeState("idle");
    }
}

} // namespace qorn::Battle::Skills

// The non-defending axe and polearm monsters: a state set of their own with plain attacks, no skills,
// no guard and no counter. The two members differ only in the rows below.

#include "ai/FSM.h"
#include "battle/BattleController.h"
#include "battle/ClientActor.h"
#include "battle/Function.h"
#include "battle/Script.h"
#include "battle/ServerActor.h"
#include "battle/SkillFunction.h"
#include "foundation/PoolSystem.h"
#include "scripts/monster/MonsterScripts.h"
#include "scripts/player/ActorOps.h"

#include <memory>
#include <string>

namespace qorn::Battle::Monster {

namespace {

const InternedName kStance{"stance"};
const InternedName kDelay{"delay"};
const InternedName kHardMode{"hardMode"};

constexpr float kFade = 0.1f;
constexpr float kStrongFade = 0.2f;
// These three frames are shared by both rows; the sheathe, attack and recoil end frames differ and
// live in the rows.
constexpr int kReadyEndFrame = 100;
constexpr int kKnockbackEndFrame = 104;
constexpr int kRecoilLoopFrame = 30;
// Compared for equality, so a difficulty of 9 or 11 brings no bleeding.
constexpr int kBleedingDifficulty = 10;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// One directional attack. The stance is written to the attacker, and the hint is the stance
// highlighted for the player, crossed left to right: attack_left has stance 1 and hint 3,
// attack_up has 2 for both.
struct DirectionalRow {
    std::string_view key;
    int stance = 0;
    int hint = 0;
    std::string_view clip;
    std::string_view particle;
    // In kRows the frames rise in this order, for example 50, 55, 57, 58, 102. They must stay
    // distinct within a row, because the event handlers tell the steps apart by frame number
    // alone.
    int BlockFrame01 = 0, BlockFrame02 = 0, EffectFrame01 = 0, HitFrame01 = 0, EndFrame = 0;
};

// The row is filled by position, so the field order matters: EffectFrame02 stands before
// EffectFrame01 and is also the earlier frame, 67 against 70 for the axe.
struct StrongRow {
    std::string_view clip, chargeParticle, trailParticle;
    bool groundOnTarget = false;
    int EffectFrame02 = 0, EffectFrame01 = 0, HitFrame01 = 0, EndFrame = 0;
};

// Here the dash effect comes first and the swing sound falls between the guard check and the hit:
// 77, 95, 102, 103, 105, 154 for the axe.
struct EvadeRow {
    std::string_view clip, dashParticle;
    int EffectFrame01 = 0, BlockFrame01 = 0, BlockFrame02 = 0, SoundFrame01 = 0, HitFrame01 = 0, EndFrame = 0;
    int EffectFrame02 = 300; // after the end: never acts
};

// Speed and end frame belong together: in kRows the end frame divided by the speed comes to about
// 75 each time, as in 88 / 1.1733333 and 82 / 1.0933334. Changing one without the other alters how
// long the recoil lasts.
struct RecoilRow {
    std::string_view direction; // "left", "up", "right"
    float speed = 1.0f;
    int endFrame = 88;
};

// Everything that sets one monster apart from the other. The flag is the name of a number set to 1
// on the actor, and bleeds allows the bleeding effect on directional hits.
struct NonDefenceRow {
    std::string_view prefix; // "Battle.Monster.<prefix>.<key>"
    std::string_view flag;
    std::string_view clipPrefix;
    int sheatheEndFrame = 0;
    bool bleeds = false;
    std::array<DirectionalRow, 3> attacks;
    StrongRow strong;
    EvadeRow evade;
    std::array<RecoilRow, 3> recoils;
};

// Scripts and their factories keep references into this table, so it has to live as long as they
// do. Its static storage provides that; a local or rebuilt table would leave them dangling.
const std::array<NonDefenceRow, 2> kRows = {{
    {"Axe_NonDefence",
     "axe",
     "axe_",
     76,
     false,
     {{{"attack_left", 1, 3, "axe_attack_left", "HitFX_Left", 50, 55, 57, 58, 102},
       {"attack_right", 3, 1, "axe_attack_right", "HitFX_Right", 49, 54, 56, 57, 102},
       {"attack_up", 2, 2, "axe_attack_up", "HitFX_Up", 52, 57, 59, 60, 102}}},
     {"axe_strong_attack_up", "Strong_Charge_OneHand", "StrongTrail_Axe", true, 67, 70, 71, 118},
     {"axe_evade_attack", "Evade_Dash_Axe", 77, 95, 102, 103, 105, 154},
     {{{"left", 1.1733333f, 88}, {"up", 1.0933334f, 82}, {"right", 1.1733333f, 88}}}},
    {"Polearm_NonDefence",
     "polearm",
     "polearm_",
     88,
     true,
     {{{"attack_left", 1, 3, "polearm_attack_left", "HitFX_Left", 78, 85, 87, 88, 138},
       {"attack_right", 3, 1, "polearm_attack_right", "HitFX_Right", 79, 86, 88, 89, 138},
       {"attack_up", 2, 2, "polearm_attack_up", "HitFX_Up", 78, 85, 87, 88, 138}}},
     {"polearm_strong_attack_up", "Strong_Charge", "StrongTrail_Sword", false, 86, 89, 90, 162},
     {"polearm_evade_attack", "Evade_Dash", 91, 94, 101, 102, 104, 176},
     {{{"left", 1.1733333f, 88}, {"up", 1.1733333f, 88}, {"right", 1.1733333f, 88}}}},
}};

// Returns an owned string, so a nested Join can serve as an argument: the temporary lives until
// the outer call has copied it.
std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string text(a);
    text += b;
    text += c;
    return text;
}

// The base of every state here: parameters are ignored and no state reacts to damage.
class NonDefenceState : public ActorStateScript {
public:
    // Keeps a reference to the row, not a copy, so the row must outlive the state.
    explicit NonDefenceState(const NonDefenceRow& row)
        : row_(row) {}
    void Enter(const ScriptParams&) override {}
    void Exit() override {}
    void Update(float) override {}
    void OnAnimationEvent(int) override {}
    void OnTakeDamage(DamageType, int) override {}

protected:
    // Adds the weapon's prefix, so "idle" becomes "axe_idle" or "polearm_idle". The attack clips
    // in the rows are already full names and don't pass through here.
    std::string Clip(std::string_view name) const { return Join(row_.clipPrefix, name); }
    const NonDefenceRow& row_;
};

// ---- actor ----

class NonDefenceActor final : public ActorScript {
public:
    static constexpr float kEvadeTryPause = 4.0f;
    static constexpr int kEvadeReaction = 4;

    explicit NonDefenceActor(const NonDefenceRow& row)
        : row_(row) {}

    // Runs the same Setup as the server, so both sides know the same state keys, then loads a
    // particle that only the presenting side needs.
    void Init(ClientActor& owner) override {
        ActorScript::Init(owner);
        Setup(owner);
        PoolSystem::LoadParticle("sword_attack_1");
    }
    void Init(ServerActor& owner) override {
        ActorScript::Init(owner);
        Setup(owner);
    }
    // Time runs on both sides, but the evade reaction is decided on the server. There is no block
    // try here, unlike the defending actor, so a strong attack from above is the one thing this
    // monster reacts to.
    void Update(float deltaTime) override {
        time += deltaTime;
        if (Client())
            return;
        ServerActor& actor = *server_owner_;
        // A stunned monster makes no evade try, and the pause isn't restarted by the attack it
        // missed.
        if (actor.FindEffect("stun"))
            return;
        const std::shared_ptr<ServerActor> opponent = actor.GetTarget();
        if (!opponent)
            return;
        // evadeTryTime starts at 0, so the first strong attack can be answered straight away. The
        // monster's own state is checked so that a running evade isn't restarted.
        if (time > evadeTryTime && !Contains(actor.currentStateName(), "evade_attack") &&
            Contains(opponent->currentStateName(), "strong_attack_up")) {
            // Charged whatever the FSM answers: a refusal at 10.0 still bars the next try until
            // time has passed 14.0.
            evadeTryTime = time + kEvadeTryPause;
            if (actor.FSM() && actor.FSM()->Fsm_defence(actor, kEvadeReaction))
                actor.ChangeState("evade_attack");
        }
    }
    void OnStartBattle() override {}
    void OnFinishBattle() override {}
    void OnHitDamage(DamageType, int) override {}
    void OnTakeDamage(DamageType damageType, int) override {
        // Damage without the Hit bit stays silent, and so does the server.
        if (!Client() || (damageType & DamageType::Hit) == DamageType::None)
            return;
        const int voice = Ops::RandomRange(*client_owner_, 1, 4);
        if (voice >= 1 && voice <= 3)
            Function::SpawnSound(Names::kDamagedVoices[static_cast<std::size_t>(voice - 1)]);
    }

    float evadeTryTime = 0.0f;
    float time = 0.0f;

private:
    // Maps each short key used by ChangeState to a full script name, for example "idle" to
    // Battle.Monster.Axe_NonDefence.idle. The keys must match those in RegisterNonDefenceScripts;
    // a state added in one place needs the other as well.
    template <class A>
    void Setup(A& actor) {
        std::string prefix = Join("Battle.Monster.", row_.prefix, ".");
        for (std::string_view direction : {"left", "up", "right"})
            actor.RegisterState(Join("attack_blocked_", direction, "_end"),
                                prefix + Join("attack_blocked_", direction, "_end"));
        for (std::string_view direction : {"left", "up", "right"})
            actor.RegisterState(Join("attack_blocked_", direction, "_loop"),
                                prefix + Join("attack_blocked_", direction, "_loop"));
        for (std::string_view key : {"death", "knockback", "ready", "idle", "sheathe", "stun", "attack_left",
                                     "attack_up", "attack_right", "strong_attack_up", "evade_attack"})
            actor.RegisterState(key, prefix + std::string(key));
        actor.SetNumber(row_.flag, 1);
        // The attack states read this number on the client and show the stance hint only while it
        // is 0.
        if (actor.difficulty > 0)
            actor.SetNumber(kHardMode, 1);
    }

    const NonDefenceRow& row_;
};

// ---- plain states ----

class NonDefenceIdle final : public NonDefenceState {
public:
    using NonDefenceState::NonDefenceState;
    // Stance plays no part here: one idle clip serves after any attack. The delay is read on
    // entry, so whoever sets it must do so before changing to idle.
    void Enter(const ScriptParams&) override {
        const std::string clip = Clip("idle");
        if (Client()) {
            Delay = client_owner_->GetNumber(kDelay);
            client_owner_->PlayAnimationFade(clip, kFade);
            Function::RoateToTarget(*client_owner_);
            return;
        }
        Delay = server_owner_->GetNumber(kDelay);
        server_owner_->PlayAnimationFade(clip, kFade);
    }
    // The server waits until the animation time has reached Delay, then hands the next move to the
    // FSM. With a missing or dead opponent the monster keeps idling.
    void Update(float) override {
        if (Client())
            return;
        ServerActor& actor = *server_owner_;
        if (Delay > actor.animationTime)
            return;
        const std::shared_ptr<ServerActor> opponent = actor.GetTarget();
        if (!opponent || opponent->hp() <= 0)
            return;
        // While the opponent's depth is nonzero, as during an evade attack, the FSM isn't asked
        // and idle is entered again.
        if (opponent->depth == 0) {
            if (actor.FSM())
                actor.FSM()->Fsm(actor);
        } else {
            actor.ChangeState("idle");
        }
    }

    double Delay = 0.0;
};

class NonDefenceReady final : public NonDefenceState {
public:
    using NonDefenceState::NonDefenceState;
    void Enter(const ScriptParams&) override {
        // A generic lambda, because the client and server actors are separate types that share
        // these method names.
        auto enter = [this](auto& actor) {
            actor.PlayAnimation(Clip("ready"));
            actor.SetAnimationEvent({kReadyEndFrame});
        };
        Client() ? enter(*client_owner_) : enter(*server_owner_);
    }
    // Both sides blend into the idle clip, but the change of state is made on the server alone.
    void OnAnimationEvent(int frame) override {
        if (frame != kReadyEndFrame)
            return;
        if (Client()) {
            client_owner_->PlayAnimationFade(Clip("idle"), kFade);
            return;
        }
        server_owner_->PlayAnimationFade(Clip("idle"), kFade);
        server_owner_->ChangeState("idle");
    }
};

class NonDefenceSheathe final : public NonDefenceState {
public:
    using NonDefenceState::NonDefenceState;
    void Enter(const ScriptParams&) override {
        auto enter = [this](auto& actor) {
            actor.PlayAnimation(Clip("sheathe"));
            actor.SetAnimationEvent({row_.sheatheEndFrame});
        };
        Client() ? enter(*client_owner_) : enter(*server_owner_);
    }
    // Ends in the standing clip without a change of state, so the monster remains in sheathe until
    // something else moves it.
    void OnAnimationEvent(int frame) override {
        if (frame != row_.sheatheEndFrame)
            return;
        if (Client())
            client_owner_->PlayAnimationFade(Clip("idle_stand"), kFade);
        else
            server_owner_->PlayAnimationFade(Clip("idle_stand"), kFade);
    }
};

class NonDefenceStun final : public NonDefenceState {
public:
    using NonDefenceState::NonDefenceState;
    // No animation event is set: the stun lasts as long as the actor's stunnedCount says, and
    // Update polls it. The skill slots are shut on both sides and opened again in Exit.
    void Enter(const ScriptParams&) override {
        auto enter = [this](auto& actor) {
            Ops::Skills(actor).InactiveSlotAll();
            actor.PlayAnimation(Clip("stun"));
        };
        Client() ? enter(*client_owner_) : enter(*server_owner_);
    }
    void Update(float) override {
        auto update = [](auto& actor) {
            // Both conditions are needed: a monster with no hit points left must not return to
            // idle when its stun runs out.
            if (Ops::Hp(actor) > 0 && actor.stunnedCount == 0)
                actor.ChangeState("idle");
        };
        Client() ? update(*client_owner_) : update(*server_owner_);
    }
    void Exit() override {
        if (Client())
            Ops::Skills(*client_owner_).ActiveSlotAll();
        else
            Ops::Skills(*server_owner_).ActiveSlotAll();
    }
};

// A timed stagger that returns to idle at frame 104 on both sides. The skill slots are closed and
// reopened on the server alone, so Enter and Exit have to stay in step.
class NonDefenceKnockback final : public NonDefenceState {
public:
    using NonDefenceState::NonDefenceState;
    void Enter(const ScriptParams&) override {
        auto enter = [this](auto& actor) {
            actor.PlayAnimation(Clip("damaged"));
            actor.SetAnimationEvent({kKnockbackEndFrame});
        };
        if (Client()) {
            enter(*client_owner_);
            return;
        }
        enter(*server_owner_);
        server_owner_->skillController.InactiveSlotAll();
    }
    void OnAnimationEvent(int frame) override {
        if (frame != kKnockbackEndFrame)
            return;
        if (Client())
            client_owner_->ChangeState("idle");
        else
            server_owner_->ChangeState("idle");
    }
    // Reopens the slots however the state ends, including when another state cuts in before the
    // end frame.
    void Exit() override {
        if (!Client())
            server_owner_->skillController.ActiveSlotAll();
    }
};

class NonDefenceDeath final : public NonDefenceState {
public:
    using NonDefenceState::NonDefenceState;
    // A final state: no event is set, Update does nothing and the skill lock isn't released here.
    // The collider is switched off on the client.
    void Enter(const ScriptParams&) override {
        if (Client()) {
            client_owner_->PlayAnimation(Clip("death"));
            Ops::Skills(*client_owner_).Lock();
            client_owner_->DisableCollider();
            return;
        }
        server_owner_->PlayAnimation(Clip("death"));
        server_owner_->skillController.Lock();
    }
};

// ---- attacks ----

double DamageValue(const ServerActor& actor, int endFrame) {
    return SkillFunction::takeMonsterValue(actor.attackPower(), endFrame, 1);
}

// A directional attack in four server steps. At BlockFrame01 a feint without damage goes out, at
// BlockFrame02 the opponent's guard is checked, at HitFrame01 an unguarded blow lands, and at
// EndFrame the monster goes idle. For the axe's attack_left these are frames 50, 55, 58 and 102.
// The client merely presents the swing.
class NonDefenceAttack final : public NonDefenceState {
public:
    NonDefenceAttack(const NonDefenceRow& row, const DirectionalRow& attack)
        : NonDefenceState(row)
        , BlockFrame01(attack.BlockFrame01)
        , BlockFrame02(attack.BlockFrame02)
        , EffectFrame01(attack.EffectFrame01)
        , HitFrame01(attack.HitFrame01)
        , EndFrame(attack.EndFrame)
        , attack_(attack) {}

    void Enter(const ScriptParams&) override {
        // Cleared on entry, since a guarded strike from an earlier run would otherwise suppress
        // this run's hit.
        block = false;
        if (Client()) {
            ClientActor& actor = *client_owner_;
            // The hint shows the crossed stance, 3 for attack_left, and is left out in hard mode.
            if (actor.GetNumber(kHardMode) == 0)
                BattleController::HighlightStance(attack_.hint, 1.0f);
            actor.SetNumber(kStance, attack_.stance);
            actor.StopAnimation();
            actor.PlayAnimationFade(attack_.clip, kFade);
            // The client asks for its sound and hit frames only; the guard frames and the end of
            // the state belong to the server.
            actor.SetAnimationEvent({EffectFrame01, HitFrame01});
            return;
        }
        ServerActor& actor = *server_owner_;
        actor.SetNumber(kStance, attack_.stance);
        actor.StopAnimation();
        actor.PlayAnimationFade(attack_.clip, kFade);
        actor.SetAnimationEvent({BlockFrame01, BlockFrame02, HitFrame01, EndFrame});
    }
    void Exit() override {
        if (Client())
            Ops::Skills(*client_owner_).Unlock();
        else
            server_owner_->skillController.Unlock();
    }
    void OnAnimationEvent(int frame) override {
        if (Client()) {
            PresentFrame(frame);
            return;
        }
        ServerActor& actor = *server_owner_;
        // Looked up afresh for each event, as the target may be gone by a later frame. The end of
        // the attack doesn't depend on having one.
        const std::shared_ptr<ServerActor> opponent = actor.GetTarget();
        if (frame == BlockFrame01) {
            if (opponent)
                Function::AttackTargetRange(actor, *opponent, AttackType::Fake, 0, 0, 0);
        } else if (frame == BlockFrame02) {
            // Against a posture count of exactly 1 the physical blow is dealt now instead of at
            // HitFrame01. The flag then keeps the later frame from striking a second time.
            if (opponent && opponent->defensivePostureCount == 1) {
                Function::AttackTargetRange(actor, *opponent, AttackType::Physics,
                                            DamageValue(actor, EndFrame), 0, 0);
                block = true;
            }
        } else if (frame == HitFrame01) {
            if (!block && opponent) {
                const bool hit = Function::AttackTargetRange(actor, *opponent, AttackType::Physics,
                                                             DamageValue(actor, EndFrame), 0, 0);
                // Bleeding needs a landed hit at HitFrame01, a row that bleeds (the polearm) and
                // difficulty 10. The second parameter is a tenth of the attack power, so 200 gives
                // 20. A blow dealt at BlockFrame02 doesn't attach it.
                if (hit && row_.bleeds && actor.difficulty == kBleedingDifficulty) {
                    const ScriptParams bleeding{ScriptValue(5),
                                                ScriptValue(static_cast<float>(actor.attackPower() * 0.1))};
                    opponent->AttachEffect(actor, "bleeding", bleeding);
                }
            }
        } else if (frame == EndFrame) {
            actor.ChangeState("idle");
        }
    }

    const int BlockFrame01, BlockFrame02, EffectFrame01, HitFrame01, EndFrame;
    bool block = false;

private:
    // Presentation on the client, with no damage dealt. The camera shakes whether or not the blow
    // connects, while the hit sound and particle depend on the client's own range check.
    void PresentFrame(int frame) {
        ClientActor& actor = *client_owner_;
        if (frame == EffectFrame01) {
            Function::attackSound();
        } else if (frame == HitFrame01) {
            Function::CameraShake(0, 0.3f, 0.5f);
            ClientActor* opponent = actor.GetTarget();
            if (opponent && Function::IsInRange(actor, *opponent, 0, 0)) {
                Function::beAttackedSound();
                Function::SpawnParticle(*opponent, attack_.particle, {});
            }
        }
    }

    const DirectionalRow& attack_;
};

// A heavy blow with no feint and no guard check: the server acts at HitFrame01 and EndFrame alone.
// The client spreads its effects over the charge at entry, the trail, the swing and the impact.
class NonDefenceStrong final : public NonDefenceState {
public:
    explicit NonDefenceStrong(const NonDefenceRow& row)
        : NonDefenceState(row)
        , EffectFrame02(row.strong.EffectFrame02)
        , EffectFrame01(row.strong.EffectFrame01)
        , HitFrame01(row.strong.HitFrame01)
        , EndFrame(row.strong.EndFrame) {}

    void Enter(const ScriptParams&) override {
        if (Client()) {
            ClientActor& actor = *client_owner_;
            charge = Function::SpawnParticle(actor, row_.strong.chargeParticle, "Bip001 Prop1");
            actor.PlayAnimationFade(row_.strong.clip, kStrongFade);
            actor.SetAnimationEvent({EffectFrame02, EffectFrame01, HitFrame01});
            return;
        }
        server_owner_->PlayAnimationFade(row_.strong.clip, kStrongFade);
        server_owner_->SetAnimationEvent({HitFrame01, EndFrame});
    }
    void Exit() override {
        if (!Client())
            return;
        // The trail and ground effects are removed here so that an interrupted attack doesn't
        // leave them standing. Clearing the handles keeps a later run that ends before
        // EffectFrame02 from despawning the old objects again.
        Function::DespawnParticle(trail);
        Function::DespawnParticle(ground);
        trail = nullptr;
        ground = nullptr;
    }
    void OnAnimationEvent(int frame) override {
        if (Client()) {
            PresentFrame(frame);
            return;
        }
        ServerActor& actor = *server_owner_;
        if (frame == HitFrame01) {
            const std::shared_ptr<ServerActor> opponent = actor.GetTarget();
            // Deals penetration damage at twice the directional value, so 30 becomes 60. Hit stop
            // and knockback follow only when the strike reports a hit.
            if (opponent && Function::AttackTargetRange(actor, *opponent, AttackType::Penetration,
                                                        2.0 * DamageValue(actor, EndFrame), 0, 0)) {
                actor.PlayHitStop();
                opponent->ChangeState("knockback");
            }
        } else if (frame == EndFrame) {
            actor.ChangeState("idle");
        }
    }

    const int EffectFrame02, EffectFrame01, HitFrame01, EndFrame;
    engine::Handle<engine::GameObject> charge;
    engine::Handle<engine::GameObject> trail;
    engine::Handle<engine::GameObject> ground;

private:
    void PresentFrame(int frame) {
        ClientActor& actor = *client_owner_;
        ClientActor* opponent = actor.GetTarget();
        if (frame == EffectFrame02) {
            trail = Function::SpawnParticle(actor, row_.strong.trailParticle, {});
            // The axe puts the ground effect on its target, which may be missing, hence the check
            // below; the polearm puts it on itself.
            ClientActor* groundActor = row_.strong.groundOnTarget ? opponent : &actor;
            if (groundActor)
                ground = Function::SpawnParticle(*groundActor, "Hit_Ground_Strong", {});
        } else if (frame == EffectFrame01) {
            // The swing is heard three frames after the trail appears: 70 after 67 for the axe, 89
            // after 86 for the polearm.
            Function::SpawnSound(Names::kStrongSwing);
        } else if (frame == HitFrame01) {
            Function::CameraShake(0, 0.5f, 1.0f);
            if (opponent && Function::IsInRange(actor, *opponent, 0, 0)) {
                actor.PlayHitStop();
                Function::beAttackedSound();
            }
        }
    }
};

// An evade that turns into an attack. The actor's depth is 1 from entry, which keeps an idle
// opponent from asking its FSM, and returns to 0 at the hit frame or on leaving the state. The
// strike follows the same feint, guard check and hit as the directional attacks.
class NonDefenceEvade final : public NonDefenceState {
public:
    explicit NonDefenceEvade(const NonDefenceRow& row)
        : NonDefenceState(row)
        , EffectFrame01(row.evade.EffectFrame01)
        , BlockFrame01(row.evade.BlockFrame01)
        , BlockFrame02(row.evade.BlockFrame02)
        , SoundFrame01(row.evade.SoundFrame01)
        , HitFrame01(row.evade.HitFrame01)
        , EndFrame(row.evade.EndFrame)
        , EffectFrame02(row.evade.EffectFrame02) {}

    void Enter(const ScriptParams&) override {
        block = false;
        if (Client()) {
            ClientActor& actor = *client_owner_;
            Function::SpawnParticle(actor, "Evade_Dust", {});
            // The hint is stance 2 here, the one in which a defending monster answers an evade
            // attack with block_up.
            if (actor.GetNumber(kHardMode) == 0)
                BattleController::HighlightStance(2, 1.5f);
            actor.depth = 1;
            actor.StopAnimation();
            actor.PlayAnimationFade(row_.evade.clip, kStrongFade);
            actor.SetAnimationEvent({SoundFrame01, EffectFrame01, EffectFrame02, HitFrame01});
            return;
        }
        ServerActor& actor = *server_owner_;
        actor.depth = 1;
        actor.StopAnimation();
        actor.PlayAnimationFade(row_.evade.clip, kStrongFade);
        // The frames needn't be listed by step, but EndFrame has to be among them, since that
        // event is what returns the monster to idle.
        actor.SetAnimationEvent({BlockFrame01, BlockFrame02, HitFrame01, EffectFrame02, EndFrame});
    }
    // Covers the runs that don't reach the reset at HitFrame01: an interrupted evade, or a server
    // strike already dealt at BlockFrame02. A leftover depth of 1 would hold the opponent's idle
    // back from its FSM.
    void Exit() override {
        if (Client())
            client_owner_->depth = 0;
        else
            server_owner_->depth = 0;
    }
    void OnAnimationEvent(int frame) override {
        if (Client()) {
            PresentFrame(frame);
            return;
        }
        ServerActor& actor = *server_owner_;
        const std::shared_ptr<ServerActor> opponent = actor.GetTarget();
        if (frame == BlockFrame01) {
            // No feint is sent to an opponent that is itself at a positive depth.
            if (opponent && opponent->depth <= 0)
                Function::AttackTarget(actor, *opponent, AttackType::Fake, 0);
        } else if (frame == BlockFrame02) {
            // The guarded blow is dealt through AttackTarget, without the range arguments the
            // unguarded one takes, and it replaces the hit at HitFrame01.
            if (opponent && opponent->defensivePostureCount == 1) {
                Function::AttackTarget(actor, *opponent, AttackType::Physics, DamageValue(actor, EndFrame));
                block = true;
            }
        } else if (frame == HitFrame01) {
            if (!block) {
                // The monster leaves its evade depth before it strikes, and does so even when
                // there is no opponent or the blow misses.
                actor.depth = 0;
                if (opponent && Function::AttackTargetRange(actor, *opponent, AttackType::Physics,
                                                            DamageValue(actor, EndFrame), 0, 0))
                    actor.PlayHitStop();
            }
        } else if (frame == EndFrame) {
            actor.ChangeState("idle");
        }
    }

    const int EffectFrame01, BlockFrame01, BlockFrame02, SoundFrame01, HitFrame01, EndFrame, EffectFrame02;
    bool block = false;

private:
    void PresentFrame(int frame) {
        ClientActor& actor = *client_owner_;
        // The order of these tests doesn't set the order of events: by the row's frames the dash
        // effect (77 or 91) comes before the sound (103 or 102).
        if (frame == SoundFrame01) {
            Function::attackSound();
        } else if (frame == EffectFrame01) {
            Function::SpawnParticle(actor, row_.evade.dashParticle, {});
            Function::SpawnParticle(actor, "Evade_Dash_Body", "Bip001 Spine");
        } else if (frame == HitFrame01) {
            actor.depth = 0;
            Function::CameraShake(0, 0.5f, 0.75f);
            ClientActor* opponent = actor.GetTarget();
            // Hit stop, sound and the impact particle need the opponent within range; the camera
            // shake above doesn't.
            if (opponent && Function::IsInRange(actor, *opponent, 0, 0)) {
                actor.PlayHitStop();
                Function::beAttackedSound();
                Function::SpawnParticle(*opponent, "Hit_Ground_Weak", {});
            }
        }
    }
};

// First half of the recoil after a blocked attack. The server holds the loop clip until frame 30
// and then moves to the end state of the same direction.
class NonDefenceRecoilLoop final : public NonDefenceState {
public:
    NonDefenceRecoilLoop(const NonDefenceRow& row, const RecoilRow& recoil)
        : NonDefenceState(row)
        , clip_(Clip(Join("attack_blocked_", recoil.direction, "_loop")))
        , endKey_(Join("attack_blocked_", recoil.direction, "_end")) {}

    void Enter(const ScriptParams&) override {
        if (Client()) {
            client_owner_->StopAnimation();
            client_owner_->PlayAnimation(clip_);
            return;
        }
        ServerActor& actor = *server_owner_;
        actor.StopAnimation();
        actor.PlayAnimation(clip_);
        // Skills are locked during the recoil and released in Exit. The end state takes its own
        // lock, so neither relies on the other to release it.
        actor.skillController.Lock();
        actor.SetAnimationEvent({kRecoilLoopFrame});
    }
    void OnAnimationEvent(int frame) override {
        if (!Client() && frame == kRecoilLoopFrame)
            server_owner_->ChangeState(endKey_);
    }
    void Exit() override {
        if (!Client())
            server_owner_->skillController.Unlock();
    }

private:
    std::string clip_;
    std::string endKey_;
};

// Second half of the recoil: plays the direction's end clip at the row's speed with skills locked,
// then returns to idle at the row's end frame on the server.
class NonDefenceRecoilEnd final : public NonDefenceState {
public:
    NonDefenceRecoilEnd(const NonDefenceRow& row, const RecoilRow& recoil)
        : NonDefenceState(row)
        , recoil_(recoil)
        , clip_(Clip(Join("attack_blocked_", recoil.direction, "_end"))) {}

    void Enter(const ScriptParams&) override {
        if (Client()) {
            client_owner_->SetAnimationSpeed(recoil_.speed);
            client_owner_->PlayAnimation(clip_);
            return;
        }
        ServerActor& actor = *server_owner_;
        // The speed stays on the actor rather than on the clip, so it lasts until Exit puts it
        // back.
        actor.animationSpeed = recoil_.speed;
        actor.PlayAnimation(clip_);
        actor.skillController.Lock();
        actor.SetAnimationEvent({recoil_.endFrame});
    }
    void OnAnimationEvent(int frame) override {
        if (!Client() && frame == recoil_.endFrame)
            server_owner_->ChangeState("idle");
    }
    // Restoring 1.0 is essential on both sides; without it the idle and the attacks that follow
    // would run at the recoil's speed.
    void Exit() override {
        if (Client()) {
            client_owner_->SetAnimationSpeed(1.0f);
            return;
        }
        server_owner_->animationSpeed = 1.0f;
        server_owner_->skillController.Unlock();
    }

private:
    const RecoilRow& recoil_;
    std::string clip_;
};

// Registers a state that is built from the monster's row alone; attacks and recoils need a second
// row and are registered directly. The name is put together at once, so the factory captures the
// row and not the key.
template <class T>
void RegisterState(const NonDefenceRow& row, std::string_view key) {
    Script::RegisterActorStateScript(Join("Battle.Monster.", row.prefix, Join(".", key)),
                                     [&row] { return std::unique_ptr<ActorStateScript>(new T(row)); });
}

} // namespace

// Gives each row its actor script and 17 states: eight plain ones, three attacks and six recoils.
// These are the same 17 keys that NonDefenceActor's Setup maps, so the two lists must change
// together.
void RegisterNonDefenceScripts() {
    for (const NonDefenceRow& row : kRows) {
        Script::RegisterActorScript(Join("Battle.Monster.", row.prefix, ".actor"), [&row] {
            return std::unique_ptr<ActorScript>(new NonDefenceActor(row));
        });
        RegisterState<NonDefenceIdle>(row, "idle");
        RegisterState<NonDefenceReady>(row, "ready");
        RegisterState<NonDefenceSheathe>(row, "sheathe");
        RegisterState<NonDefenceStun>(row, "stun");
        RegisterState<NonDefenceKnockback>(row, "knockback");
        RegisterState<NonDefenceDeath>(row, "death");
        RegisterState<NonDefenceStrong>(row, "strong_attack_up");
        RegisterState<NonDefenceEvade>(row, "evade_attack");
        // The loop variable is a reference to an element of kRows, so capturing it by reference
        // stays valid after the loop. Iterating by value would leave the factory pointing at a
        // dead copy.
        for (const DirectionalRow& attack : row.attacks)
            Script::RegisterActorStateScript(
                Join("Battle.Monster.", row.prefix, Join(".", attack.key)), [&row, &attack] {
                    return std::unique_ptr<ActorStateScript>(new NonDefenceAttack(row, attack));
                });
        // One recoil row yields two states: for "left", attack_blocked_left_loop and
        // attack_blocked_left_end. The loop state changes to the end state by key, so both must
        // exist for a direction.
        for (const RecoilRow& recoil : row.recoils) {
            Script::RegisterActorStateScript(
                Join("Battle.Monster.", row.prefix, Join(".attack_blocked_", recoil.direction, "_loop")),
                [&row, &recoil] {
                    return std::unique_ptr<ActorStateScript>(new NonDefenceRecoilLoop(row, recoil));
                });
            Script::RegisterActorStateScript(
                Join("Battle.Monster.", row.prefix, Join(".attack_blocked_", recoil.direction, "_end")),
                [&row, &recoil] {
                    return std::unique_ptr<ActorStateScript>(new NonDefenceRecoilEnd(row, recoil));
                });
        }
    }
}

} // namespace qorn::Battle::Monster

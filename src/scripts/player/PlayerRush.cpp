/*
 * Runs the opening rush in two states, the run-in and the strike. Both lock the skills while they
 * last, and the client alone moves the actor. At the hit frame the server sends the target into
 * knockback while the client shows particle, camera shake and sounds. When the strike is left, the
 * server gives a player the effects of the passives that fit the opponent's weapon and the
 * consumable flags. The chargeType number stays on the actor from the run-in until the strike is
 * left.
 */
#include "battle/ClientActor.h"
#include "battle/Function.h"
#include "battle/ServerActor.h"
#include "scripts/player/ActorOps.h"
#include "scripts/player/PlayerStates.h"

namespace qorn::Battle::Player {

namespace {

const InternedName kChargeType("chargeType");
constexpr float kStrikeFade = 0.1f;

// The knowledge of an opponent's weapon: the flag that names it, its pattern number (read by the
// one-handed sword) and the passives with the effects they grant.
struct Knowledge {
    std::string_view flag;
    int patternNumber; // 0: not recognised by pattern number
    int firstPassive;
    std::string_view firstEffect;
    int secondPassive;
    std::string_view secondEffect;
};
// The first matching entry is used. The last one has pattern number 0, so a one-handed attacker
// never matches it, while the other kinds find it by its flag.
constexpr std::array<Knowledge, 4> kKnowledge = {{
    {"polearm", 1, 600, "knowledge_battle_1_polearm", 700, "knowledge_battle_2_polearm"},
    {"axe", 2, 601, "knowledge_battle_1_axe", 701, "knowledge_battle_2_axe"},
    {"sword", 3, 602, "knowledge_battle_1_sword", 702, "knowledge_battle_2_sword"},
    {"onehand_sword", 0, 603, "knowledge_battle_1_onehand_sword", 703, "knowledge_battle_2_onehand_sword"},
}};

// An attack buff reads a duration, an attack power and an attack factor; a damage reduction a duration
// and a factor; the periodic heal a duration and an amount.
ScriptParams ThreeValues(const AbilityValues& a) {
    // The last value is divided by 100 to make a factor, so 15 becomes 0.15; the first two pass
    // unchanged.
    return {ScriptValue(a[0]), ScriptValue(a[1]), ScriptValue(a[2] / 100.0)};
}
ScriptParams Reduction(const AbilityValues& a) {
    return {ScriptValue(a[0]), ScriptValue(a[1] / 100.0)};
}
ScriptParams Periodic(const AbilityValues& a) {
    return {ScriptValue(a[0]), ScriptValue(a[1])};
}

// The effect is attached only if the actor owns the passive, whose ability values fill the
// parameters. The function pointer picks the layout, since the effects read different numbers of
// values.
void Grant(ServerActor& actor, int passive, std::string_view effect,
           ScriptParams (*values)(const AbilityValues&)) {
    if (PassiveSkill::IsExist(actor, passive))
        actor.AttachEffect(actor, effect, values(PassiveSkill::GetAbilityStats(actor, passive)));
}

const Knowledge* OpponentWeapon(const WeaponRow& row, const ServerActor& opponent) {
    for (const Knowledge& knowledge : kKnowledge) {
        // For a one-handed attacker, an opponent of type 2 selects "axe" and with it passives 601
        // and 701. Other attackers ignore the type and look for a flag equal to 1.
        const bool match = row.onehand
                               ? knowledge.patternNumber != 0 && opponent.type == knowledge.patternNumber
                               : opponent.GetNumber(knowledge.flag) == 1.0;
        if (match)
            return &knowledge;
    }
    return nullptr;
}

} // namespace

// ---- charge ----

void PlayerCharge::Enter(const ScriptParams&) {
    auto enter = [this](auto& actor) {
        actor.SetNumber(kChargeType, 2.0);
        type = actor.GetNumber(kChargeType);
        actor.PlayAnimation(row_.runLoopClip);
        Ops::Skills(actor).Lock();
        // Lock and slot state are separate switches, so Exit has to undo both.
        Ops::Skills(actor).InactiveSlotAll();
    };
    if (Client())
        enter(*client_owner_);
    else
        enter(*server_owner_);
}

void PlayerCharge::Update(float deltaTime) {
    // Positions exist only on the presentation side.
    if (Client())
        client_owner_->UpdateMove(client_owner_->moveDirection, kRunSpeed * deltaTime);
}

void PlayerCharge::Exit() {
    if (Client()) {
        client_owner_->SetupStartPosition();
        Ops::Skills(*client_owner_).Unlock();
        Ops::Skills(*client_owner_).ActiveSlotAll();
        return;
    }
    Ops::Skills(*server_owner_).Unlock();
    Ops::Skills(*server_owner_).ActiveSlotAll();
}

// ---- charge_end ----

void PlayerChargeEnd::Enter(const ScriptParams&) {
    auto enter = [this](auto& actor) {
        actor.PlayAnimationFade(row_.strikeClip, kStrikeFade);
        Ops::Skills(actor).Lock();
        if (!row_.onehand)
            Ops::Skills(actor).InactiveSlotAll();
    };
    if (Client()) {
        enter(*client_owner_);
        // The client arms the sound and hit frames, the server the hit and end frames (for Sword
        // 43 and 45 against 45 and 104), so the server times the return to idle.
        client_owner_->SetAnimationEvent({soundFrame01, hitFrame});
    } else {
        enter(*server_owner_);
        server_owner_->SetAnimationEvent({hitFrame, endFrame});
    }
}

void PlayerChargeEnd::OnAnimationEvent(int frame) {
    if (frame == soundFrame01) {
        if (Client())
            Function::attackSound();
    } else if (frame == hitFrame) {
        if (Client()) {
            ClientActor& actor = *client_owner_;
            // Only the particle needs a target; the shake and the sounds follow either way.
            if (ClientActor* target = actor.GetTarget())
                Function::SpawnParticle(*target, Names::kStrikeParticle, {});
            Function::CameraShake(0, 0.3f, 0.5f);
            // This relies on the upper bound 4 being excluded: picks 1 to 3 become indices 0 to 2,
            // and kStrikeVoices has just three entries.
            const int pick = Ops::RandomRange(actor, 1, 4);
            Function::SpawnSound(Names::kStrikeVoices[static_cast<std::size_t>(pick - 1)]);
            Function::beAttackedSound();
            if (!row_.onehand)
                Ops::Skills(actor).ActiveSlotAll();
        } else {
            ServerActor& actor = *server_owner_;
            if (std::shared_ptr<ServerActor> target = actor.GetTarget())
                target->ChangeState("knockback");
            // The slots come back at the hit, while the lock lasts until Exit.
            if (!row_.onehand)
                Ops::Skills(actor).ActiveSlotAll();
        }
    } else if (frame == endFrame) {
        if (Client())
            client_owner_->ChangeState("idle");
        else
            server_owner_->ChangeState("idle");
    }
}

void PlayerChargeEnd::Exit() {
    if (Client()) {
        ClientActor& actor = *client_owner_;
        actor.SetupStartPosition();
        Ops::Skills(actor).Unlock();
        // Repeated here because the strike can be left before its hit frame, which would otherwise
        // leave the slots inactive.
        if (!row_.onehand)
            Ops::Skills(actor).ActiveSlotAll();
        actor.SetNumber(kChargeType, 0.0);
        return;
    }
    ServerActor& actor = *server_owner_;
    Ops::Skills(actor).Unlock();
    if (!row_.onehand)
        Ops::Skills(actor).ActiveSlotAll();
    actor.SetNumber(kChargeType, 0.0);
    // Granting on Exit means that a strike cut short still gives the effects.
    if (actor.isPlayer)
        GrantPassives(actor);
}

void PlayerChargeEnd::GrantPassives(ServerActor& actor) {
    // Without a target or a recognised weapon only the knowledge effects are skipped; the
    // consumables below are still checked.
    if (std::shared_ptr<ServerActor> opponent = actor.GetTarget()) {
        if (const Knowledge* knowledge = OpponentWeapon(row_, *opponent)) {
            Grant(actor, knowledge->firstPassive, knowledge->firstEffect, ThreeValues);
            Grant(actor, knowledge->secondPassive, knowledge->secondEffect, Reduction);
        }
    }
    // Each flag is tested on its own, so together with both knowledge passives one exit can attach
    // up to five effects.
    if (actor.GetNumber("consumable_attack") == 1.0)
        Grant(actor, 800, "reinforce_attack", ThreeValues);
    if (actor.GetNumber("consumable_defence") == 1.0)
        Grant(actor, 801, "reinforce_defense", Reduction);
    if (actor.GetNumber("consumable_healing") == 1.0)
        Grant(actor, 802, "reinforce_recovery", Periodic);
}

} // namespace qorn::Battle::Player

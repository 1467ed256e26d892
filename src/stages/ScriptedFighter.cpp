#include "stages/ScriptedFighter.h"

#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "battle/SkillInfo.h"

#include <string_view>

namespace qorn {

namespace {

// The HUD's slots as the skill table numbers them: the directional attack (and the idle's fast attack or
// a parry's counter), the strong attack, the evade attack and the three guards.
constexpr int kAttackSlot = 0;
constexpr int kStrongSlot = 1;
constexpr int kEvadeSlot = 2;
constexpr int kGuardLeftSlot = 3;
constexpr int kGuardUpSlot = 4;
constexpr int kGuardRightSlot = 5;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool Ready(ServerActor& actor, int index) {
    const ServerSkillSlot* slot = actor.skillController.GetSlot(index);
    return slot && slot->isEnable() && slot->skill && slot->skill->cooldown <= 0.0f;
}

// The strong attack pierces a raised guard and the evade attack slips past the opponent's reach, so
// the fighter opens with them whenever they are ready; a guarding opponent would otherwise parry
// every directional attack.
int PickAttack(ServerActor& actor) {
    if (Ready(actor, kStrongSlot))
        return kStrongSlot;
    if (Ready(actor, kEvadeSlot))
        return kEvadeSlot;
    return kAttackSlot;
}

} // namespace

void ScriptedFighter::Play(ServerSimulator& simulation, ServerActor& player, const ServerActor& monster) {
    const std::string_view own = player.currentStateName();
    const std::string_view theirs = monster.currentStateName();
    int slot = -1;
    if (Contains(own, "attack_blocked"))
        parried_ = true;
    if (Contains(own, "idle") && parried_ && Contains(theirs, "idle")) {
        // Parried: turn, as the stance selector would, to a side the opponent's stance does not mirror.
        parried_ = false;
        const int stance = static_cast<int>(player.GetNumber("stance"));
        const int mirrored = 4 - static_cast<int>(monster.GetNumber("stance"));
        if (stance == mirrored) {
            simulation.ChangeStance(player.remoteId, stance % 3 + 1);
            return;
        }
    }
    if (Contains(own, "block")) {
        // A parry puts the counter into the attack slot.
        const ServerSkillSlot* attackSlot = player.skillController.GetSlot(kAttackSlot);
        if (attackSlot && attackSlot->isEnable() && attackSlot->skill && attackSlot->skill->data &&
            Contains(attackSlot->skill->data->name, "counter"))
            slot = kAttackSlot;
    } else if (Contains(own, "idle")) {
        // The guard mirrors the feint: an attack from the opponent's left arrives on the right.
        if (Contains(theirs, "attack_left"))
            slot = kGuardRightSlot;
        else if (Contains(theirs, "attack_right"))
            slot = kGuardLeftSlot;
        else if (Contains(theirs, "attack_up") && !Contains(theirs, "strong"))
            slot = kGuardUpSlot;
        else if (Contains(theirs, "idle"))
            slot = PickAttack(player);
    }
    if (slot >= 0)
        eventBus_->Broadcast<int>("RequestReserveSkill", slot);
}

} // namespace qorn

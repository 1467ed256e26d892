/*
 * Registers the built-in battle scripts by installing the monster AI, then calling the player,
 * effect, skill and monster registration functions in that order.
 */
#include "battle/ScriptRegistration.h"

#include "ai/FSM.h"
#include "scripts/effects/EffectScripts.h"
#include "scripts/monster/MonsterScripts.h"
#include "scripts/player/PlayerScripts.h"
#include "scripts/skills/SkillScripts.h"

namespace qorn::Battle {

void RegisterBuiltInScripts() {
    // One line per script folder.
    InstallMonsterAI();
    Player::RegisterPlayerScripts();
    Effects::RegisterEffectScripts();
    Skills::RegisterSkillScripts();
    Monster::RegisterMonsterScripts();
}

} // namespace qorn::Battle

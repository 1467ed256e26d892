#pragma once

namespace qorn::Battle {

// Binds every script class to its name in the factory. The factory runs it once, on its first use.
// Declared here for the factory; defined in src/scripts/ScriptRegistration.cpp, above the battle, with
// one call per script folder (player states, effects, skills, monster scripts) and the monster AI to
// that folder's registration function, for example:
//
//     // src/scripts/effects/EffectScripts.cpp
//     void RegisterEffectScripts() {
//         Script::RegisterActorEffectScript<StunEffect>("Battle.Effect.stun");
//         ...
//     }
void RegisterBuiltInScripts();

} // namespace qorn::Battle

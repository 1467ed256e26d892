#pragma once

namespace qorn::Battle {

// Binds every script class that is built to its name in the factory. The factory runs it once, on its
// first use. Each script folder (player states, effects, skills, monster scripts) adds one call here to
// its own registration function, for example:
//
//     // src/scripts/effects/EffectScripts.cpp
//     void RegisterEffectScripts() {
//         Script::RegisterActorEffectScript<StunEffect>("Battle.Effect.stun");
//         ...
//     }
void RegisterBuiltInScripts();

} // namespace qorn::Battle

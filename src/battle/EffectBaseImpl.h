/*
 * Passes an effect's enter, reapply, exit and update on to its script, and detaches the effect
 * once its time is up.
 */
#pragma once

// The member definitions of EffectBase.h; included by the one file of each side that instantiates them.

#include "battle/EffectBase.h"

namespace qorn {

template <class Actor>
void EffectBase<Actor>::Enter(const Battle::ScriptParams& parameters) {
    // Without a script, or when ForScript returns false, nothing runs.
    if (!script)
        return;
    Battle::ScriptParams given;
    if (Battle::ScriptParams::ForScript(parameters, given))
        script->Enter(given);
}

template <class Actor>
void EffectBase<Actor>::Reapply(const Battle::ScriptParams& parameters) {
    if (!script)
        return;
    Battle::ScriptParams given;
    if (Battle::ScriptParams::ForScript(parameters, given))
        script->Reapply(given);
}

template <class Actor>
void EffectBase<Actor>::Exit() {
    if (script)
        script->Exit();
}

template <class Actor>
void EffectBase<Actor>::UpdateTimed(float deltaTime, float limitAbove) {
    if (durationTime > limitAbove) {
        elapsedTime += deltaTime;
        // Strictly greater: with a duration of 2, the script still updates at exactly 2. A timed
        // effect needs its target set.
        if (elapsedTime > durationTime) {
            target->DetachEffect(name());
            return;
        }
    }
    if (script)
        script->Update(deltaTime);
}

} // namespace qorn

/*
 * Sets up an effect on an actor by building its script from the record's name, then drives the
 * timer that the script sets.
 */
#include "battle/ServerEffect.h"

#include "battle/EffectBaseImpl.h"
#include "battle/Script.h"
#include "battle/ServerActor.h"

#include <string>

namespace qorn {

template class EffectBase<ServerActor>;

void ServerEffect::Initialize(ServerActor& casterActor, ServerActor& carrier, EffectDataPtr effectData) {
    std::string scriptName = "Battle.Effect.";
    scriptName += effectData->name;
    script = Battle::Script::CreateActorEffectScript(scriptName);
    target = &carrier;
    data = std::move(effectData);
    caster = casterActor.weak_from_this();
    // Runs last, so the script sees target, data and caster filled in.
    if (script)
        script->Init(casterActor, carrier, *this);
}

void ServerEffect::Update(float deltaTime) {
    UpdateTimed(deltaTime, 0.0f);
}

} // namespace qorn

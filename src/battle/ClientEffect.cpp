#include "battle/ClientEffect.h"

#include "battle/ClientActor.h"
#include "battle/EffectBaseImpl.h"
#include "battle/Script.h"

#include <limits>
#include <string>

namespace qorn {

template class EffectBase<ClientActor>;

float ClientEffect::progress() const {
    // A zero duration would divide by zero; such an effect never runs out, so it reads full.
    if (durationTime <= 0.0f)
        return 1.0f;
    return 1.0f - elapsedTime / durationTime;
}

void ClientEffect::Initialize(ClientActor& casterActor, ClientActor& carrier, EffectDataPtr effectData) {
    std::string scriptName = "Battle.Effect.";
    scriptName += effectData->name;
    script = Battle::Script::CreateActorEffectScript(scriptName);
    // The script is initialised before the record and carrier are set.
    if (script)
        script->Init(casterActor, carrier, *this);
    data = std::move(effectData);
    caster = engine::Handle<ClientActor>(&casterActor);
    target = &carrier;
}

void ClientEffect::Update(float deltaTime) {
    UpdateTimed(deltaTime, std::numeric_limits<float>::min());
}

} // namespace qorn

#include "battle/ClientEffect.h"

#include "battle/ClientActor.h"
#include "battle/Script.h"

#include <limits>
#include <string>

namespace qorn {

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
    if (script)
        script->Init(casterActor, carrier, *this);
    data = std::move(effectData);
    caster = engine::Handle<ClientActor>(&casterActor);
    target = &carrier;
}

void ClientEffect::Enter(const Battle::ScriptParams& parameters) {
    if (!script)
        return;
    Battle::ScriptParams given;
    if (Battle::ScriptParams::ForScript(parameters, given))
        script->Enter(given);
}

void ClientEffect::Reapply(const Battle::ScriptParams& parameters) {
    if (!script)
        return;
    Battle::ScriptParams given;
    if (Battle::ScriptParams::ForScript(parameters, given))
        script->Reapply(given);
}

void ClientEffect::Update(float deltaTime) {
    if (durationTime > std::numeric_limits<float>::min()) {
        elapsedTime += deltaTime;
        if (elapsedTime > durationTime) {
            target->DetachEffect(name());
            return;
        }
    }
    if (script)
        script->Update(deltaTime);
}

void ClientEffect::Exit() {
    if (script)
        script->Exit();
}

} // namespace qorn

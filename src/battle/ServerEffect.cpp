#include "battle/ServerEffect.h"

#include "battle/Script.h"
#include "battle/ServerActor.h"

#include <string>

namespace qorn {

void ServerEffect::Initialize(ServerActor& casterActor, ServerActor& carrier, EffectDataPtr effectData) {
    std::string scriptName = "Battle.Effect.";
    scriptName += effectData->name;
    script = Battle::Script::CreateActorEffectScript(scriptName);
    target = &carrier;
    data = std::move(effectData);
    caster = casterActor.weak_from_this();
    if (script)
        script->Init(casterActor, carrier, *this);
}

void ServerEffect::Enter(const Battle::ScriptParams& parameters) {
    if (!script)
        return;
    Battle::ScriptParams given;
    if (Battle::ScriptParams::ForScript(parameters, given))
        script->Enter(given);
}

void ServerEffect::Reapply(const Battle::ScriptParams& parameters) {
    if (!script)
        return;
    Battle::ScriptParams given;
    if (Battle::ScriptParams::ForScript(parameters, given))
        script->Reapply(given);
}

void ServerEffect::Update(float deltaTime) {
    if (durationTime > 0.0f) {
        elapsedTime += deltaTime;
        if (elapsedTime > durationTime) {
            target->DetachEffect(name());
            return;
        }
    }
    if (script)
        script->Update(deltaTime);
}

void ServerEffect::Exit() {
    if (script)
        script->Exit();
}

} // namespace qorn

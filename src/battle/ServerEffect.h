#pragma once

#include "battle/ScriptBase.h"
#include "battle/ScriptParams.h"
#include "data/CharacterData.h"

#include <memory>
#include <string_view>

namespace qorn {

class ServerActor;

// A buff or debuff attached by name to a simulated actor: its record, caster, carrier, script and the
// timer its script sets. The carrier owns it.
class ServerEffect {
public:
    EffectDataPtr data;
    std::weak_ptr<ServerActor> caster;
    ServerActor* target = nullptr; // the carrier, which owns this effect
    std::unique_ptr<Battle::ActorEffectScript> script;
    float elapsedTime = 0.0f;
    float durationTime = 0.0f; // 0 or less: no time limit
    int count = 0;
    bool isDetaching = false; // its exit is running: a detach from inside it does nothing more

    int id() const { return data ? data->id : 0; }
    std::string_view name() const { return data ? std::string_view(data->name) : std::string_view(); }
    EffectType type() const { return data ? data->type : EffectType::None; }
    // The caster when it still exists.
    std::shared_ptr<ServerActor> GetCaster() const { return caster.lock(); }

    void Initialize(ServerActor& casterActor, ServerActor& carrier, EffectDataPtr effectData);
    // The script-parameter rule, then the script's Enter or Reapply.
    void Enter(const Battle::ScriptParams& parameters);
    void Reapply(const Battle::ScriptParams& parameters);
    // The timer; an expired effect is detached from its carrier and its script gets no Update.
    void Update(float deltaTime);
    void Exit();
};

} // namespace qorn

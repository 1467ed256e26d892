#pragma once

#include "battle/ScriptBase.h"
#include "battle/ScriptParams.h"
#include "data/CharacterData.h"
#include "engine/core/Object.h"

#include <memory>
#include <string_view>

namespace qorn {

class ClientActor;

// An effect on a presented actor: the presentation branch of its script and its own timer.
class ClientEffect {
public:
    EffectDataPtr data;
    engine::Handle<ClientActor> caster; // the caster may leave the battle first
    ClientActor* target = nullptr;      // the carrier, which owns this effect
    std::unique_ptr<Battle::ActorEffectScript> script;
    float elapsedTime = 0.0f;
    float durationTime = 0.0f; // set by the script; 0 or less: no time limit
    int count = 0;
    bool isDetaching = false; // its exit is running: a detach from inside it does nothing more

    std::string_view name() const { return data ? std::string_view(data->name) : std::string_view(); }
    int id() const { return data ? data->id : 0; }
    EffectType type() const { return data ? data->type : EffectType::None; }
    bool isVisible() const { return data && data->isVisible; }
    // The part of the time left, for the HUD's icon. An effect without a time limit reads full.
    float progress() const;

    void Initialize(ClientActor& casterActor, ClientActor& carrier, EffectDataPtr effectData);
    void Enter(const Battle::ScriptParams& parameters);
    void Reapply(const Battle::ScriptParams& parameters);
    void Update(float deltaTime);
    void Exit();
};

} // namespace qorn

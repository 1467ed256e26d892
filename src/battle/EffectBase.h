#pragma once

#include "battle/ScriptBase.h"
#include "battle/ScriptParams.h"
#include "data/CharacterData.h"

#include <memory>
#include <string_view>

namespace qorn {

// The part of an effect both battle sides share: its record, carrier, script and the timer its script
// sets. Actor is the carrier's type (ClientActor or ServerActor); each side keeps its own caster link.
template <class Actor>
class EffectBase {
public:
    EffectDataPtr data;
    Actor* target = nullptr; // the carrier, which owns this effect
    std::unique_ptr<Battle::ActorEffectScript> script;
    float elapsedTime = 0.0f;
    float durationTime = 0.0f; // set by the script; 0 or less: no time limit
    int count = 0;
    bool isDetaching = false; // its exit is running: a detach from inside it does nothing more

    int id() const { return data ? data->id : 0; }
    std::string_view name() const { return data ? std::string_view(data->name) : std::string_view(); }
    EffectType type() const { return data ? data->type : EffectType::None; }

    // The script-parameter rule, then the script's Enter or Reapply.
    void Enter(const Battle::ScriptParams& parameters);
    void Reapply(const Battle::ScriptParams& parameters);
    void Exit();

protected:
    ~EffectBase() = default;

    // The timer, running only for a duration above limitAbove; an expired effect is detached from its
    // carrier and its script gets no Update.
    void UpdateTimed(float deltaTime, float limitAbove);
};

} // namespace qorn

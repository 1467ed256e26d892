#pragma once

#include "battle/EffectBase.h"
#include "engine/core/Object.h"

namespace qorn {

class ClientActor;

// An effect on a presented actor: the presentation branch of its script and its own timer.
class ClientEffect : public EffectBase<ClientActor> {
public:
    engine::Handle<ClientActor> caster; // the caster may leave the battle first

    bool isVisible() const { return data && data->isVisible; }
    // The part of the time left, for the HUD's icon. An effect without a time limit reads full.
    float progress() const;

    void Initialize(ClientActor& casterActor, ClientActor& carrier, EffectDataPtr effectData);
    // The timer runs for any duration above the smallest normal float.
    void Update(float deltaTime);
};

extern template class EffectBase<ClientActor>;

} // namespace qorn

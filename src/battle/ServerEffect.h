#pragma once

#include "battle/EffectBase.h"

#include <memory>

namespace qorn {

class ServerActor;

// A buff or debuff attached by name to a simulated actor: its record, caster, carrier, script and the
// timer its script sets. The carrier owns it.
class ServerEffect : public EffectBase<ServerActor> {
public:
    std::weak_ptr<ServerActor> caster;

    // The caster when it still exists.
    std::shared_ptr<ServerActor> GetCaster() const { return caster.lock(); }

    void Initialize(ServerActor& casterActor, ServerActor& carrier, EffectDataPtr effectData);
    // The timer runs for any positive duration.
    void Update(float deltaTime);
};

extern template class EffectBase<ServerActor>;

} // namespace qorn

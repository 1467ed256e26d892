#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace qorn {

class ClientActor;
class ClientEffect;

// The HUD block of one actor (health bar and effect icons). The HUD binds it with Setup; the full
// block comes with the HUD, this keeps what the presented actor tells it.
class UIActorStatus : public engine::Component {
public:
    int hp = 0;
    int maxHp = 0;
    int healthUpdates = 0;
    std::vector<const ClientEffect*> icons; // in attach order

    void Setup(ClientActor& actor);
    void UpdateHealth(const ClientActor& actor);
    void AttachEffect(const ClientEffect& effect) { icons.push_back(&effect); }
    void DetachEffect(const ClientEffect& effect);
    void DetachEffectAll() { icons.clear(); }
};

} // namespace qorn

#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace qorn {

// The scene layers in which a part of the main HUD shows (flags).
enum class SceneLayerType : std::uint32_t {
    None = 0,
    Lobby = 1,
    SafetyRoom = 2,
    BattleRoom = 4,
    CheckPoint = 8,
    AvatarSelect = 16,
    SafetyChallengeRoom = 32,
    BattleChallengeRoom = 64,
    BattleChampionMode = 128,
};

constexpr SceneLayerType operator|(SceneLayerType a, SceneLayerType b) {
    return static_cast<SceneLayerType>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// Every flag of `layer` is among `mask`'s.
constexpr bool CoversLayer(SceneLayerType mask, SceneLayerType layer) {
    const auto m = static_cast<std::uint32_t>(mask), l = static_cast<std::uint32_t>(layer);
    return (m & l) == l;
}

// A HUD part that shows and hides with the main HUD's scene layer. The main HUD collects these among
// its descendants and passes every layer change on; the props themselves live with the stages.
class LayeredProp : public engine::Component {
public:
    virtual void ChangeLayer(SceneLayerType newLayer, bool skipTween) = 0;
    virtual void Deactive() = 0;
    virtual void RemoveOnSceneLoad() = 0;
};

} // namespace qorn

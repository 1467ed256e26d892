#pragma once

// The main HUD as the stages drive it. The stage reaches the HUD panel only through this interface, so
// that every stage runs headless without one (the calls are then skipped) and a test can record them.
// Layers are the HUD's scene-layer flags; the stage names the two it uses.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

namespace qorn {

class ClientActor;
class ServerActor;
class PlayerCamera;

namespace HudLayer {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kSafetyRoom = 2;
inline constexpr std::uint32_t kBattleRoom = 4;
} // namespace HudLayer

class StageHud {
public:
    virtual ~StageHud() = default;
    virtual void ChangeLayer(std::uint32_t layer, bool skipTween) = 0;
    virtual void Deactive() = 0;
    virtual void SetupPlayer(ClientActor* actor) = 0;
    virtual void SetupPlayerState(const std::shared_ptr<ServerActor>& serverActor) = 0;
    virtual void SetupSkillController(ClientActor* actor) = 0;
    virtual void SetupEnemy(std::string_view name, int level, std::string_view faceSprite,
                            ClientActor* actor) = 0;
    virtual void SetupConsumableList(const std::vector<std::int32_t>& list) = 0;
    virtual void SetupJoystick(ClientActor* actor, PlayerCamera* camera) = 0;
    virtual void SetupCameraRotation(PlayerCamera* camera) = 0;
    virtual void ShowJoystick() = 0;
    virtual void HideJoystck() = 0;
    virtual void SetActiveChangeState(bool active) = 0;
    virtual void SetActiveTreasrueCount(bool active) = 0;
};

// Makes the stage's HUD over the shown "Panel Main"; the HUD layer installs it. Without one the stage
// runs without a HUD.
using StageHudFactory = std::shared_ptr<StageHud> (*)(engine::Transform& panel);

} // namespace qorn

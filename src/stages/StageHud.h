#pragma once

// The main HUD as the stages drive it. The stage reaches the HUD panel only through this interface, so
// that every stage runs headless without one (the calls are then skipped) and a test can record them.

#include "ui/LayeredProp.h"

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

class StageHud {
public:
    virtual ~StageHud() = default;
    virtual void ChangeLayer(SceneLayerType layer, bool skipTween) = 0;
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
    virtual void SetupPlayerStatus(std::string_view /*name*/, int /*level*/) {}
    virtual void SetActiveRoomProgress(bool /*active*/) {}
    // The room banner and the arrival banner; a HUD without them skips the calls.
    virtual void SetupRoomProgress(std::string_view) {}
    virtual void SetupCheckpointAlarm(std::string_view) {}
    // The challenge's battle number on the score counter (a HUD without one skips the call).
    virtual void SetupArenaDepth(int /*depth*/) {}
};

// Makes the stage's HUD over the shown "Panel Main"; null when the panel is not the main HUD.
using StageHudFactory = std::shared_ptr<StageHud> (*)(engine::Transform& panel);
// The factory over the game's UIPanelMain.
std::shared_ptr<StageHud> MakePanelMainHud(engine::Transform& panel);

} // namespace qorn

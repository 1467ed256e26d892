#pragma once

#include "battle/HudViews.h"
#include "engine/core/Object.h"
#include "ui/LayeredProp.h"
#include "ui/UIPanelBase.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace qorn {

class ClientActor;
class ServerActor;

// The movement stick of the HUD as the main panel binds it (the stick itself lives with the stages).
class MovementStickView : public engine::Component {
public:
    virtual void SetupPlayer(ClientActor* actor, Battle::CameraView* camera) = 0;
};

// The main HUD "Panel Main": a set of layered parts shown per scene layer, bound by the stages to the
// battle's actors and camera. The panel holds no battle logic; a part it does not find is skipped.
class UIPanelMain : public UIPanelBase {
public:
    std::vector<engine::Handle<LayeredProp>> layeredPrefabs;
    SceneLayerType currentLayer = SceneLayerType::None;

    void ChangeLayer(SceneLayerType newLayer, bool skipTween);
    void Deactive();
    void RemoveOnSceneLoad() override;

    void SetupPlayer(ClientActor* actor);
    void SetupPlayerState(const std::shared_ptr<ServerActor>& serverActor);
    void SetupSkillController(ClientActor* actor);
    void SetupEnemy(std::string_view name, int level, std::string_view faceSprite, ClientActor* actor);
    void SetupConsumableList(const std::vector<std::int32_t>& useConsumableList);
    void SetupJoystick(ClientActor* actor, Battle::CameraView* camera);
    void SetupCameraRotation(Battle::CameraView* camera);
    void SetActiveRoomProgress(bool active);
    void ShowJoystick();
    void HideJoystck();
    void SetupRoomProgress(std::string_view name);
    void SetupCheckpointAlarm(std::string_view name);
    void SetupPlayerStatus(std::string_view name, int level);
    void SetActiveChangeState(bool active);
    void SetActiveTreasrueCount(bool active);
    void ChangeScale(float scale);

    // The named part (the first active match, depth first), or null.
    engine::GameObject* FindPart(std::string_view name) const;
    template <class T>
    T* FindPartComponent(std::string_view name) const {
        engine::GameObject* part = FindPart(name);
        return part ? part->GetComponent<T>() : nullptr;
    }

protected:
    // Only the layered parts are collected: this panel plays no tweens of its own.
    void Awake() override;
    void Start() override {}
};

} // namespace qorn

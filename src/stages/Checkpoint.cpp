/*
 * Runs the hub between dungeons. Start launches Run, which builds the background, hero, camera and
 * HUD in that order and then plays the entry pop-ups. Each frame Update looks for finished taps,
 * and TapAt casts them into the world to enter the portal they hit. The background is the shared
 * piece: the spawn point, the room and its portals are all found on it.
 */
#include "stages/Checkpoint.h"

#include "battle/ClientActor.h"
#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "meta/ActionManager.h"
#include "meta/AlarmSystem.h"
#include "meta/MissionSystem.h"
#include "stages/DungeonRoom.h"
#include "stages/PlayerCamera.h"
#include "state/GameInfo.h"
#include "ui/UIChangeState.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <glm/geometric.hpp>

#include <exception>

namespace qorn {

namespace {
constexpr float kTapDistance = 200.0f; // farther than any hub area reaches
} // namespace

// Falls back to the first table row when the current id has none. Null means the table is empty,
// and Run then spawns no background.
DungeonDataPtr CheckPoint::HubDungeon() {
    const GameData& data = GameData::instance();
    if (DungeonDataPtr row = data.GetDungeonData(GameInfo::dungeonId))
        return row;
    const std::vector<DungeonDataPtr> rows = data.GetDungeonDataList();
    return rows.empty() ? nullptr : rows.front();
}

void CheckPoint::OnEnable() {
    StageBase::OnEnable();
    AlarmSystem::AddListener();
}

void CheckPoint::OnDisable() {
    StageBase::OnDisable();
    AlarmSystem::RemoveListener();
}

void CheckPoint::Update() {
    StageBase::Update();
    const engine::Input& input = engine::Input::Instance();
    // A touch counts as a tap when it ends with a total drag of at most kTapSlop; longer drags are
    // left to the camera and the joystick.
    for (const engine::Touch& touch : input.touches())
        if (touch.phase == engine::TouchPhase::Ended && glm::length(input.DragOf(touch)) <= kTapSlop)
            TapAt(touch.position);
}

// Returns the portal that was entered, or null when the tap was blocked, hit nothing or hit
// something that is not an active portal.
PortalDefault* CheckPoint::TapAt(glm::vec2 screen) {
    if (Loading::isLoading || !ScreenFade::isVisible())
        return nullptr;
    // The camera's drag area lies over the world: a tap on it is not a drag and reaches the world.
    if (engine::GameObject* widget = engine::UICamera::Raycast(screen))
        if (!widget->GetComponent<UICameraRotation>())
            return nullptr;
    // The stage's own camera draws the hub (another scene may hold a camera tagged as main).
    const engine::Camera* camera =
        playerCamera ? playerCamera->GetComponentInChildren<engine::Camera>() : nullptr;
    // The main camera is used only when the stage's camera is absent or holds no Camera component.
    if (!camera)
        camera = engine::Camera::main();
    if (!camera)
        return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(glm::vec3(screen, 0.0f));
    glm::vec3 from = ray.origin;
    engine::RaycastHit hit;
    // The hero stands between the camera and what it looks at: a tap passes through it.
    for (int pass = 0; pass < 4; ++pass) {
        // Triggers are included, so a portal whose collider is a trigger can be hit. Only the
        // nearest hit counts: a wall in front of a portal stops the tap.
        if (!engine::PhysicsWorld::Instance().Raycast(from, ray.direction, kTapDistance,
                                                      engine::PhysicsWorld::kAllLayers, &hit,
                                                      engine::QueryTriggers::Collide) ||
            !hit.collider)
            return nullptr;
        if (!hit.collider->CompareTag("Player"))
            break;
        // The next cast starts just past the hit so that it does not find the same surface again:
        // a hit 12 units along a unit direction continues from 12.01.
        from = hit.point + ray.direction * 0.01f;
    }
    auto* portal = hit.collider->GetComponent<PortalDefault>();
    if (!portal || !portal->gameObject().activeInHierarchy())
        return nullptr;
    portal->OnEnter();
    return portal;
}

void CheckPoint::Start() {
    started_ = true;
    start_ = StartCoroutine(Run());
}

engine::Sequence CheckPoint::Run() {
    try {
        // The background comes first because SpawnPlayer searches it for the spawn marker, and
        // SpawnUI in turn binds the hero and the camera.
        if (const DungeonDataPtr row = HubDungeon())
            SpawnBackground(row->prefab); // the column is read with its "Background/" prefix
        SpawnPlayer();
        SpawnPlayerCamera(static_cast<int>(CameraViewType::Max));
        SpawnUI();
        InitializeEscape(GameEscape::EscapeType::Checkpoint);
        AlarmSystem::Update();
        // Mission notices are switched on only after the HUD has been spawned.
        MissionSystem::Instance().isNotifyEnable = true;
        // Spawned with the Max view type above, the camera takes its normal view once the hub is
        // complete; an exception on the way skips this step.
        if (playerCamera)
            playerCamera->ChangeCameraViewType(CameraViewType::Default);
    } catch (const std::exception&) {
        // The hub stays as far as it got; the pop-ups still come.
    }
    co_await ActionManager::instance().EntryPopupChain();
}

void CheckPoint::SpawnBackground(std::string_view path) {
    StageBase::SpawnBackground(path);
    DungeonRoom* room = background ? background->GetComponent<DungeonRoom>() : nullptr;
    // Assigned even when null, so that a background without a DungeonRoom does not leave the
    // previous room in use.
    dungeonRoom = room;
    if (!room)
        return;
    // The room is initialized before its portals are switched.
    room->Initialize();
    room->EnableExitPortal(); // the save portal stands in the hub, inert
    ActivePortalEnterRoom(true);
}

void CheckPoint::ActivePortalEnterRoom(bool active) {
    DungeonRoom* room = dungeonRoom.Get();
    if (!room)
        return;
    // The portal needs both the request and a dungeon after the current one, so at the last
    // dungeon it is disabled even when active is true.
    if (active && GameData::instance().GetNextDungeonData(GameInfo::dungeonId))
        room->EnableCheckpointRoomPortal();
    else
        room->DisableCheckpointRoomPortal();
}

// Places the hero by the first rule that applies: the spawn point named by SceneLoad, then the
// "Spawn Player" marker, then the origin. A name that is not found in the background falls through
// to the marker.
void CheckPoint::SpawnPlayer() {
    ClientActor* hero = GameInfo::CreatePlayers();
    clientPlayer = hero;
    if (!hero)
        return;
    glm::vec3 at(0.0f);
    engine::GameObject* root = background.Get();
    const std::string& named = SceneLoad::instance().spawnPoint();
    // The hero stands one unit to the left of the named object, not on it: at (5, 0, 2) with its
    // right axis along +x, the result is (4, 0, 2).
    if (engine::GameObject* spawn = root && !named.empty() ? Utility::Search(root, named) : nullptr)
        at = spawn->transform().position() - spawn->transform().right();
    else if (engine::GameObject* marker = root ? Utility::Search(root, "Spawn Player") : nullptr)
        at = marker->transform().position();
    hero->transform().SetPosition(at);
}

void CheckPoint::SpawnUI() {
    StageBase::SpawnUI();
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel("Panel InGame");
    if (!mainPanel)
        return;
    // The steps from here need clientPlayer and playerCamera to be set already, which is why Run
    // spawns both before the UI. Unlike in the challenge, the movement stick is bound to the hero.
    mainPanel->ChangeLayer(SceneLayerType::CheckPoint, false);
    mainPanel->SetupJoystick(clientPlayer.Get(), playerCamera.Get());
    mainPanel->SetupCameraRotation(playerCamera.Get());
    mainPanel->ShowJoystick();
    mainPanel->SetupCheckpointAlarm(Utility::GetDungeonName(GameInfo::dungeonId));
}

void RegisterCheckpointComponents() {
    engine::RegisterComponent<CheckPoint>("CheckPoint");
}

} // namespace qorn

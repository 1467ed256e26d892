/*
 * Turns the player's contact with portal volumes into events, panels or scene changes, and builds
 * the portals' looks. Names, offsets and the spawn distance come from one shared PortalSetting,
 * loaded on first request and kept across scene loads. Room portals are typed through Setup and
 * broadcast a direction, while the hub and exit portals share PortalDefault, which builds the look
 * in Awake and filters contacts before calling the virtual OnEnter and OnExit. The exit portal
 * adds a question and a timed opening before its broadcast. Captions live under the UI's "GUI"
 * object and follow their portals through two cameras. RegisterPortalComponents makes the
 * components loadable by name.
 */
#include "stages/Portals.h"

#include "battle/ClientActor.h"
#include "data/GameData.h"
#include "engine/anim/Animation.h"
#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/text/Localization.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "flow/GameTime.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "foundation/GameHelper.h"
#include "stages/Interactables.h"
#include "stages/PlayerJoystick.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <algorithm>
#include <any>
#include <string>

namespace qorn {

namespace {

void ReleaseStick() {
    if (PlayerJoystick* stick = PlayerJoystick::current())
        stick->Release();
}

// Attaches a look under the portal: local position zero, identity rotation, scale 1.
engine::GameObject* BuildLook(engine::Component& portal, const std::string& name) {
    // An unset name means the portal has no look, so the bare folder path is never requested.
    if (name.empty())
        return nullptr;
    engine::GameObject* look = GameHelper::Instantiate("Background/" + name);
    if (!look)
        return nullptr;
    // The local values set below replace whatever placement the resource carried, so the look
    // lines up with the portal.
    look->transform().SetParent(&portal.transform(), false);
    look->transform().SetLocalPosition(glm::vec3(0.0f));
    look->transform().SetLocalRotation(engine::kIdentity);
    look->transform().SetLocalScale(glm::vec3(1.0f));
    return look;
}

bool IsPlayer(const engine::Collider& other) {
    return other.CompareTag("Player");
}

} // namespace

PortalSetting* PortalSetting::instance() {
    // The handle empties when the object is destroyed, so a later call loads the setting again.
    if (!_instance) {
        if (engine::GameObject* object = GameHelper::Instantiate(kResource)) {
            engine::DontDestroyOnLoad(*object);
            _instance = object->GetComponent<PortalSetting>();
        }
    }
    return _instance.Get();
}

int PortalDungeonRoom::index() const {
    // Directions count from 1 and the array from 0: 3 gives index 2, while 0 would give -1 and is
    // clamped to 0. The clamp keeps the array access in Setup within its four entries.
    return std::clamp(static_cast<int>(direction) - 1, 0, 3);
}

void PortalDungeonRoom::Setup(PortalType type, const JoinRoomCallback& callbackJoinRoom) {
    // The type is stored before any early return, because OnTriggerEnter picks its broadcast from
    // it even when no look could be built.
    portalType = type;
    if (type == PortalType::None) {
        gameObject().SetActive(false);
        return;
    }
    PortalSetting* setting = PortalSetting::instance();
    if (!setting)
        return;
    // Back is the default choice. A Next portal asks the callback about its direction: true picks
    // the "enter" look, while false or an empty callback picks the plain battle look.
    const std::string* look = &setting->battleBackSourceObject;
    if (type == PortalType::Next)
        look = callbackJoinRoom && callbackJoinRoom(direction) ? &setting->battleEnterSourceObject
                                                               : &setting->battleSourceObject;
    engine::GameObject* object = BuildLook(*this, *look);
    portalObject = object;
    if (!object)
        return;
    const glm::vec3 offset = setting->portalObjectSpawnPositions[static_cast<std::size_t>(index())];
    const engine::Transform& tm = transform();
    // The offset is laid along the portal's own axes and set as a world position, replacing the
    // zero local position from BuildLook. An offset of (1, 0, 2) puts the look one unit to the
    // portal's right and two ahead, whichever way the portal is turned.
    object->transform().SetPosition(tm.position() + tm.right() * offset.x + tm.up() * offset.y +
                                    tm.forward() * offset.z);
}

glm::vec3 PortalDungeonRoom::GetSpawnPosition() const {
    const PortalSetting* setting = PortalSetting::instance();
    const float distance = setting ? setting->playerSpawnDistance : 5.0f;
    // The spawn point lies against the portal's forward axis: a portal at the origin facing (0, 0,
    // 1) with distance 5 gives (0, 0, -5). The look's offset plays no part in it.
    return transform().position() - transform().forward() * distance;
}

void PortalDungeonRoom::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other))
        return;
    // Stick and input are stopped before the broadcast, so the player isn't still being steered
    // while listeners handle the move. Nothing here turns input back on; that is left to whoever
    // carries out the move.
    ReleaseStick();
    if (UISystem* ui = UISystem::instance())
        ui->SetInputState(false);
    if (auto* actor = other.GetComponent<ClientActor>())
        actor->ChangeState("nonbattle_idle");
    // Only Next sends its direction along. Listeners of "EnterPrevPortal" take no argument.
    if (portalType == PortalType::Back)
        engine::EventBus::Global().Broadcast<>("EnterPrevPortal");
    else if (portalType == PortalType::Next)
        engine::EventBus::Global().Broadcast<EnterDirection>("EnterNextPortal", direction);
}

void PortalDefault::Awake() {
    // Awake runs after construction, so these virtual calls reach the derived portal's path and
    // offset.
    engine::GameObject* look = GameHelper::Instantiate(GetResourcePath());
    portalObject = look;
    if (!look)
        return;
    look->transform().SetParent(&transform(), true);
    look->transform().SetLocalPosition(glm::vec3(0.0f));
    // The offset is added to the world position, so it runs along the world's axes, unlike the
    // room portals' offsets, which turn with the portal.
    look->transform().SetPosition(look->transform().position() + GetAddPosition());
}

namespace {
bool PortalMayReact(const engine::Collider& other) {
    // A contact made during a load or a fade is dropped, not postponed: the player has to leave
    // and enter again for a new one.
    return IsPlayer(other) && !Loading::isLoading && ScreenFade::isVisible();
}
} // namespace

void PortalDefault::OnTriggerEnter(engine::Collider& other) {
    if (PortalMayReact(other))
        OnEnter();
}

void PortalDefault::OnTriggerExit(engine::Collider& other) {
    if (PortalMayReact(other))
        OnExit();
}

std::string PortalSave::GetResourcePath() const {
    const PortalSetting* setting = PortalSetting::instance();
    return setting && !setting->saveSourceObject.empty() ? "Background/" + setting->saveSourceObject
                                                         : std::string();
}

glm::vec3 PortalSave::GetAddPosition() const {
    const PortalSetting* setting = PortalSetting::instance();
    return setting ? setting->saveAddPosition : glm::vec3(0.0f);
}

void PortalSave::Awake() {
    // The base builds the look first, since the animation search below goes through portalObject.
    PortalDefault::Awake();
    if (SceneLoad::instance().sceneName() == Scenes::kCheckpoint) {
        // With the flag down, OnEnter returns at once; the look is still built, but its idle
        // animation isn't started.
        isCollisionEnable = false;
        return;
    }
    isCollisionEnable = true;
    engine::Animation* anim =
        portalObject ? portalObject->GetComponentInChildren<engine::Animation>(true) : nullptr;
    portalAnim = anim;
    if (anim)
        anim->CrossFade("Potal_ani_idle");
}

void PortalSave::OnEnter() {
    if (!isCollisionEnable)
        return;
    ReleaseStick();
    // The tutorial skips the treasure check and opens straight away.
    if (SceneLoad::instance().sceneName() != Scenes::kTutorial) {
        const DungeonDataPtr row = GameData::instance().GetDungeonData(GameInfo::dungeonId);
        if (!row)
            return;
        // With 2 of 3 treasures found the player is asked first; with 3 of 3 the portal opens
        // directly. The flag stays up while the question is open, so a player who declines can
        // walk in again.
        const int found = static_cast<int>(GameInfo::treasureList.size());
        if (found < row->treasureCount) {
            const engine::Localization& text = engine::Localization::Main();
            Utility::ShowMessageBox(text.Get("dungeon_end_title"),
                                    text.Format("dungeon_end_msg", found, row->treasureCount),
                                    MessageBoxType::YESNO, [this] { StartEvent(); });
            return;
        }
    }
    StartEvent();
}

void PortalSave::StartEvent() {
    // Lowered before the sequence starts, so a second contact during the opening can't start
    // another one.
    isCollisionEnable = false;
    StartCoroutine(OnEvent());
}

engine::Sequence PortalSave::OnEvent() {
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel("Panel BlockScreen");
    co_await engine::WaitForSeconds(1.0f);
    // Awake stores an engine::Animation in this handle, which is what makes the cast valid.
    auto* anim = static_cast<engine::Animation*>(portalAnim.Get());
    // Without an animation player the portal opens right after its wait.
    if (anim && anim->CrossFade("potal_ani_start")) {
        float t = 0.0f;
        const engine::AnimationState* start = anim->current();
        const float length = start ? start->length() : 0.0f;
        // Waits until the clip has stopped and its length has also passed: a 1.5 second clip that
        // stops playing after 1 second still holds the portal until 1.5. With no current state the
        // length is 0 and the playing test alone decides.
        while (anim && (anim->IsPlaying("potal_ani_start") || t < length)) {
            t += GameTime::deltaTime();
            co_await engine::NextFrame{};
            // Fetched again after every suspension, because the look may have been destroyed in
            // between; a null pointer ends the loop and the broadcast still goes out.
            anim = static_cast<engine::Animation*>(portalAnim.Get());
        }
        if (anim)
            anim->CrossFade("potal_ani_loop");
    }
    engine::EventBus::Global().Broadcast<>("EnterExitPortal");
}

std::string PortalRoom::GetResourcePath() const {
    const PortalSetting* setting = PortalSetting::instance();
    return setting && !setting->checkpointRoomSourceObject.empty()
               ? "Background/" + setting->checkpointRoomSourceObject
               : std::string();
}

glm::vec3 PortalRoom::GetAddPosition() const {
    const PortalSetting* setting = PortalSetting::instance();
    return setting ? setting->checkpointRoomAddPosition : glm::vec3(0.0f);
}

void PortalRoom::OnEnter() {
    UISystem* ui = UISystem::instance();
    if (!ui)
        return;
    engine::Transform* panel = ui->ShowPanel(kEnterPanel);
    const DungeonDataPtr row = GameData::instance().GetDungeonData(GameInfo::dungeonId);
    // The payload is a std::any holding a DungeonDataPtr, so the panel must cast to exactly that
    // type. If the row isn't found, the panel stays open without receiving "Setup".
    if (panel && row)
        panel->gameObject().SendMessage("Setup", std::any(row));
}

void PortalRoom::OnExit() {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(kEnterPanel);
}

void PortalScene::Awake() {
    engine::GameObject* object = GameHelper::Instantiate("Background/Door_Q");
    door = object;
    if (!object)
        return;
    object->transform().SetParent(&transform(), true);
    // The door hangs 1.4 units below the trigger's origin, in the trigger's local space.
    object->transform().SetLocalPosition(glm::vec3(0.0f, -1.4f, 0.0f));
}

void PortalScene::OnTriggerEnter(engine::Collider& other) {
    // An empty scene name leaves the door inert. This path doesn't go through PortalMayReact, so
    // the load and fade states aren't consulted here.
    if (IsPlayer(other) && !sceneName.empty())
        SceneLoad::instance().MoveScene(sceneName, 0.5f, 0.5f, Scenes::kSpawnDefault);
}

void PortalDungeon::Start() {
    StartCoroutine(Wait());
}

engine::Sequence PortalDungeon::Wait() {
    // The interaction gets its handler only once a UI camera exists, checked once per frame.
    while (!engine::UICamera::mainCamera())
        co_await engine::NextFrame{};
    if (auto* interaction = gameObject().GetComponent<InteractionRoom>())
        interaction->onEvent = [this] {
            OnEnter();
        };
}

// ---- portal caption ----

void PortalCaption::LateUpdate() {
    // The plate is built on the first frame that finds the UI, and again if it was destroyed along
    // with the UI. Until then each frame simply tries again.
    engine::GameObject* shown = plate_.Get();
    if (shown == nullptr) {
        UISystem* ui = UISystem::instance();
        engine::GameObject* gui = ui ? ui->gameObject().FindChild("GUI") : nullptr;
        if (gui == nullptr)
            return;
        // A dark plate under light words: they read over any wall or sky behind.
        engine::GameObject& plate = engine::GameObject::Create("Portal Caption");
        // Plate and words take the layer of "GUI", so they are drawn together with the rest of
        // that UI.
        plate.SetLayer(gui->layer());
        plate.transform().SetParent(&gui->transform(), false);
        // Under every panel: the words belong to the room, so the HUD and the screens draw over them.
        plate.AddComponent<engine::UIPanel>().SetDepth(-1);
        auto& back = plate.AddComponent<engine::UISprite>();
        back.SetAtlas("Common");
        back.SetSpriteName("panel_dark");
        back.SetType(engine::UISprite::Type::Sliced);
        back.SetDimensions(260, 44);
        back.SetDepth(1);
        engine::GameObject& words = engine::GameObject::Create("Words");
        words.SetLayer(gui->layer());
        words.transform().SetParent(&plate.transform(), false);
        auto& text = words.AddComponent<engine::UILabel>();
        text.SetDimensions(250, 36);
        text.SetFontSize(26);
        text.SetDepth(2);
        text.SetColor({1.0f, 0.9f, 0.55f, 1.0f});
        // The dungeon's name is composed once, when the plate is built: id 3 looks up
        // "dungeon_name_3". A later change of GameInfo::dungeonId doesn't alter an existing
        // caption.
        if (currentDungeon)
            text.SetText(
                engine::Localization::Main().Get("dungeon_name_" + std::to_string(GameInfo::dungeonId)));
        else
            text.SetKey(key);
        plate_ = &plate;
        label_ = &text;
        shown = &plate;
    }
    const engine::Camera* camera = engine::Camera::main();
    const engine::UICamera* uiCamera = engine::UICamera::mainCamera();
    const glm::vec3 at = transform().TransformPoint(glm::vec3(0.0f, height, 0.0f));
    // Without a main camera the zero vector stands in; its z of 0 fails the test below and hides
    // the plate.
    const glm::vec3 viewport = camera != nullptr ? camera->WorldToViewportPoint(at) : glm::vec3(0.0f);
    const bool inFront = uiCamera != nullptr && viewport.z > 0.0f;
    if (shown->activeSelf() != inFront)
        shown->SetActive(inFront);
    if (inFront) {
        // The viewport point links the two cameras: a spot at (0.5, 0.5) in the scene's view lands
        // in the middle of the UI's view. z is then flattened to keep the plate in the UI plane.
        glm::vec3 world = uiCamera->ViewportToWorldPoint(glm::vec2(viewport.x, viewport.y));
        world.z = 0.0f;
        shown->transform().SetPosition(world);
    }
}

// The plate is a child of "GUI", not of this object, so it wouldn't vanish with the portal by
// itself. OnDestroy removes it for the same reason.
void PortalCaption::OnDisable() {
    if (engine::GameObject* shown = plate_.Get())
        shown->SetActive(false);
}

void PortalCaption::OnDestroy() {
    if (engine::GameObject* shown = plate_.Get())
        engine::Destroy(shown);
}

void RegisterPortalComponents() {
    engine::RegisterComponent<PortalSetting>("PortalSetting")
        .Field("playerSpawnDistance", &PortalSetting::playerSpawnDistance)
        .Field("portalObjectSpawnPositions",
               [](PortalSetting& s, const engine::Json& v, engine::LoadContext& ctx) {
                   // Up to four positions are accepted; with fewer, the remaining directions keep
                   // their zero offset. A longer list is rejected before anything is written.
                   if (!v.is_array() || v.size() > s.portalObjectSpawnPositions.size())
                       return false;
                   for (std::size_t i = 0; i < v.size(); ++i)
                       if (!engine::ReadField(v[i], s.portalObjectSpawnPositions[i], ctx))
                           return false;
                   return true;
               })
        .Field("saveAddPosition", &PortalSetting::saveAddPosition)
        .Field("checkpointRoomAddPosition", &PortalSetting::checkpointRoomAddPosition)
        .Field("battleSourceObject", &PortalSetting::battleSourceObject)
        .Field("battleBackSourceObject", &PortalSetting::battleBackSourceObject)
        .Field("battleEnterSourceObject", &PortalSetting::battleEnterSourceObject)
        .Field("saveSourceObject", &PortalSetting::saveSourceObject)
        .Field("checkpointRoomSourceObject", &PortalSetting::checkpointRoomSourceObject);
    engine::RegisterComponent<PortalDungeonRoom>("PortalDungeonRoom")
        .Field("direction", &PortalDungeonRoom::direction);
    engine::RegisterComponent<PortalDefault>("PortalDefault");
    // Inherits ties the derived portals to PortalDefault, so that base is registered first.
    engine::RegisterComponent<PortalSave>("PortalSave").Inherits<PortalDefault>();
    engine::RegisterComponent<PortalRoom>("PortalRoom").Inherits<PortalDefault>();
    engine::RegisterComponent<PortalScene>("PortalScene").Field("sceneName", &PortalScene::sceneName);
    engine::RegisterComponent<PortalDungeon>("PortalDungeon");
    engine::RegisterComponent<PortalCaption>("PortalCaption")
        .Field("key", &PortalCaption::key)
        .Field("currentDungeon", &PortalCaption::currentDungeon)
        .Field("height", &PortalCaption::height);
}

} // namespace qorn

/*
 * Builds the lobby scene and runs it. Start creates the background, hero, camera and panels in an
 * order where each step uses the ones before it; OnEnable subscribes to the global events that
 * switch the camera view, turn the hero and start a rebirth. The rebirth is a coroutine spread
 * over many frames, so it looks the hero up through its handle again after each wait. LobbyCamera
 * eases toward the chosen setting in LateUpdate, measured from the hero's position.
 */
#include "stages/Lobby.h"

#include "battle/AnimationController.h"
#include "battle/ClientActor.h"
#include "data/EnumNames.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "flow/GameTime.h"
#include "flow/ScreenFade.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "meta/AlarmSystem.h"
#include "meta/MissionSystem.h"
#include "stages/GameStage.h"
#include "stages/ScreenViews.h"
#include "state/GameInfo.h"
#include "ui/UIMenuList.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <algorithm>
#include <cctype>

namespace qorn {

void LobbyCamera::Awake() {
    for (engine::Camera* camera : GetComponentsInChildren<engine::Camera>(true))
        cachedCameras_.emplace_back(camera);
}

// Awake fills the list, so this is null before then, and also when the first camera found has
// since been destroyed.
engine::Camera* LobbyCamera::mainCamera() const {
    return cachedCameras_.empty() ? nullptr : cachedCameras_.front().Get();
}

void LobbyCamera::Setup(ClientActor* actor, CameraViewType mode, bool immediate) {
    owner = actor;
    ChangeMode(mode, immediate);
}

void LobbyCamera::ChangeMode(CameraViewType mode, bool immediate) {
    const auto index = static_cast<std::size_t>(mode);
    ClientActor* actor = owner.Get();
    // With 8 settings, modes 0 to 7 pick a view and 8 or more take the branch that hides the hero.
    // Picking a view also brings back a hero hidden earlier.
    if (index < settings.size()) {
        if (actor)
            actor->gameObject().SetActive(true);
        // Points into this component's own array, so it stays valid as long as the component does,
        // and a changed setting takes effect on the next update.
        currentSetting = &settings[index];
        // Jumps to the view at once. Otherwise only the target changes and UpdateCamera eases
        // there over the next frames. Without a hero there is no point to offset from, so just the
        // rotation and field of view jump.
        if (immediate) {
            if (actor)
                transform().SetPosition(actor->transform().position() + currentSetting->position);
            transform().SetRotation(engine::Euler(currentSetting->rotation));
            for (const auto& camera : cachedCameras_)
                if (camera)
                    camera->fieldOfView = currentSetting->fov;
        }
    } else if (actor) {
        actor->gameObject().SetActive(false);
    }
    UpdateCamera();
}

void LobbyCamera::UpdateCamera() {
    ClientActor* actor = owner.Get();
    if (!actor || !currentSetting || cachedCameras_.empty())
        return;
    // Unscaled time keeps the camera moving while game time is slowed or stopped. The factor is a
    // share of the remaining way: at speed 1 and a 0.02 s frame, a camera 10 units off moves 0.2,
    // then less each frame.
    const float f = GameTime::unscaledDeltaTime() * currentSetting->speed;
    transform().SetPosition(
        engine::Lerp(transform().position(), actor->transform().position() + currentSetting->position, f));
    transform().SetRotation(engine::Lerp(transform().rotation(), engine::Euler(currentSetting->rotation), f));
    // A disabled camera keeps its field of view here, while the immediate path of ChangeMode sets
    // disabled ones too.
    for (const auto& camera : cachedCameras_)
        if (camera && camera->enabled())
            camera->fieldOfView = engine::Lerp(camera->fieldOfView, currentSetting->fov, f);
}

// The handlers capture `this`, so the subscriptions must not outlast the enabled lobby; they are
// kept in listeners_ for OnDisable to drop.
void Lobby::OnEnable() {
    escape.OnAddListener();
    AlarmSystem::AddListener();
    engine::EventBus& bus = engine::EventBus::Global();
    listeners_.emplace_back(bus, bus.AddListener<std::vector<ItemInfoPtr>>(
                                     "RebornEvent", [this](const std::vector<ItemInfoPtr>& items) {
                                         rebirth = StartCoroutine(RebirthSequence(items));
                                     }));
    listeners_.emplace_back(bus, bus.AddListener<LobbyCamera::CameraViewType>(
                                     "ChangeLobbyCamera", [this](LobbyCamera::CameraViewType view) {
                                         if (lobbyCamera)
                                             lobbyCamera->ChangeMode(view, false);
                                     }));
    listeners_.emplace_back(bus, bus.AddListener<glm::vec2>("CharacterRotation", [this](glm::vec2 drag) {
        // A drag is ignored while ChangeMode has the hero hidden. The turn is multiplied on the
        // right, so it is about the hero's own up axis: a drag of 10 gives -10 degrees.
        if (ClientActor* hero = clientPlayer.Get(); hero && hero->gameObject().activeInHierarchy())
            hero->transform().SetRotation(hero->transform().rotation() * engine::Euler(0.0f, -drag.x, 0.0f));
    }));
}

void Lobby::OnDisable() {
    listeners_.clear();
    escape.OnRemoveListener();
    AlarmSystem::RemoveListener();
}

// Without an equipped weapon the kind is empty, so "rebirth" gives "_rebirth".
std::string Lobby::WeaponClip(std::string_view name) {
    std::string kind(GameInfo::equipWeapon ? EnumName(GameInfo::equipWeapon->type) : std::string_view());
    // The unsigned char parameter matters: tolower is undefined for negative char values other
    // than EOF.
    std::transform(kind.begin(), kind.end(), kind.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return kind + "_" + std::string(name);
}

void Lobby::PlayWeaponClip(std::string_view name) {
    if (ClientActor* hero = clientPlayer.Get())
        hero->PlayAnimation(WeaponClip(name));
}

// Counterpart of the DisableMesh call in RebirthSequence, which does not turn the mesh back on
// itself; this is reached by message.
void Lobby::ActiveMesh() {
    if (ClientActor* hero = clientPlayer.Get())
        hero->EnableMesh();
}

void Lobby::CharacterAnimationPlay(std::string name) {
    if (ClientActor* hero = clientPlayer.Get())
        hero->PlayAnimation(name);
}

// The strings are taken by value because the coroutine still needs them after its caller's
// arguments are gone.
engine::Sequence Lobby::RebirthStep(std::string animationName, std::string sequenceName) {
    engine::GameObject* timeline = gameObject().FindChild(sequenceName, true);
    if (!timeline)
        co_return;
    timeline->SetActive(true);
    PlayWeaponClip(animationName);
    // Waits while that clip plays: a hero without it (still in a looping clip) does not hold the
    // rebirth for ever. A named condition: a capturing lambda made inside the co_await expression is
    // destroyed twice by the compiler in use.
    const engine::Handle<ClientActor> hero = clientPlayer;
    // Built once and kept in the coroutine's frame, since the condition below refers to it on each
    // check. A weapon change during the wait does not alter the clip waited for.
    const std::string clip = WeaponClip(animationName);
    // False once the clip ends or another one replaces it, and also when the hero or its
    // controller is gone, so each of these ends the wait.
    auto clipPlays = [&hero, &clip] {
        const ClientActor* live = hero.Get();
        const AnimationController* driver = live ? live->animationController.Get() : nullptr;
        return driver && driver->currentName() == clip && driver->isPlaying();
    };
    co_await engine::WaitWhile(clipPlays);
    timeline->SetActive(false);
}

// The items are copied into the coroutine, since the event's list is only lent for the call and
// they are shown at the very end. Input is off from the first step until the lobby panel is back,
// so an added early exit must turn it on again.
engine::Sequence Lobby::RebirthSequence(std::vector<ItemInfoPtr> items) {
    UISystem* ui = UISystem::instance();
    if (ui)
        ui->SetInputState(false);
    if (ClientActor* hero = clientPlayer.Get()) {
        const glm::quat start = hero->transform().rotation();
        const glm::quat end = engine::Euler(0.0f, 180.0f, 0.0f);
        // The turn takes one second. The loop stops before t reaches 1, so with 0.25 s frames it
        // draws 0, 0.25, 0.5 and 0.75, and the exact end rotation is set after it.
        for (float t = 0.0f; t < 1.0f; t += GameTime::deltaTime()) {
            // Looked up each frame, since the hero may be destroyed while the coroutine is
            // suspended.
            if (ClientActor* live = clientPlayer.Get())
                live->transform().SetRotation(engine::Lerp(start, end, t));
            co_await engine::NextFrame();
        }
        if (ClientActor* live = clientPlayer.Get()) {
            live->transform().SetRotation(end);
            live->ChangeStateForce("");
        }
    }
    Utility::ResetLobbyTab();
    if (mainPanel)
        mainPanel->Deactive();
    if (ui)
        ui->AllHidePanel();
    co_await RebirthStep("rebirth", "Sequence 1");
    co_await ScreenFade::instance().StartFadeOut(0.5f);
    // Done between the fade out and the fade in, so the hero is not seen to vanish.
    if (ClientActor* hero = clientPlayer.Get())
        hero->DisableMesh();
    co_await ScreenFade::instance().StartFadeIn(0.5f);
    co_await RebirthStep("rebirth2", "Sequence 2");
    if (mainPanel)
        mainPanel->ChangeLayer(kLobbyLayer, false);
    // The instance is asked for again, as several waits have passed since the first lookup.
    if (UISystem* shown = UISystem::instance())
        shown->SetInputState(true);
    if (ClientActor* hero = clientPlayer.Get())
        hero->ChangeStateForce("nonbattle_idle");
    co_await engine::WaitForSeconds(1.0f);
    Utility::ShowRewardPopup(items, nullptr);
}

// The order matters: the hero needs the spawn point, the camera needs the hero to frame, and the
// rotation panel takes both. Each piece may be missing, and the later steps then go on with null.
void Lobby::Start() {
    engine::GameObject* spawn = nullptr;
    if (engine::GameObject* background = GameHelper::Instantiate("Background/BG_CharacterSelect")) {
        if (auto* camera = background->GetComponentInChildren<engine::Camera>(true))
            camera->gameObject().SetActive(false);
        spawn = background->FindChild("Spawn", false);
    }
    if (ClientActor* hero = GameInfo::CreatePlayers()) {
        clientPlayer = hero;
        if (engine::CharacterController* controller = hero->characterController.Get())
            controller->SetEnabled(false);
        // Without a "Spawn" child the hero gets no parent, and the zero local position is then the
        // world origin.
        hero->transform().SetParent(spawn ? &spawn->transform() : nullptr, false);
        hero->transform().SetLocalPosition(glm::vec3(0.0f));
        // A world rotation, so the hero faces the camera however the spawn point is turned.
        hero->transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
        hero->ChangeState("nonbattle_idle");
    }
    engine::GameObject* rig = GameHelper::Instantiate("Camera/Lobby Camera");
    if (rig) {
        LobbyCamera* camera = rig->GetComponent<LobbyCamera>();
        if (camera) {
            // Immediate, so the scene opens already framed and does not ease in from the rig's own
            // placement.
            camera->Setup(clientPlayer.Get(), LobbyCamera::CameraViewType::Character, true);
            lobbyCamera = camera;
        }
    }
    if (UISystem* ui = UISystem::instance()) {
        if (auto* rotation = ui->ShowPanel<ICharacterRotationView>("Panel CharacterRotation")) {
            ClientActor* hero = clientPlayer.Get();
            LobbyCamera* camera = lobbyCamera.Get();
            rotation->Setup(hero ? &hero->transform() : nullptr, camera ? camera->mainCamera() : nullptr);
        }
        ui->ShowPanel("Panel InGame");
        engine::Transform* panel = ui->ShowPanel("Panel Main");
        // Without a HUD factory mainPanel stays null, which is why its uses are guarded.
        if (panel && StageBase::hudFactory)
            mainPanel = StageBase::hudFactory(*panel);
    }
    if (mainPanel)
        mainPanel->ChangeLayer(kLobbyLayer, false);
    // The tab bar hangs under the panel manager's root, which outlives the scene: it goes with the lobby.
    if (UISystem* ui = UISystem::instance(); ui && !menu) {
        if (engine::GameObject* bar = GameHelper::Instantiate("UI/Lobby Menu")) {
            GameHelper::SetParent(&ui->gameObject(), bar, true);
            menu = bar;
        }
    }
    escape.Initailize(this, GameEscape::EscapeType::Lobby);
    MissionSystem::Instance().isNotifyEnable = true;
    AlarmSystem::Update();
    // The tab another screen asked for opens once; no tab asks for nothing.
    if (static_cast<UIMenuList::TabType>(GameInfo::lobbyTabType) != UIMenuList::TabType::None)
        Utility::SetLobbyMenuTab(static_cast<UIMenuList::TabType>(GameInfo::lobbyTabType),
                                 std::move(GameInfo::onLobbyEnter));
    // Both are cleared even when no tab was asked for, so a callback left without a tab does not
    // carry over to the next lobby visit.
    GameInfo::lobbyTabType = 0;
    GameInfo::onLobbyEnter = nullptr;
    // Gift rewards, the daily reward, the package offer, then the time-window rewards and the review
    // request, each waited for before the next.
    entryPopups = StartCoroutine(ActionManager::Instance().EntryPopupChain());
}

// Keeps the local rotation that ResetRotation restores. Without a target at this point the
// identity stays, and a target set later is reset to that.
void DragCharacterRotation::Awake() {
    isCharacter = true;
    if (engine::GameObject* target = targetTransform.Get())
        initRotation = target->transform().localRotation();
}

void DragCharacterRotation::OnDrag(glm::vec2 delta) {
    engine::GameObject* target = targetTransform.Get();
    if (isCharacter && target)
        target->transform().SetRotation(target->transform().rotation() * engine::Euler(0.0f, -delta.x, 0.0f));
}

void DragCharacterRotation::SlotRotation() {
    isCharacter = true;
    if (engine::UISprite* sprite = spriteBackground.Get())
        sprite->SetHeight(kSlotHeight);
}

// Passing false also turns dragging off, until SlotRotation, ResetRotation or another call here
// turns it on.
void DragCharacterRotation::InfoRotation(bool character) {
    isCharacter = character;
    if (engine::UISprite* sprite = spriteBackground.Get())
        sprite->SetHeight(kInfoHeight);
}

// Goes through SlotRotation first, so a reset also restores the slot height and dragging, even
// when there is no target to turn.
void DragCharacterRotation::ResetRotation() {
    SlotRotation();
    if (engine::GameObject* target = targetTransform.Get())
        target->transform().SetLocalRotation(initRotation);
}

// The handle is null when the bar has already gone with the panel manager.
void Lobby::OnDestroy() {
    if (engine::GameObject* bar = menu.Get())
        engine::Destroy(bar);
}

void RegisterLobbyComponents() {
    engine::RegisterComponent<DragCharacterRotation>("DragCharacterRotation")
        .Field("targetTransform", &DragCharacterRotation::targetTransform)
        .Field("spriteBackground", &DragCharacterRotation::spriteBackground)
        .Message("SlotRotation", &DragCharacterRotation::SlotRotation)
        .Message("InfoRotation", &DragCharacterRotation::InfoRotation)
        .Message("ResetRotation", &DragCharacterRotation::ResetRotation);
    engine::RegisterComponent<LobbyCamera>("LobbyCamera")
        .Field("settings", [](LobbyCamera& camera, const engine::Json& value, engine::LoadContext& ctx) {
            // One entry per view, in the views' order; fields left out keep their defaults.
            if (!value.is_array() || value.size() > camera.settings.size())
                return false;
            // Three entries fill views 0 to 2 and leave 3 to 7 at their defaults, while nine are
            // refused before anything is written. Entries are read in place, so those before a bad
            // one keep their new values although the load fails.
            for (std::size_t i = 0; i < value.size(); ++i) {
                const engine::Json& entry = value[i];
                LobbyCamera::CameraSettings& setting = camera.settings[i];
                if (!entry.is_object() ||
                    (entry.contains("fov") && !engine::ReadField(entry["fov"], setting.fov, ctx)) ||
                    (entry.contains("position") &&
                     !engine::ReadField(entry["position"], setting.position, ctx)) ||
                    (entry.contains("rotation") &&
                     !engine::ReadField(entry["rotation"], setting.rotation, ctx)) ||
                    (entry.contains("speed") && !engine::ReadField(entry["speed"], setting.speed, ctx)))
                    return false;
            }
            return true;
        });
    engine::RegisterComponent<Lobby>("Lobby")
        .Message("AnimationEvent1", &Lobby::AnimationEvent1)
        .Message("AnimationEvent2", &Lobby::AnimationEvent2)
        .Message("ActiveMesh", &Lobby::ActiveMesh)
        .Message("CharacterAnimationPlay", &Lobby::CharacterAnimationPlay);
}

} // namespace qorn

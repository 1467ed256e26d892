#include "stages/Lobby.h"

#include "battle/ClientActor.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "flow/GameTime.h"
#include "foundation/GameHelper.h"
#include "stages/GameStage.h"
#include "stages/ScreenViews.h"
#include "state/GameInfo.h"
#include "ui/UIMenuList.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

namespace qorn {

void LobbyCamera::Awake() {
    for (engine::Camera* camera : GetComponentsInChildren<engine::Camera>(true))
        cachedCameras_.emplace_back(camera);
}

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
    if (index < settings.size()) {
        if (actor)
            actor->gameObject().SetActive(true);
        currentSetting = &settings[index];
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
    const float f = GameTime::unscaledDeltaTime() * currentSetting->speed;
    transform().SetPosition(
        engine::Lerp(transform().position(), actor->transform().position() + currentSetting->position, f));
    transform().SetRotation(engine::Lerp(transform().rotation(), engine::Euler(currentSetting->rotation), f));
    for (const auto& camera : cachedCameras_)
        if (camera && camera->enabled())
            camera->fieldOfView = engine::Lerp(camera->fieldOfView, currentSetting->fov, f);
}

void Lobby::OnEnable() {
    escape.OnAddListener();
    engine::EventBus& bus = engine::EventBus::Global();
    listeners_.emplace_back(bus, bus.AddListener<LobbyCamera::CameraViewType>(
                                     "ChangeLobbyCamera", [this](LobbyCamera::CameraViewType view) {
                                         if (lobbyCamera)
                                             lobbyCamera->ChangeMode(view, false);
                                     }));
    listeners_.emplace_back(bus, bus.AddListener<glm::vec2>("CharacterRotation", [this](glm::vec2 drag) {
        if (ClientActor* hero = clientPlayer.Get(); hero && hero->gameObject().activeInHierarchy())
            hero->transform().SetRotation(hero->transform().rotation() * engine::Euler(0.0f, -drag.x, 0.0f));
    }));
}

void Lobby::OnDisable() {
    listeners_.clear();
    escape.OnRemoveListener();
}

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
        hero->transform().SetParent(spawn ? &spawn->transform() : nullptr, false);
        hero->transform().SetLocalPosition(glm::vec3(0.0f));
        hero->transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
        hero->ChangeState("nonbattle_idle");
    }
    engine::GameObject* rig = GameHelper::Instantiate("Camera/Lobby Camera");
    if (rig) {
        LobbyCamera* camera = rig->GetComponent<LobbyCamera>();
        if (camera) {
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
    // The tab another screen asked for opens once; no tab asks for nothing.
    if (static_cast<UIMenuList::TabType>(GameInfo::lobbyTabType) != UIMenuList::TabType::None)
        Utility::SetLobbyMenuTab(static_cast<UIMenuList::TabType>(GameInfo::lobbyTabType),
                                 std::move(GameInfo::onLobbyEnter));
    GameInfo::lobbyTabType = 0;
    GameInfo::onLobbyEnter = nullptr;
}

void Lobby::OnDestroy() {
    if (engine::GameObject* bar = menu.Get())
        engine::Destroy(bar);
}

void RegisterLobbyComponents() {
    engine::RegisterComponent<LobbyCamera>("LobbyCamera");
    engine::RegisterComponent<Lobby>("Lobby");
}

} // namespace qorn

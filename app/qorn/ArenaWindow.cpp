#include "ArenaWindow.h"

#include "Game.h"
#include "battle/AvatarController.h"
#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "battle/ServerSkillController.h"
#include "data/Enums.h"
#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Presentation.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "stages/ArenaDuel.h"
#include "stages/ArenaHud.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>

namespace qorn {

namespace {

engine::GameObject& Shape(const char* name, const char* mesh, glm::vec3 position, glm::vec3 scale,
                          glm::vec4 color) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::Renderer>();
    renderer.mesh = mesh;
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetColor(color);
    renderer.SetMaterial(material);
    return object;
}

} // namespace

int RunInWindow(engine::Engine& engine, const LaunchOptions& launch, const char* title) {
#ifdef QORN_DESKTOP
    engine::DesktopOptions desktop;
    desktop.frames = launch.frames;
    desktop.screenshot = launch.screenshot;
    desktop.title = title;
    desktop.frameStats = std::getenv("QORN_FRAME_STATS") != nullptr;
    return engine::RunDesktop(engine, desktop);
#else
    std::fprintf(stderr, "%s: built without the desktop backend, which it needs\n", title);
    return 1;
#endif
}

int RunArenaWindow(const CLI::App& arena, const LaunchOptions& launch) {
    ArenaDuelOptions options;
    if (arena.count("--seed"))
        options.seed = arena.get_option("--seed")->as<std::uint64_t>();
    if (arena.count("--monster"))
        options.monsterId = arena.get_option("--monster")->as<int>();
    if (arena.count("--player"))
        options.player = arena.get_option("--player")->as<std::string>() == "fighter" ? ArenaPlayer::Fighter
                                                                                      : ArenaPlayer::Idle;
    else
        options.player = ArenaPlayer::Fighter; // something to watch
    if (arena.count("--weapon")) {
        static const std::map<std::string, WeaponType> kWeapons = {{"Sword", WeaponType::Sword},
                                                                   {"OnehandSword", WeaponType::OnehandSword},
                                                                   {"Axe", WeaponType::Axe},
                                                                   {"Polearm", WeaponType::Polearm}};
        options.weaponType = kWeapons.at(arena.get_option("--weapon")->as<std::string>());
    }

    engine::SetSaveDir(launch.saveDir);
    engine::Preferences::Main().Open(engine::Preferences::FileIn(launch.saveDir));
    engine::Engine engine(launch.contentRoot);
    engine::AttachPresentation(engine);
    RegisterGameComponents();
    RegisterBattlePresentationComponents();
    std::string error;
    if (!LoadArenaContent(launch.contentRoot, error)) {
        std::fprintf(stderr, "qorn arena: %s\n", error.c_str());
        return 1;
    }
    // The arena builds its own stage; the start-up road (the start scene) is not run.
    if (engine::Camera::main() == nullptr) {
        engine::GameObject& eye = engine::GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.fieldOfView = 50.0f;
        camera.DisableLayer("UI");
        camera.backgroundColor = {0.18f, 0.2f, 0.26f, 1.0f};
    }
    engine::GameObject::Create("GUI").AddComponent<engine::SpawnPool>();
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.AddComponent<engine::Light>();
    sun.transform().SetEulerAngles({50, 30, 0});
    // The floor reaches far enough that its far edge lies on the horizon, level from any camera angle.
    Shape("Floor", "Primitive/Plane", {0, 0, 0}, {600, 1, 600}, {0.42f, 0.4f, 0.36f, 1});
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().size = {600, 1, 600};
    for (int i = -3; i <= 3; ++i) // pillars give the floor depth
        Shape("Pillar", "Primitive/Box", {i * 4.0f, 2, 8}, {0.8f, 4, 0.8f}, {0.5f, 0.48f, 0.45f, 1});
    auto presentation = std::make_shared<ClientSimulator>();
    std::unique_ptr<ArenaDuel> duel;
    try {
        duel = std::make_unique<ArenaDuel>(options, presentation);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qorn arena: %s\n", e.what());
        return 1;
    }
    // The duel has no stage: stand the fighters face to face.
    for (int id = 0; id < 2; ++id)
        if (ClientActor* actor = presentation->FindActor(id)) {
            actor->transform().SetPosition({0, 0, id == 0 ? -1.4f : 1.4f});
            actor->transform().SetEulerAngles({0, id == 0 ? 0.0f : 180.0f, 0});
        }
    // The game's own HUD, bound to the two fighters as a stage binds it at battle start.
    ArenaHud hud;
    int monsterId = options.monsterId;
    if (monsterId == 0 &&
        GameData::instance().monsterDatas.begin() != GameData::instance().monsterDatas.end())
        monsterId = GameData::instance().monsterDatas.begin()->second->id;
    const MonsterDataPtr record = GameData::instance().GetMonsterData(monsterId);
    hud.Bind(*duel, *presentation, nullptr, record.get());
    bool running = true;
    engine.AddPhaseListener(engine::FramePhase::FrameStart, [&] {
        if (running)
            running = duel->Step();
    });
    engine.AddPhaseListener(engine::FramePhase::AfterUpdate, [&] {
        hud.ShowBattleTime(duel->Result().time);
        // The camera looks over the hero's right shoulder at the monster, so the monster's stance and
        // swings read from where the player stands; the horizon stays level (no roll).
        ClientActor* player = presentation->FindActor(0);
        ClientActor* monster = presentation->FindActor(1);
        engine::Camera* camera = engine::Camera::main();
        if (player == nullptr || monster == nullptr || camera == nullptr)
            return;
        const glm::vec3 a = player->transform().position(), b = monster->transform().position();
        const glm::vec3 middle = (a + b) * 0.5f;
        glm::vec3 across = b - a;
        across.y = 0.0f;
        const float distance = std::max(glm::length(across), 1.0f);
        across /= distance;
        const glm::vec3 side(across.z, 0.0f, -across.x);
        camera->transform().SetPosition(a - across * (4.0f + 0.3f * distance) + side * 3.2f +
                                        glm::vec3(0, 2.6f, 0));
        camera->transform().LookAt(middle + across * 0.3f + glm::vec3(0, 1.1f, 0), glm::vec3(0, 1, 0));
    });

    const int status = RunInWindow(engine, launch, "qorn arena");
    duel.reset();
    return status;
}

} // namespace qorn

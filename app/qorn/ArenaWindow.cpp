#include "ArenaWindow.h"

#include "Game.h"
#include "battle/AvatarController.h"
#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "battle/ServerSkillController.h"
#include "data/Enums.h"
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

template <class T>
T& UIChild(engine::GameObject& parent, const char* name, glm::vec3 position) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetLayer("UI");
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(position);
    return object.AddComponent<T>();
}

// One of the HUD's skill buttons: a click asks for the slot's skill, as a touch of the game's own
// skill buttons does.
struct SkillButton {
    int slot = -1;
    engine::UIButton* button = nullptr;
    engine::UILabel* label = nullptr;
    std::string shownName; // the skill name on the label, so that it is set only when it changes
};

struct Hud {
    engine::GameObject* panel = nullptr;
    std::array<SkillButton, ServerSkillController::kSlotCount> skills{};
    int skillCount = 0;
    engine::UILabel* mode = nullptr;
    engine::UISprite* playerBar = nullptr;
    engine::UISprite* monsterBar = nullptr;
    engine::UILabel* playerText = nullptr;
    engine::UILabel* monsterText = nullptr;
    engine::UILabel* clock = nullptr;
};

engine::UISprite& Bar(engine::GameObject& panel, const char* name, float x, glm::vec4 color) {
    auto& back = UIChild<engine::UISprite>(panel, "Bar Back", {x, 320, 0});
    back.SetAtlas("Common");
    back.SetSpriteName("bar_back");
    back.SetType(engine::UISprite::Type::Sliced);
    back.SetDimensions(420, 30);
    back.SetColor({0.1f, 0.1f, 0.1f, 0.9f});
    auto& bar = UIChild<engine::UISprite>(panel, name, {x, 320, 0});
    bar.SetAtlas("Common");
    bar.SetSpriteName("bar_fill");
    bar.SetType(engine::UISprite::Type::Filled);
    bar.SetDimensions(410, 22);
    bar.SetDepth(1);
    bar.SetColor(color);
    return bar;
}

Hud MakeHud() {
    engine::GameObject& root = engine::GameObject::Create("UI Root");
    root.SetLayer("UI");
    root.AddComponent<engine::UIRoot>();
    auto& camera = UIChild<engine::UICamera>(root, "Camera", {0, 0, 0});
    camera.cullingMask = 1u << root.layer();
    auto& panel = UIChild<engine::UIPanel>(root, "HUD", {0, 0, 0});
    Hud hud;
    hud.panel = &panel.gameObject();
    hud.playerBar = &Bar(panel.gameObject(), "Player HP", -400, {0.24f, 0.78f, 0.31f, 1});
    hud.monsterBar = &Bar(panel.gameObject(), "Monster HP", 400, {0.82f, 0.24f, 0.24f, 1});
    auto label = [&](const char* name, glm::vec3 at, int size) {
        auto& l = UIChild<engine::UILabel>(panel.gameObject(), name, at);
        l.SetFontSize(size);
        l.SetDimensions(420, 40);
        l.SetDepth(2);
        return &l;
    };
    hud.playerText = label("Player Text", {-400, 285, 0}, 24);
    hud.monsterText = label("Monster Text", {400, 285, 0}, 24);
    hud.clock = label("Clock", {0, 320, 0}, 30);
    hud.mode = label("Player Mode", {0, -250, 0}, 22);
    hud.mode->SetWidth(800);
    return hud;
}

// A row along the bottom edge: one button per slot of the hero's controller that is shown or holds a
// skill (a slot hidden now may show later, e.g. once the rage suffices).
void AddSkillButtons(Hud& hud, const ServerSkillController& controller) {
    std::array<int, ServerSkillController::kSlotCount> slots{};
    int count = 0;
    for (int i = 0; i < ServerSkillController::kSlotCount; ++i)
        if (const ServerSkillSlot* slot = controller.GetSlot(i); slot && (slot->isVisiable || slot->skill))
            slots[count++] = i;
    constexpr float kSpacing = 170.0f;
    for (int n = 0; n < count; ++n) {
        const int index = slots[n];
        const float x = (static_cast<float>(n) - static_cast<float>(count - 1) * 0.5f) * kSpacing;
        engine::GameObject& object = engine::GameObject::Create("Skill Button");
        object.SetLayer("UI");
        object.transform().SetParent(&hud.panel->transform(), false);
        object.transform().SetLocalPosition({x, -305, 0});
        auto& sprite = object.AddComponent<engine::UISprite>();
        sprite.SetAtlas("Common");
        sprite.SetSpriteName("button");
        sprite.SetType(engine::UISprite::Type::Sliced);
        sprite.SetDimensions(156, 56);
        sprite.SetDepth(3);
        sprite.SetColor({0.85f, 0.55f, 0.16f, 1}); // the button's normal colour, taken when it wakes
        object.AddComponent<engine::UIBoxCollider>().size = {156, 56, 0};
        auto& button = object.AddComponent<engine::UIButton>();
        button.disabledColor = {0.32f, 0.32f, 0.32f, 1};
        engine::UIEventDelegate::Add(button.onClick, [index] {
            engine::EventBus::Global().Broadcast<int>("RequestReserveSkill", index);
        });
        auto& text = UIChild<engine::UILabel>(object, "Skill Name", {0, 0, 0});
        text.SetFontSize(18);
        text.SetDimensions(150, 50);
        text.SetDepth(4);
        SkillButton& entry = hud.skills[hud.skillCount++];
        entry.slot = index;
        entry.button = &button;
        entry.label = &text;
    }
}

// Greys a button while its slot is hidden or cooling down; the label follows the slot's skill (the
// attack slot turns to the counter after a parry).
void UpdateSkillButtons(Hud& hud, const ServerSkillController& controller) {
    for (int n = 0; n < hud.skillCount; ++n) {
        SkillButton& entry = hud.skills[n];
        const ServerSkillSlot* slot = controller.GetSlot(entry.slot);
        const ServerSkill* skill = slot ? slot->skill.get() : nullptr;
        const bool ready = skill && slot->isVisiable && skill->cooldown <= 0.0f;
        if (entry.button->isEnabled() != ready)
            entry.button->SetIsEnabled(ready);
        const std::string& name = skill && skill->data ? skill->data->name : entry.shownName;
        if (name != entry.shownName || entry.label->text().empty()) {
            entry.shownName = name;
            entry.label->SetText(name.empty() ? engine::Format("Slot {0}", entry.slot) : name);
        }
    }
}

} // namespace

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
    Hud hud = MakeHud();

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
    // The buttons speak through the game's event bus; the duel's own battle listens on a bus of its
    // own, so the window hands their requests on.
    engine::EventSubscription requests(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<int>(
            "RequestReserveSkill", [&duel](const int& slot) { duel->game().RequestReserveSkill(slot); }));
    if (const std::shared_ptr<ServerActor> hero = duel->game().GetServerActor(0))
        AddSkillButtons(hud, hero->skillController);
    hud.mode->SetText(options.player == ArenaPlayer::Fighter
                          ? "Player: fighter (scripted; the buttons work too)"
                          : "Player: idle (the buttons drive the hero)");
    bool running = true;
    engine.AddPhaseListener(engine::FramePhase::FrameStart, [&] {
        if (running)
            running = duel->Step();
    });
    std::string text;
    engine.AddPhaseListener(engine::FramePhase::AfterUpdate, [&] {
        const ArenaDuelResult r = duel->Result();
        auto fill = [](int hp, int max) {
            return max > 0 ? static_cast<float>(hp) / static_cast<float>(max) : 0.0f;
        };
        hud.playerBar->SetFillAmount(fill(r.playerHp, r.playerMaxHp));
        hud.monsterBar->SetFillAmount(fill(r.monsterHp, r.monsterMaxHp));
        hud.playerText->SetText(engine::Format("Hero {0} / {1}", r.playerHp, r.playerMaxHp));
        hud.monsterText->SetText(engine::Format("Monster {0} / {1}", r.monsterHp, r.monsterMaxHp));
        text = running                     ? engine::Format("{0:F1} s", r.time)
               : r.winner == TeamType::Red ? std::string("[FFD040]Victory[-]")
                                           : std::string("[FF6060]Defeat[-]");
        hud.clock->SetText(text);
        if (const std::shared_ptr<ServerActor> hero = duel->game().GetServerActor(0))
            UpdateSkillButtons(hud, hero->skillController);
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

#ifdef QORN_DESKTOP
    engine::DesktopOptions desktop;
    desktop.frames = launch.frames;
    desktop.screenshot = launch.screenshot;
    desktop.title = "qorn arena";
    desktop.frameStats = std::getenv("QORN_FRAME_STATS") != nullptr;
    const int status = engine::RunDesktop(engine, desktop);
#else
    // Built without the desktop backend: there is no window to show the duel in.
    std::fprintf(stderr, "qorn: built without the desktop backend; run the arena with --headless\n");
    const int status = 1;
#endif
    requests.Reset();
    duel.reset();
    return status;
}

} // namespace qorn

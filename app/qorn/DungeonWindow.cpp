/*
 * Plays a dungeon in the desktop window with a freshly made hero. Check turns the number texts
 * into fields, and Run then points saving at a scratch folder, loads the content, fills GameInfo
 * with the hero and the chosen room, and loads the dungeon scene, which has to find that state
 * ready. With the fighter player, a listener calls PlayFighter at each frame start, and it works
 * the same on-screen stick a user would drag. RunInWindow drives the frames and gives the exit
 * status.
 */
#include "DungeonWindow.h"

#include "ArenaWindow.h"
#include "CommandLine.h"
#include "Game.h"
#include "battle/ClientActor.h"
#include "battle/ServerSimulator.h"
#include "data/EnumNames.h"
#include "data/Enums.h"
#include "data/GameData.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Renderer.h"
#include "flow/SceneLoad.h"
#include "foundation/PoolSystem.h"
#include "stages/ArenaDuel.h"
#include "stages/Dungeon.h"
#include "stages/DungeonRoom.h"
#include "stages/PlayerJoystick.h"
#include "stages/Portals.h"
#include "stages/ScriptedFighter.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"

#include <glm/geometric.hpp>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include <stdlib.h>

namespace qorn {

DungeonCommand::DungeonCommand(CLI::App& app) {
    dungeon_ =
        app.add_subcommand("dungeon", "Play a dungeon of the shipped pack in the window with the mouse, "
                                      "as a new hero");
    // The three number options are kept as text for Check, which can then word the errors itself.
    dungeon_->add_option("--id", idText_, "Dungeon id (default: 1001, the first)")->type_name("ID");
    dungeon_->add_option("--weapon", weapon_, "The hero's weapon kind: Sword, OnehandSword, Axe, Polearm")
        ->check(CLI::IsMember({"Sword", "OnehandSword", "Axe", "Polearm"}));
    dungeon_->add_option("--room", roomText_, "Start in this room of the dungeon (default: its entry room)")
        ->type_name("ID");
    dungeon_->add_option("--seed", seedText_, "Seed of the battle's draws")->type_name("N");
    dungeon_
        ->add_option("--player", player_,
                     "mouse (default), or fighter: the hero walks to each duel by the stick and the "
                     "scripted fighter plays it")
        ->check(CLI::IsMember({"mouse", "fighter"}));
}

bool DungeonCommand::Parsed() const {
    return dungeon_->parsed();
}

std::optional<std::string> DungeonCommand::Check(bool headless) {
    if (headless)
        return std::string("'dungeon' is played in the window; the headless dungeon runs in the tests");
    if (!idText_.empty()) {
        if (auto error = ReadWholeNumber<int>("--id", idText_, 1, std::numeric_limits<int>::max(), id_))
            return error;
    }
    // Room ids start at 1 here, so room_ == 0 keeps the meaning "not given" and Run takes the
    // dungeon's entry room.
    if (!roomText_.empty()) {
        if (auto error = ReadWholeNumber<int>("--room", roomText_, 1, std::numeric_limits<int>::max(), room_))
            return error;
    }
    if (!seedText_.empty()) {
        if (auto error = ReadWholeNumber<std::uint64_t>("--seed", seedText_, 0,
                                                        std::numeric_limits<std::uint64_t>::max(), seed_))
            return error;
    }
    return std::nullopt;
}

namespace {

// Drops the height, so that bearings and distances are measured on the ground and a target above
// or below the hero does not count as farther away.
glm::vec3 Horizontal(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

// A save folder of the run's own, removed at its end: the trial hero never overwrites the player's
// account or settings.
class ScratchSaveDir {
public:
    ScratchSaveDir() {
        std::string name = (std::filesystem::temp_directory_path() / "qorn-dungeon-XXXXXX").string();
        // mkdtemp fills in the X's of name in place. On failure path_ stays empty, which Run tests
        // before anything is saved.
        if (::mkdtemp(name.data()))
            path_ = name;
    }
    ~ScratchSaveDir() {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor; the result is ignored.
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchSaveDir(const ScratchSaveDir&) = delete;
    ScratchSaveDir& operator=(const ScratchSaveDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Pushes the stick toward a point: its bearing in the camera's frame is the drag on the screen.
void Steer(PlayerJoystick& stick, const ClientActor& hero, const glm::vec3& point) {
    const glm::vec3 to = Horizontal(point - hero.transform().position());
    const glm::vec3 ahead = hero.camRotDirection;
    // The ground direction a quarter turn to the right of ahead: for ahead (0, 0, 1) it is (1, 0,
    // 0).
    const glm::vec3 right(ahead.z, 0.0f, -ahead.x);
    // Normalising a vector of no length gives no usable direction, so on top of the target, or
    // without a camera direction, the stick stays as it is.
    if (glm::length(to) < 1e-3f || glm::length(ahead) < 1e-3f)
        return;
    // Sideways goes to the drag's x and forward to its y: with ahead (0, 0, 1), a point 3 to the
    // right and 4 ahead gives (3, 4), normalised to (0.6, 0.8).
    const glm::vec2 drag = glm::normalize(glm::vec2(glm::dot(to, right), glm::dot(to, ahead)));
    // A drag needs a press first. The press is made once at the stick's centre, and later calls
    // just move the drag.
    if (!stick.isPressed)
        stick.OnPress(true, stick.background->transform().position());
    // The drag ends one threshold from the centre whatever the distance to the target; the
    // direction alone changes.
    stick.OnDrag(stick.background->transform().position() + glm::vec3(drag, 0.0f) * stick.threshold);
}

// The watched hero: it walks by the stick to the room's opponent, as a player's drag would, lets the
// scripted fighter play the duel, then walks up to the first onward portal and waits there.
void PlayFighter(ScriptedFighter& fighter) {
    // Looked up again on each call, so nothing is kept between frames. The cases below go by
    // priority: a running battle, the walk to the opponent, the walk to a portal, and last letting
    // go of the stick.
    Dungeon* stage = engine::FindObjectOfType<Dungeon>();
    if (!stage || !stage->clientPlayer)
        return;
    ServerSimulator& simulation = *stage->localGame->serverSimulator;
    // While the battle runs the stick is left alone. The scripted fighter acts when both
    // server-side actors exist; otherwise the frame passes without a move.
    if (simulation.isPlayBattle) {
        if (stage->serverPlayer && stage->serverEnemy)
            fighter.Play(simulation, *stage->serverPlayer, *stage->serverEnemy);
        return;
    }
    PlayerJoystick* stick = PlayerJoystick::current();
    if (!stick || !stick->background)
        return;
    const ClientActor& hero = *stage->clientPlayer;
    // The hero walks to the opponent as long as the battle's start coroutine is running. Without
    // an opponent, or once the coroutine has ended, the portals are considered.
    if (ClientActor* enemy = stage->clientEnemy.Get(); enemy && stage->battleStartCoroutine.running()) {
        Steer(*stick, hero, enemy->transform().position());
        return;
    }
    // Takes the first portal whose object is active and which is not the room's prevPortal, so the
    // hero does not turn back. If there is none, the stick is released below.
    const PortalDungeonRoom* portal = nullptr;
    if (stage->dungeonRoom)
        for (const auto& next : stage->dungeonRoom->portals)
            if (next && next->gameObject().activeInHierarchy() &&
                next.Get() != stage->dungeonRoom->prevPortal.Get()) {
                portal = next.Get();
                break;
            }
    // Measured on the ground: at 10 units from the portal the hero keeps walking, at 6 the stick
    // is released and he waits.
    constexpr float kWaitDistance = 7.0f;
    if (portal && !stage->isInBattle() &&
        glm::length(Horizontal(portal->transform().position() - hero.transform().position())) >
            kWaitDistance) {
        Steer(*stick, hero, portal->transform().position());
        return;
    }
    if (stick->isPressed)
        stick->Release();
}

} // namespace

// Answers 2 when the asked dungeon or room is not in the pack, 1 when the set-up fails, and
// otherwise the window's status.
int DungeonCommand::Run(const LaunchOptions& launch) const {
    // Declared before the engine and therefore destroyed after it, so the folder is still there
    // while the engine is torn down.
    const ScratchSaveDir save;
    if (save.path().empty()) {
        std::fprintf(stderr, "qorn dungeon: no scratch save folder could be made in %s\n",
                     std::filesystem::temp_directory_path().string().c_str());
        return 1;
    }
    // Both the save folder and the preferences are redirected before the engine is built, so the
    // set-up that follows already works with the scratch folder.
    engine::SetSaveDir(save.path());
    engine::Preferences::Main().Open(engine::Preferences::FileIn(save.path()));
    engine::Engine engine(launch.contentRoot);
    engine::AttachPresentation(engine);
    RegisterGameComponents();
    std::string error;
    if (!LoadArenaContent(launch.contentRoot, error)) {
        std::fprintf(stderr, "qorn dungeon: %s\n", error.c_str());
        return 1;
    }
    const GameData& data = GameData::instance();
    const DungeonDataPtr row = data.GetDungeonData(id_);
    if (!row) {
        std::fprintf(stderr, "qorn dungeon: the pack has no dungeon %d\n", id_);
        return 2;
    }
    // A new hero: level 1 with the starting weapon of the kind and the first avatar.
    GameInfo::ResetInfo();
    GameInfo::level = 1;
    // The parser admits four kind names; a name that matches no WeaponType would fall back to the
    // Sword.
    GameInfo::equipWeapon = CreateSystem::CreateWeapon(
        data.GetWeaponId(EnumFromName<WeaponType>(weapon_).value_or(WeaponType::Sword), 0));
    GameInfo::equipAvatar = CreateSystem::CreateAvatar(data.GetAvatarIdList().front());
    // Stats and skills are set up after the level, weapon and avatar are in place, and after
    // ResetInfo has cleared the former state.
    GameInfo::UpdateStats();
    GameInfo::SetupSkill();
    GameInfo::dungeonId = id_;
    GameInfo::dungeonRoomId = room_ > 0 ? room_ : row->enterRoomId;
    // Covers the entry room from the dungeon's own row as well as one given with --room, before
    // the scene is loaded.
    if (!data.GetDungeonRoomData(GameInfo::dungeonRoomId)) {
        std::fprintf(stderr, "qorn dungeon: the pack has no room %d\n", GameInfo::dungeonRoomId);
        return 2;
    }
    GameInfo::dungeonDepth = 0;
    GameInfo::dungeonResultInfo->Clear();

    // The effect pools stand before the scene's actors warm them, as at the game's start.
    PoolSystem::CreateScenePools();
    if (!engine::SceneManager::LoadScene(Scenes::kDungeon)) {
        std::fprintf(stderr, "qorn dungeon: the scene \"%s\" is missing\n", Scenes::kDungeon);
        return 1;
    }
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.AddComponent<engine::Light>();
    sun.transform().SetEulerAngles({50, 30, 0});
    // The stage starts on the scene's first frame; its battle's draws are seeded before that.
    if (Dungeon* stage = engine::FindObjectOfType<Dungeon>())
        stage->localGame->serverSimulator->SeedRandom(seed_);

    // The listener holds the fighter by reference, so it is a local of Run that lasts until
    // RunInWindow has returned. With the mouse player it is built but no listener calls it.
    ScriptedFighter fighter(engine::EventBus::Global());
    if (player_ == "fighter")
        engine.AddPhaseListener(engine::FramePhase::FrameStart, [&fighter] { PlayFighter(fighter); });

    return RunInWindow(engine, launch, "qorn dungeon");
}

} // namespace qorn

// Seeded dungeon runs of the shipped pack one after another, on one engine: each run walks its rooms
// with the stick, duels fought, boxes opened, portals taken, to the exit or to a defeat, and none may
// get stuck. QORN_SOAK_DUNGEONS sets the count (a few by default; scripts/soak.sh runs 200 under the
// sanitizers).

#include "StageFixture.h"

#include "engine/base/Random.h"
#include "engine/core/SceneManager.h"
#include "meta/ActionManager.h"
#include "stages/Interactables.h"
#include "stages/Portals.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <vector>

namespace qorn::test {
namespace {

int SoakCount() {
    const char* text = std::getenv("QORN_SOAK_DUNGEONS");
    const int count = text ? std::atoi(text) : 0;
    return count > 0 ? count : 3;
}

class DungeonSoak : public StageTest {
protected:
    enum class End { Victory, Defeat, Stuck };

    // Ten levels above a dungeon's bar, with the starting sword, a run is won now and then: the soak
    // reaches the later rooms and the exit as well as the defeats.
    static constexpr int kLevelsAbove = 10;

    // A new player (what earlier runs won stays out of this one), its one revival and a hero above the
    // dungeon's level; the engine's draws (treasure rolls) seeded too, so that a run replays.
    void StartRun(const DungeonData& row, bool advanced) {
        NewHero();
        GameInfo::reviveCount = 1;
        GameInfo::level = row.requireLevel + kLevelsAbove;
        GameInfo::UpdateStats();
        engine::SeedRandomStreams(seed);
        Enter(row.id, advanced);
    }

    // Leaves an empty scene, as the scene change after a run does.
    void EndRun() {
        stage = nullptr;
        if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
            for (engine::GameObject* root : std::vector<engine::GameObject*>(scene->roots()))
                engine::Destroy(*root);
        Frames(2);
    }

    void StopStick() {
        if (ClientActor* hero = stage->clientPlayer.Get(); hero && hero->currentStateName() == "run") {
            hero->moveDirection = glm::vec3(0.0f);
            hero->ChangeState("nonbattle_idle");
        }
    }

    // Runs the hero at the object until `arrived` holds or the object is gone (a trigger on the way
    // changed the room). False when the hero stops getting closer before that.
    bool WalkTo(engine::GameObject& object, const std::function<bool()>& arrived) {
        const engine::Handle<engine::GameObject> target(&object);
        float nearest = 1e9f;
        for (int since = 0; since < 120; ++since) {
            if (arrived() || !target || !target->activeInHierarchy())
                break;
            ClientActor* hero = stage->clientPlayer.Get();
            if (!hero)
                return false;
            const float distance =
                glm::distance(hero->positionXZ(),
                              glm::vec2(target->transform().position().x, target->transform().position().z));
            if (distance < nearest - 0.05f) {
                nearest = distance;
                since = 0;
            }
            StickToward(*hero, target->transform().position());
            Frames(1);
        }
        StopStick();
        return arrived() || !target || !target->activeInHierarchy();
    }

    // Plays the current run: duels fought (a lost one ends the run), boxes opened, then the portals of
    // rooms not yet seen, back when a room has none left, and the exit once it shows.
    End PlayRun() {
        const std::size_t victoriesBefore = stage->victories.size();
        std::mt19937 walk(static_cast<std::uint32_t>(seed));
        std::set<int> boxesTried;
        for (int moves = 0; moves < 200; ++moves) {
            if (stage->isInBattle()) {
                if (!FightRoom()) {
                    why = "a duel did not end: playing " +
                          std::to_string(stage->localGame->serverSimulator->isPlayBattle) + ", starting " +
                          std::to_string(stage->battleStartCoroutine.running()) + ", hp " +
                          std::to_string(stage->serverPlayer ? stage->serverPlayer->hp() : -1) + " vs " +
                          std::to_string(stage->serverEnemy ? stage->serverEnemy->hp() : -1) +
                          ", target distance " +
                          std::to_string(stage->clientPlayer->targetCollisionDistance());
                    return End::Stuck;
                }
                if (stage->serverPlayer->hp() <= 0) {
                    // The defeat panel's revival while the run has one, as its button asks it.
                    if (GameInfo::reviveCount <= 0)
                        return End::Defeat;
                    Frames(200); // the slow motion of the battle's end, then the defeat
                    ActionManager::instance().Revive(false, [] {});
                    ++revivals;
                }
                continue;
            }
            const int room = GameInfo::dungeonRoomId;
            if (stage->currentRecord && stage->currentRecord->box && !boxesTried.contains(room)) {
                boxesTried.insert(room);
                // A box that rolls nothing stays closed: the walk ends once the hero stands at it.
                if (auto* box = stage->currentRecord->box->GetComponent<TreasureBox>(); box && !box->opened())
                    WalkTo(box->gameObject(), [box] { return box->opened(); });
                continue;
            }
            if (engine::GameObject* exit = stage->dungeonRoom->checkpointSavePortal.Get();
                exit && exit->activeInHierarchy()) {
                auto* portal = exit->GetComponent<PortalSave>();
                const auto won = [&] {
                    return stage->victories.size() > victoriesBefore;
                };
                WalkTo(*exit, [&] { return won() || !portal->isCollisionEnable; });
                // Short of treasures the exit asks first; the soak answers yes.
                if (portal->isCollisionEnable)
                    portal->StartEvent();
                Frames(90);
                why = "the exit brought no victory";
                return won() ? End::Victory : End::Stuck;
            }
            // Rooms not yet seen first; once a room has none, any way out (a portal on the way can carry
            // the hero elsewhere, so the walk may revisit).
            std::vector<PortalDungeonRoom*> unseen, any;
            for (const auto& portal : stage->dungeonRoom->portals)
                if (portal && portal->gameObject().activeInHierarchy()) {
                    any.push_back(portal.Get());
                    if (!stage->IsJoinRoom(portal->direction))
                        unseen.push_back(portal.Get());
                }
            if (PortalDungeonRoom* back = stage->dungeonRoom->prevPortal.Get();
                back && back->gameObject().activeInHierarchy())
                any.push_back(back);
            const std::vector<PortalDungeonRoom*>& from = unseen.empty() ? any : unseen;
            if (from.empty()) {
                why = "no way out of the room";
                return End::Stuck;
            }
            const int depth = GameInfo::dungeonDepth;
            const auto left = [&] {
                return GameInfo::dungeonRoomId != room || GameInfo::dungeonDepth != depth;
            };
            if (!WalkTo(from[walk() % from.size()]->gameObject(), left)) {
                why = "the hero could not walk into the portal";
                return End::Stuck;
            }
            WaitRoomChange();
        }
        why = "the walk did not find the exit";
        return End::Stuck;
    }
    std::string why;
};

TEST_F(DungeonSoak, SeededRunsOfEveryDungeonEndAndNoneGetsStuck) {
    const std::vector<DungeonDataPtr>& dungeons = GameData::instance().GetDungeonDataList();
    ASSERT_FALSE(dungeons.empty());
    const int runs = SoakCount();
    int victories = 0, defeats = 0;
    for (int run = 0; run < runs; ++run) {
        seed = 1000 + static_cast<std::uint64_t>(run);
        // Every dungeon in turn, then every one again on its advanced way.
        const DungeonData& row = *dungeons[static_cast<std::size_t>(run) % dungeons.size()];
        const bool advanced = (static_cast<std::size_t>(run) / dungeons.size()) % 2 == 1;
        StartRun(row, advanced);
        const End end = PlayRun();
        ASSERT_NE(end, End::Stuck) << "run " << run << " of dungeon " << row.id
                                   << (advanced ? " (advanced)" : "") << " (seed " << seed
                                   << ") got stuck in room " << GameInfo::dungeonRoomId << ": " << why;
        (end == End::Victory ? victories : defeats) += 1;
        EndRun();
    }
    std::printf("dungeon runs: %d, victories %d, defeats %d, revivals %d\n", runs, victories, defeats,
                revivals);
}

} // namespace
} // namespace qorn::test

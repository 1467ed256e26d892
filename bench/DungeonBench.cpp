// One engine frame of the dungeon's entry room of the shipped pack, headless: the stage, its battle
// (both sides), the room, its portals and markers, the follow camera and the render pass on the null
// backend. The duel is running (the hero stands idle); "allocs_per_frame" counts heap allocations.

#include "AllocCounter.h"
#include "Game.h"
#include "ai/AiTables.h"
#include "battle/ServerSimulator.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Presentation.h"
#include "stages/ArenaDuel.h"
#include "stages/Dungeon.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace qorn;

void BM_DungeonRoomFrame(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::path(QORN_SOURCE_DIR) / "assets";
    engine::Engine engine(root);
    engine::AttachPresentation(engine);
    RegisterGameComponents();
    std::string error;
    if (!LoadArenaContent(root, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const GameData& data = GameData::instance();
    GameInfo::equipWeapon = CreateSystem::CreateWeapon(data.GetWeaponId(WeaponType::Sword, 0));
    GameInfo::equipAvatar = CreateSystem::CreateAvatar(data.GetAvatarIdList().front());
    GameInfo::UpdateStats();
    GameInfo::SetupSkill();
    GameInfo::dungeonId = 1001;
    GameInfo::dungeonRoomId = data.GetDungeonData(1001)->enterRoomId;
    GameInfo::dungeonDepth = 0;
    Dungeon& stage = engine::GameObject::Create("Dungeon").AddComponent<Dungeon>();
    engine.Step(1.0f / 60.0f);
    // Straight into the duel; a very long one, so that every timed frame is a battle frame.
    stage.StopBattleSequences();
    stage.serverPlayer->UpdateHp(1000000000);
    stage.serverEnemy->UpdateHp(1000000000);
    stage.localGame->StartBattle();
    for (int i = 0; i < 120; ++i)
        engine.Step(1.0f / 60.0f);
    const std::uint64_t before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1);
    engine.Shutdown();
    Battle::AiTables::Replace(nullptr);
    GameData::ReplaceInstance(nullptr);
}
BENCHMARK(BM_DungeonRoomFrame);

} // namespace

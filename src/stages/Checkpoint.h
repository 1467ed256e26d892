#pragma once

// The stage of the scene "Checkpoint", the hub between runs: the hub area of the dungeon to play next,
// the hero walking with the movement stick, the portal to the dungeon entry panel, and at every
// arrival the entry pop-up chain (gifts, daily reward, package offer, time-window rewards, review).

#include "data/WorldData.h"
#include "engine/core/Object.h"
#include "stages/GameStage.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace qorn {

class DungeonRoom;
class PortalDefault;

class CheckPoint : public StageBase {
public:
    engine::Handle<DungeonRoom> dungeonRoom; // on the hub background

    // The dungeon whose hub area is shown: the row of GameInfo::dungeonId, or the first row of the table
    // when that id names none (after the last dungeon is won it is 0). Null on an empty table.
    static DungeonDataPtr HubDungeon();

    void SpawnBackground(std::string_view path) override;
    void SpawnPlayer() override;
    void SpawnUI() override;
    // Shows the portal to the next dungeon while there is one after the current dungeon.
    void ActivePortalEnterRoom(bool active);
    // A tap on the world (no widget under it but the camera's drag area) that lands on a shown hub
    // portal enters that portal, as walking into it would; the portal entered, or null.
    PortalDefault* TapAt(glm::vec2 screen);
    // How far a touch may move and still count as a tap, in pixels.
    static constexpr float kTapSlop = 12.0f;
    // The start ran to the pop-up chain's last step.
    bool arrived() const { return started_ && !start_.running(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Sequence Run();
    engine::SequenceHandle start_;
    bool started_ = false;
};

void RegisterCheckpointComponents();

} // namespace qorn

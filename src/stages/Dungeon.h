#pragma once

// The stage of the scene "Dungeon": one run through a room graph of the design tables. One room stands
// at a time; a record per visited room keeps its opponent, treasure box and hint across leaving and
// returning. A room with a live opponent is a duel; a cleared or empty room opens its onward portals;
// the last room's exit portal reports the win.

#include "battle/BattleResult.h"
#include "data/Enums.h"
#include "data/WorldData.h"
#include "engine/base/EventBus.h"
#include "stages/GameStage.h"
#include "state/ItemInfo.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <stack>
#include <vector>

namespace qorn {

class Dungeon : public GameStage {
public:
    class DungeonRecord {
    public:
        engine::Handle<engine::GameObject> box;
        engine::Handle<engine::GameObject> hint;
        engine::Handle<ClientActor> clientEnemy;
        std::shared_ptr<ServerActor> serverEnemy;
        bool hasEnemy = false;      // an opponent was made for the room
        glm::vec3 roomOrigin{0.0f}; // where the room stood when its objects were last placed

        // Moves the kept objects with their room to where it stands now.
        void MoveWithRoom(const glm::vec3& origin);

        bool isBattlePossible() const;
        void SetActive(bool active);
    };

    struct EnterRoom {
        int roomId = -1;
        int enterIndex = -1;
        EnterDirection backPortalDirection = EnterDirection::None;
        EnterDirection spawnDirection = EnterDirection::None;
        EnterRoom() = default;
        EnterRoom(int id, int index, EnterDirection spawn, EnterDirection back)
            : roomId(id)
            , enterIndex(index)
            , backPortalDirection(back)
            , spawnDirection(spawn) {}
    };

    static constexpr float kRoomSpacing = 50.0f;
    static constexpr int kMinorStatPenalty = 200;

    DungeonRoomDataPtr dungeonData;
    std::map<int, std::shared_ptr<DungeonRecord>> dungeonRecords;
    std::shared_ptr<DungeonRecord> currentRecord;
    std::vector<EnterRoom> enterRooms; // a stack: the latest room entered on the back
    EnterRoom currentRoom;
    int startRoomId = 0;
    bool roomForward = true;

    void SpawnPlayer() override;
    void SpawnUI() override;
    void BuildDungeon();
    void BuildSpawnPlayer();
    void SpawnNextPortal();
    bool IsLastDungeon() const;
    bool IsJoinRoom(EnterDirection direction) const;
    void EnterNextPortal(EnterDirection direction);
    void EnterPrevPortal();
    void EnterExitPortal();
    // The win report's answer: shows the victory panel with the run's figures.
    virtual void ResultVictory(int dungeonId, float currentScore, int rewardGold, int time,
                               const std::vector<ItemInfoPtr>& rewardItemList,
                               const std::vector<ItemInfoPtr>& treasureItemList);
    // The player's simulated hp over its max hp; 0 without a player.
    float HpPercent() const;
    void MoveCheckpoint(bool giveup);
    void MoveLobby(bool giveup);
    void ExitDungeon(bool giveup, engine::Callback<> onExit);
    static void ApplyMajorStats(int&) {}
    static void ApplyMinorStats(int& value) { value -= kMinorStatPenalty; }

    // The run's last result, for whoever shows it.
    engine::Sequence WaitingResult(bool isWin);
    engine::Sequence MoveNextRoom();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnFinishBattle(const std::shared_ptr<BattleResult>& result);
    std::vector<engine::EventSubscription> listeners_;
};

void RegisterStageComponents();

} // namespace qorn

#pragma once

// The stage of the scene "Challenge", the endless challenge: one opponent after another in arena rooms
// taken in a fixed cycle from the challenge room table. In each room the hero walks by itself along
// the room's path until the duel engages. Damage dealt earns score, battle time costs score, and the
// run ends at the first defeat that is not revived, reporting the depth reached and the score.

#include "data/WorldData.h"
#include "engine/base/Callback.h"
#include "stages/ChallengeArena.h"
#include "state/ItemInfo.h"

#include <glm/vec3.hpp>

#include <deque>
#include <vector>

namespace qorn {

class Challenge : public ArenaModeStage {
public:
    Challenge();

    static constexpr int kScoreFactor = 3;
    static constexpr int kTimePenalty = -300; // × kScoreFactor: 900 points
    static constexpr int kPenaltySeconds = 30;
    static constexpr const char* kDefeatPanel = "Panel Challenge Defeat";
    static constexpr const char* kClearPanel = "Panel Challenge Clear";

    std::deque<DungeonRoomDataPtr> dataQueue; // every build takes the front and puts it back at the end
    DungeonRoomDataPtr dungeonRoomData;
    engine::SequenceHandle autoMovingCoroutine;

    void SpawnPlayer() override;
    void SpawnUI() override;
    void BuildDungeon() override;
    engine::Sequence AutoMoving(MonsterDataPtr monsterData);
    engine::Sequence MoveNextRoom();
    engine::Sequence WaitingResult(bool isWin) override;
    void ChallengeClear();
    void ExitDungeon(bool giveup, engine::Callback<> onExit) override;

    // The points of the room's walk after its start point: the samples of the Bezier path on its "Path"
    // object. Empty without one.
    std::vector<glm::vec3> PathPoints() const;

    virtual void ShowClear(const ChallengeClearResult& setup);

protected:
    void Start() override;
    int Weighted(int value) const override { return kScoreFactor * value; }
};

void RegisterChallengeComponents();

} // namespace qorn

#pragma once

// The stage of the scene "Challenge", the endless challenge: one opponent after another in arena rooms
// taken in a fixed cycle from the challenge room table. In each room the hero walks by itself along
// the room's path until the duel engages. Damage dealt earns score, battle time costs score, and the
// run ends at the first defeat that is not revived, reporting the depth reached and the score.

#include "data/WorldData.h"
#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "stages/GameStage.h"
#include "state/ItemInfo.h"

#include <glm/vec3.hpp>

#include <any>
#include <deque>
#include <string_view>
#include <vector>

namespace qorn {

// What a mode's defeat panel receives through its "Setup" message: the figures it shows and what its
// exit button does (the panel also offers the revival).
struct ModeDefeatSetup {
    int totalDamage = 0;
    float time = 0.0f;
    engine::Callback<> onExit;
};

// What "Panel Challenge Clear" receives through its "Setup" message.
struct ChallengeClearSetup {
    int depth = 0;
    int score = 0;
    bool newRecord = false;
    std::vector<ItemInfoPtr> treasures;
};

// Shows a mode's result panel and hands it the setup through its "Setup" message; false when the
// panel cannot be shown.
bool ShowModePanel(std::string_view panelName, const std::any& setup);

class Challenge : public GameStage {
public:
    static constexpr int kScoreFactor = 3;
    static constexpr int kTimePenalty = -300; // × kScoreFactor: 900 points
    static constexpr int kPenaltySeconds = 30;
    static constexpr const char* kDefeatPanel = "Panel Challenge Defeat";
    static constexpr const char* kClearPanel = "Panel Challenge Clear";

    bool enableDecreaseScore = false;
    int score = 0;
    std::deque<DungeonRoomDataPtr> dataQueue; // every build takes the front and puts it back at the end
    DungeonRoomDataPtr dungeonRoomData;
    engine::SequenceHandle autoMovingCoroutine;

    void SpawnPlayer() override;
    void SpawnUI() override;
    void BuildDungeon();
    engine::Sequence AutoMoving(MonsterDataPtr monsterData);
    engine::Sequence MoveNextRoom();
    engine::Sequence WaitingResult(bool isWin);
    void ChallengeClear();
    void IncreaseScore(int value);
    void UpdateBattleTime(float totalBattleTime);
    void MoveCheckpoint(bool giveup);
    void MoveLobby(bool giveup);
    void ExitDungeon(bool giveup, engine::Callback<> onExit);

    // The points of the room's walk after its start point: the positions of the children of its "Path"
    // object, in order. Empty without a path.
    std::vector<glm::vec3> PathPoints() const;

    // The panels of the run's end; each shows its panel and hands it the setup.
    virtual void ShowDefeat(const ModeDefeatSetup& setup);
    virtual void ShowClear(const ChallengeClearSetup& setup);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFinishBattle(const std::shared_ptr<BattleResult>& result);
    std::vector<engine::EventSubscription> listeners_;
};

void RegisterChallengeComponents();

} // namespace qorn

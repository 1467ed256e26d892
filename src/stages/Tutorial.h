#pragma once

// The stage of the scene "Tutorial": the scripted first play. It walks the player through a short
// fixed list of rooms of the design tables, stages the approach and the duel with the one monster of
// the battle room, and hands every teaching step to its script (TutorialScript.h), for which it offers
// the operations below. It ends at the last room's exit portal (cleared and rewarded) or when the
// player leaves through the pause panel (given up, after asking).

#include "battle/BattleResult.h"
#include "data/Enums.h"
#include "data/WorldData.h"
#include "engine/base/EventBus.h"
#include "engine/ui/UIEventDelegate.h"
#include "stages/GameStage.h"
#include "stages/Portals.h"
#include "stages/TutorialScript.h"

#include <memory>
#include <string_view>
#include <vector>

namespace qorn {

class UIPanelTutorial;

class Tutorial : public GameStage {
public:
    static constexpr int kRoomCount = 4;
    static constexpr float kFadeSeconds = 0.5f;

    std::vector<int> dungeonRoomIds = std::vector<int>(kRoomCount, 0);
    engine::Handle<UIPanelTutorial> tutorialPanel;
    EnterDirection backDirection = EnterDirection::None;
    int currentDungeonRoomIndex = 0;
    std::unique_ptr<Battle::TutorialStage> tutorial_stage_ = std::make_unique<Battle::TutorialStage>();

    // The presented actor's hp over its max hp in whole percent, truncated; 0 without the actor.
    int percentPlayerHp() const;
    int percentEnemyHp() const;

    // The script's operations. Messages do nothing without the panel; heals, states and slots do
    // nothing without the actor.
    void SetActiveTopMessage(bool active);
    void SetActiveNextTutorialMessage(bool active);
    void SetActiveTutorialExplantion(bool active);
    void SetupTopMessage(std::string_view textKey);
    void SetupNextTutorialMessage(std::string_view textKey);
    void SetupTutorialExplantion(int index);
    void TakeHealPlayer(int percent);
    void TakeHealEnemy(int percent);
    void RegisterStatePlayer(std::string_view key, std::string_view path);
    void RegisterStateEnemy(std::string_view key, std::string_view path);
    void UnregisterStatePlayer(std::string_view key);
    void UnregisterStateEnemy(std::string_view key);
    void ActiveSlotForce(int index);
    void ActiveSlotAllForce();
    void InactiveSlotForce(int index);
    void InactiveSlotAllForce();
    void VisibleSlot(int index);
    void VisibleSlotAll();
    void InvisibleSlot(int index);
    void InvisibleSlotAll();

    void SpawnPlayer() override;
    void SpawnUI() override;
    void BuildDungeon();
    void EnterNextPortal(EnterDirection direction);
    void EnterExitPortal();
    void ExitTutorialLobby(bool giveup);
    void ExitTutorialCheckpoint(bool giveup);
    void OnTutorialSequenceEnd();

    // How often a lost battle was started again (the player revived).
    int restartedBattles() const { return restartedBattles_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnStartBattle() override;
    void OnApproachHud() override;

private:
    void SpawnDungeonRoom(const DungeonRoomData& record);
    void SetupRoomName();
    engine::Sequence StartBattleEvent();
    engine::Sequence WaitingResult(std::shared_ptr<BattleResult> result);
    engine::Sequence MoveNextRoom();
    UIPanelTutorial* panel() const;
    ServerActor* FindServer(bool player) const;
    ClientActor* FindClient(bool player) const;
    void TakeHeal(bool player, int percent);
    template <class Op>
    void OnSlots(Op op);

    std::vector<engine::EventSubscription> listeners_;
    int restartedBattles_ = 0;
};

// A portal of the tutorial's scenes whose enter and exit calls are set in the scene, each at most once
// when `isOnce` is set.
class PortalTutorial : public PortalDefault {
public:
    enum class PortalType { DungeonRoom = 0, CheckpointSave = 1, CheckpointRoom = 2 };

    bool isOnce = false;
    PortalType type = PortalType::DungeonRoom;
    bool isCollisionEnter = false;
    bool isCollisionExit = false;
    std::vector<engine::UIEventDelegate> onEnter, onExit;

    void OnEnter() override;
    void OnExit() override;

protected:
    std::string GetResourcePath() const override;
    glm::vec3 GetAddPosition() const override;
};

void RegisterTutorialComponents();

} // namespace qorn

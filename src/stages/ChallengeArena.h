#pragma once

// What the scored arena modes (the endless challenge and the champion fight) share: the events they
// hear while enabled, the score with its time penalty, the opponent of a room, the result hook and
// the way out, and the result panels they hand their figures to.

#include "data/CharacterData.h"
#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "stages/GameStage.h"
#include "stages/ResultScreens.h"

#include <any>
#include <string_view>
#include <vector>

namespace qorn {

// Shows a mode's result panel and hands it the setup through its "Setup" message; false when the
// panel cannot be shown.
bool ShowModePanel(std::string_view panelName, const std::any& setup);

class ArenaModeStage : public GameStage {
public:
    bool enableDecreaseScore = false;
    int score = 0; // never below 0

    // score += the weighted value, at least 0; every non-zero value broadcasts "UpdateArenaScore".
    void IncreaseScore(int value);
    // The time penalty: once each time the battle clock enters a whole multiple of the period, the
    // second 0 of every duel included.
    void UpdateBattleTime(float totalBattleTime);
    void MoveCheckpoint(bool giveup);
    void MoveLobby(bool giveup);
    // Reports leaving to the mode's action; the giveup value is not passed on.
    virtual void ExitDungeon(bool giveup, engine::Callback<> onExit) = 0;

    // Shows the defeat panel; without one there is no revival to offer and its exit runs at once.
    virtual void ShowDefeat(const DefeatResult& setup);

protected:
    ArenaModeStage(SceneLayerType battleLayer, int penaltySeconds, int penaltyValue, const char* defeatPanel);

    void OnEnable() override;
    void OnDisable() override;
    // The start both modes share: the battle hooks, the hero, the frozen camera, the HUD, the back key
    // and the first build.
    void StartMode();
    virtual void BuildDungeon() = 0;
    // The weight of a score change.
    virtual int Weighted(int value) const = 0;
    virtual engine::Sequence WaitingResult(bool isWin) = 0;
    // The result and damage hooks of the local battle: damage to anyone but the hero earns score.
    void SetBattleHooks();
    // Replaces the opponent with one of that row at the room's enemy marker, tagged "Enemy", and puts
    // the hero on the room's player marker. Throws when the opponent cannot be made.
    void SpawnOpponent(const MonsterDataPtr& monsterData);

private:
    std::vector<engine::EventSubscription> listeners_;
    int penaltySeconds_;
    int penaltyValue_;
    const char* defeatPanel_;
};

} // namespace qorn

#pragma once

// The stage of the scene "ChampionMode": one duel in the champion arena against the champion the
// player picked (GameInfo::championID names its ChampionMonster row and the Monster row fought). The
// fighters stand face to face, a countdown of 3 runs, the duel starts. Damage dealt earns score
// weighted by the champion's pointRevision, battle time costs score; a win reports the clear.

#include "data/CharacterData.h"
#include "stages/ChallengeArena.h"
#include "state/ItemInfo.h"

#include <string>
#include <vector>

namespace qorn {

class ChampionMode : public ArenaModeStage {
public:
    ChampionMode();

    static constexpr int kTimePenalty = -250; // × pointRevision
    static constexpr int kPenaltySeconds = 10;
    static constexpr int kCountdown = 3;
    static constexpr const char* kDefeatPanel = "Panel ChampionMode Defeat";
    static constexpr const char* kClearPanel = "Panel ChampionMode Clear";

    std::string background_prefab_name_ = "underprison_arena_battle";
    ChampionMonsterDataPtr championData;

    void SpawnPlayer() override;
    void SpawnUI() override;
    void BuildDungeon() override;
    engine::Sequence ChampionModeBattleStart(MonsterDataPtr monsterData);
    engine::Sequence WaitingResult(bool isWin) override;
    void ChampionModeClear(bool isWin);
    void ExitDungeon(bool giveup, engine::Callback<> onExit) override;

    virtual void ShowClear(const ChampionClearResult& setup);

protected:
    void Start() override;
    // The champion's pointRevision times the value, truncated toward zero.
    int Weighted(int value) const override;
};

void RegisterChampionComponents();

} // namespace qorn

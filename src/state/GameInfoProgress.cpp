// Progress records and the run in progress of the player state.
#include "state/GameInfo.h"

#include "battle/ClientActor.h"
#include "battle/Consumable.h"
#include "data/GameData.h"
#include "data/RankScore.h"
#include "meta/ActionManager.h"
#include "state/FieldTable.h"
#include "state/Saturating.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace qorn {

namespace {

// The dungeon after the last clear, else the first dungeon; 0 when neither exists.
int32_t NextDungeon() {
    // The record at the end of dungeonClearList counts as the last clear.
    if (std::shared_ptr<DungeonClearInfo> last = GameInfo::GetLastDungeonClearInfo()) {
        int32_t next = GameData::instance().GetNextDungeonId(last->id);
        // A result of 0 or less means there is no successor; the code then falls through to the
        // first dungeon.
        if (next > 0) {
            return next;
        }
    }
    std::vector<DungeonDataPtr> dungeons = GameData::instance().GetDungeonDataList();
    return dungeons.empty() ? 0 : dungeons.front()->id;
}

} // namespace

void GameInfo::SetupDungeon() {
    // Runs first because NextDungeon below relies on the last list entry: a null or invalid record
    // there would spoil the choice.
    std::erase_if(*dungeonClearList, [](const auto& record) { return !record || record->id <= 0; });
    FieldTable::Initialize();
    // Also replaces an id that has no data row. If no dungeon can be found, the old value stays.
    if (dungeonId < 1 || !GameData::instance().GetDungeonData(dungeonId)) {
        if (int32_t next = NextDungeon(); next != 0) {
            dungeonId = next;
        }
    }
}

// This getter may write dungeonId. It only repairs ids below 1; the check against the data table
// is left to SetupDungeon.
int32_t GameInfo::GetLastDungeonId() {
    if (dungeonId < 1) {
        if (int32_t next = NextDungeon(); next != 0) {
            dungeonId = next;
        }
    }
    return dungeonId;
}

int32_t GameInfo::fieldId() {
    return FieldTable::GetDungeonIdToFieldId(dungeonId);
}

std::shared_ptr<DungeonClearInfo> GameInfo::GetDungeonClearInfo(int32_t id) {
    for (const auto& record : *dungeonClearList) {
        if (record && record->id == id) {
            return record;
        }
    }
    return nullptr;
}

// Last means last in the list, not most recently played: UpdateDungeonClear appends only on a
// first clear, so replaying an older dungeon does not move its record.
std::shared_ptr<DungeonClearInfo> GameInfo::GetLastDungeonClearInfo() {
    return dungeonClearList->empty() ? nullptr : dungeonClearList->back();
}

int32_t GameInfo::GetDungeonStarConditionFlag(int32_t id) {
    std::shared_ptr<DungeonClearInfo> record = GetDungeonClearInfo(id);
    return record ? record->conditionFlag : 0;
}

int32_t GameInfo::GetDungeonStarCount(int32_t id) {
    // One star per set bit among the lowest three, so the result is 0 to 3: a flag of 5 (binary
    // 101) gives 2. The cast is needed because std::popcount accepts only unsigned types.
    return std::popcount(static_cast<uint32_t>(GetDungeonStarConditionFlag(id)) & 7u);
}

int32_t GameInfo::GetFieldStarCount(int32_t id) {
    FieldTable::FieldPtr field = FieldTable::FindFieldInfo(id);
    FieldDataPtr row = GameData::instance().GetFieldData(id);
    if (!field || field->dungeonClearCount <= 0 || !row) {
        return 0;
    }
    int32_t stars = 0;
    int32_t dungeon = row->dungeonStartId;
    // Walks the chain of next ids from the field's first dungeon; dungeons without a clear record
    // add 0.
    for (int32_t i = 0; i < field->dungeonMaxCount; ++i) {
        stars += GetDungeonStarCount(dungeon);
        dungeon = GameData::instance().GetNextDungeonId(dungeon);
    }
    return stars;
}

std::shared_ptr<FieldRewardInfo> GameInfo::GetFieldRewardInfo(int32_t id) {
    for (const auto& record : *fieldRewardList) {
        if (record && record->id == id) {
            return record;
        }
    }
    return nullptr;
}

float GameInfo::GetDungeonBestScore(int32_t id) {
    std::shared_ptr<DungeonClearInfo> record = GetDungeonClearInfo(id);
    return record ? static_cast<float>(record->score) : 0.0f;
}

float GameInfo::GetFieldBestScore(int32_t id) {
    FieldTable::FieldPtr field = FieldTable::FindFieldInfo(id);
    if (!field) {
        return 0.0f;
    }
    float sum = 0.0f;
    for (int32_t i = 0; i < field->dungeonMaxCount; ++i) {
        sum += GetDungeonBestScore(FieldTable::GetFieldIdToDungeonId(id, i));
    }
    return sum;
}

int32_t GameInfo::GetScoreSum() {
    int32_t sum = 0;
    for (const auto& record : *dungeonClearList) {
        if (record) {
            sum = SaturatingAdd(sum, record->score);
        }
    }
    return sum;
}

int32_t GameInfo::GetAverageDungeonScore() {
    if (dungeonClearList->empty()) {
        return 0;
    }
    // Integer division drops the fraction: scores 100 and 51 give 75. The early return above
    // prevents a division by zero.
    return GetScoreSum() / static_cast<int32_t>(dungeonClearList->size());
}

void GameInfo::UpdateDungeonClear(int32_t id, int32_t time, float hpPercent, int32_t score, bool isAdvanced) {
    std::shared_ptr<DungeonClearInfo> record = GetDungeonClearInfo(id);
    if (!record) {
        record = std::make_shared<DungeonClearInfo>();
        record->id = id;
        dungeonClearList->push_back(record);
        // Set only on the first clear of a dungeon; replays leave the flag as it is.
        showReview = FieldTable::IsLastDungeonInField(id, 0);
    }
    if (score > record->score) {
        record->score = score;
        // The list cannot be empty here, since the record was either found in it or just appended.
        // The new score must already be stored, because the ranking receives the sum over all
        // records.
        int32_t lastId = GetLastDungeonClearInfo()->id;
        ActionManager::Instance().OnUpdateRanking(RankType::Type1, PackRankScore(lastId, GetScoreSum()));
    }
    // Flags are only added, so a weaker replay never takes away a star earned earlier.
    record->conditionFlag |= static_cast<int32_t>(ClearRewardConditionType::NormalClear);
    if (time <= 89) {
        record->conditionFlag |= static_cast<int32_t>(ClearRewardConditionType::ClearinOneMinute);
    }
    // The limit is inclusive: exactly 0.75 earns the flag.
    if (hpPercent >= 0.75f) {
        record->conditionFlag |= static_cast<int32_t>(ClearRewardConditionType::ClearinHpPercent);
    }
    // Comes last so that the field table is refreshed after the record has its new score and
    // flags.
    FieldTable::Update();
}

std::string GameInfo::GetNoticeBannerURLKey(int32_t id) {
    return "NOTICE_BANNER_ID_" + std::to_string(id);
}

// Depth and score are separate bests and may come from different runs; only a better score is sent
// to the ranking.
void GameInfo::UpdateChallengeClear(int32_t depth, int32_t score) {
    if (depth > challengeClearInfo->depth) {
        challengeClearInfo->depth = depth;
    }
    if (score > challengeClearInfo->score) {
        challengeClearInfo->score = score;
        ActionManager::Instance().OnUpdateRanking(RankType::Type2, score);
    }
}

void GameInfo::ResetChallengeClearInfo() {
    challengeClearInfo->Clear();
}

void GameInfo::ResetChampionModeScore() {
    championModeInfo->score = 0;
}

void GameInfo::SetupChampionMode() {
    championModeInfo->Verificate(5);
}

void GameInfo::UpdateChampionModeClear(int32_t id, bool isWin, int32_t score) {
    ChampionInfoPtr champion = championModeInfo->GetChampionInfoByID(id);
    if (!champion) {
        return;
    }
    // A win is kept: a later defeat does not reset it.
    if (isWin) {
        champion->isWin = true;
    }
    // Scores add up over runs, won or lost, until ResetChampionModeScore, and the ranking receives
    // the total.
    if (score > 0) {
        championModeInfo->score = SaturatingAdd(championModeInfo->score, score);
        ActionManager::Instance().OnUpdateRanking(RankType::Type3, championModeInfo->score);
    }
}

void GameInfo::SetupConsumableBattleEnd(ClientActor* clientActor, ServerActor* serverActor) {
    const int32_t healing = GameData::instance().GetConsumableId(ConsumableType::Healing);
    // Healing takes effect only if its id is among the consumables used for this run.
    if (std::find(usedConsumableList.begin(), usedConsumableList.end(), healing) ==
        usedConsumableList.end()) {
        return;
    }
    int before = clientActor ? clientActor->hp : 0;
    Battle::Consumable::Consume(ConsumableType::Healing, serverActor);
    Battle::Consumable::Consume(ConsumableType::Healing, clientActor);
    // The text shows the hp really gained: from 40 to 65 it reads 25, and without a gain nothing
    // appears.
    if (clientActor && clientActor->hp > before) {
        clientActor->SpawnText("Text Heal", std::to_string(clientActor->hp - before));
    }
}

std::shared_ptr<RankRecordData> GameInfo::GetRankRecordData(RankType type) {
    switch (type) {
    case RankType::Type1:
        return rankKeyAreaRecord;
    case RankType::Type2:
        return rankKeyChallenge;
    case RankType::Type3:
        return rankKeyChampionMode;
    default:
        return nullptr;
    }
}

// A reward is pending when a previous season is recorded and differs from the season last
// rewarded. An unknown type has no record and gives false.
bool GameInfo::IsExistRankReward(RankType type) {
    std::shared_ptr<RankRecordData> record = GetRankRecordData(type);
    return record && !record->prevRecordSeasonName.empty() &&
           record->lastRewardSeasonName != record->prevRecordSeasonName;
}

bool GameInfo::IsExistRankRewardList() {
    return IsExistRankReward(RankType::Type1) || IsExistRankReward(RankType::Type2) ||
           IsExistRankReward(RankType::Type3);
}

} // namespace qorn

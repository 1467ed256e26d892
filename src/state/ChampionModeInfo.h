#pragma once

#include "data/Json.h"

#include <memory>
#include <vector>

namespace qorn {

// One champion offered in the arena: whether it has been beaten and which of its hints were bought.
class ChampionInfo {
public:
    int32_t monsterID = 0;
    bool isWin = false;
    std::vector<bool> hintList{false, false};

    int GetCountOfHint() const { return static_cast<int>(hintList.size()); }
    // False for an index outside the list.
    bool GetHintByIndex(int index) const;
    // Grows the list with false entries to reach the index; a negative index is ignored.
    void SetHintByIndex(int index, bool value);

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
    // Leaves no hint entries (unlike a new record, which has two).
    void Clear();
};

using ChampionInfoPtr = std::shared_ptr<ChampionInfo>;

// The champion arena's saved state: its score and the champions on offer.
class ChampionModeInfo {
public:
    int32_t score = 0;
    std::vector<ChampionInfoPtr> championList;

    int GetCountOfChampionInfo() const { return static_cast<int>(championList.size()); }
    // Nothing for a negative index or one past the list.
    ChampionInfoPtr GetChampionInfoByIndex(int index) const;
    ChampionInfoPtr GetChampionInfoByID(int32_t id) const;

    // Drops entries that name no ChampionMonster row and tops the list up to the count with new draws.
    void Verificate(int default_champion_count);
    // Re-draws one entry among the champions no other entry holds. With no candidate left the entry is
    // left as it is and the answer is false.
    bool ResetChampionInfo(int index);
    void ResetChampionInfoAll();

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
    void Clear();
};

} // namespace qorn

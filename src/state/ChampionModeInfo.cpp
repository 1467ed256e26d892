/*
 * Keeps the arena's list filled with monsters from the table and moves it to and from JSON.
 * Verificate first removes unusable entries, then appends blank ones and has ResetChampionInfo
 * draw a monster for each that avoids those the other entries hold. One field list per class
 * serves both the Json object and the text reader and writer, so a key changed there changes in
 * both forms.
 */
#include "state/ChampionModeInfo.h"

#include "data/GameData.h"
#include "data/JsonFields.h"
#include "engine/base/Random.h"

#include <algorithm>

namespace qorn {

namespace {

using JsonFields::Field;
using JsonFields::kOmitWhenEmpty;

// A champion without hints is written without "hintList" and so reads back with the two false hints
// of a new record.
constexpr auto kChampionFields =
    std::tuple{Field<ChampionInfo>("monsterID", &ChampionInfo::monsterID),
               Field<ChampionInfo>("isWin", &ChampionInfo::isWin),
               Field<ChampionInfo>("hintList", &ChampionInfo::hintList, kOmitWhenEmpty)};
constexpr auto kChampionModeFields =
    std::tuple{Field<ChampionModeInfo>("score", &ChampionModeInfo::score),
               Field<ChampionModeInfo>("championList", &ChampionModeInfo::championList, kOmitWhenEmpty)};

} // namespace

bool ChampionInfo::GetHintByIndex(int index) const {
    if (index < 0 || index >= GetCountOfHint()) {
        return false;
    }
    return hintList[static_cast<std::size_t>(index)];
}

void ChampionInfo::SetHintByIndex(int index, bool value) {
    if (index < 0) {
        return;
    }
    // The list grows just far enough: with two hints, index 3 makes it four long and entry 2 stays
    // false.
    if (index >= GetCountOfHint()) {
        hintList.resize(static_cast<std::size_t>(index) + 1, false);
    }
    hintList[static_cast<std::size_t>(index)] = value;
}

void ChampionInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kChampionFields);
}

Json ChampionInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kChampionFields);
}

void ChampionInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kChampionFields);
}

void ChampionInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kChampionFields);
}

// GetHintByIndex answers false for any index afterwards, and SetHintByIndex grows the list again
// on demand.
void ChampionInfo::Clear() {
    monsterID = 0;
    isWin = false;
    hintList.clear();
}

ChampionInfoPtr ChampionModeInfo::GetChampionInfoByIndex(int index) const {
    if (index < 0 || index >= GetCountOfChampionInfo()) {
        return nullptr;
    }
    return championList[static_cast<std::size_t>(index)];
}

// The earliest match in list order is returned, should a monster be listed twice.
ChampionInfoPtr ChampionModeInfo::GetChampionInfoByID(int32_t id) const {
    for (const ChampionInfoPtr& info : championList) {
        if (info && info->monsterID == id) {
            return info;
        }
    }
    return nullptr;
}

void ChampionModeInfo::Verificate(int default_champion_count) {
    const GameData& data = GameData::instance();
    // Filtering comes before the top-up so that dropped entries are replaced: with a count of 3
    // and one bad entry among three, one new draw follows. It also removes null entries, which
    // ResetChampionInfo would dereference. A list longer than the count is not shortened.
    std::erase_if(championList, [&data](const ChampionInfoPtr& info) {
        return !info || info->monsterID == 0 || !data.GetChampionMonsterData(info->monsterID);
    });
    while (GetCountOfChampionInfo() < default_champion_count) {
        championList.push_back(std::make_shared<ChampionInfo>());
        if (!ResetChampionInfo(GetCountOfChampionInfo() - 1)) {
            // Every champion is already on offer: an entry without one would name no monster.
            championList.pop_back();
            break;
        }
    }
}

bool ChampionModeInfo::ResetChampionInfo(int index) {
    if (index < 0 || index >= GetCountOfChampionInfo()) {
        return false;
    }
    // Starts from a copy of the table's IDs and takes out those the other entries hold. The
    // entry's own monster stays in, so a re-draw may land on it again: with IDs 1, 2 and 3, an
    // entry holding 1 beside one holding 2 draws from 1 and 3.
    std::vector<int32_t> candidates = GameData::instance().GetChampionMonsterIDList();
    for (int i = 0; i < GetCountOfChampionInfo(); ++i) {
        if (i == index) {
            continue;
        }
        auto found = std::find(candidates.begin(), candidates.end(),
                               championList[static_cast<std::size_t>(i)]->monsterID);
        if (found != candidates.end()) {
            candidates.erase(found);
        }
    }
    if (candidates.empty()) {
        return false;
    }
    ChampionInfo& entry = *championList[static_cast<std::size_t>(index)];
    // Clearing waits until a candidate is certain, and must precede the assignment because it sets
    // monsterID to 0.
    entry.Clear();
    // The upper end is exclusive: three candidates give a pick from 0 to 2.
    int pick = engine::GetRandom(engine::RandomStream::General).Range(0, static_cast<int>(candidates.size()));
    entry.monsterID = candidates[static_cast<std::size_t>(pick)];
    return true;
}

// Entries are re-drawn in order, each against the others as they stand at that moment, so an early
// entry cannot take a monster that a later one still holds.
void ChampionModeInfo::ResetChampionInfoAll() {
    for (int i = 0; i < GetCountOfChampionInfo(); ++i) {
        ResetChampionInfo(i);
    }
}

void ChampionModeInfo::LoadFromJsonData(const Json& json) {
    // The list is rebuilt from what is read: a record without one has none.
    championList.clear();
    JsonFields::ReadFields(json, *this, kChampionModeFields);
}

Json ChampionModeInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kChampionModeFields);
}

void ChampionModeInfo::ReadJson(JsonFields::TextReader& in) {
    championList.clear(); // as LoadFromJsonData
    JsonFields::ReadFieldsText(in, *this, kChampionModeFields);
}

void ChampionModeInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kChampionModeFields);
}

void ChampionModeInfo::Clear() {
    score = 0;
    championList.clear();
}

} // namespace qorn

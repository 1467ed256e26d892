#include "state/ChampionModeInfo.h"

#include "data/GameData.h"
#include "engine/base/Random.h"

#include <algorithm>

namespace qorn {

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
    if (index >= GetCountOfHint()) {
        hintList.resize(static_cast<std::size_t>(index) + 1, false);
    }
    hintList[static_cast<std::size_t>(index)] = value;
}

void ChampionInfo::LoadFromJsonData(const Json& json) {
    if (!json.is_object()) {
        return;
    }
    JsonField::ReadInt(json, "monsterID", monsterID);
    JsonField::ReadBool(json, "isWin", isWin);
    if (json.contains("hintList")) {
        const Json& array = json.at("hintList");
        if (!array.is_array()) {
            throw JsonReadError("\"hintList\" is not an array");
        }
        std::vector<bool> hints;
        for (const Json& element : array) {
            if (!element.is_boolean()) {
                throw JsonReadError("\"hintList\" holds a value that is not a boolean");
            }
            hints.push_back(element.get<bool>());
        }
        hintList = std::move(hints);
    }
}

Json ChampionInfo::SaveToJsonData() const {
    Json json = Json::object();
    json["monsterID"] = monsterID;
    json["isWin"] = isWin;
    if (!hintList.empty()) {
        Json array = Json::array();
        for (bool hint : hintList) {
            array.push_back(hint);
        }
        json["hintList"] = std::move(array);
    }
    return json;
}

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
    entry.Clear();
    int pick = engine::GetRandom(engine::RandomStream::General).Range(0, static_cast<int>(candidates.size()));
    entry.monsterID = candidates[static_cast<std::size_t>(pick)];
    return true;
}

void ChampionModeInfo::ResetChampionInfoAll() {
    for (int i = 0; i < GetCountOfChampionInfo(); ++i) {
        ResetChampionInfo(i);
    }
}

void ChampionModeInfo::LoadFromJsonData(const Json& json) {
    championList.clear();
    if (!json.is_object()) {
        return;
    }
    JsonField::ReadInt(json, "score", score);
    if (json.contains("championList")) {
        const Json& array = json.at("championList");
        if (!array.is_array()) {
            throw JsonReadError("\"championList\" is not an array");
        }
        for (const Json& element : array) {
            auto info = std::make_shared<ChampionInfo>();
            info->LoadFromJsonData(element);
            championList.push_back(std::move(info));
        }
    }
}

Json ChampionModeInfo::SaveToJsonData() const {
    Json json = Json::object();
    json["score"] = score;
    if (!championList.empty()) {
        Json array = Json::array();
        for (const ChampionInfoPtr& info : championList) {
            array.push_back(info->SaveToJsonData());
        }
        json["championList"] = std::move(array);
    }
    return json;
}

void ChampionModeInfo::Clear() {
    score = 0;
    championList.clear();
}

} // namespace qorn

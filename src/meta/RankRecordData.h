#pragma once

#include "data/Json.h"

#include <string>

namespace qorn {

// The season names of one ranking: what was recorded, what finished, what was rewarded, what refreshed.
class RankRecordData {
public:
    std::string lastRecordSeasonName;
    std::string prevRecordSeasonName;
    std::string lastRewardSeasonName;
    std::string refreshSeasonName;

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

} // namespace qorn

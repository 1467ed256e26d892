#pragma once

#include "data/Json.h"

#include <cstdint>
#include <string>

namespace qorn {

// The season names of one ranking: what was recorded, what finished, what was rewarded, what refreshed.
class RankRecordData {
public:
    std::string lastRecordSeasonName;
    std::string prevRecordSeasonName;
    std::string lastRewardSeasonName;
    std::string refreshSeasonName;

    // All four names of `other`.
    void Copy(const RankRecordData& other);
    // The season of the last record becomes the one whose reward is due.
    void BackupToPrev();
    // All four names empty.
    void LoadToDefault();
    // Keys are the field names, each read only when present.
    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;
};

// Who a ranking record belongs to: keys "userID" and "name".
class RankRecordKeyData {
public:
    int32_t userID = 0;
    std::string name;

    void Reset();
    void Copy(const RankRecordKeyData& other);
    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

} // namespace qorn

/*
 * Converts the saved progress records (dungeon clears, field rewards, the challenge best, missions
 * and achievements) to and from JSON. Each record has one constant table of keys and members, and
 * its four methods pass that table to the JsonFields helpers: two work on a Json object, two
 * directly on document text. Because both routes share the table, a change to it takes effect in
 * reading and writing alike.
 */
#include "state/ProgressRecords.h"

#include "data/JsonFields.h"

namespace qorn {

namespace {

using JsonFields::Field;

// Each record's keys, in the order they are written.
constexpr auto kDungeonClearFields =
    std::tuple{Field<DungeonClearInfo>("id", &DungeonClearInfo::id),
               Field<DungeonClearInfo>("score", &DungeonClearInfo::score),
               Field<DungeonClearInfo>("conditionFlag", &DungeonClearInfo::conditionFlag)};
// The key strings are the saved format, while the member names can change freely. After a key is
// renamed, a value saved under the old key is no longer picked up and the member keeps what it
// had.
constexpr auto kFieldRewardFields =
    std::tuple{Field<FieldRewardInfo>("id", &FieldRewardInfo::id),
               Field<FieldRewardInfo>("rewardFlag", &FieldRewardInfo::rewardFlag)};
// There is no id here: the record stands for a single best run, not for an entry to be looked up
// in a list.
constexpr auto kChallengeClearFields =
    std::tuple{Field<ChallengeClearInfo>("depth", &ChallengeClearInfo::depth),
               Field<ChallengeClearInfo>("score", &ChallengeClearInfo::score)};
constexpr auto kMissionFields = std::tuple{
    Field<MissionInfo>("id", &MissionInfo::id), Field<MissionInfo>("missionType", &MissionInfo::missionType),
    Field<MissionInfo>("value", &MissionInfo::value), Field<MissionInfo>("isReward", &MissionInfo::isReward)};
// A member missing from this table is neither saved nor loaded, without any error. For one added
// later, older saves lack the key, so the member's initializer supplies the value.
constexpr auto kAchievementFields =
    std::tuple{Field<AchievementInfo>("id", &AchievementInfo::id),
               Field<AchievementInfo>("completeType", &AchievementInfo::completeType),
               Field<AchievementInfo>("value", &AchievementInfo::value),
               Field<AchievementInfo>("phase", &AchievementInfo::phase),
               Field<AchievementInfo>("isReward", &AchievementInfo::isReward)};

} // namespace

// These records have no common base and no virtual methods, so the caller must know the concrete
// type it is loading.
void DungeonClearInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kDungeonClearFields);
}

Json DungeonClearInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kDungeonClearFields);
}

void DungeonClearInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kDungeonClearFields);
}

void DungeonClearInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kDungeonClearFields);
}

void FieldRewardInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kFieldRewardFields);
}

// The claimed rewards go out as one number, not a list: with bits 1 and 4 set, rewardFlag is
// written as 5.
Json FieldRewardInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kFieldRewardFields);
}

void FieldRewardInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kFieldRewardFields);
}

void FieldRewardInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kFieldRewardFields);
}

// Keys not present leave depth and score untouched, so a record that already holds a run needs
// Clear first if the old figures must not survive.
void ChallengeClearInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kChallengeClearFields);
}

Json ChallengeClearInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kChallengeClearFields);
}

void ChallengeClearInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kChallengeClearFields);
}

void ChallengeClearInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kChallengeClearFields);
}

void MissionInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kMissionFields);
}

Json MissionInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kMissionFields);
}

// Reads from the text without building a Json object first, which LoadFromJsonData needs.
void MissionInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kMissionFields);
}

void MissionInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kMissionFields);
}

void AchievementInfo::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kAchievementFields);
}

Json AchievementInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kAchievementFields);
}

void AchievementInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kAchievementFields);
}

void AchievementInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kAchievementFields);
}

} // namespace qorn

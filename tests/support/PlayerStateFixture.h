#pragma once

// A fixture for tests of the player state: a small design-table store of the test's own, and the
// process-wide player state, meta systems and account back at their start values around each test.

#include "data/GameData.h"
#include "engine/base/Preferences.h"
#include "meta/AccountData.h"
#include "meta/MissionSystem.h"
#include "meta/Rechargeable.h"
#include "state/AbilityTable.h"
#include "state/EquipmentTable.h"
#include "state/FieldTable.h"
#include "state/GameInfo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace qorn::test {

// With keepAccount the saved account object keeps its content, as across a restart of the game.
inline void ResetPlayerState(bool keepAccount = false) {
    GameInfo::ResetInfo();
    GameInfo::level = 1;
    GameInfo::guestID.clear();
    GameInfo::userID = 0;
    GameInfo::acquireTicketCount = 0;
    GameInfo::geoIp = std::make_shared<GeoIP>();
    GameInfo::firstLogin = GameInfo::showReview = GameInfo::showDailyRewardPopup = false;
    GameInfo::refreshSeasonInfo = GameInfo::isAutoActivity = false;
    GameInfo::showCashPackage = true;
    GameInfo::newWeapon = GameInfo::newAvatar = false;
    GameInfo::rankKeyAreaRecord = std::make_shared<RankRecordData>();
    GameInfo::rankKeyChallenge = std::make_shared<RankRecordData>();
    GameInfo::rankKeyChampionMode = std::make_shared<RankRecordData>();
    GameInfo::currentStats = std::make_shared<CharacterStats>();
    GameInfo::challengeClearInfo = std::make_shared<ChallengeClearInfo>();
    GameInfo::championModeInfo = std::make_shared<ChampionModeInfo>();
    GameInfo::dungeonClearList = std::make_shared<DungeonClearList>();
    GameInfo::fieldRewardList = std::make_shared<FieldRewardList>();
    GameInfo::dungeonId = GameInfo::dungeonRoomId = GameInfo::dungeonDepth = 0;
    GameInfo::dungeonPlayCount = GameInfo::arenaDepth = GameInfo::championID = GameInfo::reviveCount = 0;
    GameInfo::isAdvanced = false;
    GameInfo::buyConsumableList.clear();
    GameInfo::usedConsumableList.clear();
    GameInfo::treasureList.clear();
    for (auto& armor : EquipmentTable::armors) {
        armor.reset();
    }
    Rechargeable::Instance().ResetInfo();
    MissionSystem& missions = MissionSystem::Instance();
    missions.missionList = std::make_shared<MissionSystem::MissionList>();
    missions.achievementList = std::make_shared<MissionSystem::AchievementList>();
    for (int type = 0; type <= static_cast<int>(CompleteType::ChampionPlayCount); ++type) {
        missions.UpdateValue(static_cast<CompleteType>(type), 0);
    }
    // Without a live account there is nothing to reset: one made now would outlive the test's engine
    // and stand in for the one a later engine's start-up makes.
    if (keepAccount || !Common::AccountData::IsValid()) {
        return;
    }
    Common::AccountData& account = Common::AccountData::Instance();
    account.LoadToDefault();
    account.geoip = std::make_shared<GeoIP>();
}

// Builds the store a test reads from; rows are added with the helpers below.
class PlayerStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::ReplaceInstance(tables);
        ResetPlayerState();
    }
    void TearDown() override {
        ResetPlayerState();
        GameData::ReplaceInstance(std::make_shared<GameData>());
    }

    void AddLevel(int32_t level, int32_t exp) {
        auto row = std::make_shared<LevelData>();
        row->level = level;
        row->exp = exp;
        tables->levelDatas.TryAdd(level, row);
    }
    void AddWeapon(int32_t id, WeaponType type, int32_t abilityId = 0) {
        auto row = std::make_shared<WeaponData>();
        row->id = id;
        row->type = type;
        row->abillityId = abilityId;
        tables->weaponDatas.TryAdd(id, row);
        tables->weaponIdDatas.GetOrAdd(type).push_back(id);
    }
    void AddArmor(int32_t id, ArmorType type) {
        auto row = std::make_shared<ArmorData>();
        row->id = id;
        row->type = type;
        tables->armorDatas.TryAdd(id, row);
        tables->armorIdDatas.GetOrAdd(type).push_back(id);
    }
    void AddAvatar(int32_t id, int32_t abilityId = 0) {
        auto row = std::make_shared<AvatarData>();
        row->id = id;
        row->abillityId = abilityId;
        tables->avatarDatas.TryAdd(id, row);
    }
    void AddAbility(int32_t id, int32_t combinableId = 0, int32_t combinableCount = 0) {
        auto row = std::make_shared<AbilityData>();
        row->id = id;
        row->combinableId = combinableId;
        row->combinableCount = combinableCount;
        row->basePrice = 100;
        row->upgradePrice = 10;
        row->gradeValue = 2;
        row->gradeUpValue = 1;
        tables->abilityDatas.TryAdd(id, row);
    }
    void AddSkill(int32_t id, WeaponType type) {
        auto row = std::make_shared<SkillData>();
        row->id = id;
        row->type = type;
        tables->skillDatas.TryAdd(id, row);
    }
    void AddChampion(int32_t id) {
        auto row = std::make_shared<ChampionMonsterData>();
        row->id = id;
        tables->championMonsterDatas.TryAdd(id, row);
        tables->championMonsterIDList.push_back(id);
    }
    void AddDungeon(int32_t id, int32_t nextId) {
        auto row = std::make_shared<DungeonData>();
        row->id = id;
        row->nextId = nextId;
        tables->dungeonDatas.TryAdd(id, row);
    }
    void AddField(int32_t id, int32_t conditionField, int32_t start, int32_t end,
                  std::array<int32_t, 3> completeValues = {}) {
        auto row = std::make_shared<FieldData>();
        row->id = id;
        row->conditionField = conditionField;
        row->dungeonStartId = start;
        row->dungeonEndId = end;
        row->completeValues = completeValues;
        tables->fieldDatas.TryAdd(id, row);
    }
    // A field of ten linked dungeons first..first+9, the last leading to `after`.
    void AddFieldOfTen(int32_t fieldId, int32_t conditionField, int32_t first, int32_t after,
                       std::array<int32_t, 3> completeValues = {}) {
        for (int32_t i = 0; i < 10; ++i) {
            AddDungeon(first + i, i < 9 ? first + i + 1 : after);
        }
        AddField(fieldId, conditionField, first, first + 9, completeValues);
    }
    void AddReward(int32_t id, int32_t slot, int32_t ratio, ItemData item) {
        auto row = std::make_shared<RewardData>();
        row->id = id;
        row->slot = slot;
        row->ratio = ratio;
        row->item = std::make_shared<const ItemData>(item);
        tables->rewardDatas.GetOrAdd(id).push_back(row);
    }

    std::shared_ptr<GameData> tables = std::make_shared<GameData>();
};

// A test that starts the shipped game on a device of its own: an empty preference store (so no saved
// account and no settings) and no design tables, and the same again, with the player state, after it.
class FreshDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override {
        Clear();
        ResetPlayerState();
    }
    static void Clear() {
        engine::Preferences::Main().DeleteAll();
        GameData::ReplaceInstance(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(DeviceDir(), ec);
    }

public:
    // The device's save folder: the runs of one test keep their saves in it, and each test starts
    // without one.
    static std::filesystem::path DeviceDir() {
        return std::filesystem::temp_directory_path() / ("qorn-device-" + std::to_string(::getpid()));
    }
};

} // namespace qorn::test

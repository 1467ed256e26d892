/*
 * Checks how the static GameInfo state turns stats, clears and equipment into levels, scores,
 * stars and estimates, and what a reset leaves behind. A test adds the table rows it needs, writes
 * GameInfo fields directly, calls the update and reads the result back, in places through
 * MissionSystem or the event bus. Rows go in before the call that needs them, as with AddSkill
 * before SetupSkill. The state outlives a test, so the fixture resets it around each one, while
 * listeners and actors are removed by the test that made them.
 */
#include "state/CreateSystem.h"
#include "support/PlayerStateFixture.h"

#include "battle/ClientActor.h"
#include "engine/base/EventBus.h"
#include "engine/core/GameObject.h"

#include <gmock/gmock.h>

namespace qorn {
namespace {

using test::PlayerStateTest;

class GameInfoTest : public PlayerStateTest {};

// The first and fifth stats, 900 and 5000, stay out of the sum: 10 + 20 + 30 + 40 + 50 + 60 = 210.
// That lies between the thresholds 100 and 300, hence level 2.
TEST_F(GameInfoTest, LevelFollowsTheSixMinorStats) {
    AddLevel(1, 0);
    AddLevel(2, 100);
    AddLevel(3, 300);
    *GameInfo::currentStats = CharacterStats(900, 10, 20, 30, 5000, 40, 50, 60);
    GameInfo::UpdateLevel();
    EXPECT_EQ(GameInfo::exp, 210);
    EXPECT_EQ(GameInfo::level, 2);
    EXPECT_EQ(MissionSystem::Instance().GetReportedValue(CompleteType::CharacterLevel), 2);
}

// UpdateLevelUp returns the level held before the call, not the new one. Exp 100 meets the level 2
// threshold exactly, so a threshold counts as reached when equal.
TEST_F(GameInfoTest, LevelUpCountsOnlyLevelsGained) {
    AddLevel(1, 0);
    AddLevel(2, 100);
    std::vector<int> changes;
    int updates = 0;
    engine::EventBus& bus = engine::EventBus::Global();
    auto exp = bus.AddListener<>("UpdateExp", [&] { ++updates; });
    // ChangeExp carries the exp from before the update: first the 7 set by hand, then the 100
    // worked out by the first call.
    auto change = bus.AddListener<int>("ChangeExp", [&](int old) { changes.push_back(old); });

    GameInfo::level = 1;
    GameInfo::exp = 7;
    *GameInfo::currentStats = CharacterStats(0, 100, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(GameInfo::UpdateLevelUp(), 1);
    EXPECT_EQ(MissionSystem::Instance().GetReportedValue(CompleteType::LevelUp), 1);
    *GameInfo::currentStats = CharacterStats();
    EXPECT_EQ(GameInfo::UpdateLevelUp(), 2); // falls back to 1: not counted
    EXPECT_EQ(MissionSystem::Instance().GetReportedValue(CompleteType::LevelUp), 1);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(changes, (std::vector<int>{7, 100}));
    // Both listeners capture locals by reference and the bus is global, so they must go before the
    // test returns. The checks above are EXPECT, not ASSERT, so a failure still gets here.
    bus.RemoveListener(exp);
    bus.RemoveListener(change);
}

TEST_F(GameInfoTest, ResetForgetsTheHeroAndWhatItOwned) {
    EXPECT_EQ(GameInfo::level, 1);
    GameInfo::userName = "Ash";
    EXPECT_TRUE(GameInfo::isExistInfo());
    GameInfo::IncreaseArmor(CreateSystem::CreateArmor(3));
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 50);
    GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(1, 1));
    auto accountWeapons = std::make_shared<WeaponList>(1, CreateSystem::CreateWeapon(1));
    // The reset has to give GameInfo a new list instead of clearing this one, or the account's
    // weapon would vanish with it.
    GameInfo::weaponList = accountWeapons; // as shared with the account after a load

    GameInfo::ResetInfo();
    EXPECT_FALSE(GameInfo::isExistInfo());
    // A reset leaves level 0, not 1; the level 1 seen at the start was set by the fixture after
    // its own reset.
    EXPECT_EQ(GameInfo::level, 0);
    EXPECT_EQ(GameInfo::serialNumberCount, 0);
    EXPECT_TRUE(GameInfo::weaponList->empty());
    EXPECT_TRUE(GameInfo::armorList->empty());
    EXPECT_TRUE(GameInfo::combinableList->empty());
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 0);
    EXPECT_EQ(accountWeapons->size(), 1u); // the account keeps its content
}

// SetupSkill groups the skill rows by weapon type and keeps their order, so the axe list is 2, 4
// and index 1 holds skill 4.
TEST_F(GameInfoTest, SkillsAreRebuiltAtLevelOne) {
    AddSkill(1, WeaponType::Sword);
    AddSkill(2, WeaponType::Axe);
    AddSkill(3, WeaponType::Sword);
    AddSkill(4, WeaponType::Axe);
    GameInfo::SetupSkill();
    ASSERT_EQ(GameInfo::skillListTable.size(), 2u);
    const auto* axe = GameInfo::skillListTable.Find(WeaponType::Axe);
    ASSERT_TRUE(axe);
    ASSERT_EQ((*axe)->size(), 2u);
    EXPECT_EQ((*axe)->at(1)->id, 4);
    EXPECT_EQ(GameInfo::FindSkill(3)->level, 1);
    EXPECT_FALSE(GameInfo::FindSkill(99));

    GameInfo::AddSkill(std::make_shared<SkillInfo>(99, 1)); // no Skill row: ignored
    EXPECT_EQ(GameInfo::skillListTable.size(), 2u);

    GameInfo::equipWeapon = std::make_shared<WeaponInfo>();
    // No skill row has this type, so there is no list at all, which callers must tell apart from
    // an empty one.
    GameInfo::equipWeapon->type = WeaponType::Polearm;
    EXPECT_FALSE(GameInfo::GetCurrentSkillList());
}

TEST_F(GameInfoTest, SkillLevelAverage) {
    AddSkill(1, WeaponType::Sword);
    AddSkill(2, WeaponType::Sword);
    AddSkill(3, WeaponType::Sword);
    AddSkill(4, WeaponType::Axe);
    AddSkill(5, WeaponType::Axe);
    GameInfo::SetupSkill();
    GameInfo::equipWeapon = std::make_shared<WeaponInfo>();
    EXPECT_EQ(GameInfo::GetSkillLevelEverage(), 0); // no weapon kind: no list

    struct Case {
        WeaponType type;
        std::vector<int32_t> levels;
        int32_t average;
    };
    // The averages are 5 / 3 = 1.67 and 3 / 2 = 1.5. Both must give 2, where plain integer
    // division would give 1.
    for (const Case& c : {Case{WeaponType::Sword, {1, 2, 2}, 2}, Case{WeaponType::Axe, {1, 2}, 2}}) {
        GameInfo::equipWeapon->type = c.type;
        auto list = GameInfo::GetCurrentSkillList();
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            list->at(i)->level = c.levels[i];
        }
        EXPECT_EQ(GameInfo::GetSkillLevelEverage(), c.average);
    }
    // Here the list exists but is empty, so the average must not divide by its size.
    GameInfo::GetCurrentSkillList()->clear();
    EXPECT_EQ(GameInfo::GetSkillLevelEverage(), 0);
}

TEST_F(GameInfoTest, DungeonClearsRecordScoresAndStars) {
    AddFieldOfTen(1, 0, 1, 0);
    FieldTable::Initialize();
    GameInfo::UpdateDungeonClear(5, 60, 0.8f, 1200, false);
    // A slower clear with less health and a lower score must take nothing away: the score stays
    // 1200 and the flags stay 7.
    GameInfo::UpdateDungeonClear(5, 120, 0.5f, 900, false);
    auto record = GameInfo::GetDungeonClearInfo(5);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->score, 1200);
    EXPECT_EQ(record->conditionFlag, 7);
    EXPECT_EQ(GameInfo::GetDungeonStarCount(5), 3);

    struct Case {
        int32_t dungeon;
        int32_t time;
        float hp;
        int32_t flags;
    };
    // The flags are bits: 1 for the clear, 2 for a time under 90, 4 for enough health left. 89
    // earns the time bit and 90 does not; 0.75 earns the health bit and 0.5 does not. A star is
    // one set bit, so flags 5 make two stars.
    for (Case c : {Case{1, 89, 0.5f, 3}, Case{2, 90, 0.5f, 1}, Case{3, 200, 0.75f, 5}}) {
        GameInfo::UpdateDungeonClear(c.dungeon, c.time, c.hp, 10, false);
        EXPECT_EQ(GameInfo::GetDungeonStarConditionFlag(c.dungeon), c.flags) << c.dungeon;
    }
    EXPECT_EQ(GameInfo::GetDungeonStarCount(3), 2);
    EXPECT_EQ(GameInfo::GetDungeonStarCount(9), 0);
    EXPECT_EQ(GameInfo::GetFieldStarCount(1), 3 + 2 + 1 + 2);
    EXPECT_EQ(GameInfo::GetScoreSum(), 1230);
    // The average is taken over the four cleared dungeons, not the field's ten: 1200 + 3 x 10 =
    // 1230, and 1230 / 4 is 307 in integers.
    EXPECT_EQ(GameInfo::GetAverageDungeonScore(), 1230 / 4);
    EXPECT_FLOAT_EQ(GameInfo::GetFieldBestScore(1), 1230.0f);
    EXPECT_FALSE(GameInfo::showReview);
    GameInfo::UpdateDungeonClear(10, 60, 1.0f, 10, false); // the first field's last dungeon
    EXPECT_TRUE(GameInfo::showReview);
}

// Two scores of 2147483646 add up to 4294967292, which no int32_t holds, so the sum must stop at
// the maximum instead of wrapping to a negative number. The same holds when 50 is added to the
// champion score.
TEST_F(GameInfoTest, ScoresSaturate) {
    for (int32_t id : {1, 2}) {
        auto record = std::make_shared<DungeonClearInfo>();
        record->id = id;
        record->score = std::numeric_limits<int32_t>::max() - 1;
        GameInfo::dungeonClearList->push_back(record);
    }
    EXPECT_EQ(GameInfo::GetScoreSum(), std::numeric_limits<int32_t>::max());

    AddChampion(1001);
    GameInfo::championModeInfo->Verificate(1);
    GameInfo::championModeInfo->score = std::numeric_limits<int32_t>::max() - 1;
    GameInfo::UpdateChampionModeClear(1001, false, 50);
    EXPECT_EQ(GameInfo::championModeInfo->score, std::numeric_limits<int32_t>::max());
}

// A challenge result below the record changes nothing, and one above it replaces depth and score.
// Champion scores add up instead, even on a loss.
TEST_F(GameInfoTest, ChallengeAndChampionResults) {
    GameInfo::challengeClearInfo->depth = 9;
    GameInfo::challengeClearInfo->score = 500;
    GameInfo::UpdateChallengeClear(7, 300);
    EXPECT_EQ(GameInfo::challengeClearInfo->depth, 9);
    EXPECT_EQ(GameInfo::challengeClearInfo->score, 500);
    GameInfo::UpdateChallengeClear(10, 600);
    EXPECT_EQ(GameInfo::challengeClearInfo->depth, 10);
    EXPECT_EQ(GameInfo::challengeClearInfo->score, 600);

    AddChampion(1001);
    GameInfo::championModeInfo->Verificate(1);
    GameInfo::UpdateChampionModeClear(1001, true, 0);
    EXPECT_TRUE(GameInfo::championModeInfo->GetChampionInfoByID(1001)->isWin);
    EXPECT_EQ(GameInfo::championModeInfo->score, 0);
    GameInfo::UpdateChampionModeClear(1001, false, 40);
    EXPECT_TRUE(GameInfo::championModeInfo->GetChampionInfoByID(1001)->isWin); // a loss keeps the win
    EXPECT_EQ(GameInfo::championModeInfo->score, 40);
}

TEST_F(GameInfoTest, RankRewards) {
    struct Case {
        const char* prev;
        const char* rewarded;
        bool waiting;
    };
    // A reward waits when the previous season differs from the last one rewarded, as S2 does from
    // S1. Only the challenge record is changed, so the list check follows the Type2 check.
    for (Case c : {Case{"", "", false}, Case{"S1", "S1", false}, Case{"S2", "S1", true}}) {
        GameInfo::rankKeyChallenge->prevRecordSeasonName = c.prev;
        GameInfo::rankKeyChallenge->lastRewardSeasonName = c.rewarded;
        EXPECT_EQ(GameInfo::IsExistRankReward(RankType::Type2), c.waiting) << c.prev;
        EXPECT_EQ(GameInfo::IsExistRankRewardList(), c.waiting) << c.prev;
    }
    EXPECT_FALSE(GameInfo::GetRankRecordData(static_cast<RankType>(7)));
}

// SetupDungeon drops the clear record with id 0 and replaces the unknown dungeon 999 with the
// field's first, 101.
TEST_F(GameInfoTest, SetupPicksTheNextDungeon) {
    AddFieldOfTen(1, 0, 101, 0);
    GameInfo::dungeonId = 999; // names no row any more
    auto bogus = std::make_shared<DungeonClearInfo>();
    bogus->id = 0;
    GameInfo::dungeonClearList->push_back(bogus);
    GameInfo::SetupDungeon();
    EXPECT_TRUE(GameInfo::dungeonClearList->empty());
    EXPECT_EQ(GameInfo::dungeonId, 101);

    auto cleared = std::make_shared<DungeonClearInfo>();
    cleared->id = 104;
    GameInfo::dungeonClearList->push_back(cleared);
    // With no current dungeon the answer comes from the clears: 104 is done, and its row leads on
    // to 105.
    GameInfo::dungeonId = 0;
    EXPECT_EQ(GameInfo::GetLastDungeonId(), 105);
}

// The estimate adds up what the upgrades so far have cost. Level rows are found by equipment type,
// so the types are set by hand. A weapon at level 3 has used rows 1 and 2, boots at level 2 only
// row 1.
TEST_F(GameInfoTest, RebirthEstimateSkipsEmptySlots) {
    AddAbility(800, 1, 2);
    auto levelRow = [](int32_t gold, int32_t material) {
        auto row = std::make_shared<EquipmentLevelData>();
        row->upgradeRequirement.item = std::make_shared<ItemData>(ItemType::Currency, 92000, 0, gold);
        row->upgradeRequirement.counts = {material, 0, 0, 0};
        return row;
    };
    tables->weaponLevelDatas.GetOrAdd(WeaponType::Sword).TryAdd(1, levelRow(100, 1));
    tables->weaponLevelDatas.GetOrAdd(WeaponType::Sword).TryAdd(2, levelRow(200, 2));
    tables->armorLevelDatas.GetOrAdd(ArmorType::Boots).TryAdd(1, levelRow(50, 1));

    EXPECT_FLOAT_EQ(GameInfo::GetExpectedRebornPoint(), 0.0f); // nothing equipped

    GameInfo::equipWeapon = CreateSystem::CreateWeapon(1, 3, 1, 0, 0);
    GameInfo::equipWeapon->type = WeaponType::Sword;
    // Only slot 7 is filled; the other armor slots stay empty and must be passed over.
    GameInfo::equippedArmors[7] = CreateSystem::CreateArmor(2, 2, 1, 0, 0);
    GameInfo::equippedArmors[7]->type = ArmorType::Boots;
    GameInfo::abilityList->push_back(CreateSystem::CreateAbility(800, 0, 2, 1));
    // gold: 100 + 200 (weapon) + 50 (boots) + 100 + 10 x 1 (ability level 1); material 1 + 2 + 1;
    // ability material 2.
    float expected = 460 * 0.1f + (2 * 13.3f + 4 * 13.3f);
    // In numbers: 46 for the gold, 26.6 for the ability material and 53.2 for the equipment
    // material, 125.8 in all.
    EXPECT_FLOAT_EQ(GameInfo::GetExpectedRebornPoint(), expected);
}

} // namespace
} // namespace qorn

namespace qorn {
namespace {

TEST_F(GameInfoTest, ThePresentedHeroNeedsAHero) {
    EXPECT_FALSE(GameInfo::CreatePlayers());
    EXPECT_FALSE(GameInfo::currentPlayer);
    EXPECT_FALSE(GameInfo::ChangeActorAvatar(1, 1));
    EXPECT_FALSE(GameInfo::ChangeActorWeapon(1));
    // One used consumable is listed so that the call has an entry to handle. There is no check
    // after it: the test passes if the call returns.
    GameInfo::usedConsumableList = {0};
    GameInfo::SetupConsumableBattleEnd(nullptr, nullptr); // no actors: nothing to heal
}

TEST_F(GameInfoTest, AbilitiesReachTheHeroOnScreen) {
    AddAbility(900);
    ClientActor& actor = engine::GameObject::Create("Actor").AddComponent<ClientActor>();
    GameInfo::currentPlayer = &actor;
    GameInfo::IncreaseAbility(CreateSystem::CreateAbility(900, 0));
    EXPECT_TRUE(actor.GetAbility(900));
    EXPECT_FALSE(GameInfo::ChangeActorWeapon(12345)); // no Weapon row
    // The test never clears currentPlayer itself. It must turn empty when the actor is destroyed,
    // or the next IncreaseAbility would reach a dead object.
    engine::DestroyImmediate(&actor.gameObject());
    EXPECT_FALSE(GameInfo::currentPlayer);
    GameInfo::IncreaseAbility(CreateSystem::CreateAbility(901, 0, 1, 1)); // no actor any more: no harm
}

} // namespace
} // namespace qorn

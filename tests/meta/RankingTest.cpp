// The rankings as the offline game holds them: season names in the account, the ranked lists and their
// readers of the server-shaped records, and the manager that answers nothing while no list exists.
#include "meta/GiftRewardData.h"
#include "meta/RankRecordData.h"
#include "meta/RankingManager.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

// Follows the season names through loading, backup, copying and reset. Comparing the saved JSON of
// two records checks all the fields they write at once, so a field that Copy left out would show
// up.
TEST(RankRecordData, CopyBackupAndDefaultWorkOnTheFourSeasonNames) {
    RankRecordData record;
    record.LoadFromJsonData(Json::parse(R"({"lastRecordSeasonName": "S3", "lastRewardSeasonName": "S1"})"));
    EXPECT_EQ(record.lastRecordSeasonName, "S3");
    EXPECT_EQ(record.prevRecordSeasonName, "") << "an absent key keeps the field";
    // Moves the latest record season into the previous one: "S3" now stands in
    // prevRecordSeasonName.
    record.BackupToPrev();
    EXPECT_EQ(record.prevRecordSeasonName, "S3");
    RankRecordData copy;
    // Filled beforehand to show that Copy also carries over empty names and doesn't only fill
    // gaps.
    copy.refreshSeasonName = "old";
    copy.Copy(record);
    EXPECT_EQ(copy.SaveToJsonData(), record.SaveToJsonData());
    EXPECT_EQ(copy.refreshSeasonName, "");
    copy.LoadToDefault();
    EXPECT_EQ(copy.SaveToJsonData(), RankRecordData().SaveToJsonData());
    // Resetting the copy must not reach back into the record it was taken from.
    EXPECT_EQ(record.lastRewardSeasonName, "S1") << "the copy is its own";

    RankRecordKeyData key;
    key.LoadFromJsonData(Json::parse(R"({"userID": 42, "name": "Ash"})"));
    EXPECT_EQ(key.userID, 42);
    EXPECT_EQ(key.name, "Ash");
    RankRecordKeyData other;
    other.Copy(key);
    EXPECT_EQ(other.SaveToJsonData(), Json::parse(R"({"userID": 42, "name": "Ash"})"));
    other.Reset();
    EXPECT_EQ(other.userID, 0);
    EXPECT_EQ(other.name, "");
}

TEST(RankingRecords, ServerShapedRecordsReadTheirSampleDocuments) {
    RankData rank;
    // The type is written by name, not by number, and the name must match a known RankType.
    rank.LoadFromJsonData(Json::parse(R"({"type": "Type3", "rank": 4, "count": 250, "score": 9100})"));
    EXPECT_EQ(rank.type, RankType::Type3);
    EXPECT_EQ(rank.rank, 4);
    EXPECT_EQ(rank.count, 250);
    EXPECT_EQ(rank.score, 9100);
    // Reading back what was written and writing it again has to give the same document, so nothing
    // is lost on the way.
    RankData back;
    back.LoadFromJsonData(rank.SaveToJsonData());
    EXPECT_EQ(back.SaveToJsonData(), rank.SaveToJsonData());

    RankListData entry;
    entry.LoadFromJsonData(Json::parse(R"({"userID": 7, "name": "Bo", "level": 31, "score": 500})"));
    EXPECT_EQ(entry.userID, 7);
    EXPECT_EQ(entry.name, "Bo");
    EXPECT_EQ(entry.level, 31);
    EXPECT_EQ(entry.score, 500);

    GiftRewardData gift;
    gift.LoadFromJsonData(Json::parse(R"({"rewardType": "CrossPromotion", "rewardItemList": [
        {"type": "Currency", "itemId": 90000, "grade": 0, "count": 40},
        {"type": "Weapon", "itemId": 12001, "grade": 2, "count": 1}]})"));
    EXPECT_EQ(gift.rewardType, GiftRewardType::CrossPromotion);
    ASSERT_EQ(gift.rewardItemList.size(), 2u);
    // Compares the items themselves and not their pointers; the arguments follow the JSON order of
    // type, id, grade and count.
    EXPECT_EQ(*gift.rewardItemList[1], ItemData(ItemType::Weapon, 12001, 2, 1));
    GiftRewardData again;
    again.LoadFromJsonData(gift.SaveToJsonData());
    EXPECT_EQ(again.SaveToJsonData(), gift.SaveToJsonData());

    // A value of the wrong kind or an unknown name is a fault of the document, never a silent zero.
    for (const char* bad : {R"({"type": "Type9"})", R"({"rank": "first"})"})
        EXPECT_THROW(RankData().LoadFromJsonData(Json::parse(bad)), JsonReadError) << bad;
    // An object where a list is expected throws as well, and isn't taken for an empty list.
    EXPECT_THROW(GiftRewardData().LoadFromJsonData(Json::parse(R"({"rewardItemList": {}})")), JsonReadError);
}

// A missing list is reported as -1 users, which keeps it apart from a list with 0 entries. Callers
// have to check for that and for the null group.
TEST(RankingManager, WithoutAnyListEveryLookupAnswersNothing) {
    RankingManager& manager = RankingManager::Instance();
    manager.Init();
    for (RankType type : {RankType::Type1, RankType::Type2, RankType::Type3}) {
        EXPECT_EQ(manager.GetRankItemGroupByType(type), nullptr);
        EXPECT_EQ(manager.GetUserCountOfRanking(type), -1);
        manager.UpdateMyRankData(type, 1, "Ash", 100); // no group: nothing to update
    }
    EXPECT_EQ(manager.finishTime(), kMinDateTime);
    // The lookups can still be called after UnInit and give the same answer as before any list
    // came.
    manager.UnInit();
    EXPECT_EQ(manager.GetUserCountOfRanking(RankType::Type1), -1);
}

TEST(RankingManager, AGroupRanksByScoreAndKeepsTheOwnEntry) {
    RankItemGroupImpl group(RankType::Type2);
    // The first two arguments name the own player; each entry holds user id, name, level and
    // score. The order given doesn't matter: by score Bo (500) comes first, Ash (300) second and
    // Cy (100) third. Ranks count from 1, indexes from 0.
    group.LoadFromServerData(1, "Ash", {{1, "Ash", 10, 300}, {2, "Bo", 12, 500}, {3, "Cy", 9, 100}});
    ASSERT_EQ(group.GetCountOfRankItem(), 3);
    EXPECT_EQ(group.GetRankItemByIndex(0)->name(), "Bo");
    EXPECT_EQ(group.GetRankItemByIndex(0)->rank(), 1);
    EXPECT_EQ(group.GetRankItemByUserID(1)->rank(), 2);
    EXPECT_EQ(group.GetRankItemByUserID(3)->rank(), 3);
    // Index 3 is one past the last of three entries, and it answers null like an unknown user id.
    EXPECT_EQ(group.GetRankItemByIndex(3), nullptr);
    EXPECT_EQ(group.GetRankItemByUserID(99), nullptr);

    // A second load of the same list lists each player once.
    group.LoadFromServerData(1, "Ash", {{1, "Ash", 10, 600}});
    EXPECT_EQ(group.GetCountOfRankItem(), 3);
    EXPECT_EQ(group.GetRankItemByIndex(0)->userID(), 1);

    // The own entry: rank -2 keeps the rank it has.
    group.UpdateMyRankData(1, "Ash", 50, -2);
    EXPECT_EQ(group.GetRankItemByUserID(1)->score(), 50);
    EXPECT_EQ(group.GetRankItemByUserID(1)->rank(), 3) << "ranked again by the new score";
    // Player 7 is in no loaded list. The entry can be found by its id, but it takes no place among
    // the ranked three.
    group.UpdateMyRankData(7, "New", 1, -2);
    EXPECT_EQ(group.GetRankItemByUserID(7)->rank(), 0) << "a new own entry has no rank yet";
    EXPECT_EQ(group.GetCountOfRankItem(), 3) << "nor is it listed";
    group.UnInit();
    EXPECT_EQ(group.GetCountOfRankItem(), 0);
}

} // namespace
} // namespace qorn

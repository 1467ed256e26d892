/*
 * Checks the saved form of the account: the exact JSON it writes, which documents it accepts and
 * what a read leaves behind. WriteJsonText gives the account as it stands, while SaveToJsonText
 * first stamps the local time; LoadFromJsonText turns down a document older than the account, and
 * a fault throws before anything is applied. Reading has two routes, straight from the text or
 * through a parsed tree, and one test holds them to the same result. AccountData is a single
 * shared object, so the fixture returns it to defaults around each test.
 */
#include "data/JsonFields.h"
#include "meta/AccountData.h"
#include "meta/Rechargeable.h"
#include "support/PlayerStateFixture.h"

#include <gtest/gtest.h>

namespace qorn {
namespace {

using namespace std::chrono;

// Dereferences the parse result unchecked, so only texts known to be valid dates may be passed.
DateTime At(const char* text) {
    return *ParseDateTime(text);
}

class AccountDocumentTest : public test::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        account().LoadToDefault();
    }
    void TearDown() override {
        account().LoadToDefault();
        PlayerStateTest::TearDown();
    }
    static Common::AccountData& account() { return Common::AccountData::Instance(); }
};

// Every section with something in it, and the omission rules where a list is empty.
void FillAccount(Common::AccountData& a) {
    a.tutorialClear = true;
    a.userID = 7;
    a.userName = "Ash \xED\x95\x9C\xEA\xB8\x80";
    a.level = 3;
    a.exp = 120;
    a.dungeonId = 11;
    a.acquireTicketCount = 2;
    a.serialNumberCount = 5;
    a.billingCount = 1;
    a.lastSaveTime = At("2026-12-27 10:11:12");
    a.currency = {};
    a.currency.coin = 500;
    a.currency.cash = 20;
    a.currency.point = 1;
    a.currency.ap = 42;
    a.rechargeData.expandCount = 3;
    a.rechargeData.nextChargeTimeString = "2026-12-27 10:00:00";
    // Uid 0 is the weapon added below, whose uid stays at its default; a slot value of 0 therefore
    // means a real piece.
    a.equipSlot.equipWeaponUID = 0;
    a.equipSlot.equipAvatarUID = 1;
    a.equipSlot.equipArmorUIDList = {2, -1};
    auto weapon = std::make_shared<WeaponInfo>();
    weapon->id = 1001;
    weapon->grade = 1;
    weapon->level = 2;
    weapon->enhanceFailCount = 3;
    weapon->type = WeaponType::Axe;
    a.itemInventory.weaponList->push_back(weapon);
    auto armor = std::make_shared<ArmorInfo>();
    armor->uid = 2;
    armor->type = ArmorType::Boots;
    a.itemInventory.armorList->push_back(armor);
    auto ability = std::make_shared<AbilityInfo>();
    ability->id = 300;
    a.itemInventory.abilityList->push_back(ability);
    a.rankRecordInventory.rankKeyAreaRecord->prevRecordSeasonName = "S1";
    auto mission = std::make_shared<MissionInfo>();
    mission->id = 1;
    mission->missionType = MissionType::Daily;
    mission->value = 4;
    a.missionInventory.missionList->push_back(mission);
    a.dungeonClearInventory.challengeClearInfo->depth = 3;
    a.dungeonClearInventory.challengeClearInfo->score = 900;
    a.dungeonClearInventory.championModeInfo->score = 10;
    auto champion = std::make_shared<ChampionInfo>();
    champion->monsterID = 501;
    champion->isWin = true;
    champion->hintList = {true, false};
    auto hintless = std::make_shared<ChampionInfo>();
    hintless->monsterID = 502;
    // A new record starts with two hints. Emptying the list makes the writer leave the hintList
    // key out.
    hintless->hintList.clear();
    a.dungeonClearInventory.championModeInfo->championList = {champion, hintless};
    auto clear = std::make_shared<DungeonClearInfo>();
    clear->id = 11;
    clear->score = 800;
    clear->conditionFlag = 7;
    a.dungeonClearInventory.dungeonClearList->push_back(clear);
    a.productInventory.weeklyFlatEndTime = "2027-01-03 00:00:00";
    a.freeRewardInventory.currentPhase = 2;
    a.rewardInventory.pushRewardInfo1->itemData =
        std::make_shared<ItemData>(ItemType::Currency, 92000, 0, 100);
    a.rewardInventory.pushRewardInfo1->lastRewardTime = At("2026-12-27 09:00:00");
    a.rewardInventory.currentRewardIndex = 1;
}

// The exact text for FillAccount, with keys in the order the writer gives them. Empty lists leave
// no key, so avatarList is absent, and so is the whole advertisement section; empty strings, zero
// numbers and the minimum date 0001-01-01 00:00:00 are written out. A change to a field's name,
// order or default changes this text.
constexpr const char* kGolden =
    R"({"tutorialClear":true,"userID":7,"userName":"Ash 한글","level":3,"exp":120,"dungeonId":11,)"
    R"("acquireTicketCount":2,"serialNumberCount":5,"billingCount":1,"lastSaveTime":"2026-12-27 10:11:12",)"
    R"("geoip":{"country":"","location":[0.0,0.0]},"currency":{"coin":500,"cash":20,"point":1,"ap":42},)"
    R"("rechargeData":{"expandCount":3,"nextChargeTimeString":"2026-12-27 10:00:00","maxChargeTimeString":""},)"
    R"("equipSlot":{"equipWeaponUID":0,"equipAvatarUID":1,"equipArmorUIDList":[2,-1]},)"
    R"("itemInventory":{"weaponList":[{"uid":0,"id":1001,"grade":1,"level":2,"enhance":0,"enhanceFailCount":3,)"
    R"("type":"Axe"}],"armorList":[{"uid":2,"id":0,"grade":0,"level":0,"enhance":0,"enhanceFailCount":0,)"
    R"("type":"Boots"}],"abilityList":[{"id":300,"count":0,"grade":1,"level":1}]},)"
    R"("rankRecordInventory":{"rankKeyAreaRecord":{"lastRecordSeasonName":"","prevRecordSeasonName":"S1",)"
    R"("lastRewardSeasonName":"","refreshSeasonName":""},"rankKeyChallenge":{"lastRecordSeasonName":"",)"
    R"("prevRecordSeasonName":"","lastRewardSeasonName":"","refreshSeasonName":""},"rankKeyChampionMode":)"
    R"({"lastRecordSeasonName":"","prevRecordSeasonName":"","lastRewardSeasonName":"","refreshSeasonName":""}},)"
    R"("missionInventory":{"lastUpdateTime":"","missionList":[{"id":1,"missionType":"Daily","value":4,)"
    R"("isReward":false}]},"dungeonClearInventory":{"challengeClearInfo":{"depth":3,"score":900},)"
    R"("championModeInfo":{"score":10,"championList":[{"monsterID":501,"isWin":true,"hintList":[true,false]},)"
    R"({"monsterID":502,"isWin":false}]},"dungeonClearList":[{"id":11,"score":800,"conditionFlag":7}]},)"
    R"("productInventory":{"weeklyFlatEndTime":"2027-01-03 00:00:00","monthFlatEndTime":""},)"
    R"("freeRewardInventory":{"currentPhase":2,"endTime":"0001-01-01 00:00:00"},)"
    R"("rewardInventory":{"pushRewardInfo1":{"itemData":{"type":"Currency","itemId":92000,"grade":0,"count":100},)"
    R"("lastRewardTime":"2026-12-27 09:00:00"},"pushRewardInfo2":{"itemData":{"type":"None","itemId":0,)"
    R"("grade":0,"count":0},"lastRewardTime":"0001-01-01 00:00:00"},"currentRewardIndex":1,)"
    R"("nextResetTime":"0001-01-01 00:00:00"}})";

TEST_F(AccountDocumentTest, GoldenDocumentRoundTrips) {
    FillAccount(account());
    // Nothing is stamped here: the save time stays the one FillAccount set, which a fixed text
    // depends on.
    EXPECT_EQ(account().WriteJsonText(), kGolden);

    // The reset drops what FillAccount set, so the text written at the end can come only from the
    // document.
    account().LoadToDefault();
    ASSERT_TRUE(account().LoadFromJsonText(kGolden));
    // The champion written without hints reads back with the two false hints of a new record; the
    // rest is as it was written.
    std::vector<bool>& hints = account().dungeonClearInventory.championModeInfo->championList[1]->hintList;
    EXPECT_EQ(hints, (std::vector<bool>{false, false}));
    // Without this the record would be written with a hintList of two false values and miss the
    // golden text.
    hints.clear();
    EXPECT_EQ(account().WriteJsonText(), kGolden);
}

// A document is read straight from its text unless it holds anything unusual; read so, it must give
// exactly what the tree reader gives. Each document here is read both ways over the same account; the
// results are compared by what the account then writes.
TEST_F(AccountDocumentTest, ReadingStraightFromTheTextGivesWhatTheTreeGives) {
    const auto fill = [] {
        Common::AccountData& a = account();
        // Both routes must start from equal accounts, as absent keys can keep what was there
        // before; a leftover from the last reading would show up as a difference.
        a.LoadToDefault();
        FillAccount(a);
        a.userName = "Ash";
        a.lastSaveTime = kMinDateTime;
        // One record of every other kind the account holds.
        a.itemInventory.avatarList->push_back(std::make_shared<AvatarInfo>());
        a.itemInventory.avatarList->back()->enhance = 4;
        a.itemInventory.combinableList->push_back(std::make_shared<CombinableInfo>());
        a.itemInventory.combinableList->back()->count = 6;
        a.itemInventory.consumableList->push_back(std::make_shared<ConsumableInfo>());
        a.itemInventory.consumableList->back()->id = 8;
        a.missionInventory.achievementList->push_back(std::make_shared<AchievementInfo>());
        a.missionInventory.achievementList->back()->phase = 2;
        a.dungeonClearInventory.fieldRewardList->push_back(std::make_shared<FieldRewardInfo>());
        a.dungeonClearInventory.fieldRewardList->back()->rewardFlag = 3;
        a.advertisementInvnetory.advertisementSaveList->push_back(std::make_shared<AdvertisementSaveData>());
        a.advertisementInvnetory.advertisementSaveList->back()->viewEnableTime = "2026-12-27 11:00:00";
        a.productInventory.productInfoList->push_back(std::make_shared<ProductInfo>());
        a.productInventory.productInfoList->back()->buyCount = 2;
        a.freeRewardInventory.infoList->push_back(std::make_shared<FreeRewardInfo>());
        a.freeRewardInventory.infoList->back()->isClear = true;
    };
    fill();
    // Written by the account itself, so the first case holds a record of every kind filled above.
    const std::string full = account().WriteJsonText();
    // What the account writes after reading `document` into a scratch copy of it, by text or by tree;
    // nothing when the text reader leaves the document to the tree.
    const auto readBy = [&](bool text, const std::string& document) -> std::optional<std::string> {
        fill();
        // Reading goes into the copy, so a reader that stops halfway has not touched the account;
        // Adopt brings the result over only after a full read.
        Common::AccountContent scratch = account().ScratchCopy();
        if (text) {
            try {
                JsonFields::TextReader in(document);
                scratch.ReadDocumentText(in);
                // The reader can finish the object with text still left. Anything behind the
                // closing brace, such as the 2 in {"level": 1} 2, makes the document one for the
                // tree.
                if (!in.cursor.AtEnd()) {
                    return std::nullopt;
                }
            } catch (const JsonFields::NotPlainText&) {
                return std::nullopt;
            } catch (const JsonReadError&) {
                // A value of the wrong kind is no final verdict on this route; like unusual text,
                // it sends the document to the tree.
                return std::nullopt;
            }
        } else {
            scratch.ReadDocument(ParseJson(document));
        }
        account().Adopt(scratch);
        return account().WriteJsonText();
    };
    struct Case {
        std::string document;
        bool byText; // read straight from the text, not left to the tree
    };
    const Case cases[] = {
        {full, true},
        {"{}", true},
        {R"( { "exp" : 7 , "itemInventory" : { "abilityList" : [ { "level" : 3 , "id" : 5 } ] } } )", true},
        {R"({"level": 9, "other": {"a": [1, {"b": null}, -2.5e3], "c": "x"}, "currency": null,
             "equipSlot": {"equipWeaponUID": 5}, "missionInventory": {}})",
         true},
        {R"({"itemInventory": {"weaponList": [{"enhanceFailCount": 70000}, {"enhanceFailCount": -5}]}})",
         true},
        {R"({"rewardInventory": {"nextResetTime": "soon", "pushRewardInfo2": {"itemData": {"count": 3},
             "lastRewardTime": "2026-12-27 08:00:00"}}})",
         true},
        {R"({"geoip": {"country": "NZ", "location": [1.5, -2, 3]}, "geoip2": 1})", true},
        {R"({"dungeonClearInventory": {"championModeInfo": {"championList": [{"hintList": [true]}, {}]}}})",
         true},
        // A text with an escape or beyond ASCII is read by the library alone.
        {R"({"userName": "A\u0042\n", "missionInventory": {"lastUpdateTime": "Ash 한글"}})", true},
        // Left to the tree: a repeated key, a text that is not UTF-8, a value of another kind (the tree
        // reader then reads it to the same end), a required key absent, what is no object.
        {R"({"level": 1, "level": 2})", false},
        {R"({"currency": {"coin": 1}, "currency": {"cash": 2}})", false},
        {"{\"userName\": \"cut \xC3\"}", false},
        {R"({"level": "ten"})", false},
        {R"({"rewardInventory": {"pushRewardInfo1": {"itemData": {}}}})", false},
        {R"({"level": 1} 2)", false},
        {"[]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const std::optional<std::string> byText = readBy(true, c.document);
        // The route is checked as well as the result: a reader that left every document to the
        // tree would otherwise pass without comparing anything.
        EXPECT_EQ(byText.has_value(), c.byText);
        // Documents left to the tree are not read by it here, since some of them, such as the one
        // with level set to "ten", would throw.
        if (byText) {
            EXPECT_EQ(*byText, readBy(false, c.document));
        }
    }
}

TEST_F(AccountDocumentTest, SavingStampsTheLocalTime) {
    // The text holds whole seconds only; the added quarter second is lost in it, and the last
    // check depends on that loss.
    SetLocalClock([] { return At("2026-12-27 10:11:12") + microseconds{250000}; });
    std::string text = account().SaveToJsonText();
    // The fixed clock is dropped before the checks, so a failing one cannot leave its time to
    // later tests.
    SetLocalClock(nullptr);
    EXPECT_NE(text.find(R"("lastSaveTime":"2026-12-27 10:11:12")"), std::string::npos);
    // Held to the microsecond: the saved text, a quarter second short, is older than the account.
    EXPECT_EQ(account().lastSaveTime, At("2026-12-27 10:11:12") + microseconds{250000});
    EXPECT_FALSE(account().LoadFromJsonText(text));
}

TEST_F(AccountDocumentTest, LastSaveTimeDecidesWhetherADocumentIsTaken) {
    struct Case {
        const char* held; // nullptr: the minimum
        const char* document;
        bool taken;
    };
    // Older is refused, equal or newer is taken. A document without a time behaves like one of the
    // minimum date: refused by an account that has a save time, taken by one that has none.
    const Case cases[] = {
        {"2026-12-27 10:00:00", R"({"lastSaveTime":"2026-12-27 09:59:59","level":9})", false},
        {"2026-12-27 10:00:00", R"({"lastSaveTime":"2026-12-27 10:00:00","level":9})", true},
        {"2026-12-27 10:00:00", R"({"lastSaveTime":"2026-12-27 10:00:01","level":9})", true},
        {"2026-12-27 10:00:00", R"({"level":9})", false},
        {nullptr, R"({"level":9})", true},
    };
    for (const Case& c : cases) {
        account().LoadToDefault();
        // A level unlike the document's 9, so a refusal that still changed the account would show.
        account().level = 1;
        account().lastSaveTime = c.held ? At(c.held) : kMinDateTime;
        EXPECT_EQ(account().LoadFromJsonText(c.document), c.taken) << c.document;
        EXPECT_EQ(account().level, c.taken ? 9 : 1) << c.document;
    }
}

TEST_F(AccountDocumentTest, ReadingRulesOfTheSections) {
    FillAccount(account());
    // The document names no save time and would be refused while the account holds a real one.
    account().lastSaveTime = kMinDateTime;
    ASSERT_TRUE(account().LoadFromJsonText(R"({
        "geoip": {"country": "NZ", "location": [1.5]},
        "itemInventory": {"abilityList": [{"id": 5}]},
        "dungeonClearInventory": {"championModeInfo": {"championList": [{"monsterID": 1}, {"hintList": []}]}},
        "rewardInventory": {"nextResetTime": "soon"}})"));
    Common::AccountData& a = account();
    EXPECT_EQ(a.geoip->country, "NZ");
    EXPECT_EQ(a.geoip->location, (std::array<double, 2>{1.5, 0.0}));
    // An absent key leaves a scalar alone; a list is emptied whenever it is read.
    EXPECT_EQ(a.userName, "Ash \xED\x95\x9C\xEA\xB8\x80");
    // Currency is absent from the document, so the amounts of FillAccount remain.
    EXPECT_EQ(a.currency.coin, 500);
    // The inventory section is present but has no weaponList, and the weapon from before is gone.
    EXPECT_TRUE(a.itemInventory.weaponList->empty());
    ASSERT_EQ(a.itemInventory.abilityList->size(), 1u);
    // List entries are new records, not updates of old ones: keys missing from an entry take the
    // defaults of a new record, here grade 1 and level 1.
    EXPECT_EQ(a.itemInventory.abilityList->front()->grade, 1);
    EXPECT_EQ(a.itemInventory.abilityList->front()->level, 1);
    EXPECT_TRUE(a.equipSlot.equipArmorUIDList.empty()); // the section is absent and still emptied
    EXPECT_EQ(a.equipSlot.equipAvatarUID, 1);
    EXPECT_TRUE(a.missionInventory.missionList->empty());
    EXPECT_EQ(a.dungeonClearInventory.challengeClearInfo->score, 900);
    const auto& champions = a.dungeonClearInventory.championModeInfo->championList;
    ASSERT_EQ(champions.size(), 2u);
    // A champion without the hintList key keeps the two false hints of a new record; an empty
    // array, as in the second one, clears them.
    EXPECT_EQ(champions[0]->hintList, (std::vector<bool>{false, false}));
    EXPECT_TRUE(champions[1]->hintList.empty());
    EXPECT_EQ(a.productInventory.weeklyFlatEndTime, "2027-01-03 00:00:00");
    // The text "soon" is no date and sets the minimum without a fault, unlike endTime of the free
    // rewards, which throws on "never".
    EXPECT_EQ(a.rewardInventory.nextResetTime, kMinDateTime); // read leniently
    EXPECT_EQ(a.rewardInventory.currentRewardIndex, 1);
}

TEST_F(AccountDocumentTest, EveryFaultNamesItsSectionKeyAndWhatWasExpected) {
    struct Case {
        const char* document;
        // Dotted path from the document's root, with the index for a list entry; empty for a key
        // at the top level.
        const char* section;
        // A bad plain value in a list has no name of its own and goes by its index: the x in [1,
        // "x"] is [1] under equipSlot.equipArmorUIDList.
        const char* key;
        const char* expected; // a part of the expectation
    };
    // The number 3000000000 is an integer but above 2147483647, hence the 32-bit case. The keys
    // itemData and lastRewardTime are required only inside a push reward that is present; a
    // document without one is read without fault.
    const Case cases[] = {
        {R"({"level": "ten"})", "", "level", "integer"},
        {R"({"lastSaveTime": "yesterday"})", "", "lastSaveTime", "date"},
        {R"({"tutorialClear": 1})", "", "tutorialClear", "boolean"},
        {R"({"currency": {"ap": 3000000000}})", "currency", "ap", "32-bit"},
        {R"({"equipSlot": {"equipArmorUIDList": [1, "x"]}})", "equipSlot.equipArmorUIDList", "[1]",
         "integer"},
        {R"({"itemInventory": {"weaponList": [{}, {"type": "Spear"}]}})", "itemInventory.weaponList[1]",
         "type", "WeaponType"},
        {R"({"itemInventory": {"armorList": {}}})", "itemInventory", "armorList", "array"},
        {R"({"missionInventory": {"missionList": [{"missionType": "Monthly"}]}})",
         "missionInventory.missionList[0]", "missionType", "MissionType"},
        {R"({"dungeonClearInventory": {"championModeInfo": {"championList": [{"hintList": [0]}]}}})",
         "dungeonClearInventory.championModeInfo.championList[0].hintList", "[0]", "boolean"},
        {R"({"freeRewardInventory": {"endTime": "never"}})", "freeRewardInventory", "endTime", "date"},
        {R"({"rewardInventory": {"pushRewardInfo1": {"itemData": {}}}})", "rewardInventory.pushRewardInfo1",
         "lastRewardTime", "required"},
        {R"({"rewardInventory": {"pushRewardInfo2": {"lastRewardTime": ""}}})",
         "rewardInventory.pushRewardInfo2", "itemData", "required"},
        {R"({"productInventory": {"productInfoList": [7]}})", "productInventory.productInfoList", "[0]",
         "object"},
        {"[1, 2]", "", "(document)", "object"},
    };
    for (const Case& c : cases) {
        // EXPECT_THROW would check the type alone; catching the error gives access to its parts.
        try {
            account().LoadFromJsonText(c.document);
            ADD_FAILURE() << "no fault for " << c.document;
        } catch (const JsonReadError& error) {
            EXPECT_EQ(error.section(), c.section) << c.document;
            EXPECT_EQ(error.key(), c.key) << c.document;
            EXPECT_NE(error.expected().find(c.expected), std::string::npos)
                << c.document << ": " << error.what();
        }
    }
    // Text that does not parse has no section or key to name, so no error type is asked for.
    EXPECT_ANY_THROW(account().LoadFromJsonText("not json"));
}

TEST_F(AccountDocumentTest, AFaultLeavesTheAccountAsItWas) {
    FillAccount(account());
    // Keeps the document, which has no save time, from being turned down for its age instead of
    // its fault.
    account().lastSaveTime = kMinDateTime;
    const std::string before = account().WriteJsonText();
    // Comparing this pointer afterwards shows that the list object itself was not swapped, which a
    // comparison of text would miss.
    const auto weapons = account().itemInventory.weaponList;
    // Everything up to the last section is readable; its fault must undo nothing and apply nothing.
    EXPECT_THROW(account().LoadFromJsonText(R"({"userName": "Other", "level": 50,
        "itemInventory": {}, "currency": {"coin": 1},
        "freeRewardInventory": {"endTime": "never"}})"),
                 JsonReadError);
    EXPECT_EQ(account().WriteJsonText(), before);
    EXPECT_EQ(account().itemInventory.weaponList, weapons);
    EXPECT_EQ(weapons->size(), 1u);
}

TEST_F(AccountDocumentTest, ALoadKeepsTheLiveListsAndRecords) {
    // GameInfo shares the account's lists after a load, so reading must refill them in place; a
    // new list would leave such holders with the old one.
    const auto weapons = account().itemInventory.weaponList;
    const auto area = account().rankRecordInventory.rankKeyAreaRecord;
    ASSERT_TRUE(account().LoadFromJsonText(R"({"itemInventory": {"weaponList": [{"uid": 4}]},
        "rankRecordInventory": {"rankKeyAreaRecord": {"refreshSeasonName": "S2"}}})"));
    EXPECT_EQ(account().itemInventory.weaponList, weapons);
    ASSERT_EQ(weapons->size(), 1u);
    EXPECT_EQ(weapons->front()->uid, 4);
    EXPECT_EQ(account().rankRecordInventory.rankKeyAreaRecord, area);
    EXPECT_EQ(area->refreshSeasonName, "S2");
}

TEST_F(AccountDocumentTest, SectionsArePublishedWhileInitialised) {
    account().Init();
    // Init points the sections' static Instance pointers at the members of this account, and
    // UnInit sets them back to null, so code that goes through them must run between the two.
    EXPECT_EQ(Common::ItemInventory::Instance, &account().itemInventory);
    EXPECT_EQ(Common::RewardInventory::Instance, &account().rewardInventory);
    account().UnInit();
    EXPECT_EQ(Common::ItemInventory::Instance, nullptr);
    EXPECT_EQ(Common::Currency::Instance, nullptr);
}

TEST_F(AccountDocumentTest, StaminaTimesAreSavedAsDatesAndReadLeniently) {
    Rechargeable& stamina = Rechargeable::Instance();
    const DateTime next = At("2026-12-27 10:06:00");
    stamina.nextChargeTime = next;
    stamina.maxChargeTime = kMinDateTime;
    stamina.SaveToAccountData();
    const Common::RechargeData& section = account().rechargeData;
    EXPECT_EQ(section.nextChargeTimeString, "2026-12-27 10:06:00");
    EXPECT_EQ(section.maxChargeTimeString, "0001-01-01 00:00:00"); // unset, and reads back as unset

    // Cleared so that the times checked next can come only from the account's section.
    stamina.ResetInfo();
    stamina.LoadFromAccountData();
    EXPECT_EQ(stamina.nextChargeTime, next);
    EXPECT_EQ(stamina.maxChargeTime, kMinDateTime);

    // A text that is no date is unset, like the other meta dates; it does not make the account unreadable.
    account().rechargeData.nextChargeTimeString = "1735300000";
    account().rechargeData.maxChargeTimeString = "tomorrow";
    stamina.LoadFromAccountData();
    EXPECT_EQ(stamina.nextChargeTime, kMinDateTime);
    EXPECT_EQ(stamina.maxChargeTime, kMinDateTime);
    // Rechargeable is one shared object too; its times must not reach the next test.
    stamina.ResetInfo();
}

} // namespace
} // namespace qorn

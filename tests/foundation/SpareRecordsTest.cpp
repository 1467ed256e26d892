/*
 * Checks how mail and log records map to JSON and how lists and maps pass through the
 * serialization wrappers. Reading is selective: absent keys leave what the record had, while a
 * value of the wrong kind raises JsonReadError. Writing is compared as dumped text, so the order
 * of keys counts as part of the result.
 */
#include "foundation/spare/SpareRecords.h"
#include "foundation/spare/Serialization.h"

#include <gtest/gtest.h>

#include <string>

using qorn::Json;

TEST(SpareRecords, MailItemReadsItsKeysAndTheItemText) {
    qorn::MailItem mail;
    // The item is a string that itself holds JSON and is parsed a second time, into rewardItem.
    mail.LoadFromJsonData(Json::parse(R"({"mailId": "m-7", "message": "Welcome", "sender": "Qorn",
        "confirmation": true, "item": "{\"type\": \"Currency\", \"itemId\": 92000, \"grade\": 0, \"count\": 500}"})"));
    EXPECT_EQ(mail.mailID, "m-7");
    EXPECT_EQ(mail.message, "Welcome");
    EXPECT_EQ(mail.sender, "Qorn");
    EXPECT_TRUE(mail.confirmation);
    EXPECT_EQ(*mail.rewardItem, qorn::ItemData(qorn::ItemType::Currency, 92000, 0, 500));

    qorn::MailItem plain;
    // A numeric mailId is taken as its text. With no item in the document, rewardItem still points
    // to a default ItemData and is not null.
    plain.LoadFromJsonData(Json::parse(R"({"mailId": 12, "message": "no item"})"));
    EXPECT_EQ(plain.mailID, "12");
    EXPECT_EQ(*plain.rewardItem, qorn::ItemData());
    plain.LoadFromJsonData(Json()); // absent: nothing changes
    EXPECT_EQ(plain.message, "no item");

    // Text that fails to parse inside item surfaces as the same error type as a value of the wrong
    // kind.
    EXPECT_THROW(plain.LoadFromJsonData(Json::parse(R"({"item": "not json"})")), qorn::JsonReadError);
    EXPECT_THROW(plain.LoadFromJsonData(Json::parse(R"({"confirmation": "yes"})")), qorn::JsonReadError);
}

TEST(SpareRecords, LogRecordsWriteTheirKeysInOrder) {
    qorn::EquipmentLogData equipment;
    equipment.equipmentType = "Weapon";
    equipment.level = 3;
    equipment.grade = 2;
    equipment.enchant = 5;
    EXPECT_EQ(equipment.SaveToJsonData().dump(),
              R"({"equipmentType":"Weapon","level":3,"grade":2,"enchant":5})");

    qorn::AbilityLogData ability;
    ability.abilityType = "Passive";
    ability.count = 1;
    ability.level = 4;
    ability.grade = 6;
    EXPECT_EQ(ability.SaveToJsonData().dump(), R"({"abilityType":"Passive","count":1,"level":4,"grade":6})");
}

TEST(SpareRecords, SerializationWrappersRoundTrip) {
    qorn::Serialization<int> list(std::vector<int>{3, 1, 2});
    EXPECT_EQ(qorn::Serialization<int>::FromJson(list.ToJson()).ToList(), (std::vector<int>{3, 1, 2}));

    qorn::OrderedMap<std::string, int> map;
    map.TryAdd("zeta", 1);
    map.TryAdd("alpha", 2);
    map.TryAdd("mid", 3);
    qorn::Serialization<std::string, int> wrapped(map);
    Json json = wrapped.ToJson();
    // The map keeps insertion order: zeta stays first, where a sorted map would start with alpha.
    EXPECT_EQ(json.dump(), R"({"keys":["zeta","alpha","mid"],"values":[1,2,3]})");
    auto back = qorn::Serialization<std::string, int>::FromJson(json).ToDictionary();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back.begin()->first, "zeta");
    EXPECT_EQ(*back.Find(std::string_view("mid")), 3);

    // Three keys and two values rebuild a map of two pairs.
    qorn::Serialization<std::string, int> uneven;
    uneven.keys = {"a", "b", "c"};
    uneven.values = {10, 20};
    uneven.OnAfterDeserialize();
    EXPECT_EQ(uneven.target.size(), 2u);
    EXPECT_EQ(*uneven.target.Find(std::string_view("b")), 20);
    EXPECT_FALSE(uneven.target.Contains(std::string_view("c")));
}

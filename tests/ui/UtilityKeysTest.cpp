// Every localisation key the Utility facade looks up by a fixed name, by an enumeration or by a tier
// of the shipped design tables has a row in the shipped localisation table.
#include "data/GameData.h"
#include "engine/base/Files.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "foundation/ResourceSystem.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace qorn::test {
namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        // std::tolower is undefined for negative values other than EOF, and a byte of non-ASCII
        // text is negative where char is signed, hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Gathers the keys first, some listed by hand and some derived from enumerations and shipped rows,
// then asks the table for each. The table and the store are locals, so the shared ones the next
// test replaces are not touched here and need no restoring.
TEST(UtilityKeysTest, ShippedTableHasEveryKeyTheFacadeNames) {
    const std::filesystem::path root = QORN_SOURCE_ASSETS;
    const std::optional<std::string> csv = engine::ReadWholeFile(root / "Localization/Localization.csv");
    ASSERT_TRUE(csv);
    engine::Localization table;
    std::string message;
    ASSERT_TRUE(table.Load(*csv, &message)) << message;

    auto store = std::make_shared<GameData>();
    // The store asks for its tables by name, and this reader fetches each one from the shipped
    // assets. The lambda holds its own copy of the root path.
    ASSERT_TRUE(
        store->Initialize([root](std::string_view name) { return ResourceSystem::ReadCSV(root, name); }));

    // A set, because many rows lead to the same key: two weapons of one type and tier add it
    // twice, but it is checked and reported once.
    std::set<std::string> keys = {
        // boxes and checks
        "not_enough_gold_title", "not_enough_gold_message", "not_enough_cube_title",
        "not_enough_cube_message", "not_enough_key_title", "not_enough_key_message",
        "not_enough_stamina_title", "not_enough_stamina_message", "popup_title_18", "popup_message_18_2",
        "popup_message_18_3", "popup_message_18_4", "popup_message_18_5", "popup_title_1", "popup_message_1",
        "difficulty_normal", "stamina_shop_title", "stamina_shop_message", "chest_shop_title",
        "chest_shop_message", "cashstore_popup_title", "cashstore_popup_message", "reward_popup_message_1",
        "reward_popup_message_type1", "reward_popup_message_type2", "reward_popup_message_type3",
        "reward_popup_message_type4", "coupon_popup_title_2", "coupon_inbox_message",
        // texts of numbers, times, ranks and prices
        "time_day", "time_day_under", "time_h", "time_m", "time_s", "ranking_end_time", "rank_number",
        "area_record", "challenge_record", "rank_reward_type", "percent_reward_type", "ad_reward",
        "price_cash", "combinable_count", "count", "purchase",
        // names
        "avatar", "difficulty_level"};
    // The enumerator's name is lower-cased to form the key, so OnehandSword asks for
    // weapon_type_onehandsword. A new weapon type returned by GetWeaponTypes therefore needs a row
    // in the shipped table too.
    for (WeaponType kind : Utility::GetWeaponTypes()) {
        keys.insert("weapon_type_" + Lower(EnumToString(kind)));
    }
    // Armour types are keyed by the bare lower-cased name, with no prefix.
    for (ArmorType type : kArmorTypes) {
        keys.insert(Lower(EnumToString(type)));
    }
    // Only pairs of type and tier that a shipped weapon has are required. A OnehandSword of tier 3
    // asks for weapon_type_onehandsword_tier_3; a tier no weapon uses asks for nothing.
    for (const auto& [id, weapon] : store->weaponDatas) {
        keys.insert("weapon_type_" + Lower(EnumToString(weapon->type)) + "_tier_" +
                    std::to_string(weapon->tier));
    }
    for (const auto& [id, avatar] : store->avatarDatas) {
        keys.insert("avatar_tier_" + std::to_string(avatar->tier));
    }
    for (const std::string& key : keys) {
        // EXPECT rather than ASSERT, so one run lists all the missing keys instead of stopping at
        // the first.
        EXPECT_TRUE(table.Exists(key)) << key;
    }
}

// The names and descriptions built from the shipped design ids: a key the table lacks reads as itself,
// and every such key has an underscore, which no shipped English text has.
TEST(UtilityKeysTest, ShippedTableNamesEveryShippedRecord) {
    const std::filesystem::path root = QORN_SOURCE_ASSETS;
    const std::optional<std::string> csv = engine::ReadWholeFile(root / "Localization/Localization.csv");
    ASSERT_TRUE(csv);
    // The facade reads the shared table, so the shipped texts go into Main() and not into a local
    // one as in the test above. It is emptied again at the end.
    ASSERT_TRUE(engine::Localization::Main().Load(*csv));
    auto store = std::make_shared<GameData>();
    ASSERT_TRUE(
        store->Initialize([root](std::string_view name) { return ResourceSystem::ReadCSV(root, name); }));
    // Must come before the first Utility call below, because the facade finds its records through
    // the shared instance. The local pointer is kept for walking the same rows, so the ids asked
    // for are ids the facade can find.
    GameData::ReplaceInstance(store);

    // Texts of all kinds are collected here and judged together by the last loop, so a new kind of
    // record only has to add its texts.
    std::vector<std::string> texts;
    for (const auto& [id, row] : store->weaponDatas) {
        texts.insert(texts.end(), {Utility::GetWeaponName(id), Utility::GetWeaponDesc(id),
                                   Utility::GetPartsName(ItemType::Weapon, id)});
    }
    for (const auto& [id, row] : store->avatarDatas) {
        texts.insert(texts.end(), {Utility::GetAvatarName(id), Utility::GetAvatarDesc(id),
                                   Utility::GetPartsName(ItemType::Avatar, id)});
    }
    for (const auto& [id, row] : store->armorDatas) {
        texts.insert(texts.end(), {Utility::GetArmorName(id), Utility::GetArmorDesc(id),
                                   Utility::GetPartsName(ItemType::Armor, id)});
    }
    for (const auto& [id, row] : store->combinableDatas) {
        texts.insert(texts.end(), {Utility::GetCombinableName(id), Utility::GetCombinableDesc(id)});
    }
    for (const auto& [id, row] : store->consumableDatas) {
        texts.insert(texts.end(), {Utility::GetConsumableName(id), Utility::GetConsumableDesc(id)});
    }
    for (CurrencyType type :
         {CurrencyType::Gold, CurrencyType::Cube, CurrencyType::AdvancedTicket, CurrencyType::Stamina}) {
        // Names are asked for by type but descriptions by id, so the type is converted first.
        texts.insert(texts.end(), {Utility::GetCurrencyName(type),
                                   Utility::GetCurrencyDesc(Utility::GetCurrencyIDFromType(type))});
    }
    for (const auto& [id, row] : store->abilityDatas) {
        texts.insert(texts.end(),
                     {Utility::GetAbilityItemName(id), Utility::GetAbilityItemDesc(id, 1, 1, 0, 0)});
        // The underscore rule would let a text such as "Ability 7" pass, so the id is looked for
        // separately. The digits are matched anywhere: for id 1, a name containing 10 would fail
        // too.
        EXPECT_EQ(Utility::GetAbilityItemName(id).find(std::to_string(id)), std::string::npos)
            << Utility::GetAbilityItemName(id) << ": an ability reads by a name, not by its id";
    }
    for (const auto& [id, row] : store->skillDatas) {
        texts.insert(texts.end(),
                     {Utility::GetSkillName(id), Utility::GetSkillDesc(id), Utility::GetSkillDesc2(id)});
    }
    for (const ProductDataPtr& row : store->GetProductDatas()) {
        texts.insert(texts.end(), {Utility::GetProductName(row->id), Utility::GetProductDesc(row->id),
                                   Utility::GetProductRewardName(row->id)});
        // A product reads by a name, never by its design id ("Package 93001").
        const std::string id = std::to_string(row->id);
        for (const std::string& text : {Utility::GetProductName(row->id), Utility::GetProductDesc(row->id),
                                        Utility::GetProductRewardName(row->id)}) {
            EXPECT_EQ(text.find(id), std::string::npos) << text;
        }
    }
    for (const auto& [id, row] : store->dungeonDatas) {
        texts.push_back(Utility::GetDungeonName(id));
    }
    for (WeaponType kind : Utility::GetWeaponTypes()) {
        texts.push_back(Utility::GetWeaponTypeName(kind));
    }
    // The mission screens and the clear notices over the hub: each mission's goal, the passes' goal
    // with the days left, the notice's title by mission kind, each achievement phase's name.
    for (const MissionDataPtr& row : store->GetMissionDataList()) {
        texts.push_back(UtilityLookup::Text("repeatmission_" + std::to_string(row->id)));
        // The title depends on the mission type alone, so missions of one type add the same text
        // again. The repeats do no harm, as each is merely checked once more.
        texts.push_back(
            UtilityLookup::Text(UtilityLookup::LowerName(row->missionType) + "_mission_complete"));
        if (row->completeType == CompleteType::BuyWeeklyFlat ||
            row->completeType == CompleteType::BuyMonthFlat) {
            // Two fillings happen here. Format puts the id into the key, so id 12 gives
            // repeatmission_12_1, and TextFormat then looks that key up and puts 3, a sample
            // number of days, into the text found.
            texts.push_back(UtilityLookup::TextFormat(engine::Format("repeatmission_{0}_1", row->id), 3));
        }
    }
    for (int32_t id : store->GetAchievementIdList()) {
        // The list is dereferenced without a null check, which relies on the id coming from the
        // store's own id list. Phases share an id, so the key needs both numbers: id 4 in phase 2
        // reads achievements_name_4_2.
        for (const AchievementDataPtr& row : *store->GetAchievementDataList(id)) {
            texts.push_back(
                UtilityLookup::Text(engine::Format("achievements_name_{0}_{1}", row->id, row->phase)));
        }
    }
    for (const std::string& text : texts) {
        // A key without a row comes back unchanged, so weapon_name_1205 fails here while "Moon
        // Edge" passes. The text itself is printed, which names the row to add.
        EXPECT_EQ(text.find('_'), std::string::npos) << text;
    }
    // Both the texts and the store are shared by the whole program, so they are replaced with
    // empty ones; tests that expect raw keys or only their own rows would otherwise meet the
    // shipped data.
    engine::Localization::Main().Clear();
    GameData::ReplaceInstance(std::make_shared<GameData>());
}

} // namespace
} // namespace qorn::test

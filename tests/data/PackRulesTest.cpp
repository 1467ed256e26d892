// The shipped content pack (assets/CSV) against the rules between its tables: the loader alone accepts a
// pack in which a dungeon points at a missing room or a skill collides with another under the rage gate,
// and the game then fails quietly in play. The rules themselves are the game's own (data/PackRules.h, the
// same that "qorn data check" runs); the tests here add what this pack promises beyond them.
// assets/CSV/README.md states the same rules for editors.

#include "data/PackRules.h"
#include "data/GameData.h"
#include "engine/base/CsvReader.h"
#include "foundation/ResourceSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qorn {
namespace {

// Loading the whole pack is done once for the suite, and the tests share the result. They reach it
// through a const reference, so no test can change what the next one sees.
class PackRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto store = std::make_shared<GameData>();
        const std::filesystem::path root = QORN_SOURCE_ASSETS;
        // The result is kept instead of being asserted here, so that the first test can report a
        // failed load together with the store's own error text.
        loaded =
            store->Initialize([root](std::string_view name) { return ResourceSystem::ReadCSV(root, name); });
        data = store;
    }
    // Static members outlive the suite, so the pack is released here and not at program exit.
    static void TearDownTestSuite() { data.reset(); }

    // Dereferences the shared pointer, so it may be called only between SetUpTestSuite and
    // TearDownTestSuite.
    static const GameData& Data() { return *data; }

    static inline std::shared_ptr<const GameData> data;
    static inline bool loaded = false;
};

TEST_F(PackRulesTest, LoadsEveryTableWithoutError) {
    ASSERT_TRUE(loaded) << (Data().GetFirstError() ? Data().GetFirstError()->ToString() : "no error kept");
    EXPECT_FALSE(Data().GetFirstError().has_value());
    // An exact count: adding a table to the loader or taking one away means changing this number
    // too.
    EXPECT_EQ(Data().GetTableRowCounts().size(), 65u);
}

TEST_F(PackRulesTest, BreaksNoRuleBetweenItsTables) {
    std::string text;
    // All the faults are joined into one text before the check, so a single run shows an editor
    // everything there is to mend.
    for (const PackFault& fault : CheckPackRules(Data()))
        text += "  " + fault.ToString() + "\n";
    EXPECT_TRUE(text.empty()) << text;
}

// The loader reads cells by position: a column that the generator moves or renames would shift values
// silently, so every shipped header must spell exactly the columns its reader declares.
TEST_F(PackRulesTest, EveryHeaderNamesTheColumnsItsReaderTakes) {
    const std::filesystem::path root = QORN_SOURCE_ASSETS;
    // The loop below walks only the column list. Equal sizes make sure that no counted table is
    // left out of it.
    ASSERT_EQ(Data().GetTableColumns().size(), Data().GetTableRowCounts().size());
    std::string faults;
    for (const auto& [table, columns] : Data().GetTableColumns()) {
        std::optional<std::string> text = ResourceSystem::ReadCSV(root, table);
        ASSERT_TRUE(text) << table;
        engine::CsvReader reader(std::move(*text));
        std::string header;
        // For a file without a first row the header stays empty, and the comparison below then
        // reports it against the declared columns.
        if (reader.ReadRow()) {
            for (std::string_view cell : reader.Cells()) {
                header += (header.empty() ? "" : ",") + std::string(cell);
            }
        }
        // The whole joined line is compared, so the order of the columns counts as much as their
        // names: "id,tier" does not pass for "tier,id".
        if (header != columns)
            faults += table + ": the header is\n      " + header + "\n    the reader takes\n      " +
                      std::string(columns) + "\n";
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

TEST_F(PackRulesTest, EveryArmourTypeHasAChoiceOfPieces) {
    for (ArmorType type : kArmorTypes) {
        // The pointer is asserted before the size is read through it; a type the store has no list
        // for stops the test with its name.
        const auto* ids = Data().GetArmorIdList(type);
        ASSERT_NE(ids, nullptr) << EnumToString(type);
        EXPECT_GE(ids->size(), 2u) << EnumToString(type) << " has too few pieces";
    }
}

TEST_F(PackRulesTest, EveryWeaponKindHasSeveralWeaponsOverTiers) {
    for (WeaponType type : kWeaponTypes) {
        const auto* ids = Data().GetWeaponIdList(type);
        ASSERT_NE(ids, nullptr) << EnumToString(type);
        EXPECT_GE(ids->size(), 3u) << EnumToString(type);
        // The set folds equal tiers together, so three weapons of tiers 1, 1 and 2 count as two
        // tiers and fail the check below.
        std::set<int> tiers;
        for (int id : *ids) {
            tiers.insert(Data().GetWeaponData(id)->tier);
        }
        EXPECT_GE(tiers.size(), 3u) << EnumToString(type) << " weapons span too few tiers";
    }
    EXPECT_GE(Data().avatarDatas.size(), 3u);
}

TEST_F(PackRulesTest, AdvancedRoomIdsDoNotRepeatDungeonRoomIds) {
    // Starting at -1 lets the two assertions below catch a table that is absent from the counts as
    // well as one with no rows, which gives 0.
    int dungeonRooms = -1;
    int advancedRooms = -1;
    for (const auto& [table, rows] : Data().GetTableRowCounts()) {
        if (table == "DungeonRoom") {
            dungeonRooms = rows;
        } else if (table == "AdvanceDungeonRoom") {
            advancedRooms = rows;
        }
    }
    ASSERT_GT(dungeonRooms, 0);
    ASSERT_GT(advancedRooms, 0);
    // The sum is reached only if each row of both tables has an entry of its own. With 40 and 10
    // rows, one id used twice would leave 49 entries instead of 50.
    EXPECT_EQ(Data().dungeonRoomDatas.size(), static_cast<std::size_t>(dungeonRooms + advancedRooms));
}

// The scene of the tutorial lists rooms 9001 to 9004: a quiet room, the duel against a defending sword
// monster (the scripted idles are sword idles), a further room and the exit.
TEST_F(PackRulesTest, TutorialRoomsFormTheTaughtSequence) {
    const std::array<int, 4> rooms = {9001, 9002, 9003, 9004};
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const DungeonRoomDataPtr room = Data().GetDungeonRoomData(rooms[i]);
        ASSERT_NE(room, nullptr) << rooms[i];
        // Each room but the last must have a portal to the next one in the array, such as 9001 to
        // 9002. It may have other portals as well.
        const bool last = i + 1 == rooms.size();
        if (!last) {
            EXPECT_TRUE(std::ranges::find(room->portals, rooms[i + 1]) != room->portals.end()) << rooms[i];
        } else {
            // Portal values of zero or below count as no portal, and an empty list passes too, so
            // the last room leads nowhere.
            EXPECT_TRUE(std::ranges::all_of(room->portals, [](int p) { return p <= 0; })) << rooms[i];
        }
        // Index 1 is room 9002, the only one of the four that may hold a monster; the others must
        // have an id of zero or below.
        if (i == 1) {
            const MonsterDataPtr monster = Data().GetMonsterData(room->monsterId);
            ASSERT_NE(monster, nullptr);
            EXPECT_EQ(monster->script, "Battle.Monster.Sword.actor");
            EXPECT_FALSE(monster->hasAppearance);
        } else {
            EXPECT_LE(room->monsterId, 0) << rooms[i];
        }
    }
}

TEST_F(PackRulesTest, MonstersUseEveryScriptWithSpreadPatternsAndTheModesHaveRoomsAndChampions) {
    std::set<std::string> used;
    std::set<int> patterns;
    for (const auto& [id, monster] : Data().monsterDatas) {
        used.insert(monster->script);
        // Champion patterns are kept out, so that the spread checked below is reached by the
        // ordinary monsters alone.
        if (!IsChampionPattern(monster->type))
            patterns.insert(monster->type);
    }
    // The count is exact: a seventh script fails here just as a missing one does.
    EXPECT_EQ(used.size(), 6u) << "some monster script has no monster";
    // The set is sorted, so its first and last elements are the lowest and highest pattern.
    // Dereferencing either needs a set that is not empty, hence the assertion.
    ASSERT_FALSE(patterns.empty());
    EXPECT_LE(*patterns.begin(), 10);
    EXPECT_GE(*patterns.rbegin(), 140);
    EXPECT_GE(patterns.size(), 60u);
    EXPECT_GE(Data().GetChallengeRoomDataList().size(), 3u);
    EXPECT_GE(Data().GetChampionMonsterIDList().size(), 5u);
}

TEST_F(PackRulesTest, EveryEffectTheScriptsAttachHasItsType) {
    const std::map<std::string, EffectType> effects = {
        {"battle_acceleration", EffectType::Buff},
        {"battle_sense", EffectType::Buff},
        {"knowledge_battle_1_polearm", EffectType::Buff},
        {"knowledge_battle_1_axe", EffectType::Buff},
        {"knowledge_battle_1_sword", EffectType::Buff},
        {"knowledge_battle_1_onehand_sword", EffectType::Buff},
        {"knowledge_battle_2_polearm", EffectType::Buff},
        {"knowledge_battle_2_axe", EffectType::Buff},
        {"knowledge_battle_2_sword", EffectType::Buff},
        {"knowledge_battle_2_onehand_sword", EffectType::Buff},
        {"reinforce_attack", EffectType::Buff},
        {"reinforce_defense", EffectType::Buff},
        {"reinforce_recovery", EffectType::Buff},
        {"elasticity", EffectType::Buff},
        {"weakness_capture", EffectType::Buff},
        {"survival_instinct", EffectType::Buff},
        // Attached to the opponent on the player's behalf: a debuff would be refused by a carrier that
        // ignores debuffs.
        {"main", EffectType::Buff},
        {"shock", EffectType::Buff},
        {"bleeding", EffectType::Debuff},
        {"stun", EffectType::Debuff},
        {"wrist_slap", EffectType::Debuff}};
    for (const auto& [name, type] : effects) {
        const EffectDataPtr effect = Data().GetEffectDataByName(name);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_EQ(effect->type, type) << name;
    }
    // The loop proves that each listed effect exists; equal sizes prove the reverse, that the
    // table has no effect beyond this list. A new effect therefore needs an entry above.
    EXPECT_EQ(Data().effectDatas.size(), effects.size());
}

TEST_F(PackRulesTest, EveryPassiveAbilityExistsAndIsGrantedBySomething) {
    const std::vector<int> passives = {100, 101, 200, 201, 300, 301, 302, 400, 500, 501, 503, 504, 505,
                                       506, 600, 601, 602, 603, 700, 701, 702, 703, 800, 801, 802};
    // Collects the ability ids that weapons, avatars and rewards hand out. The passives are
    // checked against it at the end, so an ability that exists but cannot be obtained is reported.
    std::set<int> granted;
    for (const auto& [id, weapon] : Data().weaponDatas) {
        EXPECT_NE(Data().GetAbilityData(weapon->abillityId), nullptr) << "weapon " << id;
        granted.insert(weapon->abillityId);
    }
    for (const auto& [id, avatar] : Data().avatarDatas) {
        EXPECT_NE(Data().GetAbilityData(avatar->abillityId), nullptr) << "avatar " << id;
        granted.insert(avatar->abillityId);
    }
    for (const auto& [id, list] : Data().rewardDatas) {
        for (const auto& row : list) {
            // A reward row may come without an item, so the pointer is tested before its type is
            // read. Items of other types have ids of their own and must not count as abilities.
            if (row->item && row->item->type == ItemType::Ability) {
                granted.insert(row->item->itemId);
            }
        }
    }
    for (int id : passives) {
        const AbilityDataPtr ability = Data().GetAbilityData(id);
        ASSERT_NE(ability, nullptr) << id;
        // An ability also has to lead to an existing combinable, so both links are followed before
        // asking who grants it.
        EXPECT_NE(Data().GetCombinableData(ability->combinableId), nullptr) << id;
        EXPECT_TRUE(granted.contains(id)) << "nothing grants ability " << id;
    }
}

TEST_F(PackRulesTest, ConsumablesHaveTheIdsTheHudWalks) {
    // The ids must run without a gap from 50001 to 50005; a renumbered row fails even if the table
    // still has as many rows.
    for (int id = 50001; id <= 50005; ++id) {
        EXPECT_NE(Data().GetConsumableData(id), nullptr) << id;
    }
}

} // namespace
} // namespace qorn

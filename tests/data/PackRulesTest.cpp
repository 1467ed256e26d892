// The shipped content pack (assets/CSV) against the rules between its tables: the loader alone accepts a
// pack in which a dungeon points at a missing room or a skill collides with another under the rage gate,
// and the game then fails quietly in play. assets/CSV/README.md states the same rules for editors.

#include "data/GameData.h"
#include "engine/base/CsvReader.h"
#include "foundation/ResourceSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qorn {
namespace {

class PackRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto store = std::make_shared<GameData>();
        const std::filesystem::path root = QORN_SOURCE_ASSETS;
        loaded =
            store->Initialize([root](std::string_view name) { return ResourceSystem::ReadCSV(root, name); });
        data = store;
    }
    static void TearDownTestSuite() { data.reset(); }

    static const GameData& Data() { return *data; }

    // Collects the faults of one rule so that a failing rule lists all of them at once.
    struct Faults {
        std::vector<std::string> list;
        void Add(std::string text) { list.push_back(std::move(text)); }
        void Check(bool ok, const std::string& text) {
            if (!ok) {
                Add(text);
            }
        }
        std::string Text() const {
            std::string out;
            for (const auto& f : list) {
                out += "  " + f + "\n";
            }
            return out;
        }
    };

    // An item reference of a table: "no item" (None, 0) or an existing design row of its kind.
    static bool ItemExists(const ItemData* item, bool allowNone) {
        if (item == nullptr) {
            return allowNone;
        }
        const GameData& d = Data();
        switch (item->type) {
        case ItemType::None:
            return allowNone && item->itemId == 0;
        case ItemType::Weapon:
            return d.GetWeaponData(item->itemId) != nullptr && item->grade >= 1 && item->grade <= 10;
        case ItemType::Armor:
            return d.GetArmorData(item->itemId) != nullptr && item->grade >= 1 && item->grade <= 10;
        case ItemType::Avatar:
            return d.GetAvatarData(item->itemId) != nullptr && item->grade >= 1 && item->grade <= 10;
        case ItemType::Combinable:
            return d.GetCombinableData(item->itemId) != nullptr && item->count > 0;
        case ItemType::Consumable:
            return d.GetConsumableData(item->itemId) != nullptr && item->count > 0;
        case ItemType::Currency:
            return (item->itemId == kCubeItemId || item->itemId == kGoldItemId ||
                    item->itemId == kAdvancedTicketItemId || item->itemId == kStaminaItemId) &&
                   item->count > 0;
        case ItemType::Ability:
            return d.GetAbilityData(item->itemId) != nullptr && item->count > 0;
        default:
            return false;
        }
    }

    static std::string Describe(const ItemData* item) {
        if (item == nullptr) {
            return "(no item)";
        }
        return std::string(EnumToString(item->type)) + " " + std::to_string(item->itemId) + " grade " +
               std::to_string(item->grade) + " x" + std::to_string(item->count);
    }

    static inline std::shared_ptr<const GameData> data;
    static inline bool loaded = false;
};

const std::array<const char*, 14> kSkillNames = {
    "attack_left",    "attack_right",     "attack_up",     "fast_attack_left", "fast_attack_right",
    "fast_attack_up", "strong_attack_up", "evade_attack",  "block_left",       "block_right",
    "block_up",       "counter_left",     "counter_right", "counter_up"};

// Rage each skill script asks before the skill controller shows its slot.
int RageCost(const std::string& name) {
    if (name.starts_with("fast_attack_") || name.starts_with("block_")) {
        return 1000;
    }
    if (name == "strong_attack_up") {
        return 2000;
    }
    if (name == "evade_attack") {
        return 500;
    }
    if (name.starts_with("counter_")) {
        return 5;
    }
    return 0;
}

TEST_F(PackRulesTest, LoadsEveryTableWithoutError) {
    ASSERT_TRUE(loaded) << (Data().GetFirstError() ? Data().GetFirstError()->ToString() : "no error kept");
    EXPECT_FALSE(Data().GetFirstError().has_value());
    EXPECT_EQ(Data().GetTableRowCounts().size(), 65u);
    for (const auto& [table, rows] : Data().GetTableRowCounts()) {
        EXPECT_GT(rows, 0) << table << " holds no row";
    }
}

// The loader reads cells by position: a column that the generator moves or renames would shift values
// silently, so every shipped header must spell exactly the columns its reader declares.
TEST_F(PackRulesTest, EveryHeaderNamesTheColumnsItsReaderTakes) {
    const std::filesystem::path root = QORN_SOURCE_ASSETS;
    ASSERT_EQ(Data().GetTableColumns().size(), Data().GetTableRowCounts().size());
    Faults faults;
    for (const auto& [table, columns] : Data().GetTableColumns()) {
        std::optional<std::string> text = ResourceSystem::ReadCSV(root, table);
        ASSERT_TRUE(text) << table;
        engine::CsvReader reader(std::move(*text));
        std::string header;
        if (reader.ReadRow()) {
            for (std::string_view cell : reader.Cells()) {
                header += (header.empty() ? "" : ",") + std::string(cell);
            }
        }
        faults.Check(header == columns, table + ": the header is\n      " + header +
                                            "\n    the reader takes\n      " + std::string(columns));
    }
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

TEST_F(PackRulesTest, LevelRowsStartAtZeroRiseWithoutGapsAndCarryNoMinorStats) {
    Faults faults;
    int expectedLevel = 1;
    int previousExp = -1;
    for (const auto& [level, row] : Data().levelDatas) {
        faults.Check(row->level == expectedLevel, "level " + std::to_string(row->level) + " where " +
                                                      std::to_string(expectedLevel) + " was due");
        if (expectedLevel == 1) {
            faults.Check(row->exp == 0, "the first row's exp is " + std::to_string(row->exp));
        } else {
            faults.Check(row->exp > previousExp,
                         "exp of level " + std::to_string(row->level) + " does not rise");
        }
        const CharacterStats& s = row->stats;
        faults.Check(s.penetration == 0 && s.critical == 0 && s.accuracy == 0 && s.defence == 0 &&
                         s.criticalDefence == 0 && s.evasion == 0,
                     "level " + std::to_string(row->level) + " carries minor stats");
        previousExp = row->exp;
        ++expectedLevel;
    }
    EXPECT_GT(Data().levelDatas.size(), 1u);
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

TEST_F(PackRulesTest, EveryArmourTypeHasAPieceForHeroCreation) {
    for (ArmorType type : kArmorTypes) {
        const auto* ids = Data().GetArmorIdList(type);
        ASSERT_NE(ids, nullptr) << EnumToString(type);
        EXPECT_GE(ids->size(), 2u) << EnumToString(type) << " has too few pieces";
        EXPECT_GT(Data().GetArmorId(type, 0), 0) << EnumToString(type);
    }
}

TEST_F(PackRulesTest, EveryWeaponKindHasSeveralWeaponsOverTiers) {
    for (WeaponType type : kWeaponTypes) {
        const auto* ids = Data().GetWeaponIdList(type);
        ASSERT_NE(ids, nullptr) << EnumToString(type);
        EXPECT_GE(ids->size(), 3u) << EnumToString(type);
        std::set<int> tiers;
        for (int id : *ids) {
            tiers.insert(Data().GetWeaponData(id)->tier);
        }
        EXPECT_GE(tiers.size(), 3u) << EnumToString(type) << " weapons span too few tiers";
    }
    EXPECT_GE(Data().avatarDatas.size(), 3u);
}

// Every step an owned piece can reach has its row: grades 1 to 10, levels 1 to the grade's maxLevel and
// enhances 0 to its maxEnhance (the upgrade preview also reads the row one step past the cap when present).
TEST_F(PackRulesTest, UpgradeRowsCoverEveryReachableStep) {
    Faults faults;
    auto checkTables = [&](const std::string& what, const OrderedMap<int32_t, EquipmentGradeDataPtr>* grades,
                           const OrderedMap<int32_t, EquipmentLevelDataPtr>* levels,
                           const OrderedMap<int32_t, EquipmentEnhanceDataPtr>* enhances) {
        if (grades == nullptr || levels == nullptr || enhances == nullptr) {
            faults.Add(what + ": a table is missing");
            return;
        }
        for (int grade = 1; grade <= 10; ++grade) {
            const EquipmentGradeDataPtr* row = grades->Find(grade);
            if (row == nullptr) {
                faults.Add(what + ": no grade " + std::to_string(grade));
                continue;
            }
            for (int level = 1; level <= (*row)->maxLevel; ++level) {
                faults.Check(levels->Contains(level), what + ": no level " + std::to_string(level));
            }
            for (int enhance = 0; enhance <= (*row)->maxEnhance; ++enhance) {
                faults.Check(enhances->Contains(enhance), what + ": no enhance " + std::to_string(enhance));
            }
            faults.Check((*row)->maxLevel >= 1 && (*row)->maxEnhance >= 0,
                         what + ": empty caps at grade " + std::to_string(grade));
        }
    };
    for (WeaponType type : kWeaponTypes) {
        checkTables(std::string("weapon ") + EnumToString(type), Data().weaponGradeDatas.Find(type),
                    Data().weaponLevelDatas.Find(type), Data().weaponEnhanceDatas.Find(type));
    }
    for (ArmorType type : kArmorTypes) {
        checkTables(std::string("armour ") + EnumToString(type), Data().armorGradeDatas.Find(type),
                    Data().armorLevelDatas.Find(type), Data().armorEnhanceDatas.Find(type));
    }
    checkTables("avatar", &Data().avatarGradeDatas, &Data().avatarLevelDatas, &Data().avatarEnhanceDatas);
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

TEST_F(PackRulesTest, UpgradeRequirementsNameExistingMaterialsCurrenciesAndDungeons) {
    Faults faults;
    auto checkRow = [&](const std::string& what, const EquipmentData& row, bool gradeRow) {
        const UpgradeRequirement& req = row.upgradeRequirement;
        const int price = req.item ? req.item->count : 0;
        if (price > 0) {
            faults.Check(ItemExists(req.item.get(), false), what + ": price " + Describe(req.item.get()));
        }
        for (std::size_t i = 0; i < req.ids.size(); ++i) {
            // Grade rows count copies of the piece itself, so they name no material.
            if (req.ids[i] != 0) {
                faults.Check(!gradeRow, what + ": a grade row names material " + std::to_string(req.ids[i]));
                faults.Check(Data().GetCombinableData(req.ids[i]) != nullptr && req.counts[i] > 0,
                             what + ": material " + std::to_string(req.ids[i]));
            }
        }
    };
    auto checkAll = [&](const std::string& what, const auto* grades, const auto* levels,
                        const auto* enhances) {
        for (const auto& [value, row] : *grades) {
            checkRow(what + " grade " + std::to_string(value), *row, true);
        }
        for (const auto& [value, row] : *levels) {
            checkRow(what + " level " + std::to_string(value), *row, false);
            faults.Check(row->requireDungeonClearId == 0 || Data().GetDungeonData(row->requireDungeonClearId),
                         what + " level " + std::to_string(value) + ": dungeon " +
                             std::to_string(row->requireDungeonClearId));
        }
        for (const auto& [value, row] : *enhances) {
            checkRow(what + " enhance " + std::to_string(value), *row, false);
            faults.Check(row->enhanceChance >= 0 && row->enhanceChance <= 1000,
                         what + " enhance " + std::to_string(value) + ": chance out of range");
        }
    };
    for (WeaponType type : kWeaponTypes) {
        checkAll(std::string("weapon ") + EnumToString(type), Data().weaponGradeDatas.Find(type),
                 Data().weaponLevelDatas.Find(type), Data().weaponEnhanceDatas.Find(type));
    }
    for (ArmorType type : kArmorTypes) {
        checkAll(std::string("armour ") + EnumToString(type), Data().armorGradeDatas.Find(type),
                 Data().armorLevelDatas.Find(type), Data().armorEnhanceDatas.Find(type));
    }
    checkAll("avatar", &Data().avatarGradeDatas, &Data().avatarLevelDatas, &Data().avatarEnhanceDatas);
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

TEST_F(PackRulesTest, FieldsHoldExactlyTenContiguousChainedDungeons) {
    Faults faults;
    const auto fields = Data().GetFieldDataList();
    ASSERT_FALSE(fields.empty());
    std::set<int> covered;
    for (const auto& field : fields) {
        const std::string name = "field " + std::to_string(field->id);
        faults.Check(field->dungeonEndId - field->dungeonStartId + 1 == 10, name + " does not span ten ids");
        int id = field->dungeonStartId;
        for (int step = 0; step < 10; ++step) {
            const DungeonDataPtr dungeon = Data().GetDungeonData(id);
            if (!dungeon) {
                faults.Add(name + ": no dungeon " + std::to_string(id));
                break;
            }
            faults.Check(covered.insert(id).second,
                         name + ": dungeon " + std::to_string(id) + " in two fields");
            if (step < 9) {
                faults.Check(dungeon->nextId == id + 1,
                             name + ": dungeon " + std::to_string(id) + " does not lead to the next id");
            }
            id = dungeon->nextId;
        }
        faults.Check(field->conditionField == 0 || Data().GetFieldData(field->conditionField),
                     name + ": condition field " + std::to_string(field->conditionField));
        for (int i = 0; i < 3; ++i) {
            faults.Check(ItemExists(field->items[i].get(), false),
                         name + ": reward " + Describe(field->items[i].get()));
        }
    }
    // The first field is open from the start.
    EXPECT_EQ(Data().GetFieldData(fields.front()->conditionField), nullptr);
    // Every dungeon belongs to a field, and the chain of the last dungeon ends.
    for (const auto& dungeon : Data().GetDungeonDataList()) {
        faults.Check(covered.contains(dungeon->id),
                     "dungeon " + std::to_string(dungeon->id) + " in no field");
        faults.Check(dungeon->nextId == 0 || Data().GetDungeonData(dungeon->nextId),
                     "dungeon " + std::to_string(dungeon->id) + ": next " + std::to_string(dungeon->nextId));
    }
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

// From the entry room (normal and advanced) some room without onward portals, which shows the exit
// portal, can be reached; every room, monster and box a room names exists.
TEST_F(PackRulesTest, DungeonRoomsLeadFromTheEntryToAnExit) {
    Faults faults;
    auto reachesExit = [&](int start) {
        std::set<int> seen;
        std::deque<int> open{start};
        while (!open.empty()) {
            const int id = open.front();
            open.pop_front();
            if (!seen.insert(id).second) {
                continue;
            }
            const DungeonRoomDataPtr room = Data().GetDungeonRoomData(id);
            if (!room) {
                return false;
            }
            if (std::ranges::all_of(room->portals, [](int p) { return p <= 0; })) {
                return true;
            }
            for (int p : room->portals) {
                if (p > 0) {
                    open.push_back(p);
                }
            }
        }
        return false;
    };
    for (const auto& dungeon : Data().GetDungeonDataList()) {
        faults.Check(reachesExit(dungeon->enterRoomId),
                     "dungeon " + std::to_string(dungeon->id) + ": the entry reaches no exit");
        faults.Check(reachesExit(dungeon->enterAdvancedRoomId),
                     "dungeon " + std::to_string(dungeon->id) + ": the advanced entry reaches no exit");
        faults.Check(Data().GetRewardDataList(dungeon->id) != nullptr,
                     "dungeon " + std::to_string(dungeon->id) + " has no clear reward list");
        faults.Check(dungeon->enterCost > 0, "dungeon " + std::to_string(dungeon->id) + " costs no stamina");
    }
    for (const auto& room : Data().GetDungeonRoomDataList()) {
        const std::string name = "room " + std::to_string(room->id);
        faults.Check(room->monsterId <= 0 || Data().GetMonsterData(room->monsterId),
                     name + ": monster " + std::to_string(room->monsterId));
        for (int p : room->portals) {
            faults.Check(p <= 0 || Data().GetDungeonRoomData(p), name + ": portal to " + std::to_string(p));
        }
        faults.Check(room->rewardId == 0 || Data().GetRewardDataList(room->rewardId),
                     name + ": box list " + std::to_string(room->rewardId));
        faults.Check(!room->prefab.empty(), name + " has no background");
    }
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

TEST_F(PackRulesTest, AdvancedRoomIdsDoNotRepeatDungeonRoomIds) {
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
    EXPECT_EQ(Data().dungeonRoomDatas.size(), static_cast<std::size_t>(dungeonRooms + advancedRooms));
}

// The scene of the tutorial lists rooms 9001 to 9004: a quiet room, the duel against a defending sword
// monster (the scripted idles are sword idles), a further room and the exit.
TEST_F(PackRulesTest, TutorialRoomsFormTheTaughtSequence) {
    const std::array<int, 4> rooms = {9001, 9002, 9003, 9004};
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const DungeonRoomDataPtr room = Data().GetDungeonRoomData(rooms[i]);
        ASSERT_NE(room, nullptr) << rooms[i];
        const bool last = i + 1 == rooms.size();
        if (!last) {
            EXPECT_TRUE(std::ranges::find(room->portals, rooms[i + 1]) != room->portals.end()) << rooms[i];
        } else {
            EXPECT_TRUE(std::ranges::all_of(room->portals, [](int p) { return p <= 0; })) << rooms[i];
        }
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

TEST_F(PackRulesTest, ChallengeRoomsNameMonstersAndBoxes) {
    const auto rooms = Data().GetChallengeRoomDataList();
    ASSERT_GE(rooms.size(), 3u);
    for (const auto& room : rooms) {
        EXPECT_NE(Data().GetMonsterData(room->monsterId), nullptr) << room->id;
        EXPECT_TRUE(room->rewardId == 0 || Data().GetRewardDataList(room->rewardId)) << room->id;
        EXPECT_FALSE(room->prefab.empty()) << room->id;
    }
}

TEST_F(PackRulesTest, MonstersUseTheSixScriptsWithSpreadPatterns) {
    const std::map<std::string, WeaponType> scripts = {
        {"Battle.Monster.Sword.actor", WeaponType::Sword},
        {"Battle.Monster.OnehandSword.actor", WeaponType::OnehandSword},
        {"Battle.Monster.Axe.actor", WeaponType::Axe},
        {"Battle.Monster.Polearm.actor", WeaponType::Polearm},
        {"Battle.Monster.Axe_NonDefence.actor", WeaponType::Axe},
        {"Battle.Monster.Polearm_NonDefence.actor", WeaponType::Polearm}};
    Faults faults;
    std::set<std::string> used;
    std::set<int> patterns;
    for (const auto& [id, monster] : Data().monsterDatas) {
        const std::string name = "monster " + std::to_string(id);
        const auto script = scripts.find(monster->script);
        if (script == scripts.end()) {
            faults.Add(name + ": script " + monster->script);
            continue;
        }
        used.insert(monster->script);
        faults.Check(monster->weaponType == script->second, name + ": weapon kind differs from its script");
        const bool champion = monster->type == 999 || (monster->type >= 1001 && monster->type <= 1024);
        faults.Check(champion || (monster->type >= 0 && monster->type <= 150),
                     name + ": pattern " + std::to_string(monster->type));
        if (!champion) {
            patterns.insert(monster->type);
        }
        faults.Check(monster->stats.hp > 0 && monster->stats.attackPower > 0, name + " has no hp or attack");
        faults.Check(!monster->prefab.empty() && !monster->weaponResorceName.empty(),
                     name + " lacks a model");
        // No monster state script plays an "appearance", and the show holds the duel until it is skipped.
        faults.Check(!monster->hasAppearance, name + " has an appearance show");
    }
    EXPECT_EQ(used.size(), scripts.size()) << "some script kind has no monster";
    ASSERT_FALSE(patterns.empty());
    EXPECT_LE(*patterns.begin(), 10);
    EXPECT_GE(*patterns.rbegin(), 140);
    EXPECT_GE(patterns.size(), 60u);
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

TEST_F(PackRulesTest, ChampionsAreMonstersWithChampionTypesAndRewards) {
    const auto& ids = Data().GetChampionMonsterIDList();
    EXPECT_GE(ids.size(), 5u);
    for (int id : ids) {
        const MonsterDataPtr monster = Data().GetMonsterData(id);
        ASSERT_NE(monster, nullptr) << id;
        EXPECT_TRUE(monster->type == 999 || (monster->type >= 1001 && monster->type <= 1024)) << id;
        const ChampionMonsterDataPtr champion = Data().GetChampionMonsterData(id);
        EXPECT_NE(Data().GetRewardDataList(champion->rewardId), nullptr) << id;
        EXPECT_GT(champion->pointRevision, 0.0) << id;
    }
}

TEST_F(PackRulesTest, SkillsGiveEveryKindTheFourteenSkillsOnSlotsTheRageGateLeavesReachable) {
    Faults faults;
    const std::map<WeaponType, int> prefixes = {{WeaponType::Sword, 100},
                                                {WeaponType::OnehandSword, 101},
                                                {WeaponType::Axe, 102},
                                                {WeaponType::Polearm, 103}};
    for (const auto& [id, skill] : Data().skillDatas) {
        faults.Check(std::ranges::find(kSkillNames, skill->name) != kSkillNames.end(),
                     "skill " + std::to_string(id) + ": name " + skill->name);
        faults.Check(skill->type != WeaponType::None, "skill " + std::to_string(id) + " has no weapon kind");
        for (int i = 0; i < 3; ++i) {
            faults.Check(skill->itemIds[i] == 0 || Data().GetCombinableData(skill->itemIds[i]),
                         "skill " + std::to_string(id) + ": material " + std::to_string(skill->itemIds[i]));
            faults.Check(skill->effects[i] == 0 || Data().GetEffectData(skill->effects[i]),
                         "skill " + std::to_string(id) + ": effect " + std::to_string(skill->effects[i]));
        }
    }
    for (WeaponType type : kWeaponTypes) {
        const std::string kind = EnumToString(type);
        const auto skills = Data().GetSkillList(type);
        std::map<std::string, SkillDataPtr> byName;
        for (const auto& s : skills) {
            faults.Check(byName.emplace(s->name, s).second, kind + ": " + s->name + " twice");
        }
        for (const char* name : kSkillNames) {
            faults.Check(byName.contains(name), kind + " lacks " + name);
        }
        if (byName.size() != kSkillNames.size()) {
            continue;
        }
        // Defending monsters of this kind learn the ids P110 ... P420.
        const int prefix = prefixes.at(type);
        for (int suffix : {110, 120, 130, 140, 150, 160, 210, 220, 230, 240, 250, 260, 320, 420}) {
            const SkillDataPtr s = Data().GetSkillData(prefix * 1000 + suffix);
            faults.Check(s && s->type == type, kind + ": no skill " + std::to_string(prefix * 1000 + suffix));
        }
        // A counter takes the place of the attack of its direction, and the idle offers the fast attack
        // of the stance in that same slot.
        for (const char* dir : {"left", "up", "right"}) {
            const int attackSlot = byName.at(std::string("attack_") + dir)->slot % 10;
            faults.Check(byName.at(std::string("counter_") + dir)->slot % 10 == attackSlot,
                         kind + ": counter_" + dir + " not in the slot of its attack");
            faults.Check(byName.at(std::string("fast_attack_") + dir)->slot % 10 == attackSlot,
                         kind + ": fast_attack_" + dir + " not in the slot of its attack");
        }
        // The rage gate hides the slot a rage skill names (when below 10) whatever that slot holds:
        // no other skill of the kind may land there.
        for (const auto& [name, s] : byName) {
            if (RageCost(name) == 0 || s->slot > 9) {
                continue;
            }
            for (const auto& [other, o] : byName) {
                faults.Check(other == name || o->slot % 10 != s->slot, kind + ": " + other + " shares slot " +
                                                                           std::to_string(s->slot) +
                                                                           " with the gated " + name);
            }
        }
        // Every skill sits in a slot the skill bar has a button for (5 shows once all slots are shown).
        for (const auto& [name, s] : byName) {
            faults.Check(s->slot % 10 <= 5, kind + ": " + name + " in slot " + std::to_string(s->slot));
        }
    }
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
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
    EXPECT_EQ(Data().effectDatas.size(), effects.size());
}

TEST_F(PackRulesTest, EveryPassiveAbilityExistsAndIsGrantedBySomething) {
    const std::vector<int> passives = {100, 101, 200, 201, 300, 301, 302, 400, 500, 501, 503, 504, 505,
                                       506, 600, 601, 602, 603, 700, 701, 702, 703, 800, 801, 802};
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
            if (row->item && row->item->type == ItemType::Ability) {
                granted.insert(row->item->itemId);
            }
        }
    }
    for (int id : passives) {
        const AbilityDataPtr ability = Data().GetAbilityData(id);
        ASSERT_NE(ability, nullptr) << id;
        EXPECT_NE(Data().GetCombinableData(ability->combinableId), nullptr) << id;
        EXPECT_TRUE(granted.contains(id)) << "nothing grants ability " << id;
    }
}

TEST_F(PackRulesTest, RewardListsStartAtSlotOneAndNameExistingItems) {
    Faults faults;
    for (const auto& [id, list] : Data().rewardDatas) {
        for (const auto& row : list) {
            faults.Check(row->slot >= 1,
                         "list " + std::to_string(id) + ": slot " + std::to_string(row->slot));
            faults.Check(row->ratio > 0,
                         "list " + std::to_string(id) + ": ratio " + std::to_string(row->ratio));
            faults.Check(ItemExists(row->item.get(), false),
                         "list " + std::to_string(id) + ": " + Describe(row->item.get()));
        }
    }
    for (int fixed : {7, 8, 9}) {
        faults.Check(Data().GetRewardDataList(fixed) != nullptr, "no reward list " + std::to_string(fixed));
    }
    const auto* daily = Data().GetRewardDataList(9);
    if (daily != nullptr) {
        std::set<int> days;
        for (const auto& row : *daily) {
            days.insert(row->slot);
        }
        faults.Check(days.size() == 7, "the daily list does not offer seven days");
    }
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

TEST_F(PackRulesTest, MetaTablesNameExistingItemsAndLists) {
    Faults faults;
    for (const auto& product : Data().GetProductDatas()) {
        const std::string name = "product " + std::to_string(product->id);
        faults.Check(product->buyType != BuyType::None, name + " has no way to pay");
        // The game runs offline and grants real-money products at once.
        faults.Check(product->buyType != BuyType::Cash, name + " is sold for cash");
        faults.Check(product->rewardID == 0 || Data().GetRewardDataList(product->rewardID),
                     name + ": list " + std::to_string(product->rewardID));
        faults.Check(ItemExists(product->item.get(), true), name + ": " + Describe(product->item.get()));
        faults.Check(product->rewardID != 0 || (product->item && product->item->type != ItemType::None),
                     name + " grants nothing");
    }
    for (int fixed : {94001, 95001, 95002}) {
        faults.Check(Data().GetProductData(fixed) != nullptr, "no product " + std::to_string(fixed));
    }
    faults.Check(std::ranges::any_of(Data().GetProductDatas(),
                                     [](const auto& p) { return p->buyType == BuyType::AD; }),
                 "no product paid by advert");
    for (const auto& mission : Data().GetMissionDataList()) {
        // A "SlotNNCount" counter rises only for a product of sortNo NN whose reward list drops something.
        const std::string kind = EnumToString(mission->completeType);
        if (kind.starts_with("Slot")) {
            const int sortNo = std::stoi(kind.substr(4, 2));
            faults.Check(
                std::ranges::any_of(Data().GetProductDatas(),
                                    [&](const auto& p) { return p->sortNo == sortNo && p->rewardID != 0; }),
                "mission " + std::to_string(mission->id) + ": no product counts " + kind);
        }
        faults.Check(mission->missionType != MissionType::None && mission->completeType != CompleteType::None,
                     "mission " + std::to_string(mission->id) + " has no type");
        if (mission->completeType == CompleteType::ConnectTime) {
            faults.Check(mission->completeValue >= 100,
                         "mission " + std::to_string(mission->id) + ": window");
        }
        faults.Check(ItemExists(mission->rewardItems[0].get(), false) &&
                         ItemExists(mission->rewardItems[1].get(), true),
                     "mission " + std::to_string(mission->id) + ": reward");
    }
    for (int id : Data().GetAchievementIdList()) {
        const auto* phases = Data().GetAchievementDataList(id);
        ASSERT_NE(phases, nullptr);
        int previous = 0;
        for (const auto& phase : *phases) {
            faults.Check(phase->completeValue > previous,
                         "achievement " + std::to_string(id) + " does not rise");
            previous = phase->completeValue;
            faults.Check(ItemExists(phase->rewardItems[0].get(), false) &&
                             ItemExists(phase->rewardItems[1].get(), true),
                         "achievement " + std::to_string(id) + ": reward");
        }
    }
    for (const auto& free : Data().GetFreeRewardDataList()) {
        faults.Check(free->time > 0.0f && ItemExists(free->item.get(), false),
                     "free reward phase " + std::to_string(free->phase));
    }
    for (const auto& [grade, reborn] : Data().rebornDatas) {
        for (const auto& it : reborn->rewardItems) {
            faults.Check(ItemExists(it.get(), true),
                         "rebirth grade " + std::to_string(grade) + ": " + Describe(it.get()));
        }
    }
    faults.Check(Data().GetRebornData(1) != nullptr, "no rebirth grade 1");
    for (RankType type : {RankType::Type1, RankType::Type2, RankType::Type3}) {
        const auto* rows = Data().GetRankRewardDataList(type);
        faults.Check(rows != nullptr && !rows->empty(),
                     std::string("no rank rewards of ") + EnumToString(type));
        if (rows != nullptr) {
            for (const auto& row : *rows) {
                faults.Check(ItemExists(row->rewardItems[0].get(), false), "rank reward " + row->textKey);
            }
        }
    }
    for (const auto& [key, row] : Data().decomposeDatas) {
        const ItemData piece(key.first, key.second, 1, 1);
        faults.Check((key.first == ItemType::Weapon || key.first == ItemType::Avatar) &&
                         ItemExists(&piece, false),
                     "decompose " + std::to_string(key.second));
        faults.Check(ItemExists(row->item.get(), false),
                     "decompose " + std::to_string(key.second) + ": " + Describe(row->item.get()));
    }
    for (const auto& [id, weapon] : Data().weaponDatas) {
        faults.Check(Data().GetDecomposeData(ItemType::Weapon, id) != nullptr,
                     "weapon " + std::to_string(id) + " cannot be decomposed");
    }
    for (const auto& [id, combinable] : Data().combinableDatas) {
        for (int dungeon : combinable->dungeons) {
            faults.Check(dungeon == 0 || Data().GetDungeonData(dungeon), "combinable " + std::to_string(id));
        }
    }
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

TEST_F(PackRulesTest, ConsumablesHaveOneRowPerTypeAndTheIdsTheHudWalks) {
    for (ConsumableType type :
         {ConsumableType::Attack, ConsumableType::Defence, ConsumableType::Healing,
          ConsumableType::Experience, ConsumableType::ClearTicket, ConsumableType::Revive}) {
        const ConsumableDataPtr row = Data().GetConsumableData(type);
        ASSERT_NE(row, nullptr) << EnumToString(type);
        EXPECT_NE(row->priceType, CurrencyType::None) << EnumToString(type);
    }
    for (int id = 50001; id <= 50005; ++id) {
        EXPECT_NE(Data().GetConsumableData(id), nullptr) << id;
    }
}

} // namespace
} // namespace qorn

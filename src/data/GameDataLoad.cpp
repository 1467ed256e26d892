// The load of every design table, in its fixed order, and the column groups the layouts share.
#include "data/GameData.h"

#include "data/Currency.h"
#include "engine/base/CsvReader.h"
#include "engine/base/Numbers.h"
#include "engine/text/Unicode.h"
#include "foundation/ResourceSystem.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

namespace qorn {
namespace {

using Cells = std::span<const std::string_view>;

// A fault in the row being read: the 0-based cell position and why. The loader adds table and row.
struct CellFault {
    int cell;
    std::string reason;
};

// A fault of the whole table: it is missing or its text cannot be split into rows.
struct TableFault {
    int row;
    std::string reason;
};

// The cell readers end here on bad input. Table catches the CellFault and adds the table name and
// row number. Being cold and not inlined keeps the throwing code out of the readers, which run for
// every cell.
[[noreturn, gnu::cold, gnu::noinline]] void Fail(int cell, std::string reason) {
    throw CellFault{cell, std::move(reason)};
}

std::string Quote(std::string_view text) {
    // The limit counts bytes. A longer cell shows its first 40 bytes and three dots, so one
    // runaway cell cannot flood the error message.
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) {
        shown += "...";
    }
    return "\"" + shown + "\"";
}

// The count named is the least needed to get past this read, not the full width of the table,
// because reading ends at the first missing cell. A row of 5 cells read at position 5 reports that
// at least 6 are needed.
[[noreturn, gnu::cold, gnu::noinline]] void FailShortRow(Cells columns, int pos) {
    Fail(pos, columns.empty() ? std::string("the row is empty")
                              : "the row has " + std::to_string(columns.size()) +
                                    " cells; the table reads at least " + std::to_string(pos + 1));
}

// The readers reach their cells through this bounds check, so a short row becomes a fault with a
// position and not a read past the end. The result is a view that owns nothing: text that must
// outlive the row has to be copied, as ReadText does.
[[gnu::always_inline]] inline std::string_view Cell(Cells columns, int pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= columns.size()) [[unlikely]] {
        FailShortRow(columns, pos);
    }
    return columns[static_cast<std::size_t>(pos)];
}

// Cell kinds. Each reads the cell at pos and advances past it.

// Most cells are a few plain digits: read those directly, and hand anything else (signs, spaces, long
// numbers, faults) to the general parse, which gives the same answer for them.
[[gnu::always_inline]] inline std::optional<int32_t> ParseIntCell(std::string_view text) {
    // Nine digits reach at most 999,999,999, which fits an int32_t, so the loop needs no overflow
    // check. Ten digits or more go to the general parse, and so does an empty cell.
    if (!text.empty() && text.size() <= 9) {
        int32_t value = 0;
        bool digits = true;
        for (char c : text) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            // Builds the number from the left: "307" runs through 3, 30 and 307.
            value = value * 10 + (c - '0');
        }
        // One character that is no digit throws away the partial value and lets the general parse
        // judge the whole cell.
        if (digits) {
            return value;
        }
    }
    return engine::ParseInt(text, engine::Spaces::Allow);
}

// Kept apart from ReadInt so that building the message is not inlined at each place an integer is
// read.
[[noreturn, gnu::cold, gnu::noinline]] void FailInt(int pos, std::string_view text) {
    Fail(pos, Quote(text) + " is no integer");
}

// The position moves on only after a good parse, so a fault still names the cell that caused it.
[[gnu::always_inline]] inline int32_t ReadInt(Cells columns, int& pos) {
    std::string_view text = Cell(columns, pos);
    std::optional<int32_t> value = ParseIntCell(text);
    if (!value) [[unlikely]] {
        FailInt(pos, text);
    }
    ++pos;
    return *value;
}

float ReadFloat(Cells columns, int& pos) {
    std::string_view text = Cell(columns, pos);
    // Always "." whatever the machine's locale: the tables are the same files everywhere.
    std::optional<float> value = engine::ParseFloat(text, engine::Spaces::Allow);
    if (!value) {
        Fail(pos, Quote(text) + " is no decimal number (the decimal point is \".\")");
    }
    ++pos;
    return *value;
}

// Same rules as ReadFloat, for a column that is kept in double precision.
double ReadDouble(Cells columns, int& pos) {
    std::string_view text = Cell(columns, pos);
    std::optional<double> value = engine::ParseDouble(text, engine::Spaces::Allow);
    if (!value) {
        Fail(pos, Quote(text) + " is no decimal number (the decimal point is \".\")");
    }
    ++pos;
    return *value;
}

// Only 1 means true. Any other integer, 2 or -1 included, means false, and a cell that is no
// integer stops the load.
bool ReadFlag(Cells columns, int& pos) {
    return ReadInt(columns, pos) == 1;
}

// For columns that spell the value as a word, where ReadFlag expects a number. An unknown word is
// a fault and does not count as false.
bool ReadTruth(Cells columns, int& pos) {
    std::string_view text = Cell(columns, pos);
    std::optional<bool> value = engine::ParseBool(text, engine::Spaces::Allow);
    if (!value) {
        Fail(pos, Quote(text) + " is neither True nor False");
    }
    ++pos;
    return *value;
}

std::string ReadText(Cells columns, int& pos) {
    const std::string_view cell = Cell(columns, pos);
    // Names and keys go on to the text layer, which must not meet broken bytes.
    if (std::size_t bad = 0; !engine::IsValidUtf8(cell, &bad)) {
        // The validator reports a 0-based offset, and the message counts bytes from 1.
        Fail(pos, "the text is not valid UTF-8 (byte " + std::to_string(bad + 1) + " of the cell)");
    }
    // The text is copied whole, with any spaces around it, because the cell is only a view.
    std::string text(cell);
    ++pos;
    return text;
}

// An enumeration cell; a text that names no value gives 0.
template <NamedEnum E>
E ReadEnum(Cells columns, int& pos) {
    // With false as the second argument an unknown name yields the value 0 and not an empty
    // optional, and the dereference below relies on that. A misspelt name therefore does not stop
    // the load.
    std::string_view text = Cell(columns, pos);
    ++pos;
    return *GameData::EnumParse<E>(text, false);
}

// An enumeration cell whose unknown names the layout treats in a way of its own.
template <NamedEnum E>
std::optional<E> ReadEnumOrNothing(Cells columns, int& pos) {
    // With true as the second argument an unknown name comes back empty, so the caller can tell it
    // from a real value of 0.
    std::string_view text = Cell(columns, pos);
    ++pos;
    return GameData::EnumParse<E>(text, true);
}

// Adds a keyed record; a key already held stops the load. `what` names the key, only when it fails.
template <typename K, typename V, typename What>
void AddUnique(OrderedMap<K, V>& map, const K& key, V value, int keyCell, What what) {
    // The key is a reference into the record, and the caller still holds that record by its own
    // pointer. So the key and the text made by `what` stay usable after the value has been moved.
    if (!map.TryAdd(key, std::move(value))) {
        Fail(keyCell, std::string(what()) + " is already loaded");
    }
}

} // namespace

std::string TableError::ToString() const {
    // The checks run from the widest fault to the narrowest: row 0 means the table as a whole,
    // cell 0 means the row as a whole. A fault in one cell reads like "Level: row 3, cell 2: ...".
    if (row <= 0) {
        return table + ": " + reason;
    }
    if (cell <= 0) {
        return table + ": row " + std::to_string(row) + ": " + reason;
    }
    return table + ": row " + std::to_string(row) + ", cell " + std::to_string(cell) + ": " + reason;
}

// ---- shared column groups ----

CharacterStats GameData::ReadCharacterStat(Cells columns, int& pos) {
    // Takes eight cells in the order of QORN_STATS. Swapping two lines here would load without any
    // fault and put the values in the wrong stats, since the cells are all plain integers.
    CharacterStats stats;
    stats.attackPower = ReadInt(columns, pos);
    stats.penetration = ReadInt(columns, pos);
    stats.critical = ReadInt(columns, pos);
    stats.accuracy = ReadInt(columns, pos);
    stats.hp = ReadInt(columns, pos);
    stats.defence = ReadInt(columns, pos);
    stats.criticalDefence = ReadInt(columns, pos);
    stats.evasion = ReadInt(columns, pos);
    return stats;
}

// Takes four cells in the order of QORN_ITEM_N. An unknown type name becomes the value 0, while a
// bad id, grade or count stops the load.
ItemDataConstPtr GameData::ReadItemData(Cells columns, int& pos) {
    auto item = std::make_shared<ItemData>();
    item->type = ReadEnum<ItemType>(columns, pos);
    item->itemId = ReadInt(columns, pos);
    item->grade = ReadInt(columns, pos);
    item->count = ReadInt(columns, pos);
    return item;
}

UpgradeRequirement GameData::ReadUpgradeRequirement(Cells columns, int& pos, CurrencyType priceCurrency) {
    UpgradeRequirement requirement;
    // The row holds only the amount. The currency comes from the caller, and the two are joined
    // into a normal item record so that a price has the same form as any other item.
    auto price = std::make_shared<ItemData>();
    price->type = ItemType::Currency;
    price->itemId = CurrencyItemId(priceCurrency);
    price->grade = 0;
    price->count = ReadInt(columns, pos);
    requirement.item = std::move(price);
    // Ids and counts alternate in the row. The loop runs over the size of ids, which has to match
    // the four pairs named in QORN_UPGRADE_PRICE, or the columns after them would be read from the
    // wrong cells.
    for (std::size_t i = 0; i < requirement.ids.size(); ++i) {
        requirement.ids[i] = ReadInt(columns, pos);
        requirement.counts[i] = ReadInt(columns, pos);
    }
    return requirement;
}

EquipmentGradeDataPtr GameData::ReadEquipmentGradeData(Cells columns, int& pos) {
    auto row = std::make_shared<EquipmentGradeData>();
    // The first cell is the step, here the grade. UpgradeTable stores the record under this value.
    row->value = ReadInt(columns, pos);
    row->stats = ReadCharacterStat(columns, pos);
    row->upgradeRequirement = ReadUpgradeRequirement(columns, pos, CurrencyType::Gold);
    row->maxLevel = ReadInt(columns, pos);
    row->maxEnhance = ReadInt(columns, pos);
    return row;
}

EquipmentLevelDataPtr GameData::ReadEquipmentLevelData(Cells columns, int& pos) {
    auto row = std::make_shared<EquipmentLevelData>();
    row->value = ReadInt(columns, pos);
    row->stats = ReadCharacterStat(columns, pos);
    // This cell stands between the stats and the price, so it has to be read before the upgrade
    // requirement.
    row->requireDungeonClearId = ReadInt(columns, pos);
    row->upgradeRequirement = ReadUpgradeRequirement(columns, pos, CurrencyType::Gold);
    return row;
}

// The one shared layout whose width varies. The step is at position 0 and the stats at 1 to 8, so
// position 9 holds either a currency name, with the price at 10, or the price itself.
EquipmentEnhanceDataPtr GameData::ReadEquipmentEnhanceData(Cells columns, int& pos) {
    auto row = std::make_shared<EquipmentEnhanceData>();
    row->value = ReadInt(columns, pos);
    row->stats = ReadCharacterStat(columns, pos);
    // An optional cell names the price currency; without it (a number stands there) the price is in Cube.
    CurrencyType currency = CurrencyType::Cube;
    // Looks at the cell without moving past it. If it names no BuyType, the position stays and the
    // same cell is read as the price. A misspelt name also lands there and stops the load as no
    // integer.
    if (std::optional<BuyType> buyType = EnumFromName<BuyType>(Cell(columns, pos))) {
        currency = CurrencyOfBuyType(*buyType);
        // Only a recognised name uses up the cell.
        ++pos;
    }
    row->upgradeRequirement = ReadUpgradeRequirement(columns, pos, currency);
    row->enhanceChance = ReadInt(columns, pos);
    return row;
}

// ---- the load ----

// The column names of the shipped headers, declared beside the readers that take their cells in this
// order. Groups that several layouts share are spelled once.
#define QORN_STATS "attackPower,penetration,critical,accuracy,hp,defence,criticalDefence,evasion"
// Sixteen names, read by two ReadCharacterStat calls in a row: first the flat additions, then the
// percentage weights that the stat formulas apply.
#define QORN_WEIGHTED_STATS                                                                                  \
    "addAttackPower,addPenetration,addCritical,addAccuracy,addHp,addDefence,addCriticalDefence,addEvasion,"  \
    "weightAttackPower,weightPenetration,weightCritical,weightAccuracy,weightHp,weightDefence,"              \
    "weightCriticalDefence,weightEvasion"
// The argument is a string literal, so the compiler joins it with its neighbours into one text:
// "2" gives itemType2,itemId2 and so on, and an empty literal gives the names without a number.
// This is why these groups are macros and not constants.
#define QORN_ITEM_N(n) "itemType" n ",itemId" n ",itemGrade" n ",itemCount" n
#define QORN_ITEM QORN_ITEM_N("")
#define QORN_ITEM1 QORN_ITEM_N("1")
#define QORN_ITEM2 QORN_ITEM_N("2")
#define QORN_ITEM3 QORN_ITEM_N("3")
// The seven cells ReadRoom takes for both room tables. The DungeonRoom layout appends its hint
// after them.
#define QORN_ROOM "id,prefab,monsterId,portalLeft,portalTop,portalRight,rewardId"
#define QORN_UPGRADE_PRICE "price,itemId1,count1,itemId2,count2,itemId3,count3,itemId4,count4"

namespace {
// The order follows ReadEquipmentGradeData: step, stats, price group, then the two limits. A
// change to that reader has to be made here too.
constexpr std::string_view kGradeColumns = "grade," QORN_STATS "," QORN_UPGRADE_PRICE ",maxLevel,maxEnhance";
constexpr std::string_view kLevelColumns = "level," QORN_STATS ",requireDungeonClearId," QORN_UPGRADE_PRICE;
// "currency" is the optional cell: a row without it has its price there.
constexpr std::string_view kEnhanceColumns =
    "enhance," QORN_STATS ",currency," QORN_UPGRADE_PRICE ",enhanceChance";
} // namespace

// Carries one load from start to end. Run lists the tables, Table reads one of them and turns
// faults into a TableError, and Stop leaves the whole run by an exception. As a nested class it
// can fill members of GameData that are closed to others. It holds only references, so the store
// and the source must outlive it.
class GameData::Loader {
public:
    Loader(GameData& store, const TableSource& source)
        : d(store)
        , source(source) {}

    // The order of the calls decides which fault is found first and which tables are already
    // filled when the load stops. Within each callback the reads must follow the column order,
    // because every read moves the shared position on.
    void Run() {
        // CalculateLevel walks these rows and counts them, so their order in the table matters as
        // well as their values.
        Table("Level", "level,exp," QORN_STATS, [&](Cells c, int& p) {
            auto row = std::make_shared<LevelData>();
            row->level = ReadInt(c, p);
            row->exp = ReadInt(c, p);
            row->stats = ReadCharacterStat(c, p);
            AddUnique(d.levelDatas, row->level, LevelDataPtr(row), 0,
                      [&] { return "level " + std::to_string(row->level); });
        });
        Table("Avatar", "id,resourceName,tier," QORN_WEIGHTED_STATS ",abillityId", [&](Cells c, int& p) {
            auto row = std::make_shared<AvatarData>();
            row->id = ReadInt(c, p);
            row->resourceName = ReadText(c, p);
            row->tier = ReadInt(c, p);
            // The first group is added to the summed upgrade rows and the second multiplies the
            // result as percentages, as GetAvatarStats does.
            row->addWeightStats = ReadCharacterStat(c, p);
            row->multipleWeightStats = ReadCharacterStat(c, p);
            row->abillityId = ReadInt(c, p);
            AddUnique(d.avatarDatas, row->id, AvatarDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
        });
        constexpr std::string_view kMonsterColumns =
            "id,name,prefab,weaponType,weaponResorceName,script,hasAppearance,level,difficulty,"
            "type," QORN_STATS;
        Table("Monster", kMonsterColumns, [&](Cells c, int& p) {
            auto row = std::make_shared<MonsterData>();
            row->id = ReadInt(c, p);
            row->name = ReadText(c, p);
            row->prefab = ReadText(c, p);
            row->weaponType = ReadEnum<WeaponType>(c, p);
            row->weaponResorceName = ReadText(c, p);
            std::string_view script = Cell(c, p++);
            // 21 is the length of the fixed parts: 15 for "Battle.Monster." and 6 for ".actor".
            // Reserving it with the cell's length lets the text be built without growing again.
            row->script.reserve(21 + script.size());
            // The cell holds only the middle part of the name: "wolf" becomes
            // "Battle.Monster.wolf.actor".
            row->script.append("Battle.Monster.").append(script).append(".actor");
            row->hasAppearance = ReadFlag(c, p);
            row->level = ReadInt(c, p);
            row->difficulty = ReadInt(c, p);
            row->type = ReadInt(c, p);
            row->stats = ReadCharacterStat(c, p);
            AddUnique(d.monsterDatas, row->id, MonsterDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
        });
        Table("ChampionMonster", "id,hintKey1,hintKey2,rewardId,pointRevision", [&](Cells c, int& p) {
            auto row = std::make_shared<ChampionMonsterData>();
            row->id = ReadInt(c, p);
            row->hintKeys[0] = ReadText(c, p);
            row->hintKeys[1] = ReadText(c, p);
            row->rewardId = ReadInt(c, p);
            row->pointRevision = ReadDouble(c, p);
            AddUnique(d.championMonsterDatas, row->id, ChampionMonsterDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
            // Added only after the key was accepted, so the list holds each id once, in table
            // order.
            d.championMonsterIDList.push_back(row->id);
        });
        constexpr std::string_view kSkillColumns =
            "id,name,type,slot,requireLevel,learnPrice,upgradePrice,itemId1,itemBaseCount1,itemUpgradeCount1,"
            "itemId2,itemBaseCount2,itemUpgradeCount2,itemId3,itemBaseCount3,itemUpgradeCount3,effect1,"
            "effect2,effect3";
        Table("Skill", kSkillColumns, [&](Cells c, int& p) {
            auto row = std::make_shared<SkillData>();
            row->id = ReadInt(c, p);
            row->name = ReadText(c, p);
            row->type = ReadEnum<WeaponType>(c, p);
            row->slot = ReadInt(c, p);
            row->requireLevel = ReadInt(c, p);
            row->learnPrice = ReadInt(c, p);
            row->upgradePrice = ReadInt(c, p);
            // Three groups of three cells: item id, base count and count per upgrade.
            for (std::size_t i = 0; i < 3; ++i) {
                row->itemIds[i] = ReadInt(c, p);
                row->itemBaseCount[i] = ReadInt(c, p);
                row->itemUpgradeCount[i] = ReadInt(c, p);
            }
            for (int32_t& effect : row->effects) {
                effect = ReadInt(c, p);
            }
            AddUnique(d.skillDatas, row->id, SkillDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
        });
        Table("Effect", "id,name,type,isVisible", [&](Cells c, int& p) {
            auto row = std::make_shared<EffectData>();
            row->id = ReadInt(c, p);
            row->name = ReadText(c, p);
            row->type = ReadEnum<EffectType>(c, p);
            row->isVisible = ReadFlag(c, p);
            AddUnique(d.effectDatas, row->id, EffectDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
            // The same record is also indexed by name, so names must be unique as well as ids. A
            // repeated name is reported at the second cell, when the record is already in the id
            // map.
            AddUnique(d.effectDatasByName, row->name, EffectDataPtr(row), 1,
                      [&] { return "the name " + Quote(row->name); });
        });
        constexpr std::string_view kAbilityColumns =
            "id,visible,combinableId,combinableCount,basePrice,upgradePrice,gradeValue,gradeUpValue";
        Table("Ability", kAbilityColumns, [&](Cells c, int& p) {
            auto row = std::make_shared<AbilityData>();
            row->id = ReadInt(c, p);
            // This column holds True or False, unlike the 1 or 0 of isVisible in the Effect table.
            row->visible = ReadTruth(c, p);
            row->combinableId = ReadInt(c, p);
            row->combinableCount = ReadInt(c, p);
            row->basePrice = ReadInt(c, p);
            row->upgradePrice = ReadInt(c, p);
            row->gradeValue = ReadInt(c, p);
            row->gradeUpValue = ReadInt(c, p);
            AddUnique(d.abilityDatas, row->id, AbilityDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
        });
        Table("Stage", "id,prefab_dayTime,prefab_night", [&](Cells c, int& p) {
            auto row = std::make_shared<StageData>();
            row->id = ReadInt(c, p);
            row->prefab_dayTime = ReadText(c, p);
            row->prefab_night = ReadText(c, p);
            AddUnique(d.stageDatas, row->id, StageDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
        });
        constexpr std::string_view kFieldColumns =
            "id,conditionField,enterLimit,dungeonStartId,dungeonEndId,completeValue1," QORN_ITEM1
            ",completeValue2," QORN_ITEM2 ",completeValue3," QORN_ITEM3;
        Table("Field", kFieldColumns, [&](Cells c, int& p) {
            auto row = std::make_shared<FieldData>();
            row->id = ReadInt(c, p);
            row->conditionField = ReadInt(c, p);
            row->enterLimit = ReadInt(c, p);
            row->dungeonStartId = ReadInt(c, p);
            row->dungeonEndId = ReadInt(c, p);
            // Each group is five cells, a value and a four-cell item, so with the five cells
            // before them the groups start at positions 5, 10 and 15.
            for (std::size_t i = 0; i < 3; ++i) {
                row->completeValues[i] = ReadInt(c, p);
                row->items[i] = ReadItemData(c, p);
            }
            AddUnique(d.fieldDatas, row->id, FieldDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
        });
        constexpr std::string_view kDungeonColumns =
            "id,enterRoomId,enterAdvancedRoomId,enterCost,prefab,nextId,rewardExp,rewardGold,requireLevel,"
            "treasureCount";
        Table("Dungeon", kDungeonColumns, [&](Cells c, int& p) {
            auto row = std::make_shared<DungeonData>();
            row->id = ReadInt(c, p);
            row->enterRoomId = ReadInt(c, p);
            row->enterAdvancedRoomId = ReadInt(c, p);
            row->enterCost = ReadInt(c, p);
            // The stored path includes the folder: a cell "cave" becomes "Background/cave".
            row->prefab = "Background/" + ReadText(c, p);
            row->nextId = ReadInt(c, p);
            row->rewardExp = ReadInt(c, p);
            row->rewardGold = ReadInt(c, p);
            row->requireLevel = ReadInt(c, p);
            row->treasureCount = ReadInt(c, p);
            AddUnique(d.dungeonDatas, row->id, DungeonDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
        });
        Table("DungeonRoom", QORN_ROOM ",hintKey", [&](Cells c, int& p) { ReadRoom(c, p, true); });
        // Uses the room record but its own map, so its ids may repeat those of dungeon rooms. The
        // portals and the hint key are not in this table and keep their initial values.
        Table("InfiniteBattle", "id,prefab,monsterId,rewardId", [&](Cells c, int& p) {
            auto row = std::make_shared<DungeonRoomData>();
            row->id = ReadInt(c, p);
            row->prefab = ReadText(c, p);
            row->monsterId = ReadInt(c, p);
            row->rewardId = ReadInt(c, p);
            AddUnique(d.challengeRoomDatas, row->id, DungeonRoomDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
        });
        // These rows go into the same map as those of DungeonRoom. An id must be unique across
        // both tables, and a repeat stops the load here, in the later one.
        Table("AdvanceDungeonRoom", QORN_ROOM, [&](Cells c, int& p) { ReadRoom(c, p, false); });
        Table("ArmorItem", "id,type,resourceNumber", [&](Cells c, int& p) {
            auto row = std::make_shared<ArmorData>();
            row->id = ReadInt(c, p);
            std::optional<ArmorType> type = ReadEnumOrNothing<ArmorType>(c, p);
            if (!type) {
                // The cells after the type are not read, so errors in them go unnoticed. The row
                // still adds to the table's row count, because Table counts each callback that
                // returns normally.
                return; // a row of no armour type is left out
            }
            row->type = *type;
            row->resourceNumber = ReadInt(c, p);
            AddUnique(d.armorDatas, row->id, ArmorDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
            // The list for a type is made when its first row arrives and keeps the ids in table
            // order.
            d.armorIdDatas.GetOrAdd(row->type).push_back(row->id);
        });
        constexpr std::string_view kWeaponItemColumns =
            "id,type,resourceName,tier," QORN_WEIGHTED_STATS ",abillityId";
        Table("WeaponItem", kWeaponItemColumns, [&](Cells c, int& p) {
            auto row = std::make_shared<WeaponData>();
            row->id = ReadInt(c, p);
            std::optional<WeaponType> type = ReadEnumOrNothing<WeaponType>(c, p);
            if (!type) {
                return; // a row of no weapon type is left out
            }
            row->type = *type;
            row->resourceName = ReadText(c, p);
            row->tier = ReadInt(c, p);
            row->addWeightStats = ReadCharacterStat(c, p);
            row->multipleWeightStats = ReadCharacterStat(c, p);
            row->abillityId = ReadInt(c, p);
            AddUnique(d.weaponDatas, row->id, WeaponDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
            // Rows left out above never reach this point, so the id list and the weapon map cover
            // the same weapons.
            d.weaponIdDatas.GetOrAdd(row->type).push_back(row->id);
        });
        Table("Combinable", "id,dungeon1,dungeon2,dungeon3", [&](Cells c, int& p) {
            auto row = std::make_shared<CombinableData>();
            row->id = ReadInt(c, p);
            for (int32_t& dungeon : row->dungeons) {
                dungeon = ReadInt(c, p);
            }
            AddUnique(d.combinableDatas, row->id, CombinableDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
        });
        Table("Consumable", "id,type,priceType,price", [&](Cells c, int& p) {
            auto row = std::make_shared<ConsumableData>();
            row->id = ReadInt(c, p);
            row->type = ReadEnum<ConsumableType>(c, p);
            row->priceType = ReadEnum<CurrencyType>(c, p);
            row->price = ReadInt(c, p);
            AddUnique(d.consumableDatas, row->id, ConsumableDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
            // The second index allows one consumable per type. Unknown type names all read as 0,
            // so two of them clash here as well.
            AddUnique(d.consumableDatasByType, row->type, ConsumableDataPtr(row), 1,
                      [&] { return "the type " + std::string(EnumName(row->type)); });
        });

        // Each call reads one table per type, with a path made of the prefix, the type's name and
        // the suffix. The column text and the reader in a call belong together: the reader decides
        // what is read, the text only describes it.
        UpgradeTables<WeaponType>("Weapon/", "Grade", kWeaponTypes, d.weaponGradeDatas, kGradeColumns,
                                  ReadEquipmentGradeData);
        UpgradeTables<WeaponType>("Weapon/", "Level", kWeaponTypes, d.weaponLevelDatas, kLevelColumns,
                                  ReadEquipmentLevelData);
        UpgradeTables<WeaponType>("Weapon/", "Enhance", kWeaponTypes, d.weaponEnhanceDatas, kEnhanceColumns,
                                  ReadEquipmentEnhanceData);
        UpgradeTables<ArmorType>("Armor/", "Grade", kArmorTypes, d.armorGradeDatas, kGradeColumns,
                                 ReadEquipmentGradeData);
        UpgradeTables<ArmorType>("Armor/", "Level", kArmorTypes, d.armorLevelDatas, kLevelColumns,
                                 ReadEquipmentLevelData);
        UpgradeTables<ArmorType>("Armor/", "Enhance", kArmorTypes, d.armorEnhanceDatas, kEnhanceColumns,
                                 ReadEquipmentEnhanceData);
        // Avatars have a single table per kind of upgrade, so they skip the loop over types and
        // fill their maps directly.
        UpgradeTable("Avatar/AvatarGrade", d.avatarGradeDatas, kGradeColumns, ReadEquipmentGradeData);
        UpgradeTable("Avatar/AvatarLevel", d.avatarLevelDatas, kLevelColumns, ReadEquipmentLevelData);
        UpgradeTable("Avatar/AvatarEnhance", d.avatarEnhanceDatas, kEnhanceColumns, ReadEquipmentEnhanceData);

        Table("FreeReward", "phase,time," QORN_ITEM, [&](Cells c, int& p) {
            auto row = std::make_shared<FreeRewardData>();
            row->phase = ReadInt(c, p);
            row->time = ReadFloat(c, p);
            row->item = ReadItemData(c, p);
            AddUnique(d.freeRewardDatas, row->phase, FreeRewardDataPtr(row), 0,
                      [&] { return "phase " + std::to_string(row->phase); });
        });
        constexpr std::string_view kProductColumns =
            "id,type,period,buyType,price,sortNo,purchaselimit,endTime,cashType,rewardID," QORN_ITEM;
        Table("Product", kProductColumns, [&](Cells c, int& p) {
            auto row = std::make_shared<ProductData>();
            row->id = ReadInt(c, p);
            row->type = ReadEnum<ProductType>(c, p);
            row->period = ReadInt(c, p);
            row->buyType = ReadEnum<BuyType>(c, p);
            row->price = ReadInt(c, p);
            row->sortNo = ReadInt(c, p);
            row->purchaselimit = ReadInt(c, p);
            // Kept as written. The end time is not parsed here, so a malformed one does not stop
            // the load.
            row->endTime = ReadText(c, p);
            // The one trimmed enumeration cell; empty or unknown is no product.
            std::string_view cash = engine::TrimSpaces(Cell(c, p));
            ++p;
            row->cashType = EnumFromName<AcquireCashType>(cash).value_or(AcquireCashType::None);
            row->rewardID = ReadInt(c, p);
            row->item = ReadItemData(c, p);
            // No key is checked, so products with the same id are all kept, in table order. The
            // full list and the list for the type share one record.
            d.productDatas.push_back(row);
            d.productDatasByType.GetOrAdd(row->type).push_back(row);
        });
        constexpr std::string_view kRepeatMissionColumns =
            "id,missionType,completeType,completeValue,minLevel,maxLevel,rewardExp,supersedeGold," QORN_ITEM1
            "," QORN_ITEM2;
        Table("RepeatMission", kRepeatMissionColumns, [&](Cells c, int& p) {
            auto row = std::make_shared<MissionData>();
            row->id = ReadInt(c, p);
            row->missionType = ReadEnum<MissionType>(c, p);
            row->completeType = ReadEnum<CompleteType>(c, p);
            row->completeValue = ReadInt(c, p);
            row->minLevel = ReadInt(c, p);
            row->maxLevel = ReadInt(c, p);
            row->rewardExp = ReadInt(c, p);
            row->supersedeGold = ReadInt(c, p);
            row->rewardItems[0] = ReadItemData(c, p);
            row->rewardItems[1] = ReadItemData(c, p);
            AddUnique(d.missionDatas, row->id, MissionDataPtr(row), 0,
                      [&] { return "id " + std::to_string(row->id); });
            // Grouped by what the mission counts, completeType, and not by missionType.
            d.missionDatasByType.GetOrAdd(row->completeType).push_back(row);
        });
        constexpr std::string_view kAchievementsColumns =
            "id,completeType,phase,completeValue," QORN_ITEM1 "," QORN_ITEM2;
        Table("Achievements", kAchievementsColumns, [&](Cells c, int& p) {
            auto row = std::make_shared<AchievementData>();
            row->id = ReadInt(c, p);
            row->completeType = ReadEnum<CompleteType>(c, p);
            row->phase = ReadInt(c, p);
            row->completeValue = ReadInt(c, p);
            row->rewardItems[0] = ReadItemData(c, p);
            row->rewardItems[1] = ReadItemData(c, p);
            // An id may fill several rows, one for each phase. The first row makes the list and
            // later rows find it and append, so ids 1, 1, 2 give one list of two records and one
            // of one.
            auto* phases = d.achievementDatas.Find(row->id);
            if (!phases) {
                // A new id: its list is found by the id and by the counter kind of its first row.
                auto list = std::make_shared<std::vector<AchievementDataPtr>>();
                // Both maps hold the same list object, so a row appended through one is seen
                // through the other.
                d.achievementDatas.TryAdd(row->id, list);
                // Two different ids may not share a counter kind, and the second one stops the
                // load at its second cell. Only the first row of an id is checked, since later
                // rows skip this branch.
                AddUnique(d.achievementDatasByType, row->completeType, list, 1, [&] {
                    return "another achievement of " + std::string(EnumName(row->completeType));
                });
                phases = d.achievementDatas.Find(row->id);
            }
            (*phases)->push_back(row);
        });
        Table("StaminaPrice", "staminaPurchaseCount,staminaCubePrice", [&](Cells c, int& p) {
            auto row = std::make_shared<StaminaPriceData>();
            row->staminaPurchaseCount = ReadInt(c, p);
            row->staminaCubePrice = ReadInt(c, p);
            // A plain list without a key: repeated purchase counts are kept, and the order is that
            // of the table.
            d.staminaPriceDatas.push_back(row);
        });
        Table("Reward", "id,slot," QORN_ITEM ",ratio", [&](Cells c, int& p) {
            auto row = std::make_shared<RewardData>();
            row->id = ReadInt(c, p);
            row->slot = ReadInt(c, p);
            row->item = ReadItemData(c, p);
            row->ratio = ReadInt(c, p);
            // Rows with one id form a group in table order. Neither the slot nor the ratio is
            // checked against the other rows of the group.
            d.rewardDatas.GetOrAdd(row->id).push_back(row);
        });
        constexpr std::string_view kRebornColumns =
            "grade,point,buyType,price," QORN_ITEM1 "," QORN_ITEM2 "," QORN_ITEM3;
        Table("Reborn", kRebornColumns, [&](Cells c, int& p) {
            auto row = std::make_shared<RebornData>();
            row->grade = ReadInt(c, p);
            row->point = ReadInt(c, p);
            row->buyType = ReadEnum<BuyType>(c, p);
            row->price = ReadInt(c, p);
            // The number of reward items in the record has to match the three item groups in the
            // columns.
            for (ItemDataConstPtr& item : row->rewardItems) {
                item = ReadItemData(c, p);
            }
            // A repeated grade is dropped silently, unlike the AddUnique tables, but it still adds
            // to the row count.
            d.rebornDatas.TryAdd(row->grade, row); // the first row of a grade wins
        });
        constexpr std::string_view kRankRewardColumns =
            "rankType,grade,textKey,conditionType,conditionValue," QORN_ITEM1 "," QORN_ITEM2;
        Table("RankReward", kRankRewardColumns, [&](Cells c, int& p) {
            auto row = std::make_shared<RankRewardData>();
            row->rankType = ReadEnum<RankType>(c, p);
            row->grade = ReadInt(c, p);
            row->textKey = ReadText(c, p);
            row->conditionType = ReadEnum<RankConditionType>(c, p);
            row->conditionValue = ReadInt(c, p);
            row->rewardItems[0] = ReadItemData(c, p);
            row->rewardItems[1] = ReadItemData(c, p);
            d.rankRewardDatas.GetOrAdd(row->rankType).push_back(row);
        });
        // Runs once all rank rows are in, because a group's rows may come in any order: grades 3,
        // 1, 2 become 1, 2, 3. The stable sort keeps table order among equal grades. If the table
        // fails, this step is skipped with the rest of the load.
        for (auto& [type, rows] : d.rankRewardDatas) {
            std::stable_sort(
                rows.begin(), rows.end(),
                [](const RankRewardDataPtr& a, const RankRewardDataPtr& b) { return a->grade < b->grade; });
        }
        Table("Decompose", "decomposeType,decomposeId,buyType,price," QORN_ITEM, [&](Cells c, int& p) {
            auto row = std::make_shared<DecomposeData>();
            row->itemType = ReadEnum<ItemType>(c, p);
            row->id = ReadInt(c, p);
            row->buyType = ReadEnum<BuyType>(c, p);
            row->price = ReadInt(c, p);
            row->item = ReadItemData(c, p);
            // The key is the pair of item type and id, so the same number may appear under two
            // item types. A repeat is reported at the first cell.
            AddUnique(d.decomposeDatas, std::pair(row->itemType, row->id), DecomposeDataPtr(row), 0,
                      [&] { return std::string(EnumName(row->itemType)) + " " + std::to_string(row->id); });
        });
    }

private:
    // Thrown past every later step once a table fails: the load ends there.
    struct Stopped {};

    void ReadRoom(Cells c, int& p, bool withHint) {
        auto row = std::make_shared<DungeonRoomData>();
        row->id = ReadInt(c, p);
        row->prefab = ReadText(c, p);
        row->monsterId = ReadInt(c, p);
        for (int32_t& portal : row->portals) {
            portal = ReadInt(c, p);
        }
        row->rewardId = ReadInt(c, p);
        // Only one of the two room layouts has the last cell. Reading it for the other would fail
        // as a short row.
        if (withHint) {
            row->hintKey = ReadText(c, p);
        }
        AddUnique(d.dungeonRoomDatas, row->id, DungeonRoomDataPtr(row), 0,
                  [&] { return "room " + std::to_string(row->id); });
    }

    // Reads one table: the header row is dropped, then each further row goes to readRow. `columns` are
    // the names the shipped header gives the cells readRow reads, in order; the load reads by position.
    template <typename ReadRow>
    void Table(const std::string& name, std::string_view columns, ReadRow readRow) {
        int rows = 0;
        // Both entries are made before anything is read, so a table that is missing or fails is
        // still listed, with the rows it got through. Tables after it get no entry.
        d.tableRowCounts.emplace_back(name, 0);
        d.tableColumns.emplace_back(name, columns);
        std::optional<std::string> bytes;
        try {
            // An empty source is treated like one that finds nothing, so the load stops at the
            // first table as missing.
            bytes = source ? source(name) : std::nullopt;
        } catch (const std::exception& error) {
            // There but not to be read (a link out of the content root): not the same as missing.
            Stop(name, 0, 0, std::string("the table cannot be read: ") + error.what());
        }
        if (!bytes) {
            Stop(name, 0, 0, "the table is missing (CSV/" + name + ".csv)");
        }
        // The reader takes over the text, so `bytes` must not be used from here on. It stands
        // outside the try block because the handlers below ask it for the row number.
        engine::CsvReader reader(std::move(*bytes));
        try {
            // The header is consumed and not compared with `columns`, so reordered columns in a
            // table are not noticed as such. A table with only a header loads as zero rows and is
            // no fault.
            if (reader.ReadRow()) {
                while (reader.ReadRow()) {
                    // The position starts again at 0 for each row. Cells beyond those the callback
                    // reads are ignored, so a table may carry extra columns at its end.
                    int pos = 0;
                    readRow(reader.Cells(), pos);
                    // The last entry is this table's own, since tables are read one after another
                    // and never inside each other. The count rises after the callback, so a row
                    // that fails is not included.
                    d.tableRowCounts.back().second = ++rows;
                }
            }
        } catch (const CellFault& fault) {
            // Readers count cells from 0 and the report counts from 1: a fault at position 9 is
            // shown as cell 10.
            Stop(name, static_cast<int>(reader.RowNumber()), fault.cell + 1, fault.reason);
        } catch (const engine::CsvError& error) {
            // A row that cannot be split has no cell to name, so 0 is passed and the message stops
            // at the row.
            Stop(name, static_cast<int>(reader.RowNumber()), 0, error.what());
        }
    }

    template <typename E, typename Row, std::size_t N>
    void UpgradeTables(std::string_view prefix, std::string_view suffix, const E (&types)[N],
                       OrderedMap<E, OrderedMap<int32_t, Row>>& into, std::string_view columns,
                       Row (*read)(Cells, int&)) {
        for (E type : types) {
            // The per-type collection is registered before its table is read, and stays when it fails.
            OrderedMap<int32_t, Row>& rows = into.GetOrAdd(type);
            // For a type named X, the prefix "Armor/" and the suffix "Level" give "Armor/XLevel".
            // Renaming a value of the enumeration therefore changes which table is looked for.
            std::string name = std::string(prefix) + std::string(EnumName(type)) + std::string(suffix);
            UpgradeTable(name, rows, columns, read);
        }
    }

    template <typename Row>
    void UpgradeTable(const std::string& name, OrderedMap<int32_t, Row>& into, std::string_view columns,
                      Row (*read)(Cells, int&)) {
        Table(name, columns, [&](Cells c, int& p) {
            Row row = read(c, p);
            // The step must be unique within its own table only, and each type has its own map.
            // The pointer is copied into the map, so `row` can still serve the message.
            AddUnique(into, row->value, row, 0, [&] { return "step " + std::to_string(row->value); });
        });
    }

    // Records the fault before throwing, so a Stopped that reaches Load always has its error in
    // the store. The type is unrelated to those Table catches, so it passes straight through to
    // Load.
    [[noreturn]] void Stop(const std::string& table, int row, int cell, std::string reason) {
        d.firstError = TableError{table, row, cell, std::move(reason)};
        throw Stopped{};
    }

public:
    // Runs the load and keeps the first fault; answers whether every table loaded.
    bool Load() {
        try {
            Run();
        } catch (const Stopped&) {
            // Nothing is rolled back: the tables read so far, and the rows before the fault, stay
            // in the store. Exceptions other than Stopped pass on to the caller.
            return false;
        }
        return true;
    }

private:
    GameData& d;
    const TableSource& source;
};

#undef QORN_UPGRADE_PRICE
#undef QORN_ROOM
#undef QORN_ITEM3
#undef QORN_ITEM2
#undef QORN_ITEM1
#undef QORN_ITEM
#undef QORN_ITEM_N
#undef QORN_WEIGHTED_STATS
#undef QORN_STATS

std::optional<std::string> GameData::GetStringReader(std::string_view path) {
    return ResourceSystem::LoadCSV(path);
}

bool GameData::Initialize() {
    // The function is wrapped in a temporary TableSource, which lives until this call returns.
    // That is long enough, because the loader keeps its reference only during the load.
    return Initialize(&GameData::GetStringReader);
}

// Expects an empty store. Nothing is cleared first, so a second load into a filled one would stop
// at the first level already held.
bool GameData::Initialize(const TableSource& source) {
    return Loader(*this, source).Load();
}

namespace {

// A static inside a function is made on first use, so the slot is ready even when another file's
// static initialisation asks for it.
std::shared_ptr<const GameData>& InstanceSlot() {
    static std::shared_ptr<const GameData> store;
    return store;
}

} // namespace

const GameData& GameData::instance() {
    std::shared_ptr<const GameData>& slot = InstanceSlot();
    // Also true after ReplaceInstance was given a null pointer: the next call then loads the
    // tables anew.
    if (!slot) {
        // This pointer is not const and is needed for the load, since the slot gives only const
        // access to the same store.
        auto store = std::make_shared<GameData>();
        slot = store; // published first: reads made during the load see the partly filled store
        // A failed load is reported but the store stays in place, so later calls return the partly
        // filled store and do not try again. Dereferencing the first error is valid here because
        // Load returns false only after Stop has set it.
        if (!store->Initialize()) {
            std::fprintf(stderr, "qorn: the design tables stopped loading at %s\n",
                         store->GetFirstError()->ToString().c_str());
        }
    }
    // The reference does not own the store, so it must not be kept across a ReplaceInstance call.
    return *slot;
}

// Drops the slot's share of the old store, which is destroyed if nobody else holds it, along with
// the references that instance gave out earlier.
void GameData::ReplaceInstance(std::shared_ptr<const GameData> store) {
    InstanceSlot() = std::move(store);
}

} // namespace qorn

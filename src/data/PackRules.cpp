/*
 * Checks loaded design data against a fixed list of consistency rules and returns each breach as a
 * PackFault; the data itself is only read. CheckPackRules runs the rule functions in turn and
 * hands them one shared Faults collector. A rule first puts its table and its wording in force
 * there, and the checks that follow are recorded under them until the next change, so that call
 * has to come first. ItemExists decides for the rules whether an item reference is valid, and
 * Describe words it for the message. A failed check does not end a rule: it goes on wherever the
 * data still allows it, so one run gathers many faults.
 */
#include "data/PackRules.h"

#include "data/DateTime.h"
#include "data/EnumNames.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <set>

namespace qorn {

namespace {

// Collects the faults of the rule in force.
class Faults {
public:
    // Keeps a reference to the caller's vector, so the vector must outlive the collector. Faults
    // land in it at once and stay there even if the rule throws later.
    explicit Faults(std::vector<PackFault>& out)
        : out_(out) {}

    // Both names stay in force until the next call. A check made before a rule calls this would be
    // reported under the rule that ran before it.
    void Rule(std::string table, std::string rule) {
        table_ = std::move(table);
        rule_ = std::move(rule);
    }
    // Switches the table but keeps the rule's wording, for a rule that spans several tables.
    void Table(std::string table) { table_ = std::move(table); }
    // The row and fault texts are built before the call, even when the check passes. So an
    // expression used in a text must be valid in the passing case too, for example when an allowed
    // item is null.
    void Check(bool ok, std::string row, std::string fault) {
        if (!ok)
            out_.push_back({table_, std::move(row), std::move(fault), rule_});
    }
    // The row is left empty because the collector does not know how far the rule got. The table
    // and the rule are those in force when the exception was thrown.
    void Stopped(const std::string& what) {
        out_.push_back(
            {table_, "", "the check of this rule stopped on data it cannot read (" + what + ")", rule_});
    }

private:
    std::vector<PackFault>& out_;
    std::string table_;
    std::string rule_;
};

// Takes long long so that ids, grades, counts and sizes share one conversion to text.
std::string Id(long long id) {
    return std::to_string(id);
}

// An item reference of a table: "no item" (None, 0) when allowed, or an existing design row of its kind.
bool ItemExists(const GameData& d, const ItemData* item, bool allowNone) {
    // A null pointer and a None entry with id 0 both mean "no item", and allowNone decides for
    // both.
    if (item == nullptr)
        return allowNone;
    // Equipment is judged by its grade, 1 to 10, and its count is not looked at. Stackable kinds
    // are judged by a count above 0, and their grade is not looked at. So a weapon of grade 0
    // fails although its design row exists, and so does a material with count 0.
    switch (item->type) {
    case ItemType::None:
        // A None entry that still carries an id fails even where no item is allowed.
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
        // Currencies are compared with these four ids and not looked up in a table, so a further
        // currency has to be added here before a table may name it.
        return (item->itemId == kCubeItemId || item->itemId == kGoldItemId ||
                item->itemId == kAdvancedTicketItemId || item->itemId == kStaminaItemId) &&
               item->count > 0;
    case ItemType::Ability:
        return d.GetAbilityData(item->itemId) != nullptr && item->count > 0;
    // An item type without a case counts as missing, so a new type fails in every table that names
    // it until it gets one.
    default:
        return false;
    }
}

// Accepts null because callers build the message before they know whether the check failed. A
// present item reads like "item", its type, then "12 grade 3 x1".
std::string Describe(const ItemData* item) {
    if (item == nullptr)
        return "no item";
    return "item " + EnumToString(item->type) + " " + Id(item->itemId) + " grade " + Id(item->grade) + " x" +
           Id(item->count);
}

void TablesHoldRows(const GameData& d, Faults& f) {
    // The table name stays empty here, since the loop sets it anew for each table it counts.
    f.Rule("", "every design table holds rows");
    for (const auto& [table, rows] : d.GetTableRowCounts()) {
        f.Table(table);
        f.Check(rows > 0, "", "the table holds no row");
    }
}

// Compares rows by their position in the walk, so the order of levelDatas matters. After a gap
// each later row is reported too: with levels 1, 2, 4, 5, row 4 gets "level 3 was due" and row 5
// gets "level 4 was due", because expected rises by one per row whatever the row holds.
void LevelsRise(const GameData& d, Faults& f) {
    f.Rule("Level", "levels start at 1 with 0 exp, rise by one with rising exp and carry no minor stats");
    int expected = 1;
    int previousExp = -1;
    for (const auto& [level, row] : d.levelDatas) {
        const std::string name = Id(row->level);
        f.Check(row->level == expected, name, "level " + Id(expected) + " was due");
        // This picks the first row walked, whatever level it claims. It must have exactly 0 exp;
        // later rows must exceed the row before, so equal exp fails.
        if (expected == 1)
            f.Check(row->exp == 0, name, "the first level's exp is " + Id(row->exp));
        else
            f.Check(row->exp > previousExp, name, "the exp does not rise");
        const CharacterStats& s = row->stats;
        f.Check(s.penetration == 0 && s.critical == 0 && s.accuracy == 0 && s.defence == 0 &&
                    s.criticalDefence == 0 && s.evasion == 0,
                name, "the level carries minor stats");
        previousExp = row->exp;
        ++expected;
    }
}

void EquipmentForEveryKind(const GameData& d, Faults& f) {
    f.Rule("ArmorItem", "every armour type has a piece for hero creation");
    for (ArmorType type : kArmorTypes) {
        const auto* ids = d.GetArmorIdList(type);
        // The order of the tests matters: the first piece is asked for only once the list is known
        // to exist and to hold something.
        f.Check(ids != nullptr && !ids->empty() && d.GetArmorId(type, 0) > 0, "",
                "no piece of " + EnumToString(type));
    }
    f.Rule("WeaponItem", "every weapon kind has a weapon");
    for (WeaponType type : kWeaponTypes) {
        const auto* ids = d.GetWeaponIdList(type);
        f.Check(ids != nullptr && !ids->empty(), "", "no weapon of " + EnumToString(type));
    }
    f.Rule("Avatar", "there is an avatar for hero creation");
    f.Check(!d.avatarDatas.empty(), "", "the table holds no avatar");
}

// Hands the visitor a table name prefix and the grade, level and enhance tables of one kind of
// equipment, for each weapon type, each armour type and the avatars. A template lets one visitor
// name the pointer types and another take them as auto.
template <class Visit>
void ForEachUpgradeTableSet(const GameData& d, Visit visit) {
    for (WeaponType type : kWeaponTypes) {
        // Weapon and armour tables are looked up by type, so a visitor has to expect null
        // pointers. The avatar tables further down are members of the data and their addresses are
        // not null.
        visit("Weapon/" + EnumToString(type), d.weaponGradeDatas.Find(type), d.weaponLevelDatas.Find(type),
              d.weaponEnhanceDatas.Find(type));
    }
    for (ArmorType type : kArmorTypes) {
        visit("Armor/" + EnumToString(type), d.armorGradeDatas.Find(type), d.armorLevelDatas.Find(type),
              d.armorEnhanceDatas.Find(type));
    }
    visit(std::string("Avatar/Avatar"), &d.avatarGradeDatas, &d.avatarLevelDatas, &d.avatarEnhanceDatas);
}

// Every step an owned piece can reach has its row: grades 1 to 10, levels 1 to the grade's maxLevel and
// enhances 0 to its maxEnhance.
void UpgradeStepsHaveRows(const GameData& d, Faults& f) {
    ForEachUpgradeTableSet(d, [&](const std::string& prefix,
                                  const OrderedMap<int32_t, EquipmentGradeDataPtr>* grades,
                                  const OrderedMap<int32_t, EquipmentLevelDataPtr>* levels,
                                  const OrderedMap<int32_t, EquipmentEnhanceDataPtr>* enhances) {
        f.Rule(prefix + "Grade", "every grade, level and enhance a piece can reach has its row");
        // One missing table skips the whole set, since the loops below read all three. It is
        // reported once, under the Grade table, and the visit goes on with the next set.
        if (grades == nullptr || levels == nullptr || enhances == nullptr) {
            f.Check(false, "", "a table of the set is missing");
            return;
        }
        for (int grade = 1; grade <= 10; ++grade) {
            const EquipmentGradeDataPtr* row = grades->Find(grade);
            // The end of the loop body leaves the Enhance table in force, so the name is set back
            // for each grade before its row is checked.
            f.Table(prefix + "Grade");
            if (row == nullptr) {
                f.Check(false, "grade " + Id(grade), "the grade has no row");
                // Without the row there are no caps to walk to, so only this grade is skipped.
                continue;
            }
            // A maxLevel of 0 is reported here, and the level loop below then does not run at all.
            // A maxEnhance of 0 is valid and still asks for the row of enhance 0.
            f.Check((*row)->maxLevel >= 1 && (*row)->maxEnhance >= 0, "grade " + Id(grade), "empty caps");
            f.Table(prefix + "Level");
            // Each grade is walked from the bottom up to its own cap, so a missing row is reported
            // once for each grade that reaches it. If level 15 is missing and three grades cap at
            // 10, 20 and 30, there are two faults, for the second and the third.
            for (int level = 1; level <= (*row)->maxLevel; ++level)
                f.Check(levels->Contains(level), "level " + Id(level),
                        "no row for grade " + Id(grade) + "'s cap");
            f.Table(prefix + "Enhance");
            // Starts at 0, the state of a piece not yet enhanced, so a cap of 5 asks for six rows.
            for (int enhance = 0; enhance <= (*row)->maxEnhance; ++enhance)
                f.Check(enhances->Contains(enhance), "enhance " + Id(enhance),
                        "no row for grade " + Id(grade) + "'s cap");
        }
    });
}

void UpgradeRequirementsExist(const GameData& d, Faults& f) {
    // Shared by the three tables through their common EquipmentData part. The gradeRow flag is
    // what forbids materials in grade rows.
    auto checkRow = [&](const std::string& row, const EquipmentData& data, bool gradeRow) {
        const UpgradeRequirement& req = data.upgradeRequirement;
        // A price with count 0 is taken as no price, so the item it names is not checked.
        if (req.item && req.item->count > 0)
            f.Check(ItemExists(d, req.item.get(), false), row, "the price names " + Describe(req.item.get()));
        // The ids and counts belong together by position, and an id of 0 marks an unused place
        // whose count is ignored. A material needs both an existing row and a count above 0.
        for (std::size_t i = 0; i < req.ids.size(); ++i) {
            if (req.ids[i] == 0)
                continue;
            // Grade rows count copies of the piece itself, so they name no material.
            f.Check(!gradeRow, row, "a grade row names material " + Id(req.ids[i]));
            f.Check(d.GetCombinableData(req.ids[i]) != nullptr && req.counts[i] > 0, row,
                    "material " + Id(req.ids[i]) + " does not exist or is counted 0");
        }
    };
    // The visitor takes its tables as auto because the three row types differ: only level rows
    // have a dungeon condition and only enhance rows have a chance.
    ForEachUpgradeTableSet(
        d, [&](const std::string& prefix, const auto* grades, const auto* levels, const auto* enhances) {
            const std::string rule = "upgrade requirements name existing materials, currencies and dungeons";
            // Null tables are passed over without a fault here, because UpgradeStepsHaveRows
            // already reports a set that lacks one.
            if (grades) {
                f.Rule(prefix + "Grade", rule);
                for (const auto& [value, row] : *grades)
                    checkRow("grade " + Id(value), *row, true);
            }
            if (levels) {
                f.Rule(prefix + "Level", rule);
                for (const auto& [value, row] : *levels) {
                    checkRow("level " + Id(value), *row, false);
                    // An id of 0 means that the level asks for no cleared dungeon.
                    f.Check(row->requireDungeonClearId == 0 || d.GetDungeonData(row->requireDungeonClearId),
                            "level " + Id(value),
                            "dungeon " + Id(row->requireDungeonClearId) + " does not exist");
                }
            }
            if (enhances) {
                f.Rule(prefix + "Enhance", rule);
                for (const auto& [value, row] : *enhances) {
                    checkRow("enhance " + Id(value), *row, false);
                    // Both ends are allowed, so 0 and 1000 pass while -1 and 1001 are faults.
                    f.Check(row->enhanceChance >= 0 && row->enhanceChance <= 1000, "enhance " + Id(value),
                            "the chance " + Id(row->enhanceChance) + " lies outside 0 to 1000");
                }
            }
        });
}

void FieldsChainTenDungeons(const GameData& d, Faults& f) {
    f.Rule("Field", "every field holds ten contiguous chained dungeons and rewards existing items");
    const auto fields = d.GetFieldDataList();
    f.Check(!fields.empty(), "", "the table holds no field");
    // Gathers the dungeons reached from any field. The Dungeon rule at the end of this function
    // reads it, so the fields have to be walked first.
    std::set<int> covered;
    for (const auto& field : fields) {
        const std::string row = Id(field->id);
        // Both ends count: dungeons 11 to 20 give 20 - 11 + 1 = 10.
        f.Check(field->dungeonEndId - field->dungeonStartId + 1 == 10, row,
                "the dungeon ids do not span ten");
        int id = field->dungeonStartId;
        // Follows nextId, not the running id, so a wrong link is reported and then followed as the
        // data has it. The fixed ten steps end the walk even when the chain loops.
        for (int step = 0; step < 10; ++step) {
            const DungeonDataPtr dungeon = d.GetDungeonData(id);
            if (!dungeon) {
                f.Check(false, row, "dungeon " + Id(id) + " does not exist");
                // A missing dungeon has no nextId to follow. The dungeons behind it are not marked
                // as covered by this field, so they may also show up below as lying in no field.
                break;
            }
            // The insert is part of the argument, so it takes place on each step, whether or not a
            // fault results. It answers false for an id met before, also when a chain leads back
            // into its own field.
            f.Check(covered.insert(id).second, row, "dungeon " + Id(id) + " lies in two fields");
            // The tenth dungeon is exempt: it may end the chain with 0 or lead on elsewhere.
            // Whether its target exists is left to the Dungeon rule below.
            if (step < 9)
                f.Check(dungeon->nextId == id + 1, row,
                        "dungeon " + Id(id) + " does not lead to the next id");
            id = dungeon->nextId;
        }
        // A condition of 0 means that the field depends on no other field.
        f.Check(field->conditionField == 0 || d.GetFieldData(field->conditionField), row,
                "the condition field " + Id(field->conditionField) + " does not exist");
        for (int i = 0; i < 3; ++i)
            f.Check(ItemExists(d, field->items[i].get(), false), row,
                    "the reward names " + Describe(field->items[i].get()));
    }
    // The guard keeps front() from being called on an empty list. An empty table has already been
    // reported at the top of this function.
    if (!fields.empty())
        f.Check(d.GetFieldData(fields.front()->conditionField) == nullptr, Id(fields.front()->id),
                "the first field is not open from the start");
    f.Rule("Dungeon", "every dungeon lies in a field and its chain ends");
    for (const auto& dungeon : d.GetDungeonDataList()) {
        // Relies on the covered set being complete, which holds only after the loop over all
        // fields.
        f.Check(covered.contains(dungeon->id), Id(dungeon->id), "the dungeon lies in no field");
        // A nextId of 0 ends a chain; any other value must name a dungeon.
        f.Check(dungeon->nextId == 0 || d.GetDungeonData(dungeon->nextId), Id(dungeon->id),
                "the next dungeon " + Id(dungeon->nextId) + " does not exist");
    }
}

// From the entry room (normal and advanced) some room without onward portals, which shows the exit
// portal, can be reached; every room, monster and box a room names exists.
void DungeonsLeadToAnExit(const GameData& d, Faults& f) {
    // A breadth-first search over the portals. It answers at the first exit it takes from the
    // queue, or at the first missing room, whichever comes first. If room 1 leads to 2 and 3, 2 is
    // an exit and 3 does not exist, room 2 is taken first and the answer is true; the DungeonRoom
    // rule reports the portal to room 3.
    auto reachesExit = [&](int start) {
        std::set<int> seen;
        std::deque<int> open{start};
        while (!open.empty()) {
            const int id = open.front();
            open.pop_front();
            // Rooms may lead back to each other. Skipping those already seen is what lets the
            // search end.
            if (!seen.insert(id).second)
                continue;
            const DungeonRoomDataPtr room = d.GetDungeonRoomData(id);
            if (!room)
                return false;
            // A portal of 0 or below leads nowhere. A room with an empty portal list counts as an
            // exit as well, since all_of is true for no elements.
            if (std::ranges::all_of(room->portals, [](int p) { return p <= 0; }))
                return true;
            for (int p : room->portals) {
                if (p > 0)
                    open.push_back(p);
            }
        }
        // The queue ran dry: the rooms that can be reached only lead to one another.
        return false;
    };
    f.Rule("Dungeon", "every dungeon leads from its entry rooms to an exit, costs stamina and has a clear "
                      "reward list");
    for (const auto& dungeon : d.GetDungeonDataList()) {
        const std::string row = Id(dungeon->id);
        f.Check(reachesExit(dungeon->enterRoomId), row,
                "the entry room " + Id(dungeon->enterRoomId) + " reaches no exit");
        f.Check(reachesExit(dungeon->enterAdvancedRoomId), row,
                "the advanced entry room " + Id(dungeon->enterAdvancedRoomId) + " reaches no exit");
        // The list of clear rewards is looked up under the dungeon's own id, so dungeon and reward
        // list ids have to agree.
        f.Check(d.GetRewardDataList(dungeon->id) != nullptr, row, "there is no clear reward list " + row);
        f.Check(dungeon->enterCost > 0, row, "the dungeon costs no stamina");
    }
    f.Rule("DungeonRoom", "every room names existing monsters, rooms and box lists and has a background");
    for (const auto& room : d.GetDungeonRoomDataList()) {
        const std::string row = Id(room->id);
        // In a dungeon room a monster id of 0 or below means an empty room. Challenge rooms below
        // have no such exception and need a monster each.
        f.Check(room->monsterId <= 0 || d.GetMonsterData(room->monsterId), row,
                "monster " + Id(room->monsterId) + " does not exist");
        for (int p : room->portals)
            f.Check(p <= 0 || d.GetDungeonRoomData(p), row, "the portal leads to missing room " + Id(p));
        // A rewardId of 0 means that the room has no boxes.
        f.Check(room->rewardId == 0 || d.GetRewardDataList(room->rewardId), row,
                "the box list " + Id(room->rewardId) + " does not exist");
        f.Check(!room->prefab.empty(), row, "the room has no background");
    }
    f.Rule("InfiniteBattle",
           "every challenge room names an existing monster and box list and has a background");
    for (const auto& room : d.GetChallengeRoomDataList()) {
        const std::string row = Id(room->id);
        f.Check(d.GetMonsterData(room->monsterId) != nullptr, row,
                "monster " + Id(room->monsterId) + " does not exist");
        f.Check(room->rewardId == 0 || d.GetRewardDataList(room->rewardId), row,
                "the box list " + Id(room->rewardId) + " does not exist");
        f.Check(!room->prefab.empty(), row, "the room has no background");
    }
}

void MonstersCanFight(const GameData& d, Faults& f) {
    // Maps each monster script to the weapon kind it is written for. A new script has to be
    // entered here, or its monsters are reported as having none.
    static const std::map<std::string, WeaponType, std::less<>> kScripts = {
        {"Battle.Monster.Sword.actor", WeaponType::Sword},
        {"Battle.Monster.OnehandSword.actor", WeaponType::OnehandSword},
        {"Battle.Monster.Axe.actor", WeaponType::Axe},
        {"Battle.Monster.Polearm.actor", WeaponType::Polearm},
        {"Battle.Monster.Axe_NonDefence.actor", WeaponType::Axe},
        {"Battle.Monster.Polearm_NonDefence.actor", WeaponType::Polearm}};
    f.Rule("Monster", "every monster runs a monster script of its weapon kind with a pattern, hp, attack and "
                      "a model, and plays no appearance show");
    f.Check(!d.monsterDatas.empty(), "", "the table holds no monster");
    for (const auto& [id, monster] : d.monsterDatas) {
        const std::string row = Id(id);
        const auto script = kScripts.find(monster->script);
        if (script == kScripts.end()) {
            f.Check(false, row, "the script " + monster->script + " is no monster script");
            // The remaining checks are skipped for this monster, since the next one reads the
            // weapon kind of the script that was found.
            continue;
        }
        f.Check(monster->weaponType == script->second, row, "the weapon kind differs from the script's");
        // Patterns 0 to 150 are the ordinary ones. Champion patterns are recognised by
        // IsChampionPattern and may lie outside that range.
        const bool champion = IsChampionPattern(monster->type);
        f.Check(champion || (monster->type >= 0 && monster->type <= 150), row,
                "the pattern " + Id(monster->type) + " does not exist");
        f.Check(monster->stats.hp > 0 && monster->stats.attackPower > 0, row,
                "the monster has no hp or attack");
        f.Check(!monster->prefab.empty() && !monster->weaponResorceName.empty(), row,
                "the monster lacks a model");
        // No monster state script plays an "appearance", and the show holds the duel until it is skipped.
        f.Check(!monster->hasAppearance, row, "the monster has an appearance show");
    }
    f.Rule("ChampionMonster", "every champion is a monster of a champion pattern with a reward list");
    // The ids come from the champion table, so each is first looked up among the monsters; without
    // that row there is no pattern to test.
    for (int id : d.GetChampionMonsterIDList()) {
        const MonsterDataPtr monster = d.GetMonsterData(id);
        if (!monster) {
            f.Check(false, Id(id), "monster " + Id(id) + " does not exist");
            continue;
        }
        f.Check(IsChampionPattern(monster->type), Id(id),
                "the pattern " + Id(monster->type) + " is no champion pattern");
        const ChampionMonsterDataPtr champion = d.GetChampionMonsterData(id);
        // The champion row may be null, so both checks test it before they read it. A missing row
        // therefore yields two faults, one for the list and one for the revision.
        f.Check(champion && d.GetRewardDataList(champion->rewardId) != nullptr, Id(id),
                "there is no reward list");
        f.Check(champion && champion->pointRevision > 0.0, Id(id), "the point revision is not above 0");
    }
}

void SkillsFillTheirSlots(const GameData& d, Faults& f) {
    f.Rule("Skill", "every skill has a known name and weapon kind and names existing materials and effects");
    for (const auto& [id, skill] : d.skillDatas) {
        const std::string row = Id(id);
        f.Check(std::ranges::find(kPackSkillNames, skill->name) != kPackSkillNames.end(), row,
                "the name " + skill->name + " is no skill");
        f.Check(skill->type != WeaponType::None, row, "the skill has no weapon kind");
        // A skill has three places for materials and three for effects; 0 marks an unused one.
        for (int i = 0; i < 3; ++i) {
            f.Check(skill->itemIds[i] == 0 || d.GetCombinableData(skill->itemIds[i]), row,
                    "material " + Id(skill->itemIds[i]) + " does not exist");
            f.Check(skill->effects[i] == 0 || d.GetEffectData(skill->effects[i]), row,
                    "effect " + Id(skill->effects[i]) + " does not exist");
        }
    }
    // The thousands part of the skill ids of a weapon kind: Sword with suffix 110 gives 100 * 1000
    // + 110 = 100110, and Polearm with 420 gives 103420.
    static const std::map<WeaponType, int> kPrefixes = {{WeaponType::Sword, 100},
                                                        {WeaponType::OnehandSword, 101},
                                                        {WeaponType::Axe, 102},
                                                        {WeaponType::Polearm, 103}};
    f.Rule("Skill", "every weapon kind has the fourteen skills once each, on slots its skill bar shows and "
                    "the rage gate leaves reachable");
    for (WeaponType type : kWeaponTypes) {
        const std::string kind = EnumToString(type);
        std::map<std::string, SkillDataPtr, std::less<>> byName;
        // The first skill of a name is kept and a second one is reported, so the slot rules below
        // work with one skill per name.
        for (const auto& s : d.GetSkillList(type))
            f.Check(byName.emplace(s->name, s).second, Id(s->id), kind + " has " + s->name + " twice");
        bool whole = true;
        for (std::string_view name : kPackSkillNames) {
            f.Check(byName.contains(name), "", kind + " lacks " + std::string(name));
            // Remembers whether any name was missing. The size test that follows also stops on a
            // surplus name: with all known names present plus an unknown one, the map is larger
            // than kPackSkillNames.
            whole = whole && byName.contains(name);
        }
        // The slot rules read every one of the fourteen: a kind that lacks one is named above.
        if (!whole || byName.size() != kPackSkillNames.size())
            continue;
        // Defending monsters of this kind learn the ids P110 ... P420.
        const auto known = kPrefixes.find(type);
        // A weapon kind without a prefix skips all that follows for it, the slot rules as well as
        // the ids.
        if (known == kPrefixes.end())
            continue;
        const int prefix = known->second;
        for (int suffix : {110, 120, 130, 140, 150, 160, 210, 220, 230, 240, 250, 260, 320, 420}) {
            const SkillDataPtr s = d.GetSkillData(prefix * 1000 + suffix);
            // The skill must also belong to this weapon kind, so an id that exists under another
            // kind is a fault.
            f.Check(s && s->type == type, Id(prefix * 1000 + suffix), "no " + kind + " skill of this id");
        }
        // A counter takes the place of the attack of its direction, and the idle offers the fast attack of
        // the stance in that same slot.
        for (const char* dir : {"left", "up", "right"}) {
            const SkillDataPtr& attack = byName.at(std::string("attack_") + dir);
            for (const char* family : {"counter_", "fast_attack_"}) {
                const SkillDataPtr& other = byName.at(std::string(family) + dir);
                // Only the last digit of a slot decides the button, so slots 1 and 11 share button
                // 1.
                f.Check(other->slot % 10 == attack->slot % 10, Id(other->id),
                        other->name + " is not in the slot of attack_" + dir);
            }
        }
        // The rage gate hides the slot a rage skill names (when below 10) whatever that slot holds: no
        // other skill of the kind may land there.
        for (const auto& [name, s] : byName) {
            // Skills without a rage cost gate nothing, and neither does a slot of 10 or more. If
            // attack_left has slot 1, fast_attack_left must end in 1 as well by the rule above. At
            // slot 1 it would gate the plain attack and fail here; at slot 11 it passes both
            // rules.
            if (SkillRageCost(name) == 0 || s->slot > 9)
                continue;
            for (const auto& [other, o] : byName) {
                // The last digit of the other skill is compared with the full slot of the gated
                // one, so a gated skill in slot 4 clashes with skills in 4 and in 14.
                f.Check(other == name || o->slot % 10 != s->slot, Id(o->id),
                        other + " shares slot " + Id(s->slot) + " with the gated " + name);
            }
        }
        // Every skill sits in a slot the skill bar has a button for.
        for (const auto& [name, s] : byName)
            f.Check(s->slot % 10 <= 5, Id(s->id), name + " lies in slot " + Id(s->slot));
    }
}

void RewardListsNameItems(const GameData& d, Faults& f) {
    f.Rule("Reward", "reward lists start at slot 1, weigh every row and name existing items");
    for (const auto& [id, list] : d.rewardDatas) {
        for (const auto& row : list) {
            // Null rows are passed over without a fault, here and in the count of days below.
            if (!row)
                continue;
            f.Check(row->slot >= 1, Id(id), "slot " + Id(row->slot));
            f.Check(row->ratio > 0, Id(id), "ratio " + Id(row->ratio) + " in slot " + Id(row->slot));
            f.Check(ItemExists(d, row->item.get(), false), Id(id),
                    "slot " + Id(row->slot) + " names " + Describe(row->item.get()));
        }
    }
    f.Rule("Reward",
           "the tutorial (7), time-window (8) and daily (9) lists exist; the daily one has seven days");
    for (int fixed : {7, 8, 9})
        f.Check(d.GetRewardDataList(fixed) != nullptr, Id(fixed), "the list is missing");
    if (const auto* daily = d.GetRewardDataList(9)) {
        // Counts distinct slots, not rows, because a day may offer several rows. Rows in slots 1,
        // 1, 2, 3, 4, 5, 6 and 7 make seven days.
        std::set<int> days;
        for (const auto& row : *daily) {
            if (row)
                days.insert(row->slot);
        }
        f.Check(days.size() == 7, "9",
                "the daily list offers " + Id(static_cast<long long>(days.size())) + " days");
    }
}

void MetaTablesNameItems(const GameData& d, Faults& f) {
    f.Rule("Product",
           "every product is paid in game currency or by advert and grants existing items or lists");
    for (const auto& product : d.GetProductDatas()) {
        const std::string row = Id(product->id);
        f.Check(product->buyType != BuyType::None, row, "the product has no way to pay");
        // The game runs offline and grants real-money products at once.
        f.Check(product->buyType != BuyType::Cash, row, "the product is sold for cash");
        f.Check(product->rewardID == 0 || d.GetRewardDataList(product->rewardID), row,
                "the reward list " + Id(product->rewardID) + " does not exist");
        // The item may be absent, since a product can grant a reward list instead. The next check
        // makes sure that at least one of the two is there.
        f.Check(ItemExists(d, product->item.get(), true), row,
                "the product names " + Describe(product->item.get()));
        f.Check(product->rewardID != 0 || (product->item && product->item->type != ItemType::None), row,
                "the product grants nothing");
        // The store reads the end time of an offer; one it cannot read is never offered.
        f.Check(product->endTime.empty() || ParseDateTime(product->endTime).has_value(), row,
                "the end time \"" + product->endTime + "\" is no date");
    }
    for (int fixed : {94001, 95001, 95002})
        f.Check(d.GetProductData(fixed) != nullptr, Id(fixed),
                "the product the game sells itself is missing");
    // One product paid by advert is enough. The fault names no row, since it concerns the table as
    // a whole.
    f.Check(std::ranges::any_of(d.GetProductDatas(), [](const auto& p) { return p->buyType == BuyType::AD; }),
            "", "no product is paid by advert");

    f.Rule("RepeatMission", "every mission has a type, a counter that something raises and existing rewards");
    for (const auto& mission : d.GetMissionDataList()) {
        const std::string row = Id(mission->id);
        // A "SlotNNCount" counter rises only for a product of sortNo NN whose reward list drops something.
        const std::string kind = EnumToString(mission->completeType);
        // The product number is read from the enum's name: "Slot12Count" has '1' and '2' at
        // positions 4 and 5, which gives 1 * 10 + 2 = 12. The length test keeps both positions
        // inside the string, and renaming such an enum value changes what is checked.
        if (kind.starts_with("Slot") && kind.size() >= 6) {
            const int sortNo = (kind[4] - '0') * 10 + (kind[5] - '0');
            f.Check(
                std::ranges::any_of(d.GetProductDatas(),
                                    [&](const auto& p) { return p->sortNo == sortNo && p->rewardID != 0; }),
                row, "no product raises " + kind);
        }
        f.Check(mission->missionType != MissionType::None && mission->completeType != CompleteType::None, row,
                "the mission has no type");
        if (mission->completeType == CompleteType::ConnectTime)
            f.Check(mission->completeValue >= 100, row, "the connect-time window is below 100");
        // The first reward is required and the second may be absent. The achievements below follow
        // the same scheme.
        f.Check(ItemExists(d, mission->rewardItems[0].get(), false) &&
                    ItemExists(d, mission->rewardItems[1].get(), true),
                row, "a reward names a missing item");
    }
    f.Rule("Achievements", "every achievement's phases rise and reward existing items");
    for (int id : d.GetAchievementIdList()) {
        const auto* phases = d.GetAchievementDataList(id);
        if (!phases)
            continue;
        // Starting at 0 makes the first phase need a value above 0. Equal values fail: phases 5,
        // 10, 10 give one fault.
        int previous = 0;
        for (const auto& phase : *phases) {
            f.Check(phase->completeValue > previous, Id(id), "the phases do not rise");
            previous = phase->completeValue;
            f.Check(ItemExists(d, phase->rewardItems[0].get(), false) &&
                        ItemExists(d, phase->rewardItems[1].get(), true),
                    Id(id), "a reward names a missing item");
        }
    }
    f.Rule("FreeReward", "every free reward phase has a time and an existing item");
    for (const auto& free : d.GetFreeRewardDataList())
        f.Check(free->time > 0.0f && ItemExists(d, free->item.get(), false), Id(free->phase),
                "no time or a missing item");
    f.Rule("Reborn", "rebirth starts at grade 1 and rewards existing items");
    for (const auto& [grade, reborn] : d.rebornDatas) {
        // A rebirth may leave reward places empty, so "no item" is allowed here.
        for (const auto& it : reborn->rewardItems)
            f.Check(ItemExists(d, it.get(), true), Id(grade), "the reward names " + Describe(it.get()));
    }
    f.Check(d.GetRebornData(1) != nullptr, "1", "there is no rebirth grade 1");
    f.Rule("RankReward", "every rank type has rewards of existing items");
    for (RankType type : {RankType::Type1, RankType::Type2, RankType::Type3}) {
        const auto* rows = d.GetRankRewardDataList(type);
        f.Check(rows != nullptr && !rows->empty(), "", "no rank rewards of " + EnumToString(type));
        // The missing list was reported on the line above; this guard only keeps the loop from
        // reading it.
        if (rows != nullptr) {
            for (const auto& row : *rows)
                f.Check(ItemExists(d, row->rewardItems[0].get(), false), row->textKey,
                        "the reward names a missing item");
        }
    }
    f.Rule("Decompose", "every weapon decomposes, into existing items, and only weapons and avatars do");
    for (const auto& [key, row] : d.decomposeDatas) {
        // The key holds only type and id. Grade and count are set to 1 so that the range tests of
        // ItemExists pass and its answer rests on the design row alone.
        const ItemData piece(key.first, key.second, 1, 1);
        f.Check((key.first == ItemType::Weapon || key.first == ItemType::Avatar) &&
                    ItemExists(d, &piece, false),
                Id(key.second), "the decomposed piece does not exist");
        f.Check(ItemExists(d, row->item.get(), false), Id(key.second),
                "the result names " + Describe(row->item.get()));
    }
    // The opposite direction: each weapon needs a decompose row. Avatars may have one but are not
    // required to.
    for (const auto& [id, weapon] : d.weaponDatas)
        f.Check(d.GetDecomposeData(ItemType::Weapon, id) != nullptr, Id(id),
                "weapon " + Id(id) + " cannot be decomposed");
    f.Rule("Combinable", "every dungeon a material names exists");
    for (const auto& [id, combinable] : d.combinableDatas) {
        // A 0 among the dungeons is an unused place.
        for (int dungeon : combinable->dungeons)
            f.Check(dungeon == 0 || d.GetDungeonData(dungeon), Id(id),
                    "dungeon " + Id(dungeon) + " does not exist");
    }
    f.Rule("Consumable", "every battle consumable type has its row, with a price");
    for (ConsumableType type :
         {ConsumableType::Attack, ConsumableType::Defence, ConsumableType::Healing,
          ConsumableType::Experience, ConsumableType::ClearTicket, ConsumableType::Revive}) {
        // Looked up by type and not by id, so what matters is that each battle type has a row and
        // that its price has a currency.
        const ConsumableDataPtr row = d.GetConsumableData(type);
        f.Check(row && row->priceType != CurrencyType::None, "", "no priced row of " + EnumToString(type));
    }
}

} // namespace

// The cost follows from the skill's name. Families match by prefix, while strong_attack_up and
// evade_attack must match in full, so any other strong attack costs 0. SkillsFillTheirSlots takes
// a cost above 0 as the sign of a gated skill, so a change here also changes which slots it
// accepts.
int SkillRageCost(std::string_view name) {
    if (name.starts_with("fast_attack_") || name.starts_with("block_"))
        return 1000;
    if (name == "strong_attack_up")
        return 2000;
    if (name == "evade_attack")
        return 500;
    if (name.starts_with("counter_"))
        return 5;
    return 0;
}

// A fault of a whole table has no row, and that part is left out. With a row it reads like "Level,
// row 4: level 3 was due (rule: ...)".
std::string PackFault::ToString() const {
    std::string text = table;
    if (!row.empty())
        text += ", row " + row;
    return text + ": " + fault + " (rule: " + rule + ")";
}

// Returns the faults in the order the rules run; an empty list means that no rule found one.
std::vector<PackFault> CheckPackRules(const GameData& data) {
    using Rule = void (*)(const GameData&, Faults&);
    // A new rule takes effect only once it is listed here. The order decides the order of the
    // report, not the outcome, since no rule uses the results of another.
    static constexpr Rule kRules[] = {TablesHoldRows,           LevelsRise,
                                      EquipmentForEveryKind,    UpgradeStepsHaveRows,
                                      UpgradeRequirementsExist, FieldsChainTenDungeons,
                                      DungeonsLeadToAnExit,     MonstersCanFight,
                                      SkillsFillTheirSlots,     RewardListsNameItems,
                                      MetaTablesNameItems};
    std::vector<PackFault> out;
    // One collector serves all rules, which is why each rule has to set its own names at its
    // start.
    Faults faults(out);
    for (Rule rule : kRules) {
        // A rule that trips over data it did not expect is a fault of the pack, never an end of the
        // check: it is reported where it stopped and the next rule runs.
        try {
            // Only exceptions derived from std::exception are caught. Reading through a null
            // pointer is not one of them, so the null tests inside the rules are still needed.
            rule(data, faults);
        } catch (const std::exception& error) {
            // The faults the rule had recorded before it threw are kept; this one is added after
            // them.
            faults.Stopped(error.what());
        }
    }
    return out;
}

} // namespace qorn

/*
 * Turns the design table's field rows into a list of shared Field objects and derives each one's
 * clear and open state from the player's dungeon records. Initialize fills the list and runs
 * Update; after a change to GameInfo::dungeonClearList the flags stay as they were until Update
 * runs again. The lookups walk that list and consult the design rows for dungeon ranges, so before
 * Initialize or after Clear they find nothing.
 */
#include "state/FieldTable.h"

#include "data/GameData.h"
#include "state/GameInfo.h"

namespace qorn {

namespace {
// Serves both as the maximum given to a field and as the exact count that marks it clear: 9
// records leave it uncleared, 10 clear it.
constexpr int32_t kDungeonsPerField = 10;
}

void FieldTable::Initialize() {
    fieldList.clear();
    for (const FieldDataPtr& row : GameData::instance().GetFieldDataList()) {
        auto field = std::make_shared<Field>();
        // The index is the list size before the push, so it equals the position in fieldList. The
        // next and previous lookups rely on that, so the list must not be reordered.
        field->index = static_cast<int32_t>(fieldList.size());
        field->id = row->id;
        fieldList.push_back(std::move(field));
    }
    Update();
}

void FieldTable::Update() {
    for (const FieldPtr& field : fieldList) {
        field->Reset();
        // The clear flag has to be set before the open flags that depend on it: OpenSetting reads
        // the condition field's clear, which is already fresh when that field stands earlier in
        // the list.
        ClearSetting(*field);
        OpenSetting(*field);
    }
}

void FieldTable::ClearSetting(Field& field) {
    FieldDataPtr row = GameData::instance().GetFieldData(field.id);
    if (!row) {
        return;
    }
    field.dungeonMaxCount = kDungeonsPerField;
    field.dungeonClearCount = 0;
    // Both ends of the id range count. Records are counted, not distinct ids, so the list must
    // hold one record per dungeon.
    for (const auto& record : *GameInfo::dungeonClearList) {
        if (record && record->id >= row->dungeonStartId && record->id <= row->dungeonEndId) {
            ++field.dungeonClearCount;
        }
    }
    field.clear = field.dungeonClearCount == kDungeonsPerField;
}

void FieldTable::OpenSetting(Field& field) {
    const GameData& data = GameData::instance();
    FieldDataPtr row = data.GetFieldData(field.id);
    // A conditionField without a design row means no condition, and the field is open. The same
    // holds when the row exists but the list has no such field.
    if (row && data.GetFieldData(row->conditionField)) {
        FieldPtr condition = FindFieldInfo(row->conditionField);
        field.open = condition ? condition->clear : true;
        return;
    }
    field.open = true;
}

FieldTable::FieldPtr FieldTable::FindFieldInfo(int32_t id) {
    for (const FieldPtr& field : fieldList) {
        if (field->id == id) {
            return field;
        }
    }
    return nullptr;
}

FieldTable::FieldPtr FieldTable::GetNextField(const Field* currentField) {
    if (!currentField) {
        return nullptr;
    }
    auto next = static_cast<std::size_t>(currentField->index) + 1;
    // The sign check matters because -1 cast to size_t and raised by one wraps to 0, which would
    // answer the first field. With 5 fields, index 4 gives next 5 and the result is null.
    return currentField->index >= 0 && next < fieldList.size() ? fieldList[next] : nullptr;
}

FieldTable::FieldPtr FieldTable::GetNextField(int32_t id) {
    return GetNextField(FindFieldInfo(id).get());
}

FieldTable::FieldPtr FieldTable::GetPrevField(const Field* currentField) {
    // Index 0 is turned away before the subtraction, which would otherwise wrap around.
    if (!currentField || currentField->index <= 0) {
        return nullptr;
    }
    auto prev = static_cast<std::size_t>(currentField->index) - 1;
    return prev < fieldList.size() ? fieldList[prev] : nullptr;
}

FieldTable::FieldPtr FieldTable::GetPrevField(int32_t id) {
    return GetPrevField(FindFieldInfo(id).get());
}

bool FieldTable::IsFirstField(int32_t id) {
    FieldPtr field = FindFieldInfo(id);
    return field && field->index == 0;
}

bool FieldTable::IsLastField(int32_t id) {
    FieldPtr field = FindFieldInfo(id);
    return field && field->index >= static_cast<int32_t>(fieldList.size()) - 1;
}

// Answers 0 when no field's inclusive range holds the dungeon; the first match in list order wins.
int32_t FieldTable::GetDungeonIdToFieldId(int32_t dungeonId) {
    const GameData& data = GameData::instance();
    for (const FieldPtr& field : fieldList) {
        FieldDataPtr row = data.GetFieldData(field->id);
        if (row && row->dungeonStartId <= dungeonId && dungeonId <= row->dungeonEndId) {
            return field->id;
        }
    }
    return 0;
}

FieldTable::FieldPtr FieldTable::GetFieldInfoByDungeonId(int32_t dungeonId) {
    return FindFieldInfo(GetDungeonIdToFieldId(dungeonId));
}

bool FieldTable::IsFieldOpen(int32_t dungeonId) {
    FieldPtr field = GetFieldInfoByDungeonId(dungeonId);
    return field && field->open;
}

bool FieldTable::IsLastDungeonInField(int32_t dungeonId) {
    // A dungeon is last when its successor belongs to another field: if 20 lies in field 2 and its
    // successor in field 3, 2 != 3 gives true. Two dungeons outside every range both map to 0 and
    // give false.
    return GetDungeonIdToFieldId(dungeonId) !=
           GetDungeonIdToFieldId(GameData::instance().GetNextDungeonId(dungeonId));
}

bool FieldTable::IsLastDungeonInField(int32_t dungeonId, int32_t fieldIndex) {
    if (!IsLastDungeonInField(dungeonId)) {
        return false;
    }
    FieldPtr field = GetFieldInfoByDungeonId(dungeonId);
    return field && field->index == fieldIndex;
}

int32_t FieldTable::GetFieldIdToDungeonId(int32_t fieldId, int32_t index) {
    FieldPtr field = FindFieldInfo(fieldId);
    FieldDataPtr row = GameData::instance().GetFieldData(fieldId);
    if (!field || !row) {
        return 0;
    }
    int32_t dungeonId = row->dungeonStartId;
    // The index counts from zero: 0 answers the start dungeon, 3 follows the successor chain three
    // times. The chain is used instead of adding to the id, so ids need not be consecutive.
    for (int32_t step = 0; step < index && step < field->dungeonMaxCount; ++step) {
        dungeonId = GameData::instance().GetNextDungeonId(dungeonId);
        if (dungeonId == 0) {
            return 0;
        }
    }
    return dungeonId;
}

bool FieldTable::IsExistFieldReward() {
    const GameData& data = GameData::instance();
    for (const FieldPtr& field : fieldList) {
        FieldDataPtr row = data.GetFieldData(field->id);
        if (!row) {
            continue;
        }
        int32_t stars = GameInfo::GetFieldStarCount(field->id);
        std::shared_ptr<FieldRewardInfo> reward = GameInfo::GetFieldRewardInfo(field->id);
        // Without a reward record nothing has been taken yet, so every bit reads as free.
        int32_t flags = reward ? reward->rewardFlag : 0;
        for (std::size_t j = 0; j < row->completeValues.size(); ++j) {
            // Threshold j owns bit j. With flags 1 and stars enough for the second threshold, j =
            // 0 is skipped as taken, and j = 1 tests bit 2, finds it clear and answers true.
            int32_t bit = 1 << j; // Depth_1, Depth_2, Depth_3
            if (stars >= row->completeValues[j] && (flags & bit) == 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace qorn

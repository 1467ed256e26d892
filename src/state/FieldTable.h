#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace qorn {

// The fields of the world in design-table order, with how many of their dungeons are cleared, whether
// the field is cleared (exactly ten dungeons) and whether it is open.
class FieldTable {
public:
    FieldTable() = delete;

    class Field {
    public:
        int32_t id = 0;
        int32_t index = 0;
        int32_t dungeonClearCount = 0;
        int32_t dungeonMaxCount = 0;
        bool clear = false;
        bool open = false;

        void Reset() {
            clear = open = false;
            dungeonClearCount = dungeonMaxCount = 0;
        }
    };
    using FieldPtr = std::shared_ptr<Field>;

    static inline std::vector<FieldPtr> fieldList;

    static void Initialize();
    static void Update();
    static void ClearSetting(Field& field);
    static void OpenSetting(Field& field);
    static void Clear() { fieldList.clear(); }

    static FieldPtr FindFieldInfo(int32_t id);
    static const std::vector<FieldPtr>& GetFieldList() { return fieldList; }
    static FieldPtr GetNextField(const Field* currentField);
    static FieldPtr GetNextField(int32_t id);
    static FieldPtr GetPrevField(const Field* currentField);
    static FieldPtr GetPrevField(int32_t id);
    static bool IsFirstField(int32_t id);
    static bool IsLastField(int32_t id);
    static int32_t GetDungeonIdToFieldId(int32_t dungeonId);
    static FieldPtr GetFieldInfoByDungeonId(int32_t dungeonId);
    static bool IsFieldOpen(int32_t dungeonId);
    static bool IsLastDungeonInField(int32_t dungeonId);
    static bool IsLastDungeonInField(int32_t dungeonId, int32_t fieldIndex);
    static int32_t GetFieldIdToDungeonId(int32_t fieldId, int32_t index);
    // Some field has a star reward reached and not yet taken.
    static bool IsExistFieldReward();
};

} // namespace qorn

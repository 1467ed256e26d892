#pragma once

#include "data/Enums.h"
#include "data/Json.h"

#include <cstdint>
#include <memory>

namespace qorn {

// A reference to an item: what tables, rewards and the store name (kind, design id, grade, count).
class ItemData {
public:
    ItemType type = ItemType::None;
    int32_t itemId = 0;
    int32_t grade = 0;
    int32_t count = 0;

    ItemData() = default;
    ItemData(ItemType type, int32_t itemId, int32_t grade, int32_t count)
        : type(type)
        , itemId(itemId)
        , grade(grade)
        , count(count) {}

    void Copy(const ItemData& other);
    std::shared_ptr<ItemData> Clone() const;
    void Clear();

    // Keys "type" (name), "itemId", "grade", "count". A missing key keeps the field.
    void LoadFromJsonData(const Json& object);
    Json SaveToJsonData() const;
    void ReadJson(JsonFields::TextReader& in);
    void WriteJson(JsonFields::TextWriter& out) const;

    friend bool operator==(const ItemData&, const ItemData&) = default;
};

using ItemDataPtr = std::shared_ptr<ItemData>;
// A reference held by a design record: read-only.
using ItemDataConstPtr = std::shared_ptr<const ItemData>;

} // namespace qorn

#include "state/ItemData.h"

namespace qorn {

void ItemData::Copy(const ItemData& other) {
    itemId = other.itemId;
    type = other.type;
    count = other.count;
    grade = other.grade;
}

std::shared_ptr<ItemData> ItemData::Clone() const {
    return std::make_shared<ItemData>(type, itemId, grade, count);
}

void ItemData::Clear() {
    *this = ItemData();
}

void ItemData::LoadFromJsonData(const Json& object) {
    if (object.is_null()) {
        return;
    }
    if (!object.is_object()) {
        throw JsonReadError("an item reference should be an object");
    }
    JsonField::ReadEnum(object, "type", type);
    JsonField::ReadInt(object, "itemId", itemId);
    JsonField::ReadInt(object, "grade", grade);
    JsonField::ReadInt(object, "count", count);
}

Json ItemData::SaveToJsonData() const {
    Json object = Json::object();
    object["type"] = JsonField::WriteEnum(type);
    object["itemId"] = itemId;
    object["grade"] = grade;
    object["count"] = count;
    return object;
}

} // namespace qorn

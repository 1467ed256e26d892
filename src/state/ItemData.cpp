/*
 * Copies, resets and serializes a single item record. One field table drives both the Json object
 * methods and the text reader and writer, so the two routes share the same keys.
 */
#include "state/ItemData.h"

#include "data/JsonFields.h"

namespace qorn {

namespace {

using JsonFields::Field;

// A new member that has to be saved needs an entry here, and also a place in Copy and Clone, which
// name the fields by hand.
constexpr auto kItemDataFields =
    std::tuple{Field<ItemData>("type", &ItemData::type), Field<ItemData>("itemId", &ItemData::itemId),
               Field<ItemData>("grade", &ItemData::grade), Field<ItemData>("count", &ItemData::count)};

} // namespace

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
    JsonFields::ReadFields(object, *this, kItemDataFields);
}

Json ItemData::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kItemDataFields);
}

void ItemData::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kItemDataFields);
}

void ItemData::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kItemDataFields);
}

} // namespace qorn

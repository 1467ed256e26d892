/*
 * Fills a mail record from JSON and turns two kinds of log record into JSON objects. Loading
 * writes straight into the record field by field, so an error thrown midway leaves the earlier
 * fields already changed.
 */
#include "foundation/spare/SpareRecords.h"

namespace qorn {

void MailItem::LoadFromJsonData(const Json& json) {
    if (json.is_null())
        return;
    if (!json.is_object())
        JsonField::ThrowExpected("a mail item object", json);
    // A mail id may come as a number; it is kept as its text.
    if (auto id = json.find("mailId"); id != json.end() && id->is_number_integer())
        mailID = id->dump();
    else
        JsonField::ReadString(json, "mailId", mailID);
    JsonField::ReadString(json, "message", message);
    JsonField::ReadString(json, "sender", sender);
    JsonField::ReadBool(json, "confirmation", confirmation);
    std::string itemText;
    if (json.contains("item")) {
        JsonField::ReadString(json, "item", itemText);
        // The `false` turns parse exceptions off: bad text comes back as a discarded value and is
        // reported below as a JsonReadError.
        Json item = Json::parse(itemText, nullptr, false);
        if (item.is_discarded() || !item.is_object())
            throw JsonReadError({}, "item", "the JSON text of an item reference object");
        // The pointer is public and may have been cleared. An existing item is filled in place, so
        // other holders of it see the change.
        if (!rewardItem)
            rewardItem = std::make_shared<ItemData>();
        rewardItem->LoadFromJsonData(item);
    }
}

Json EquipmentLogData::SaveToJsonData() const {
    Json object = Json::object();
    object["equipmentType"] = equipmentType;
    object["level"] = level;
    object["grade"] = grade;
    object["enchant"] = enchant;
    return object;
}

Json AbilityLogData::SaveToJsonData() const {
    Json object = Json::object();
    object["abilityType"] = abilityType;
    object["count"] = count;
    object["level"] = level;
    object["grade"] = grade;
    return object;
}

} // namespace qorn

#include "state/ItemInfo.h"

#include <algorithm>

namespace qorn {
namespace {

// A null value is no object and reads as nothing; any other value that is no object is a broken save.
bool IsReadable(const Json& object, const char* what) {
    if (object.is_null()) {
        return false;
    }
    if (!object.is_object()) {
        throw JsonReadError(std::string(what) + " should be an object");
    }
    return true;
}

} // namespace

bool ItemInfo::IsEquipable() const {
    ItemType type = GetItemType();
    return type == ItemType::Weapon || type == ItemType::Armor || type == ItemType::Avatar;
}

void EquipmentInfo::LoadFromJsonData(const Json& object) {
    if (!IsReadable(object, "an equipment record")) {
        return;
    }
    JsonField::ReadInt(object, "uid", uid);
    JsonField::ReadInt(object, "id", id);
    JsonField::ReadInt(object, "grade", grade);
    JsonField::ReadInt(object, "level", level);
    JsonField::ReadInt(object, "enhance", enhance);
    // Held in its 16-bit range rather than wrapped: a damaged count must not turn small.
    int64_t failCount = enhanceFailCount;
    JsonField::ReadInt(object, "enhanceFailCount", failCount);
    enhanceFailCount = static_cast<uint16_t>(std::clamp<int64_t>(failCount, 0, 65535));
}

Json EquipmentInfo::SaveToJsonData() const {
    Json object = Json::object();
    object["uid"] = uid;
    object["id"] = id;
    object["grade"] = grade;
    object["level"] = level;
    object["enhance"] = enhance;
    object["enhanceFailCount"] = enhanceFailCount;
    return object;
}

void WeaponInfo::LoadFromJsonData(const Json& object) {
    if (!IsReadable(object, "a weapon record")) {
        return;
    }
    EquipmentInfo::LoadFromJsonData(object);
    JsonField::ReadEnum(object, "type", type);
}

Json WeaponInfo::SaveToJsonData() const {
    Json object = EquipmentInfo::SaveToJsonData();
    object["type"] = JsonField::WriteEnum(type);
    return object;
}

void ArmorInfo::LoadFromJsonData(const Json& object) {
    if (!IsReadable(object, "an armour record")) {
        return;
    }
    EquipmentInfo::LoadFromJsonData(object);
    JsonField::ReadEnum(object, "type", type);
}

Json ArmorInfo::SaveToJsonData() const {
    Json object = EquipmentInfo::SaveToJsonData();
    object["type"] = JsonField::WriteEnum(type);
    return object;
}

PartsType ArmorInfo::GetPartsType() const {
    // The first eight parts carry the armour types' names and numbers.
    std::optional<PartsType> part = EnumFromName<PartsType>(EnumName(type));
    return part.value_or(PartsType::Headgear);
}

void CombinableInfo::LoadFromJsonData(const Json& object) {
    if (!IsReadable(object, "a combinable record")) {
        return;
    }
    JsonField::ReadInt(object, "id", id);
    JsonField::ReadInt(object, "count", count);
}

Json CombinableInfo::SaveToJsonData() const {
    Json object = Json::object();
    object["id"] = id;
    object["count"] = count;
    return object;
}

std::shared_ptr<CombinableInfo> CombinableInfo::Clone() const {
    auto copy = std::make_shared<CombinableInfo>();
    copy->id = id;
    copy->count = count;
    return copy;
}

void ConsumableInfo::LoadFromJsonData(const Json& object) {
    if (!IsReadable(object, "a consumable record")) {
        return;
    }
    JsonField::ReadInt(object, "id", id);
    JsonField::ReadInt(object, "count", count);
}

Json ConsumableInfo::SaveToJsonData() const {
    Json object = Json::object();
    object["id"] = id;
    object["count"] = count;
    return object;
}

std::shared_ptr<ConsumableInfo> ConsumableInfo::Clone() const {
    auto copy = std::make_shared<ConsumableInfo>();
    copy->id = id;
    copy->count = count;
    return copy;
}

void CurrencyInfo::LoadFromJsonData(const Json& object) {
    if (!IsReadable(object, "a currency record")) {
        return;
    }
    JsonField::ReadEnum(object, "type", type);
    JsonField::ReadInt(object, "id", id);
    JsonField::ReadInt(object, "value", value);
}

Json CurrencyInfo::SaveToJsonData() const {
    Json object = Json::object();
    object["type"] = JsonField::WriteEnum(type);
    object["id"] = id;
    object["value"] = value;
    return object;
}

void AbilityInfo::LoadFromJsonData(const Json& object) {
    if (!IsReadable(object, "an ability record")) {
        return;
    }
    JsonField::ReadInt(object, "id", id);
    JsonField::ReadInt(object, "count", count);
    JsonField::ReadInt(object, "grade", grade);
    JsonField::ReadInt(object, "level", level);
}

Json AbilityInfo::SaveToJsonData() const {
    Json object = Json::object();
    object["id"] = id;
    object["count"] = count;
    object["grade"] = grade;
    object["level"] = level;
    return object;
}

std::shared_ptr<AbilityStats> AbilityInfo::GetAbilityStats() const {
    auto stats = std::make_shared<AbilityStats>();
    stats->id = id;
    stats->level = level;
    stats->grade = grade;
    return stats;
}

void ExpInfo::LoadFromJsonData(const Json& object) {
    if (!IsReadable(object, "an exp record")) {
        return;
    }
    JsonField::ReadInt(object, "value", value);
}

Json ExpInfo::SaveToJsonData() const {
    Json object = Json::object();
    object["value"] = value;
    return object;
}

} // namespace qorn

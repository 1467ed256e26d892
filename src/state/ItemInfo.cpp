/*
 * Converts owned-item records to and from JSON, each concrete record through one constant table
 * that pairs keys with members. The same table drives a Json object in and out (LoadFromJsonData,
 * SaveToJsonData) and document text in and out (ReadJson, WriteJson), so both forms agree on keys
 * and order. Weapons and armour extend the shared equipment keys, and avatars inherit the
 * equipment methods unchanged. A few helpers copy records, build ability stats and match armour to
 * a part.
 */
#include "state/ItemInfo.h"

#include "data/JsonFields.h"

namespace qorn {
namespace {

using JsonFields::Field;

// Each record's keys, in the order they are written.
template <typename R>
constexpr auto EquipmentFields() {
    // Field is instantiated on R, not on EquipmentInfo, so that these entries can be joined with
    // those of a derived record and applied to the same object. Pointers to EquipmentInfo members
    // convert implicitly to members of R, which must be EquipmentInfo or derive from it.
    return std::tuple{Field<R>("uid", &EquipmentInfo::uid),
                      Field<R>("id", &EquipmentInfo::id),
                      Field<R>("grade", &EquipmentInfo::grade),
                      Field<R>("level", &EquipmentInfo::level),
                      Field<R>("enhance", &EquipmentInfo::enhance),
                      Field<R>("enhanceFailCount", &EquipmentInfo::enhanceFailCount)};
}
constexpr auto kEquipmentFields = EquipmentFields<EquipmentInfo>();
// The joined tuple puts type after the six shared keys. It is the WeaponType; the ItemType comes
// from GetItemType and is not stored.
constexpr auto kWeaponFields =
    std::tuple_cat(EquipmentFields<WeaponInfo>(), std::tuple{Field<WeaponInfo>("type", &WeaponInfo::type)});
constexpr auto kArmorFields =
    std::tuple_cat(EquipmentFields<ArmorInfo>(), std::tuple{Field<ArmorInfo>("type", &ArmorInfo::type)});
constexpr auto kCombinableFields = std::tuple{Field<CombinableInfo>("id", &CombinableInfo::id),
                                              Field<CombinableInfo>("count", &CombinableInfo::count)};
constexpr auto kConsumableFields = std::tuple{Field<ConsumableInfo>("id", &ConsumableInfo::id),
                                              Field<ConsumableInfo>("count", &ConsumableInfo::count)};
constexpr auto kCurrencyFields =
    std::tuple{Field<CurrencyInfo>("type", &CurrencyInfo::type), Field<CurrencyInfo>("id", &CurrencyInfo::id),
               Field<CurrencyInfo>("value", &CurrencyInfo::value)};
// A new record starts at grade 1 and level 1, so an object without those keys leaves them at 1,
// not 0.
constexpr auto kAbilityFields = std::tuple{
    Field<AbilityInfo>("id", &AbilityInfo::id), Field<AbilityInfo>("count", &AbilityInfo::count),
    Field<AbilityInfo>("grade", &AbilityInfo::grade), Field<AbilityInfo>("level", &AbilityInfo::level)};
constexpr auto kExpFields = std::tuple{Field<ExpInfo>("value", &ExpInfo::value)};

} // namespace

// Fallback for a record that overrides just the Json pair: the whole value is taken from the text
// and handed to the virtual LoadFromJsonData. Records with a table override this and read through
// ReadFieldsText.
void ItemInfo::ReadJson(JsonFields::TextReader& in) {
    LoadFromJsonData(in.Value());
}

void ItemInfo::WriteJson(JsonFields::TextWriter& out) const {
    out.Value(SaveToJsonData());
}

// Decides by the virtual GetItemType, not by the C++ class: a plain EquipmentInfo inherits
// ItemType::None and gives false.
bool ItemInfo::IsEquipable() const {
    ItemType type = GetItemType();
    return type == ItemType::Weapon || type == ItemType::Armor || type == ItemType::Avatar;
}

// Absent keys leave their members as they were, so loading into a record already in use mixes old
// and new values.
void EquipmentInfo::LoadFromJsonData(const Json& object) {
    JsonFields::ReadFields(object, *this, kEquipmentFields);
}

Json EquipmentInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kEquipmentFields);
}

void EquipmentInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kEquipmentFields);
}

void EquipmentInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kEquipmentFields);
}

// Replaces the EquipmentInfo version instead of calling it, since kWeaponFields already holds the
// shared keys. The other three JSON methods need the same override: one left to the base would
// skip type without an error.
void WeaponInfo::LoadFromJsonData(const Json& object) {
    JsonFields::ReadFields(object, *this, kWeaponFields);
}

Json WeaponInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kWeaponFields);
}

void WeaponInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kWeaponFields);
}

void WeaponInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kWeaponFields);
}

void ArmorInfo::LoadFromJsonData(const Json& object) {
    JsonFields::ReadFields(object, *this, kArmorFields);
}

Json ArmorInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kArmorFields);
}

void ArmorInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kArmorFields);
}

void ArmorInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kArmorFields);
}

// Goes through the enumerator's name, so ArmorType::Headgear becomes PartsType::Headgear. Renaming
// an enumerator in one enumeration alone sends that armour to the fallback below.
PartsType ArmorInfo::GetPartsType() const {
    // The first eight parts carry the armour types' names and numbers.
    std::optional<PartsType> part = EnumFromName<PartsType>(EnumName(type));
    return part.value_or(PartsType::Headgear);
}

void CombinableInfo::LoadFromJsonData(const Json& object) {
    JsonFields::ReadFields(object, *this, kCombinableFields);
}

Json CombinableInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kCombinableFields);
}

void CombinableInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kCombinableFields);
}

void CombinableInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kCombinableFields);
}

// Copies member by member into a separate record. A member added to the class must be added here
// too, or the copy keeps its default.
std::shared_ptr<CombinableInfo> CombinableInfo::Clone() const {
    auto copy = std::make_shared<CombinableInfo>();
    copy->id = id;
    copy->count = count;
    return copy;
}

void ConsumableInfo::LoadFromJsonData(const Json& object) {
    JsonFields::ReadFields(object, *this, kConsumableFields);
}

Json ConsumableInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kConsumableFields);
}

void ConsumableInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kConsumableFields);
}

void ConsumableInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kConsumableFields);
}

std::shared_ptr<ConsumableInfo> ConsumableInfo::Clone() const {
    auto copy = std::make_shared<ConsumableInfo>();
    copy->id = id;
    copy->count = count;
    return copy;
}

void CurrencyInfo::LoadFromJsonData(const Json& object) {
    JsonFields::ReadFields(object, *this, kCurrencyFields);
}

Json CurrencyInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kCurrencyFields);
}

void CurrencyInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kCurrencyFields);
}

void CurrencyInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kCurrencyFields);
}

void AbilityInfo::LoadFromJsonData(const Json& object) {
    JsonFields::ReadFields(object, *this, kAbilityFields);
}

Json AbilityInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kAbilityFields);
}

void AbilityInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kAbilityFields);
}

void AbilityInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kAbilityFields);
}

// Builds a new object on each call, so a later change of level or grade here does not reach stats
// handed out before. The spare-copy count is not passed on.
std::shared_ptr<AbilityStats> AbilityInfo::GetAbilityStats() const {
    auto stats = std::make_shared<AbilityStats>();
    stats->id = id;
    stats->level = level;
    stats->grade = grade;
    return stats;
}

// Experience has a value but no id, so GetItemId stays at the base's 0 and the object holds a
// single key.
void ExpInfo::LoadFromJsonData(const Json& object) {
    JsonFields::ReadFields(object, *this, kExpFields);
}

Json ExpInfo::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kExpFields);
}

void ExpInfo::ReadJson(JsonFields::TextReader& in) {
    JsonFields::ReadFieldsText(in, *this, kExpFields);
}

void ExpInfo::WriteJson(JsonFields::TextWriter& out) const {
    JsonFields::WriteFieldsText(out, *this, kExpFields);
}

} // namespace qorn

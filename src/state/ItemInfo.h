#pragma once

#include "data/AbilityStats.h"
#include "data/Enums.h"
#include "data/Json.h"

#include <cstdint>
#include <memory>

namespace qorn {

// Owned items. Each record reads and writes its own JSON object in the saved account: the writer sets
// every key in a fixed order (enumerations as names), the reader takes each key only when present and
// throws JsonReadError for a key of the wrong kind or an unknown name. A null object reads as nothing.
class ItemInfo {
public:
    virtual ~ItemInfo() = default;

    virtual ItemType GetItemType() const { return ItemType::None; }
    virtual int32_t GetItemId() const { return 0; }
    virtual int32_t GetItemCount() const { return 0; }
    virtual void LoadFromJsonData(const Json& object) {}
    virtual Json SaveToJsonData() const { return Json::object(); }
    // The same object straight from and to the text of a document.
    virtual void ReadJson(JsonFields::TextReader& in);
    virtual void WriteJson(JsonFields::TextWriter& out) const;

    bool IsEquipable() const;
};

// One piece of equipment: every copy has a record of its own, told apart by uid.
class EquipmentInfo : public ItemInfo {
public:
    int32_t uid = 0;
    int32_t id = 0;
    int32_t grade = 0;
    int32_t level = 0;
    int32_t enhance = 0;
    uint16_t enhanceFailCount = 0; // failed enhance attempts since the last success

    int32_t GetItemId() const override { return id; }
    int32_t GetItemCount() const override { return 0; }
    void LoadFromJsonData(const Json& object) override;
    Json SaveToJsonData() const override;
    void ReadJson(JsonFields::TextReader& in) override;
    void WriteJson(JsonFields::TextWriter& out) const override;
    virtual PartsType GetPartsType() const { return PartsType::Headgear; }
};

class WeaponInfo : public EquipmentInfo {
public:
    WeaponType type = WeaponType::None;

    ItemType GetItemType() const override { return ItemType::Weapon; }
    void LoadFromJsonData(const Json& object) override;
    Json SaveToJsonData() const override;
    void ReadJson(JsonFields::TextReader& in) override;
    void WriteJson(JsonFields::TextWriter& out) const override;
    PartsType GetPartsType() const override { return PartsType::Weapon; }
};

class ArmorInfo : public EquipmentInfo {
public:
    ArmorType type = ArmorType::Headgear;

    ItemType GetItemType() const override { return ItemType::Armor; }
    void LoadFromJsonData(const Json& object) override;
    Json SaveToJsonData() const override;
    void ReadJson(JsonFields::TextReader& in) override;
    void WriteJson(JsonFields::TextWriter& out) const override;
    // The part of the same name as the armour type.
    PartsType GetPartsType() const override;
};

class AvatarInfo : public EquipmentInfo {
public:
    ItemType GetItemType() const override { return ItemType::Avatar; }
    PartsType GetPartsType() const override { return PartsType::Avatar; }
};

class CombinableInfo : public ItemInfo {
public:
    int32_t id = 0;
    int32_t count = 0;

    ItemType GetItemType() const override { return ItemType::Combinable; }
    int32_t GetItemId() const override { return id; }
    int32_t GetItemCount() const override { return count; }
    void LoadFromJsonData(const Json& object) override;
    Json SaveToJsonData() const override;
    void ReadJson(JsonFields::TextReader& in) override;
    void WriteJson(JsonFields::TextWriter& out) const override;
    std::shared_ptr<CombinableInfo> Clone() const;
};

class ConsumableInfo : public ItemInfo {
public:
    int32_t id = 0;
    int32_t count = 0;

    ItemType GetItemType() const override { return ItemType::Consumable; }
    int32_t GetItemId() const override { return id; }
    int32_t GetItemCount() const override { return count; }
    void LoadFromJsonData(const Json& object) override;
    Json SaveToJsonData() const override;
    void ReadJson(JsonFields::TextReader& in) override;
    void WriteJson(JsonFields::TextWriter& out) const override;
    std::shared_ptr<ConsumableInfo> Clone() const;
};

class CurrencyInfo : public ItemInfo {
public:
    CurrencyType type = CurrencyType::None;
    int32_t id = 0; // the currency item id (Cube 91000, Gold 92000, AdvancedTicket 93000, Stamina 94000)
    int32_t value = 0;

    ItemType GetItemType() const override { return ItemType::Currency; }
    int32_t GetItemId() const override { return id; }
    int32_t GetItemCount() const override { return value; }
    void LoadFromJsonData(const Json& object) override;
    Json SaveToJsonData() const override;
    void ReadJson(JsonFields::TextReader& in) override;
    void WriteJson(JsonFields::TextWriter& out) const override;
};

class AbilityInfo : public ItemInfo {
public:
    int32_t id = 0;
    int32_t count = 0; // spare copies
    int32_t grade = 1;
    int32_t level = 1;

    ItemType GetItemType() const override { return ItemType::Ability; }
    int32_t GetItemId() const override { return id; }
    int32_t GetItemCount() const override { return count; }
    void LoadFromJsonData(const Json& object) override;
    Json SaveToJsonData() const override;
    void ReadJson(JsonFields::TextReader& in) override;
    void WriteJson(JsonFields::TextWriter& out) const override;
    std::shared_ptr<AbilityStats> GetAbilityStats() const;
};

class ExpInfo : public ItemInfo {
public:
    int32_t value = 0;

    ItemType GetItemType() const override { return ItemType::Exp; }
    int32_t GetItemCount() const override { return value; }
    void LoadFromJsonData(const Json& object) override;
    Json SaveToJsonData() const override;
    void ReadJson(JsonFields::TextReader& in) override;
    void WriteJson(JsonFields::TextWriter& out) const override;
};

using ItemInfoPtr = std::shared_ptr<ItemInfo>;
using EquipmentInfoPtr = std::shared_ptr<EquipmentInfo>;
using WeaponInfoPtr = std::shared_ptr<WeaponInfo>;
using ArmorInfoPtr = std::shared_ptr<ArmorInfo>;
using AvatarInfoPtr = std::shared_ptr<AvatarInfo>;
using CombinableInfoPtr = std::shared_ptr<CombinableInfo>;
using ConsumableInfoPtr = std::shared_ptr<ConsumableInfo>;
using CurrencyInfoPtr = std::shared_ptr<CurrencyInfo>;
using AbilityInfoPtr = std::shared_ptr<AbilityInfo>;
using ExpInfoPtr = std::shared_ptr<ExpInfo>;

} // namespace qorn

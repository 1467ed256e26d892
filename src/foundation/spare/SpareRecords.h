#pragma once

// Records the game carries without using them: mail, equipment and ability log entries, user
// properties, a scene's lightmap pair and the editor's bit-mask marker.

#include "data/Json.h"
#include "state/ItemData.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {
class Texture;
}

namespace qorn {

class MailItem {
public:
    std::string mailID;
    std::string message;
    std::string sender;
    bool confirmation = false;
    ItemDataPtr rewardItem = std::make_shared<ItemData>();

    // Nothing for an absent (null) object. Keys "mailId", "message", "sender", "confirmation", and
    // "item": a text holding the item reference's own JSON object. A key of the wrong kind or an item
    // text that is no JSON object throws JsonReadError.
    void LoadFromJsonData(const Json& json);
};

class EquipmentLogData {
public:
    std::string equipmentType;
    int32_t level = 0;
    int32_t grade = 0;
    int32_t enchant = 0;

    // {"equipmentType", "level", "grade", "enchant"} in that order.
    Json SaveToJsonData() const;
};

class AbilityLogData {
public:
    std::string abilityType;
    int32_t count = 0;
    int32_t level = 0;
    int32_t grade = 0;

    // {"abilityType", "count", "level", "grade"} in that order.
    Json SaveToJsonData() const;
};

class UserPropertyInfo {
public:
    using Clock = std::chrono::system_clock;

    int32_t propertyID = 0;
    int32_t value = 0;
    Clock::time_point createTime = Clock::time_point::min(); // min: unset
    Clock::time_point updateTime = Clock::time_point::min();
};

class LightmapTexture {
public:
    std::shared_ptr<engine::Texture> lightmapFar;
    std::shared_ptr<engine::Texture> lightmapNear;
};

// Marks an integer field as a bit mask of the enumeration `propType`, for editing tools.
class BitMaskAttribute {
public:
    explicit BitMaskAttribute(std::type_index propType)
        : propType(propType) {}

    template <typename E>
    static BitMaskAttribute Of() {
        return BitMaskAttribute(std::type_index(typeid(E)));
    }

    std::type_index propType;
};

} // namespace qorn

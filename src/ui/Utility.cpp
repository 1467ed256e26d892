#include "ui/Utility.h"

#include "battle/ClientActor.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "state/GameInfo.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

#include <cmath>

namespace qorn {

WeaponType Utility::GetWeaponType(int32_t id) {
    WeaponDataPtr data = GameData::instance().GetWeaponData(id);
    return data ? data->type : WeaponType::None;
}

ArmorType Utility::GetArmorType(int32_t id) {
    ArmorDataPtr data = GameData::instance().GetArmorData(id);
    return data ? data->type : ArmorType::Max;
}

std::array<WeaponType, 4> Utility::GetWeaponTypes() {
    return {WeaponType::Sword, WeaponType::Axe, WeaponType::Polearm, WeaponType::OnehandSword};
}

int32_t Utility::GetCurrencyIDFromType(CurrencyType type) {
    switch (type) {
    case CurrencyType::Gold:
        return 92000;
    case CurrencyType::Cube:
        return 91000;
    case CurrencyType::AdvancedTicket:
        return 93000;
    case CurrencyType::Stamina:
        return 94000;
    default:
        return 0;
    }
}

CurrencyType Utility::GetCurrencyType(int32_t id) {
    switch (id) {
    case 91000:
        return CurrencyType::Cube;
    case 92000:
        return CurrencyType::Gold;
    case 93000:
        return CurrencyType::AdvancedTicket;
    case 94000:
        return CurrencyType::Stamina;
    default:
        return CurrencyType::None;
    }
}

CurrencyType Utility::GetCurrencyType(BuyType type) {
    switch (type) {
    case BuyType::Cube:
        return CurrencyType::Cube;
    case BuyType::Gold:
        return CurrencyType::Gold;
    case BuyType::Stamina:
        return CurrencyType::Stamina;
    case BuyType::AdvancedTicket:
        return CurrencyType::AdvancedTicket;
    default:
        return CurrencyType::None;
    }
}

int32_t Utility::GetConsumableId(ConsumableType type) {
    ConsumableDataPtr data = GameData::instance().GetConsumableData(type);
    return data ? data->id : 0;
}

int32_t Utility::GetNextDungeonId(int32_t currentDungeonId) {
    DungeonDataPtr next = GameData::instance().GetNextDungeonData(currentDungeonId);
    return next ? next->id : 0;
}

int64_t Utility::GetDungeonScoreToRankScore(int32_t id, int32_t dungeonScore) {
    return static_cast<int64_t>(id) + static_cast<int64_t>(dungeonScore) * 10000;
}

int32_t Utility::GetPercentInt(int32_t count, int32_t maxCount) {
    if (count <= 0 || maxCount <= 0) {
        return 0;
    }
    double percent = static_cast<double>(count) / static_cast<double>(maxCount) * 100.0;
    return static_cast<int32_t>(std::nearbyint(percent)); // the default rounding mode: halves to even
}

bool Utility::CombinableCheck(ItemType itemType, std::span<const int32_t> ids,
                              std::span<const int32_t> counts) {
    std::size_t zeroIds = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0) {
            ++zeroIds;
            if (zeroIds >= counts.size()) {
                return false;
            }
            continue;
        }
        int32_t owned = -1;
        switch (itemType) {
        case ItemType::Combinable:
            if (GameInfo::FindCombinable(ids[i])) {
                owned = GameInfo::GetCombinableCount(ids[i]);
            }
            break;
        case ItemType::Weapon:
            owned = GameInfo::GetSubWeaponCount(ids[i]);
            break;
        case ItemType::Avatar:
            owned = GameInfo::GetSubAvatarCount(ids[i]);
            break;
        default:
            break;
        }
        if ((itemType == ItemType::Weapon || itemType == ItemType::Avatar) && owned == 0) {
            owned = -1;
        }
        // A position past the counts has no requirement to meet.
        if (i < counts.size() && owned < counts[i]) {
            return false;
        }
    }
    return true;
}

bool Utility::ChangeActorAvatar(ClientActor* actor, int32_t avatarId, int32_t weaponId) {
    AvatarDataPtr row = GameData::instance().GetAvatarData(avatarId);
    if (!row || !actor) {
        return false;
    }
    actor->ChangeAvatar("Character/" + row->resourceName);
    actor->ChangeWeapon(weaponId);
    return true;
}

bool Utility::ChangeActorWeapon(ClientActor* actor, int32_t weaponId) {
    WeaponDataPtr row = GameData::instance().GetWeaponData(weaponId);
    if (!row || !actor) {
        return false;
    }
    actor->ChangeWeapon(weaponId);
    actor->InitializeState("Battle.Player." + EnumToString(row->type) + ".actor");
    return true;
}

engine::GameObject* Utility::Search(engine::GameObject* target, std::string_view name) {
    if (!target) {
        return nullptr;
    }
    if (target->name() == name) {
        return target;
    }
    return target->FindChild(name, true);
}

void Utility::SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer) {
    SetParent(parent, child, changeLayer, glm::vec3(1.0f));
}

void Utility::SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer,
                        const glm::vec3& scale) {
    if (!parent || !child) {
        return;
    }
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition(glm::vec3(0.0f));
    child->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    child->transform().SetLocalScale(scale);
    if (changeLayer) {
        child->SetLayer(parent->layer());
    }
}

void Utility::ChangeLayersRecursively(engine::GameObject* root, std::string_view layerName) {
    if (root) {
        root->SetLayerRecursively(layerName);
    }
}

glm::vec3 Utility::GetVectorRotate2D(const glm::vec3& from, const glm::vec3& to, const glm::vec3& vector) {
    glm::vec3 a = from;
    glm::vec3 b = to;
    float degrees = 0.0f;
    float lengths = glm::length(a) * glm::length(b);
    if (lengths > 1e-15f) {
        float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
        degrees = glm::degrees(std::acos(cosine));
        if (glm::cross(a, b).y < 0.0f) {
            degrees = -degrees;
        }
    }
    float angle = -glm::radians(degrees);
    return {vector.x * std::cos(angle) - vector.z * std::sin(angle), 0.0f,
            vector.x * std::sin(angle) + vector.z * std::cos(angle)};
}

} // namespace qorn

#include "state/MaterialCheck.h"

#include "state/GameInfo.h"

namespace qorn {

namespace {

// -1 when the player has none of it to spend.
int32_t OwnedMaterial(ItemType itemType, int32_t id) {
    switch (itemType) {
    case ItemType::Combinable:
        return GameInfo::FindCombinable(id) ? GameInfo::GetCombinableCount(id) : -1;
    case ItemType::Weapon: {
        const int32_t copies = GameInfo::GetSubWeaponCount(id);
        return copies > 0 ? copies : -1;
    }
    case ItemType::Avatar: {
        const int32_t copies = GameInfo::GetSubAvatarCount(id);
        return copies > 0 ? copies : -1;
    }
    default:
        return -1;
    }
}

} // namespace

bool CombinableCheck(ItemType itemType, std::span<const int32_t> ids, std::span<const int32_t> counts) {
    // An id without a count would be read past the end of the counts.
    if (ids.empty() || counts.empty() || ids.size() > counts.size()) {
        return false;
    }
    std::size_t zeroIds = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0) {
            if (++zeroIds >= counts.size()) {
                return false;
            }
            continue;
        }
        if (OwnedMaterial(itemType, ids[i]) < counts[i]) {
            return false;
        }
    }
    return true;
}

} // namespace qorn

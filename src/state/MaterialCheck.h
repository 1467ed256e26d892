#pragma once

#include "data/Enums.h"

#include <cstdint>
#include <span>

namespace qorn {

// The material test of upgrades: every non-zero id must be owned at least at the count of the same
// position (combinables by count, weapons and avatars by the copies beyond the main one). A
// requirement of only zero ids fails, and so do empty lists and ids with no count to meet.
bool CombinableCheck(ItemType itemType, std::span<const int32_t> ids, std::span<const int32_t> counts);

} // namespace qorn

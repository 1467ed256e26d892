#pragma once

#include <cstdint>

namespace qorn {

// The battle's snapshot of one owned passive ability.
struct AbilityStats {
    int32_t id = 0;
    int32_t level = 0;
    int32_t grade = 0;

    friend bool operator==(const AbilityStats&, const AbilityStats&) = default;
};

} // namespace qorn

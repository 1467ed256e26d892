#pragma once

#include "data/Enums.h"

namespace qorn {

// Flag tests on the flag enumerations and plain masks. `Has` is a subset test: every flag of b is in a.
class QornEnum {
public:
    static bool Is(AttackType a, AttackType b) { return a == b; }
    static bool Has(AttackType a, AttackType b) { return (b & ~a) == AttackType::None; }
    static AttackType Include(AttackType a, AttackType b) { return a | b; }
    static AttackType Exclude(AttackType a, AttackType b) { return a & ~b; }

    static bool Is(DamageType a, DamageType b) { return a == b; }
    static bool Has(DamageType a, DamageType b) { return (b & ~a) == DamageType::None; }
    static DamageType Include(DamageType a, DamageType b) { return a | b; }
    static DamageType Exclude(DamageType a, DamageType b) { return a & ~b; }

    static bool Has(int a, int b) { return (b & ~a) == 0; }

    // 2 for Depth_3, 1 for Depth_2, 0 for anything else (combinations included).
    static int GetIndex(FieldClearType clearType);
    // The opposite direction; None for None and any unnamed value.
    static EnterDirection ReserveDirection(EnterDirection direction);
};

} // namespace qorn

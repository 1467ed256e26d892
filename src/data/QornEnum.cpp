/*
 * Turns a field clear type into a zero-based index and a direction into its opposite, through
 * plain switches that keep no state.
 */
#include "data/QornEnum.h"

namespace qorn {

int QornEnum::GetIndex(FieldClearType clearType) {
    switch (clearType) {
    case FieldClearType::Depth_3:
        return 2;
    case FieldClearType::Depth_2:
        return 1;
    default:
        return 0;
    }
}

// Reversing a named direction twice gives it back: Left becomes Right, then Left.
EnterDirection QornEnum::ReserveDirection(EnterDirection direction) {
    switch (direction) {
    case EnterDirection::Left:
        return EnterDirection::Right;
    case EnterDirection::Top:
        return EnterDirection::Bottom;
    case EnterDirection::Right:
        return EnterDirection::Left;
    case EnterDirection::Bottom:
        return EnterDirection::Top;
    default:
        return EnterDirection::None;
    }
}

} // namespace qorn

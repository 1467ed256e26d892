/*
 * Looks up a field's star requirement by index, answering 0 outside the array.
 */
#include "data/WorldData.h"

namespace qorn {

int32_t FieldData::GetCompleteStarCount(int index) const {
    if (index < 0 || index >= static_cast<int>(completeValues.size())) {
        return 0;
    }
    return completeValues[static_cast<std::size_t>(index)];
}

} // namespace qorn

#include "battle/ScriptRegistration.h"

namespace qorn::Battle {

void RegisterBuiltInScripts() {
    // One line per script folder as its classes land.
}

} // namespace qorn::Battle

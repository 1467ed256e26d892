#include "engine/base/ProcessClock.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

namespace engine {

double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22 (the start time in clock ticks since boot) counts from the field after the command's
    // ")": the command itself may hold spaces and parentheses.
    const std::size_t close = text.rfind(')');
    timespec boot{};
    const long ticks = sysconf(_SC_CLK_TCK);
    if (close == std::string::npos || close + 2 > text.size() || ticks <= 0 ||
        clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
        return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) {
            char* end = nullptr;
            const double startTicks = std::strtod(field.c_str(), &end);
            if (end == field.c_str())
                return -1.0;
            const double startSeconds = startTicks / static_cast<double>(ticks);
            return (static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9 -
                    startSeconds) *
                   1000.0;
        }
    }
    return -1.0;
}

} // namespace engine

// The process's running time, read from the kernel's record of its start.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/ProcessClock.h"

TEST(ProcessClock, CountsFromTheProcessStartAndGrows) {
    const double first = engine::MillisecondsSinceProcessStart();
    ASSERT_GE(first, 0.0);
    // This test program has not run for an hour: a misread field gives years or nothing.
    EXPECT_LT(first, 3'600'000.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_GE(engine::MillisecondsSinceProcessStart() - first, 20.0);
}

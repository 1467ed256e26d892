#pragma once

#include <cstdint>

namespace qorn::bench {

// Heap allocations made by the whole benchmark program so far: this program replaces the global
// operator new, so every allocation through new (containers, strings, make_shared) counts. Read it
// before and after the code under test.
std::uint64_t AllocationCount();

} // namespace qorn::bench

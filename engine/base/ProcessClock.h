#pragma once

// How long the process has run: from the kernel's record of its start (so the loading of the program
// and its libraries counts), for start-up figures. The record has the kernel's clock-tick resolution
// (10 ms on most systems) and is rounded down, so a figure is at most one tick high, never low.

namespace engine {

// Milliseconds since the process started; a negative number when the record cannot be read.
double MillisecondsSinceProcessStart();

} // namespace engine

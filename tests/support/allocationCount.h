// The number of allocations that the program has made, so that a test or a benchmark can tell whether a call
// made one. A program that calls it links allocationCount.cpp, which counts every allocation.
#pragma once

long allocationCount();

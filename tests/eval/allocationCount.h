// The number of allocations that the test program has made, so that a test can tell whether a call made one.
#pragma once

long allocationCount();

// The monotonic clock behind every time limit and statistic. Only differences of its readings mean anything.
#pragma once

#include "util/types.h"

#include <chrono>

inline S64 nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

inline double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

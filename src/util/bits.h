// Bit arithmetic on plain numbers. Sets of squares have their own operations in chess/bitBoard.h.
#pragma once

#include "util/types.h"

#include <bit>

/// The base-2 logarithm, rounded down; 0 for 0.
constexpr int highestSetBit(U32 x) {
    return 31 - std::countl_zero(x | 1);
}

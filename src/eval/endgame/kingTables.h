// Where the kings belong once one side is trying to mate: its own king in the centre, the other at the edge
// or in the right corner.
#pragma once

#include "chess/bitBoard.h"

#include <algorithm>
#include <array>

namespace EndgameRules {

// clang-format off

inline constexpr std::array<int, SquareCount> kingCentrality = {
     0,  4, 10, 10, 10, 10,  4,  0,
     4, 15, 19, 20, 20, 19, 15,  4,
    10, 19, 25, 25, 25, 25, 19, 10,
    10, 20, 25, 25, 25, 25, 20, 10,
    10, 20, 25, 25, 25, 25, 20, 10,
    10, 19, 25, 25, 25, 25, 19, 10,
     4, 15, 19, 20, 20, 19, 15,  4,
     0,  4, 10, 10, 10, 10,  4,  0,
};

/// How safe a lone king is from a knight and a light-squared bishop. The first row is rank 1.
inline constexpr std::array<int, SquareCount> kbnkCornerTable = {
    17, 15, 12,  9,  7,  4,  2,  0,
    15, 20, 17, 15, 12,  9,  4,  2,
    12, 17, 22, 20, 17, 15,  9,  4,
     9, 15, 20, 25, 22, 17, 12,  7,
     7, 12, 17, 22, 25, 20, 15,  9,
     4,  9, 15, 17, 20, 22, 17, 12,
     2,  4,  9, 12, 15, 17, 20, 15,
     0,  2,  4,  7,  9, 12, 15, 17,
};

// clang-format on

/// In centipawns: 0 in the corners, 24 in the centre.
inline constexpr auto edgeDistance = BitBoard::tabulate([](Square square) {
    const int file = fileOf(square), rank = rankOf(square);
    return 4 * (std::min(file, 7 - file) + std::min(rank, 7 - rank));
});

/// The diagonals between a square and the nearer dark corner: 0 on a1 and h8, 7 on the a8-h1 diagonal.
inline constexpr auto cornerDiagonalDistance = BitBoard::tabulate([](Square square) {
    const int diagonal = fileOf(square) + rankOf(square);
    return std::min(diagonal, 14 - diagonal);
});

/// Grows as the strong king takes the centre and the weak king is driven into a corner.
constexpr int cornerDriveScore(Square strongKing, Square weakKing) {
    return kingCentrality[strongKing] - edgeDistance[weakKing];
}

} // namespace EndgameRules

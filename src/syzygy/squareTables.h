// The numberings of squares from which a position's index is built. They give positions that are mirror
// images of each other the same number. The compiler computes them all.
#pragma once

#include "chess/bitBoard.h"
#include "util/types.h"

#include <algorithm>
#include <array>

namespace Syzygy {

/// The mirror image in the a1-h8 diagonal.
constexpr Square transposed(Square square) {
    return squareAt(rankOf(square), fileOf(square));
}

/// 0 on the a1-h8 diagonal, -1 below it (the side of h1), +1 above it.
constexpr int diagonalSide(Square square) {
    return (rankOf(square) > fileOf(square)) - (rankOf(square) < fileOf(square));
}

/// For a square of the a1-h8 diagonal: a1 0, b2 1, ..., h8 7.
constexpr int diagonalIndex(Square square) {
    return rankOf(square);
}

/// A table with pawns has a part for each pair of files: a and h, b and g, c and f, d and e.
constexpr int FileGroups = 4;

constexpr int fileGroup(Square square) {
    return std::min(fileOf(square), 7 - fileOf(square));
}

constexpr int PawnRanks = 6;

/// Numbers a pawn's squares file by file from the edge: a2 and h2 0, a3 and h3 1, ..., d7 and e7 23.
constexpr int PawnLeadIndices = FileGroups * PawnRanks;

constexpr int pawnLeadIndex(Square square) {
    return PawnRanks * fileGroup(square) + rankOf(square) - 1;
}

/// Numbers all 48 pawn squares downwards in that order: a2 47, h2 46, a3 45, ..., e7 0. So a leading pawn's
/// twist is the number of squares left for the other pawns of its colour.
constexpr int pawnTwist(Square square) {
    return 47 - 2 * pawnLeadIndex(square) - (fileOf(square) > 3);
}

/// The triangle a1-d1-d4, into which any square can be mirrored. Its diagonal comes last.
constexpr std::array<Square, 10> TriangleSquares = {B1, C1, D1, C2, D2, D3, A1, B2, C3, D4};

/// For a square of the triangle: its place in TriangleSquares.
inline constexpr auto triangleClass = [] {
    std::array<U8, 64> table{};
    for (std::size_t place = 0; place < TriangleSquares.size(); ++place)
        table[TriangleSquares[place]] = static_cast<U8>(place);
    return table;
}();

/// For a square below the diagonal: b1 0, ..., h1 6, c2 7, ..., h7 27.
inline constexpr auto offDiagonalIndex = [] {
    std::array<U8, 64> table{};
    U8 next = 0;
    for (Square square = A1; square <= H8; ++square)
        if (diagonalSide(square) < 0)
            table[square] = next++;
    return table;
}();

/// By the first king's triangle class and the second king's square: the 462 essentially different placements
/// of two kings, and -1 for the rest.
inline constexpr auto kingPairIndex = [] {
    std::array<std::array<S16, 64>, TriangleSquares.size()> table{};
    for (auto& row : table)
        row.fill(-1);

    S16 next = 0;
    const auto numberPairs = [&](auto isWanted) {
        for (const Square first : TriangleSquares) {
            for (Square second = A1; second <= H8; ++second) {
                const bool apart = BitBoard::kingDistance(first, second) > 1;
                if (apart && isWanted(diagonalSide(first), diagonalSide(second)))
                    table[triangleClass[first]][second] = next++;
            }
        }
    };
    numberPairs([](int firstSide, int) { return firstSide < 0; });
    numberPairs([](int firstSide, int secondSide) { return firstSide == 0 && secondSide < 0; });
    numberPairs([](int firstSide, int secondSide) { return firstSide == 0 && secondSide == 0; });
    return table;
}();
static_assert(kingPairIndex[triangleClass[D4]][H8] == 461);

/// The most men of one kind and colour that the tables below provide for.
constexpr int MaxGroupSize = 5;

/// [k][n] is the number of ways to choose k + 1 squares out of n.
inline constexpr auto binomialTable = [] {
    std::array<std::array<U32, 64>, MaxGroupSize> table{};
    for (int k = 0; k < MaxGroupSize; ++k)
        for (int n = 1; n < 64; ++n)
            table[k][n] = table[k][n - 1] + (k == 0 ? 1 : table[k - 1][n - 1]);
    return table;
}();

/// The placements of k + 1 leading pawns in which the first stands in the file group, on its lowest `ranks`
/// pawn ranks.
constexpr U32 leadingPawnPlacements(int k, int group, int ranks) {
    U32 placements = 0;
    for (int rank = 1; rank <= ranks; ++rank)
        placements += k == 0 ? 1 : binomialTable[k - 1][pawnTwist(squareAt(group, rank))];
    return placements;
}

/// [k][pawnLeadIndex]: where the placements of k + 1 leading pawns with the first on that square begin.
inline constexpr auto pawnIndexTable = [] {
    std::array<std::array<U32, PawnLeadIndices>, MaxGroupSize> table{};
    for (int k = 0; k < MaxGroupSize; ++k)
        for (int lead = 0; lead < PawnLeadIndices; ++lead)
            table[k][lead] = leadingPawnPlacements(k, lead / PawnRanks, lead % PawnRanks);
    return table;
}();

/// [k][file group]: all placements of k + 1 leading pawns with the first in that group.
inline constexpr auto pawnFactorTable = [] {
    std::array<std::array<U32, FileGroups>, MaxGroupSize> table{};
    for (int k = 0; k < MaxGroupSize; ++k)
        for (int group = 0; group < FileGroups; ++group)
            table[k][group] = leadingPawnPlacements(k, group, PawnRanks);
    return table;
}();

} // namespace Syzygy

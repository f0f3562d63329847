// What each piece attacks from each square, the masks of pawn play, and lines and distances between squares.
// Only the sliders' attack sets are filled at start-up; the compiler builds everything else.
#pragma once

#include "chess/geometry.h"
#include "chess/magicNumbers.h"
#include "chess/piece.h"
#include "chess/squareSet.h"
#include "util/alignedStorage.h"

#include <array>

namespace BitBoard {

using Geometry::tabulate;

inline constexpr auto fileMask = tabulate<8>([](int file) { return FileA << file; });

inline constexpr auto kingTargets =
    tabulate([](Square square) { return Geometry::leapingTargets(square, Geometry::KingSteps); });
inline constexpr auto knightTargets =
    tabulate([](Square square) { return Geometry::leapingTargets(square, Geometry::KnightSteps); });

// Pawns

inline constexpr auto whitePawnCaptures =
    tabulate([](Square square) { return pawnAttacks<White>(squareBit(square)); });
inline constexpr auto blackPawnCaptures =
    tabulate([](Square square) { return pawnAttacks<Black>(squareBit(square)); });

constexpr SquareSet pawnCaptures(Colour colour, Square square) {
    return colour == White ? whitePawnCaptures[square] : blackPawnCaptures[square];
}

template <Colour Us>
constexpr SquareSet frontSpanWithNeighbours(Square square) {
    return fillForward<Us>(forward<Us>(squareBit(square)) | pawnCaptures(Us, square));
}

inline constexpr auto whitePassMask = tabulate(frontSpanWithNeighbours<White>);
inline constexpr auto blackPassMask = tabulate(frontSpanWithNeighbours<Black>);

/// A pawn on the square is passed when no enemy pawn stands in this set.
constexpr SquareSet passMask(Colour colour, Square square) {
    return colour == White ? whitePassMask[square] : blackPassMask[square];
}

inline constexpr auto epNeighboursWhite =
    tabulate<8>([](int file) { return (west(fileMask[file]) | east(fileMask[file])) & Rank4; });
inline constexpr auto epNeighboursBlack =
    tabulate<8>([](int file) { return flipRanks(epNeighboursWhite[file]); });

/// The squares from which a pawn of this colour can be taken en passant after its double step on the file.
constexpr SquareSet epNeighbours(Colour colour, int file) {
    return colour == White ? epNeighboursWhite[file] : epNeighboursBlack[file];
}

// Sliders. Multiplying the blockers by the square's magic number gathers them in the top bits, which index
// the square's block of attack sets.

inline constexpr auto rookMask =
    tabulate([](Square square) { return Geometry::blockerMask(square, Geometry::RookSteps); });
inline constexpr auto bishopMask =
    tabulate([](Square square) { return Geometry::blockerMask(square, Geometry::BishopSteps); });

inline constexpr auto rookIndexBits = tabulate([](Square square) { return countBits(rookMask[square]); });
inline constexpr auto bishopIndexBits = tabulate([](Square square) { return countBits(bishopMask[square]); });

/// The number of entries in the blocks of all squares below `end`.
constexpr int entriesBefore(Square end, const std::array<int, SquareCount>& indexBits) {
    int entries = 0;
    for (Square square = 0; square < end; ++square)
        entries += 1 << indexBits[square];
    return entries;
}

inline constexpr int RookEntries = entriesBefore(SquareCount, rookIndexBits);
inline constexpr int BishopEntries = entriesBefore(SquareCount, bishopIndexBits);

/// The rook blocks, then the bishop blocks. Filled by initTables and read-only from then on.
alignas(CacheLineSize) extern SquareSet sliderStorage[RookEntries + BishopEntries];

inline constexpr auto rookTable =
    tabulate([](Square square) { return sliderStorage + entriesBefore(square, rookIndexBits); });
inline constexpr auto bishopTable = tabulate(
    [](Square square) { return sliderStorage + RookEntries + entriesBefore(square, bishopIndexBits); });

/// Runs by itself before main, so no static initialiser may ask for a slider's targets.
void initTables();

constexpr U64 rookIndex(Square square, SquareSet occupied) {
    return ((occupied & rookMask[square]) * rookMagic[square]) >> (64 - rookIndexBits[square]);
}

constexpr U64 bishopIndex(Square square, SquareSet occupied) {
    return ((occupied & bishopMask[square]) * bishopMagic[square]) >> (64 - bishopIndexBits[square]);
}

/// A slider's targets include the first occupied square of each ray, whoever stands on it.
inline SquareSet rookTargets(Square square, SquareSet occupied) {
    return rookTable[square][rookIndex(square, occupied)];
}

inline SquareSet bishopTargets(Square square, SquareSet occupied) {
    return bishopTable[square][bishopIndex(square, occupied)];
}

inline SquareSet queenTargets(Square square, SquareSet occupied) {
    return rookTargets(square, occupied) | bishopTargets(square, occupied);
}

/// The targets of any piece but a pawn.
template <PieceKind Kind>
SquareSet targets(Square square, SquareSet occupied) {
    static_assert(Kind != Pawn && Kind != NoKind);
    switch (Kind) {
    case Queen: return queenTargets(square, occupied);
    case Rook: return rookTargets(square, occupied);
    case Bishop: return bishopTargets(square, occupied);
    case Knight: return knightTargets[square];
    default: return kingTargets[square];
    }
}

// Lines and distances

/// between[a][b] holds the squares strictly between a and b; it is empty unless they share a line.
extern const std::array<std::array<SquareSet, SquareCount>, SquareCount> between;

inline constexpr auto directionByDelta = Geometry::tabulateByDelta(Geometry::direction);
inline constexpr auto kingDistanceByDelta = Geometry::tabulateByDelta(Geometry::kingDistance);
inline constexpr auto taxicabDistanceByDelta = Geometry::tabulateByDelta(Geometry::taxicabDistance);

/// The step that leads from `from` towards `to` along their line, or the knight's jump between them; else 0.
constexpr int direction(Square from, Square to) {
    return directionByDelta[Geometry::deltaIndex(from, to)];
}

constexpr int kingDistance(Square a, Square b) {
    return kingDistanceByDelta[Geometry::deltaIndex(a, b)];
}

constexpr int taxicabDistance(Square a, Square b) {
    return taxicabDistanceByDelta[Geometry::deltaIndex(a, b)];
}

} // namespace BitBoard

// The three compiled-in endgame tables and how they are indexed. Programs in tools/ generate them, by
// retrograde analysis for king and pawn against king, and from the Syzygy tables for the two rook endings.
#pragma once

#include "chess/bitBoard.h"
#include "eval/endgame/boardTurn.h"

#include <array>

namespace EndgameRules {

/// Bit b is bit b % 8 of byte b / 8.
using BitTable = std::array<U8, 24576>;

constexpr bool bitOf(const BitTable& table, int index) {
    return (table[index / 8] >> (index % 8)) & 1;
}

/// King and pawn against king: set where the pawn's side wins. The pawn is White's and moves up; the index
/// needs the squares mirrored to files a-d of `pawnKing` first (see `kpkIndex`). Configurations that no game
/// can reach hold anything.
extern const BitTable kpkBits;

/// Rook against pawn: set where the rook's side wins for most squares of its rook. The rook is White's, the
/// pawn Black's and moves down; mirrored to files a-d of `pawnKing` first.
extern const BitTable krkpBits;

/// Rook and pawn against rook: by the pawn and the strong king, the squares of the defending king that lose
/// for most squares of the two rooks. The pawn is White's and moves up; mirrored to files a-d of the pawn.
extern const std::array<SquareSet, 3072> krpkrMasks;

/// The squares already mirrored. `pawnSideToMove`: 0 when the pawn's side is to move, else 1.
constexpr int kpkIndex(int pawnSideToMove, Square pawnKing, Square defendingKing, Square pawn) {
    return (((pawnSideToMove * 8 + rankOf(pawnKing)) * 4 + fileOf(pawnKing)) * 64 + defendingKing) * 48 +
           pawn - 8;
}

/// The squares already mirrored. `pawnSideToMove`: 1 when the pawn's side is to move, else 0.
constexpr int krkpIndex(int pawnSideToMove, Square pawnKing, Square pawn, Square rookKing) {
    return (((pawnSideToMove * 8 + rankOf(pawnKing)) * 4 + fileOf(pawnKing)) * 48 + pawn - 8) * 64 + rookKing;
}

/// The squares already mirrored. `defendingSideToMove`: 0 when the pawn's side is to move, else 1.
constexpr int krpkrIndex(int defendingSideToMove, Square pawn, Square strongKing) {
    return ((defendingSideToMove * 6 + rankOf(pawn) - 1) * 4 + fileOf(pawn)) * 64 + strongKing;
}

} // namespace EndgameRules

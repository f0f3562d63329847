// What a piece is worth, by itself and on each square. A position keeps running sums of both.
#pragma once

#include "chess/piece.h"
#include "params/evalWeights.h"
#include "params/pieceSquareTables.h"

#include <array>

// clang-format off

/// Centipawns, by piece code.
inline constexpr std::array<int, PieceCodeCount> pieceWorth = {
    0,
    KingValue, QueenValue, RookValue, BishopValue, KnightValue, PawnValue,
    KingValue, QueenValue, RookValue, BishopValue, KnightValue, PawnValue,
};

inline constexpr std::array<int, SquareCount> NoPieceTable{};

/// The piece-square table of each piece code. The tables are written with the owner's back rank last, which is
/// Black's order of the squares; White reads their mirrored copies.
inline constexpr std::array<const int*, PieceCodeCount> midgamePstByPiece = {
    NoPieceTable.data(),
    KingTableMGMirrored.table.data(),   QueenTableMGMirrored.table.data(),  RookTableMirrored.table.data(),
    BishopTableMGMirrored.table.data(), KnightTableMGMirrored.table.data(), PawnTableMGMirrored.table.data(),
    KingTableMG.table.data(),           QueenTableMG.table.data(),          RookTable.table.data(),
    BishopTableMG.table.data(),         KnightTableMG.table.data(),         PawnTableMG.table.data(),
};

inline constexpr std::array<const int*, PieceCodeCount> endgamePstByPiece = {
    NoPieceTable.data(),
    KingTableEGMirrored.table.data(),   QueenTableEGMirrored.table.data(),  RookTableMirrored.table.data(),
    BishopTableEGMirrored.table.data(), KnightTableEGMirrored.table.data(), PawnTableEGMirrored.table.data(),
    KingTableEG.table.data(),           QueenTableEG.table.data(),          RookTable.table.data(),
    BishopTableEG.table.data(),         KnightTableEG.table.data(),         PawnTableEG.table.data(),
};

// clang-format on

// The evaluation's weights that come in groups, other than the piece-square tables.
// Values are centipawns unless they are said to be "out of" a number, which makes them factors.
#pragma once

#include "params/parameters.h"

/// A factor "out of 128" leaves a score as it is at this value.
inline constexpr int Unscaled = 128;

/// Laid out like a piece-square table, as are the next two.
extern constinit ParamTable<64> KnightOutpostBonus;
/// For a pawn that another pawn protects.
extern constinit ParamTable<64> ProtectedPawnBonus;
/// For attacking an enemy pawn with a pawn, by the attacked square.
extern constinit ParamTable<64> AttackedPawnBonus;

/// For a knight, bishop, rook or queen that a pawn protects.
extern constinit ParamTable<4> ProtectBonus;
/// By the number of squares the piece can go to that no enemy pawn attacks, as are the next three.
extern constinit ParamTable<15> RookMobility;
extern constinit ParamTable<14> BishopMobility;
/// Five groups, for the squares from which a knight has 2, 3, 4, 6 and 8 moves on an empty board.
extern constinit ParamTable<28> KnightMobility;
extern constinit ParamTable<28> QueenMobility;

/// 4 x 4, by the number of White's and of Black's rooks and queens, up to three.
extern constinit ParamTable<16> MajorPieceRedundancy;
/// 6 x 6, by the ranks of two passed pawns on neighbouring files.
extern constinit ParamTable<36> ConnectedPPBonus;
/// By file.
extern constinit ParamTable<8> PassedPawnBonusX;
/// By rank, counted from the owner's side like every rank here.
extern constinit ParamTable<8> PassedPawnBonusY;
/// For a knight, bishop, rook, queen or king right in front of an enemy passed pawn; then farther ahead.
extern constinit ParamTable<10> PassedPawnBlockerBonus;
/// By rank.
extern constinit ParamTable<8> CandidatePassedPawnBonus;

/// By the number of minor pieces on the board, up to four.
extern constinit ParamTable<5> QueenVs2RookBonus;
/// By the rook side's lead in pawns, -3 to 3, as is the next.
extern constinit ParamTable<7> RookVsMinorBonus;
extern constinit ParamTable<7> RookVs2MinorBonus;
/// By the number of enemy minor pieces, up to three.
extern constinit ParamTable<4> BishopPairValue;

/// Out of 128, by how unbalanced the pawns are, as is the next.
extern constinit ParamTable<7> RookEndGameDrawFactor;
extern constinit ParamTable<7> RookVsBishopPawnDrawFactor;

/// Out of 128, by the number of pieces between king and rook.
extern constinit ParamTable<4> CastleFactor;
/// For an own pawn in front of a castled king: ranks two to four, each from the centre to the edge.
extern constinit ParamTable<9> PawnShelterTable;
/// Against an enemy pawn on the same nine squares.
extern constinit ParamTable<9> PawnStormTable;
/// By the number of attacks on the squares around the enemy king.
extern constinit ParamTable<14> KingAttackWeight;

/// By where the king stands: one or two squares ahead of its passed pawn; or on a neighbouring file, level
/// with it, one or two ranks ahead.
extern constinit ParamTable<5> KingPassedPawnSupportK;
/// Out of 32, by the rank of that pawn.
extern constinit ParamTable<8> KingPassedPawnSupportP;
/// By file, as is the next.
extern constinit ParamTable<8> PawnDoubledPenalty;
extern constinit ParamTable<8> PawnIsolatedPenalty;

/// Out of 128, by the half-move clock in tens.
extern constinit ParamTable<10> HalfMoveFactor;
/// Out of 128, by the number of files on which the side ahead has pawns that cannot make progress.
extern constinit ParamTable<9> StalePawnFactor;

// The evaluation derives tables of its own from these two at compile time.
inline constexpr TableEntries<4> CastleFactorDefaults = {64, 42, 30, 23};
// clang-format off
inline constexpr TableEntries<28> KnightMobilityDefaults =
    { -96,  -25,   16,
      -36,  -12,    4,   10,
      -49,  -18,   -3,   11,   15,
      -20,  -20,  -12,   -7,    1,    6,    8,
      -22,  -22,  -19,  -10,   -3,    2,    7,    9,    6};
// clang-format on

void registerEvalTables(Parameters& registry);

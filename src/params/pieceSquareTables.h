// What each kind of piece is worth on each square, in the middle game (MG) and in the end game (EG).
// A table's first row is the owner's far rank, so a square indexes it for Black and its mirrored copy for
// White.
#pragma once

#include "params/parameters.h"

extern constinit ParamTable<64> KingTableMG;
extern constinit ParamTable<64> KingTableEG;
extern constinit ParamTable<64> PawnTableMG;
extern constinit ParamTable<64> PawnTableEG;
extern constinit ParamTable<64> KnightTableMG;
extern constinit ParamTable<64> KnightTableEG;
extern constinit ParamTable<64> BishopTableMG;
extern constinit ParamTable<64> BishopTableEG;
extern constinit ParamTable<64> QueenTableMG;
extern constinit ParamTable<64> QueenTableEG;
/// Serves both phases.
extern constinit ParamTable<64> RookTable;

extern constinit ParamTableMirrored<64> KingTableMGMirrored;
extern constinit ParamTableMirrored<64> KingTableEGMirrored;
extern constinit ParamTableMirrored<64> PawnTableMGMirrored;
extern constinit ParamTableMirrored<64> PawnTableEGMirrored;
extern constinit ParamTableMirrored<64> KnightTableMGMirrored;
extern constinit ParamTableMirrored<64> KnightTableEGMirrored;
extern constinit ParamTableMirrored<64> BishopTableMGMirrored;
extern constinit ParamTableMirrored<64> BishopTableEGMirrored;
extern constinit ParamTableMirrored<64> QueenTableMGMirrored;
extern constinit ParamTableMirrored<64> QueenTableEGMirrored;
extern constinit ParamTableMirrored<64> RookTableMirrored;

/// Registers the tables, and makes each mirrored copy follow its source.
void registerPieceSquareTables(Parameters& registry);

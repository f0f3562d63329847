/*
 * Defines the piece-square tables and their mirrored copies, and ties them to the registry. Both
 * sets are filled at compile time from the same constants, so they agree before any registration.
 * Registering a table makes its copy follow it and, if tables are exposed, creates its options; a
 * changed option then reloads the table, whose notification rebuilds the copy.
 */
#include "params/pieceSquareTables.h"

#include "params/boardSymmetries.h"
#include "params/pieceSquareValues.h"

using namespace BoardSymmetries;
namespace Values = PieceSquareValues;

namespace {

/// Each side always has one king, so only differences within its table count; the corners anchor them.
constexpr bool offHomeCorners(int row, int column) {
    // Row 7 is the owner's home rank, as row 0 is the far one. False only there, and only in
    // columns at distance 0 from the edge.
    return row != 7 || fromEdge(column) != 0;
}

void registerWithMirror(const std::string& name, ParamTable<64>& table, ParamTableMirrored<64>& mirror,
                        Parameters& registry) {
    // Following first lets the reload that ends an exposed registration reach the copy. It also
    // copies at once, so the copy matches even when registerParams makes no options and returns
    // early.
    mirror.followSource();
    table.registerParams(name, registry);
}

} // namespace

// The two numbers are the range of each parameter's option. A table given no parameter numbers has
// 64 independent ones, so entry 0 here would be the option KingTableMG1 and entry 63
// KingTableMG64. With constinit, a default that cannot be computed at compile time is a compile
// error.
constinit ParamTable<64> KingTableMG(-200, 200, ExposeTables, Values::KingTableMG);
constinit ParamTable<64> KingTableEG(-200, 200, ExposeTables, Values::KingTableEG, leftRight(offHomeCorners));
constinit ParamTable<64> PawnTableMG(-200, 300, ExposeTables, Values::PawnTableMG, asymmetric(onPawnRows));
constinit ParamTable<64> PawnTableEG(-200, 200, ExposeTables, Values::PawnTableEG, leftRight(onPawnRows));
constinit ParamTable<64> KnightTableMG(-300, 200, ExposeTables, Values::KnightTableMG);
constinit ParamTable<64> KnightTableEG(-200, 200, ExposeTables, Values::KnightTableEG, leftRight(everywhere));
constinit ParamTable<64> BishopTableMG(-200, 200, ExposeTables, Values::BishopTableMG);
constinit ParamTable<64> BishopTableEG(-200, 200, ExposeTables, Values::BishopTableEG, eightfold());
constinit ParamTable<64> QueenTableMG(-200, 200, ExposeTables, Values::QueenTableMG);
constinit ParamTable<64> QueenTableEG(-200, 200, ExposeTables, Values::QueenTableEG, eightfold());
constinit ParamTable<64> RookTable(-200, 200, ExposeTables, Values::RookTable);

// Each copy must name the same constants as its source, or the two differ until followSource runs.
// Entry i takes entry i ^ 56, which flips the row and keeps the column: 0 reads 56, and 63 reads
// 7.
constinit ParamTableMirrored<64> KingTableMGMirrored(KingTableMG, Values::KingTableMG);
constinit ParamTableMirrored<64> KingTableEGMirrored(KingTableEG, Values::KingTableEG);
constinit ParamTableMirrored<64> PawnTableMGMirrored(PawnTableMG, Values::PawnTableMG);
constinit ParamTableMirrored<64> PawnTableEGMirrored(PawnTableEG, Values::PawnTableEG);
constinit ParamTableMirrored<64> KnightTableMGMirrored(KnightTableMG, Values::KnightTableMG);
constinit ParamTableMirrored<64> KnightTableEGMirrored(KnightTableEG, Values::KnightTableEG);
constinit ParamTableMirrored<64> BishopTableMGMirrored(BishopTableMG, Values::BishopTableMG);
constinit ParamTableMirrored<64> BishopTableEGMirrored(BishopTableEG, Values::BishopTableEG);
constinit ParamTableMirrored<64> QueenTableMGMirrored(QueenTableMG, Values::QueenTableMG);
constinit ParamTableMirrored<64> QueenTableEGMirrored(QueenTableEG, Values::QueenTableEG);
constinit ParamTableMirrored<64> RookTableMirrored(RookTable, Values::RookTable);

void registerPieceSquareTables(Parameters& registry) {
    registerWithMirror("KingTableMG", KingTableMG, KingTableMGMirrored, registry);
    registerWithMirror("KingTableEG", KingTableEG, KingTableEGMirrored, registry);
    registerWithMirror("PawnTableMG", PawnTableMG, PawnTableMGMirrored, registry);
    registerWithMirror("PawnTableEG", PawnTableEG, PawnTableEGMirrored, registry);
    registerWithMirror("KnightTableMG", KnightTableMG, KnightTableMGMirrored, registry);
    registerWithMirror("KnightTableEG", KnightTableEG, KnightTableEGMirrored, registry);
    registerWithMirror("BishopTableMG", BishopTableMG, BishopTableMGMirrored, registry);
    registerWithMirror("BishopTableEG", BishopTableEG, BishopTableEGMirrored, registry);
    registerWithMirror("QueenTableMG", QueenTableMG, QueenTableMGMirrored, registry);
    registerWithMirror("QueenTableEG", QueenTableEG, QueenTableEGMirrored, registry);
    registerWithMirror("RookTable", RookTable, RookTableMirrored, registry);
}

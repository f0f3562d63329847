/*
 * Holds the default values of the grouped evaluation weights and enters each table in a parameter
 * registry. Most tables tie or freeze entries through a second list: equal numbers share one
 * parameter, and 0 keeps an entry at its default. For three board-shaped tables that list is
 * computed from a left-right mirror and a predicate for the squares in use. Tied entries therefore
 * need matching defaults. The tables are constant-initialised, so their values are ready before
 * any dynamic initialisation runs; registration is a separate, explicit call.
 */
#include "params/evalTables.h"

#include "params/boardSymmetries.h"

using namespace BoardSymmetries;

namespace {

// Rows 2 and 3 are the sixth and fifth ranks, files b to g; row 4 is the fourth rank, files c to
// f. Mirroring turns these 16 squares into 8 parameters. The remaining squares get number 0 and
// stay at their default of zero.
constexpr bool onOutposts(int row, int column) {
    return ((row == 2 || row == 3) && fromEdge(column) >= 1) || (row == 4 && fromEdge(column) >= 2);
}

/// The ranks on which a pawn can protect or attack another: the third to the seventh.
constexpr bool withinPawnReach(int row, int) {
    // Row 1 is the seventh rank and row 5 the third, so the mirror leaves 20 parameters for 40
    // squares.
    return row >= 1 && row <= 5;
}

} // namespace

// Each table: the range of its parameters, its defaults and, unless all are independent, their numbers.
// clang-format off
constinit ParamTable<64> KnightOutpostBonus(0, 150, ExposeTables,
    {   0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0,
        0,   29,   49,   46,   46,   49,   29,    0,
        0,   19,   38,   43,   43,   38,   19,    0,
        0,    0,   23,   43,   43,   23,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0},
    leftRight(onOutposts));

constinit ParamTable<64> ProtectedPawnBonus(-50, 150, ExposeTables,
    {   0,    0,    0,    0,    0,    0,    0,    0,
      104,  109,   69,  136,  136,   69,  109,  104,
       28,   53,   51,   63,   63,   51,   53,   28,
        4,   11,   16,   17,   17,   16,   11,    4,
        4,    6,    5,    8,    8,    5,    6,    4,
        8,   11,   17,   11,   11,   17,   11,    8,
        0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0},
    leftRight(withinPawnReach));

constinit ParamTable<64> AttackedPawnBonus(-150, 100, ExposeTables,
    {   0,    0,    0,    0,    0,    0,    0,    0,
      -35,  -55,   17,  -16,  -16,   17,  -55,  -35,
       10,    0,   20,   18,   18,   20,    0,   10,
      -10,   -5,   -6,    9,    9,   -6,   -5,  -10,
      -35,   11,  -12,   13,   13,  -12,   11,  -35,
     -101,  -24,  -59,  -43,  -43,  -59,  -24, -101,
        0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0},
    leftRight(withinPawnReach));

constinit ParamTable<4> ProtectBonus(-50, 50, ExposeTables,
    {   1,   11,    7,    2});

// The index starts at no squares, and the last entry is the most a rook can reach on an empty
// board: 14 squares, hence 15 entries.
constinit ParamTable<15> RookMobility(-50, 50, ExposeTables,
    { -17,  -11,   -6,   -2,    0,    5,    9,   12,   17,   20,   22,   26,   28,   25,   30});

constinit ParamTable<14> BishopMobility(-50, 50, ExposeTables,
    { -14,  -10,   -1,    5,   12,   18,   24,   28,   31,   35,   34,   38,   39,   31});

// A group for n moves has n + 1 entries, from none to n: 3 + 4 + 5 + 7 + 9 = 28. In the last two
// groups the entries for no move and one move share a parameter.
constinit ParamTable<28> KnightMobility(-200, 200, ExposeTables, KnightMobilityDefaults,
    {   1,    2,    3,
        4,    5,    6,    7,
        8,    9,   10,   11,   12,
       13,   13,   14,   15,   16,   17,   18,
       19,   19,   20,   21,   22,   23,   24,   25,   26});

constinit ParamTable<28> QueenMobility(-100, 100, ExposeTables,
    {   7,   -1,   -4,   -3,   -1,    1,    4,    5,    9,   10,   14,   17,   20,   24,
       28,   30,   35,   36,   41,   43,   44,   46,   45,   45,   39,   39,   43,   30});

// Swapping the two sides' counts must negate the score, so mirrored entries carry opposite
// numbers: 1 goes with 85 and -1 with -85. Equal counts stay fixed at 0.
constinit ParamTable<16> MajorPieceRedundancy(-200, 200, ExposeTables,
    {   0,  -85,    0,    0,
       85,    0,    0,    0,
        0,    0,    0,   88,
        0,    0,  -88,    0},
    {   0,   -1,    0,    0,
        1,    0,    0,    0,
        0,    0,    0,    2,
        0,    0,   -2,    0});

// The order of the two pawns does not matter, so the matrix is symmetric and 21 numbers cover 36
// entries. Entries 5 and 30, for example, share number 16 and the value -13.
constinit ParamTable<36> ConnectedPPBonus(-200, 400, ExposeTables,
    {  -4,   -3,    3,   11,    5,  -13,
       -3,    1,    0,    7,    6,    8,
        3,    0,   16,   12,   22,   17,
       11,    7,   12,   40,   -2,   38,
        5,    6,   22,   -2,  102,  -27,
      -13,    8,   17,   38,  -27,  337},
    {   1,    2,    4,    7,   11,   16,
        2,    3,    5,    8,   12,   17,
        4,    5,    6,    9,   13,   18,
        7,    8,    9,   10,   14,   19,
       11,   12,   13,   14,   15,   20,
       16,   17,   18,   19,   20,   21});

// The edge files are fixed at 0, so the other files are valued relative to them.
constinit ParamTable<8> PassedPawnBonusX(-200, 200, ExposeTables,
    {   0,    2,   -2,   -5,   -5,   -2,    2,    0},
    {   0,    1,    2,    3,    3,    2,    1,    0});

constinit ParamTable<8> PassedPawnBonusY(-200, 200, ExposeTables,
    {   0,    3,    5,   14,   33,   63,  103,    0},
    {   0,    1,    2,    3,    4,    5,    6,    0});

// The pawn term subtracts these, reading from index 0 for the stop square and from 5 for the
// squares beyond. A king on the stop square costs the passer's side 47, while the queen's negative
// entries add to its score.
constinit ParamTable<10> PassedPawnBlockerBonus(-50, 50, ExposeTables,
    {  23,   26,   11,  -11,   47,
       -1,    3,    1,   -2,    8});

constinit ParamTable<8> CandidatePassedPawnBonus(-200, 200, ExposeTables,
    {  -1,   -1,    5,   14,   36,   15,   -1,   -1},
    {   0,    1,    2,    3,    4,    5,    0,    0});

constinit ParamTable<5> QueenVs2RookBonus(-200, 200, ExposeTables,
    { -10,   31,   55,  113,   68});

constinit ParamTable<7> RookVsMinorBonus(-200, 200, ExposeTables,
    {  13,   37,   45,   35,   26,   -2,  -60});

// Index 3 means level pawns. Being three or two pawns behind shares one parameter, so both must
// have the same default.
constinit ParamTable<7> RookVs2MinorBonus(-200, 200, ExposeTables,
    { -92,  -92,  -12,    7,   12,   19,   54},
    {   1,    1,    2,    3,    4,    5,    6});

constinit ParamTable<4> BishopPairValue(0, 200, ExposeTables,
    { 100,   79,   63,   57});

constinit ParamTable<7> RookEndGameDrawFactor(0, 255, ExposeTables,
    {  65,   70,  109,  137,  133,  156,  156});

// The first entry is fixed at 128, which leaves the score unchanged.
constinit ParamTable<7> RookVsBishopPawnDrawFactor(0, 255, ExposeTables,
    { 128,   93,  108,  123,  127,  249,  162},
    {   0,    1,    2,    3,    4,    5,    6});

// The defaults live in the header because other tables are derived from them at compile time.
constinit ParamTable<4> CastleFactor(0, 128, ExposeTables, CastleFactorDefaults);

constinit ParamTable<9> PawnShelterTable(-100, 100, ExposeTables,
    {  13,   31,  -20,
        6,   23,  -12,
        1,    9,    2});

constinit ParamTable<9> PawnStormTable(-400, 100, ExposeTables,
    {-166,  -93, -273,
       37,   32,    4,
       14,    4,  -12});

// No attacks must give no weight, so entry 0 is fixed.
constinit ParamTable<14> KingAttackWeight(0, 400, ExposeTables,
    {   0,    3,    0,    6,    7,   14,   29,   57,   64,  103,  112,  152,  211,  353},
    {   0,    1,    2,    3,    4,    5,    6,    7,    8,    9,   10,   11,   12,   13});

constinit ParamTable<5> KingPassedPawnSupportK(0, 200, ExposeTables,
    {  47,   71,   65,   56,   98});

// Only the product with the table above counts, so the seventh rank's 32 is fixed as the scale.
// With the king right in front of a pawn on the fifth rank, the bonus is 47 * 16 / 32 = 23.
constinit ParamTable<8> KingPassedPawnSupportP(1, 64, ExposeTables,
    {   0,    4,    4,   10,   16,   22,   32,    0},
    {   0,    1,    2,    3,    4,    5,    0,    0});

constinit ParamTable<8> PawnDoubledPenalty(0, 50, ExposeTables,
    {  42,   22,   17,   11,   11,   17,   22,   42},
    {   1,    2,    3,    4,    4,    3,    2,    1});

constinit ParamTable<8> PawnIsolatedPenalty(0, 50, ExposeTables,
    {   2,   12,   10,   14,   14,   10,   12,    2},
    {   1,    2,    3,    4,    4,    3,    2,    1});

// Below 40 half-moves the score is untouched, as those four entries are fixed at 128. At 45 the
// factor is 43, about a third.
constinit ParamTable<10> HalfMoveFactor(0, 192, ExposeTables,
    { 128,  128,  128,  128,   43,   27,   19,   13,    9,    5},
    {   0,    0,    0,    0,    1,    2,    3,    4,    5,    6});

constinit ParamTable<9> StalePawnFactor(0, 192, ExposeTables,
    { 119,  127,  131,  133,  137,  129,  104,   65,   28});
// clang-format on

void registerEvalTables(Parameters& registry) {
    // A new table needs its own line here as well as its definition and its declaration in the
    // header, or the registry never receives it.
    KnightOutpostBonus.registerParams("KnightOutpostBonus", registry);
    ProtectedPawnBonus.registerParams("ProtectedPawnBonus", registry);
    AttackedPawnBonus.registerParams("AttackedPawnBonus", registry);
    ProtectBonus.registerParams("ProtectBonus", registry);
    RookMobility.registerParams("RookMobility", registry);
    BishopMobility.registerParams("BishopMobility", registry);
    KnightMobility.registerParams("KnightMobility", registry);
    QueenMobility.registerParams("QueenMobility", registry);
    MajorPieceRedundancy.registerParams("MajorPieceRedundancy", registry);
    ConnectedPPBonus.registerParams("ConnectedPPBonus", registry);
    PassedPawnBonusX.registerParams("PassedPawnBonusX", registry);
    PassedPawnBonusY.registerParams("PassedPawnBonusY", registry);
    PassedPawnBlockerBonus.registerParams("PassedPawnBlockerBonus", registry);
    CandidatePassedPawnBonus.registerParams("CandidatePassedPawnBonus", registry);
    QueenVs2RookBonus.registerParams("QueenVs2RookBonus", registry);
    RookVsMinorBonus.registerParams("RookVsMinorBonus", registry);
    RookVs2MinorBonus.registerParams("RookVs2MinorBonus", registry);
    BishopPairValue.registerParams("BishopPairValue", registry);
    RookEndGameDrawFactor.registerParams("RookEndGameDrawFactor", registry);
    RookVsBishopPawnDrawFactor.registerParams("RookVsBishopPawnDrawFactor", registry);
    CastleFactor.registerParams("CastleFactor", registry);
    PawnShelterTable.registerParams("PawnShelterTable", registry);
    PawnStormTable.registerParams("PawnStormTable", registry);
    KingAttackWeight.registerParams("KingAttackWeight", registry);
    KingPassedPawnSupportK.registerParams("KingPassedPawnSupportK", registry);
    KingPassedPawnSupportP.registerParams("KingPassedPawnSupportP", registry);
    PawnDoubledPenalty.registerParams("PawnDoubledPenalty", registry);
    PawnIsolatedPenalty.registerParams("PawnIsolatedPenalty", registry);
    HalfMoveFactor.registerParams("HalfMoveFactor", registry);
    StalePawnFactor.registerParams("StalePawnFactor", registry);
}

/*
 * Checks that the tables for scoring a piece on a square stay tied to the tunable parameters.
 * Black reads a parameter table directly, while White reads a copy with the ranks mirrored, which
 * is refreshed when the table notifies its listeners. The shared parameters must be set up before
 * either test looks at White's copies.
 */
#include "chess/pieceValues.h"

#include "params/parameters.h"

#include <gtest/gtest.h>

TEST(PieceValues, EachPieceReadsItsTableAndWhiteReadsItRankMirrored) {
    Parameters::shared(); // from here on the mirrored copies follow their sources
    const struct {
        PieceKind kind;
        const ParamTable<64>& midgame;
        const ParamTable<64>& endgame;
    } cases[] = {{King, KingTableMG, KingTableEG},       {Queen, QueenTableMG, QueenTableEG},
                 {Rook, RookTable, RookTable},           {Bishop, BishopTableMG, BishopTableEG},
                 {Knight, KnightTableMG, KnightTableEG}, {Pawn, PawnTableMG, PawnTableEG}};
    for (const auto& [kind, midgame, endgame] : cases) {
        const PieceCode white = pieceOf(White, kind);
        const PieceCode black = pieceOf(Black, kind);
        EXPECT_EQ(pieceWorth[white], pieceWorth[black]);
        // Not copies: what the tables hold is what a position adds up.
        EXPECT_EQ(midgamePstByPiece[black], midgame.table.data());
        EXPECT_EQ(endgamePstByPiece[black], endgame.table.data());
        for (Square square = A1; square <= H8; ++square) {
            EXPECT_EQ(midgamePstByPiece[white][square], midgame[flipRank(square)]) << kind << " " << square;
            EXPECT_EQ(endgamePstByPiece[white][square], endgame[flipRank(square)]) << kind << " " << square;
        }
    }
    EXPECT_EQ(pieceWorth[NO_PIECE], 0);
    // The OR is 0 only if both entries are 0.
    for (Square square = A1; square <= H8; ++square)
        EXPECT_EQ(midgamePstByPiece[NO_PIECE][square] | endgamePstByPiece[NO_PIECE][square], 0);
}

TEST(PieceValues, WhiteFollowsAChangeOfItsTableAtOnce) {
    Parameters::shared();
    // The table is global, so the old value has to go back for the tests that run later.
    const int kept = QueenTableEG.table[D1];
    QueenTableEG.table[D1] = kept + 7;
    // Writing to the table directly tells nobody; this call carries the new value for D1 to
    // White's entry for D8.
    QueenTableEG.notifyAll();
    EXPECT_EQ(endgamePstByPiece[WHITE_QUEEN][D8], kept + 7);
    QueenTableEG.table[D1] = kept;
    QueenTableEG.notifyAll();
    EXPECT_EQ(endgamePstByPiece[WHITE_QUEEN][D8], kept);
}

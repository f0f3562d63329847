#include "eval/endgame/endgameRules.h"
#include "eval/endgame/bitTables.h"

#include "chess/textio.h"
#include "support/environment.h"
#include "syzygy/syzygy.h"

#include <gtest/gtest.h>

#include <string>

using namespace EndgameRules;

namespace {

int ruled(std::string_view fen, int score, SquareSet passers = 0) {
    const Position pos = TextIO::parseFen(fen);
    EXPECT_TRUE(applyRules<false>(pos)) << fen;
    return applyRules<true>(pos, passers, score);
}

struct Case {
    std::string_view fen;
    int score;
    int expected;
};

TEST(EndgameRules, KnownResultsReplaceTheScore) {
    constexpr Case Cases[] = {
        // King and pawn against king, from the table: won with the opposition, drawn without it.
        {"8/4k3/8/4K3/4P3/8/8/8 b - - 0 1", 300, 1115},
        {"8/4k3/8/4K3/4P3/8/8/8 w - - 0 1", 300, 0},
        {"8/8/8/4p3/4k3/8/4K3/8 w - - 0 1", -300, -1115}, // the same for Black
        {"k7/8/8/8/8/8/P1K5/8 w - - 0 1", 300, 0},        // rook's pawn and the king in the corner
        {"k7/8/8/8/8/8/P1K5/8 b - - 0 1", 300, 0},
        // Material that cannot win.
        {"8/8/3k4/8/8/2KB4/8/8 w - - 0 1", 400, 0},
        {"8/8/3k4/8/8/2KNN3/8/8 b - - 0 1", 400, 0},
        {"8/8/3k4/8/8/2K5/8/8 w - - 0 1", 50, 0},
        // A queen that stalemates the king in the corner, and one that does not.
        {"8/8/8/8/8/1Q6/8/k3K3 b - - 0 1", 900, 0},
        {"8/8/8/8/8/8/2Q5/k3K3 b - - 0 1", 900, 0},
        {"8/8/1Q6/8/8/8/8/k3K3 b - - 0 1", 900, 1215 + 200 + 10 - 0}, // mate drive: Ke1 10, Ka1 0
        // Rook against bishop: the bishop's king reads the corner table turned by the bishop's colour.
        {"8/8/8/8/8/8/3b4/k5KR w - - 0 1", 80, 80 / 8 + 49},
        {"8/8/8/3k4/8/8/3b4/6KR w - - 0 1", 80, 80 / 8},
        // A rook against a lone pawn: won for the rook's side far from promotion.
        {"k7/7p/8/4K3/8/8/8/1R6 w - - 0 1", 200, 200 + 25 * 6 + 135},
        {"K7/8/8/8/8/8/3kp3/R7 w - - 0 1", 200, (200 + 25 * 1) / 50},
        // A queen against a bishop's pawn on its seventh rank: drawn unless the strong king is near.
        {"7K/8/8/7Q/8/8/2p5/1k6 w - - 0 1", 900, (900 + 80 - 20 * 6) / 50},
        {"8/8/8/7Q/2K5/8/2p5/1k6 w - - 0 1", 900, 900 + 80 - 20 * 2},
        // A knight cannot help a rook's pawn on a7 through with the defending king on b7 or a8.
        {"k7/P7/8/8/3N4/8/8/6K1 w - - 0 1", 500, 0},
        // Bishop and pawn against bishop of the other colour that watches the path.
        {"8/8/3b4/8/3PK3/3B4/5k2/8 w - - 0 1", 200, 0},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.fen);
        EXPECT_EQ(ruled(c.fen, c.score), c.expected);
    }
}

TEST(EndgameRules, WholeFamiliesAreScaled) {
    constexpr Case Cases[] = {
        // A lone queen against a rook that its pawn guards, with the defending king beside them.
        {"1k6/1p6/2r5/8/8/8/3K4/4Q3 w - - 0 1", 480, 480 / 16},
        {"1k6/1p6/2r5/8/8/8/8/3KQ3 w - - 0 1", 480, 480 / 16},
        {"1k6/1p6/2r5/8/8/8/8/3QK3 b - - 0 1", -480, -480}, // a fortress only favours the defender
        // A rook's pawn with the bishop of the wrong colour, and the defending king in the corner.
        {"k7/8/K7/P7/8/8/3B4/8 w - - 0 1", 600, 0},
        // The same with the bishop that controls the corner: no rule.
        {"k7/8/K7/P7/8/8/4B3/8 w - - 0 1", 600, 600},
        // Blocked knight's pawns with the defending king in front, by the corner the bishop does not control.
        {"1k6/1p6/1P6/3K4/8/8/8/2B5 w - - 0 1", 400, 0},
        {"6k1/6p1/6P1/4K3/8/8/8/5B2 b - - 0 1", 400, 0},
        {"8/kp6/1P6/3K4/8/8/8/2B5 b - - 0 1", 400, 400}, // the king has left the corner's squares
        // Pieces without pawns and too little of a lead.
        {"8/8/3k4/8/8/2KN4/8/3r4 w - - 0 1", 300, -(597 / 50)},
        {"8/8/3k4/8/8/2KB4/2N5/3n4 w - - 0 1", 300, 300 / 8},
        {"8/8/3k4/8/8/2K1R3/8/3n4 w - - 0 1", 300, 300 / 8},
        // A rook ending: scaled by the pawn imbalance (here one file that only White holds).
        {"8/5k2/6p1/8/8/5PP1/5K2/r2R4 w - - 0 1", 128, 70},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.fen);
        EXPECT_EQ(ruled(c.fen, c.score), c.expected);
    }
}

TEST(EndgameRules, RookAndPawnEachStayWithinBothSidesChances) {
    const Position pos = TextIO::parseFen("8/3k1p2/8/r7/8/1P6/2K5/7R w - - 0 1");
    const int high = 14 * ruleKRPKR(C2, D7, B3, H1, A5, true) / 16;
    const int low = -14 * ruleKRPKR(63 - D7, 63 - C2, 63 - F7, 63 - A5, 63 - H1, false) / 16;
    ASSERT_LT(low, high);
    EXPECT_EQ(applyRules<true>(pos, 0, high + 500), high);
    EXPECT_EQ(applyRules<true>(pos, 0, low - 500), low);
    EXPECT_EQ(applyRules<true>(pos, 0, (low + high) / 2), (low + high) / 2);
}

TEST(EndgameRules, RulesApplyOnlyWhereTheMaterialMayNeedThem) {
    for (const std::string_view fen :
         {TextIO::initialFen, std::string_view("4k3/ppn5/8/8/8/8/PPN5/4K3 w - - 0 1"),
          std::string_view("4k3/p7/8/8/8/8/P7/QR2K2r w - - 0 1")})
        EXPECT_FALSE(applyRules<false>(TextIO::parseFen(fen))) << fen;
}

TEST(EndgameRules, CrowdsThatBearTheCodeOfASignatureGetNoRuleOfIt) {
    // Nine pawns weigh as much in the code as a rook, so these boards of pawns alone bear the codes of rook
    // and pawn against rook, and of rook against pawn.
    constexpr std::pair<std::string_view, std::string_view> Crowds[] = {
        {"4k3/pppppppp/p7/8/8/PP6/PPPPPPPP/4K3 w - - 0 1", "KRPvKR"},
        {"4k3/pppppppp/p7/8/8/PP6/PPPPPPPP/4K3 b - - 0 1", "KRPvKR"},
        {"4k3/8/7p/8/8/P7/PPPPPPPP/4K3 w - - 0 1", "KRvKP"},
    };
    for (const auto& [fen, signature] : Crowds) {
        const Position pos = TextIO::parseFen(fen);
        ASSERT_EQ(pos.materialCode(), materialCodeOf(signature)) << fen;
        EXPECT_EQ(applyRules<true>(pos, 0, 123), 123) << fen;
    }
}

TEST(EndgameRules, RookTablesHoldTheTellingEntries) {
    // The rook's king, the pawn's king and the pawn; the pawn's side to move or not.
    struct Entry {
        Square rookKing, pawnKing, pawn;
        bool set;
    };
    constexpr Entry EitherSide[] = {{E5, A8, H7, true}, {A8, D2, E2, false}, {F4, D3, D4, true}};
    for (const Entry& e : EitherSide)
        for (int pawnSideToMove = 0; pawnSideToMove < 2; pawnSideToMove++)
            EXPECT_EQ(bitOf(krkpBits, krkpIndex(pawnSideToMove, e.pawnKing, e.pawn, e.rookKing)), e.set)
                << e.rookKing << " " << e.pawnKing << " " << e.pawn << " " << pawnSideToMove;
    EXPECT_FALSE(bitOf(krkpBits, krkpIndex(0, B3, B4, H8)));
    EXPECT_TRUE(bitOf(krkpBits, krkpIndex(1, C3, C4, C1)));

    // The pawn on e5 is mirrored to d5, so the king on e6 becomes d6.
    EXPECT_EQ(krpkrMasks[krpkrIndex(0, D5, D6)], ~squares(E5, C5, E6, C6, E7, D7, C7) & ~squares(D5, D6));
    EXPECT_EQ(krpkrMasks[krpkrIndex(0, D2, E1)], squares(A1, G1, H1, G2, H2, H3, H4, H6, H7, H8));
    EXPECT_EQ(krpkrMasks[krpkrIndex(1, B6, C6)],
              ~squares(A5, B5, C5, D5, A6, D6, B7, C7, D7, A8, B8, C8) & ~squares(B6, C6));
}

/// The table agrees with the real one on every legal position of king and pawn against king.
TEST(EndgameRules, KingAndPawnTableAgreesWithSyzygy) {
    const std::string directory = environment("ZANDOR_SYZYGY_DIR");
    if (directory.empty())
        GTEST_SKIP() << "ZANDOR_SYZYGY_DIR is not set";
    Syzygy::initTables(directory);
    int compared = 0;
    for (const bool whiteToMove : {true, false})
        for (Square king = A1; king <= H8; king++)
            for (Square lone = A1; lone <= H8; lone++)
                for (Square pawn = A2; pawn <= H7; pawn++) {
                    if (king == pawn || lone == pawn || BitBoard::kingDistance(king, lone) <= 1 ||
                        (whiteToMove && contains(BitBoard::whitePawnCaptures[pawn], lone)))
                        continue;
                    Position pos;
                    pos.putPiece(king, WHITE_KING);
                    pos.putPiece(lone, BLACK_KING);
                    pos.putPiece(pawn, WHITE_PAWN);
                    pos.setWhiteToMove(whiteToMove);
                    int success = Syzygy::Failed;
                    const int wdl = Syzygy::lookupWdl(pos, success);
                    ASSERT_NE(success, Syzygy::Failed);
                    const bool won = wdl == (whiteToMove ? Syzygy::Win : Syzygy::Loss);
                    Square k = king, l = lone, p = pawn;
                    mirrorToQueenSide(king, k, l, p);
                    EXPECT_EQ(bitOf(kpkBits, kpkIndex(whiteToMove ? 0 : 1, k, l, p)), won)
                        << TextIO::formatFen(pos);
                    compared++;
                }
    Syzygy::initTables("");
    EXPECT_GT(compared, 300000);
}

} // namespace

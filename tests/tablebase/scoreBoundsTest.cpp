// The longest wins by material, which turn a bare "won" into a mate score that promises no more than the
// tables can keep.

#include "tablebase/scoreBounds.h"
#include "tablebase/tbprobe.h"

#include "chess/textio.h"

#include <gtest/gtest.h>

namespace {

class ScoreBounds : public testing::Test {
protected:
    static void SetUpTestSuite() { TBProbe::configure("", 1, ""); }
};

TEST_F(ScoreBounds, LongestDistanceToZeroingHasAMarginAndACap) {
    const struct {
        const char* material;
        int plies;
    } rows[] = {
        {"KvK", 0},     {"KNvK", 0},     {"KQvK", 22},   {"KRvK", 34},      {"KBNvK", 67},
        {"KRPvKR", 72}, {"KQRvKQ", 100}, {"KQQQQvK", 8}, {"KQQQQvKQ", 100}, // seven men: no row
    };
    for (const auto& row : rows) {
        const MaterialCode code = materialCodeOf(row.material);
        EXPECT_EQ(TBProbe::maxDtz(code), row.plies) << row.material;
        EXPECT_EQ(TBProbe::maxDtz(swapColours(code)), row.plies) << row.material;
    }
}

TEST_F(ScoreBounds, SlowestMateByMaterial) {
    const struct {
        const char* material;
        std::optional<int> score;
    } rows[] = {
        {"KvK", std::nullopt}, {"KBvK", std::nullopt}, {"KQvK", 31979},   {"KNNvK", 31998}, {"KRvKP", 31914},
        {"KPPvKP", 31745},     {"KBNvKN", 31786},      {"KRRvKR", 31745}, // five men without a row
    };
    for (const auto& row : rows) {
        const MaterialCode code = materialCodeOf(row.material);
        EXPECT_EQ(TBProbe::maxMateScore(code), row.score) << row.material;
        EXPECT_EQ(TBProbe::maxMateScore(swapColours(code)), row.score) << row.material;
    }
}

TEST_F(ScoreBounds, LongestChainOfLaterPhases) {
    TBProbe::PieceCounts pawn{};
    pawn[WHITE_PAWN] = 1;
    // The pawn promotes at once, to the rook that takes longest to win with.
    EXPECT_EQ(TBProbe::maxSubgameLength(pawn, 0), 34);
    EXPECT_EQ(TBProbe::maxSubgameLength(pawn, 5), 144);

    TBProbe::PieceCounts pawns{};
    pawns[WHITE_PAWN] = pawns[BLACK_PAWN] = 2;
    EXPECT_EQ(TBProbe::maxSubgameLength(pawns, 20), 2125);
    // More steps than the pawns can make.
    EXPECT_EQ(TBProbe::maxSubgameLength(pawns, 21), 0);
    EXPECT_DEATH(TBProbe::maxSubgameLength(pawns, -1), "tbprobe.*pawnMoves >= 0");

    EXPECT_EQ(TBProbe::maxSubgameLength(TextIO::parseFen("8/8/8/4k3/8/8/3QK3/8 w - - 0 1")), 0);
    EXPECT_EQ(TBProbe::maxSubgameLength(TextIO::parseFen("8/8/8/4k3/8/8/3PK3/8 w - - 0 1")), 144);
    // The same for either colour, and for the counts as for the position.
    EXPECT_EQ(TBProbe::maxSubgameLength(TextIO::parseFen("8/3pk3/8/8/4K3/8/8/8 b - - 0 1")), 144);
    TBProbe::PieceCounts rookAndPawns{};
    rookAndPawns[BLACK_ROOK] = rookAndPawns[WHITE_PAWN] = rookAndPawns[BLACK_PAWN] = 1;
    EXPECT_EQ(TBProbe::maxSubgameLength(TextIO::parseFen("8/2p1k3/8/8/4K3/8/5P2/7r w - - 0 1")),
              TBProbe::maxSubgameLength(rookAndPawns, 10));
}

} // namespace

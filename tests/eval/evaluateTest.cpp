/*
 * Checks the evaluation mostly against itself: a position must score like its colour-flipped twin,
 * with warm caches as with cold ones, and printed step by step as in the plain call. Positions
 * come from random games, from random placements of a named material, or from fixed FENs where a
 * particular rule is at stake. The fixture's tests share one evaluator per test, so its caches
 * fill up as a test goes on. The tests at the end need no evaluator and look at the derived
 * tables, the logarithmic scale and the replacement in a cache bucket directly.
 */
#include "eval/evaluate.h"

#include "chess/moveGenerator.h"
#include "params/evalTables.h"
#include "support/allocationCount.h"
#include "support/positions.h"
#include "tables/score.h"
#include "verboseOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>
#include <span>
#include <string>

namespace {

/// Every material of up to five men, a king each included, with White's men named first.
std::vector<std::string> smallMaterials() {
    // A side is extended only by its last kind or a later one, so each combination comes up once:
    // "QR" grows into "QRR" and "QRB" but not "QRQ". The list grows while it is walked, which is
    // why the loop goes by index: an iterator would not survive the push_back.
    constexpr std::string_view Men = "QRBNP";
    std::vector<std::string> sides{""};
    for (std::size_t i = 0; i < sides.size(); i++)
        if (sides[i].size() < 3)
            for (std::size_t kind = sides[i].empty() ? 0 : Men.find(sides[i].back()); kind < Men.size();
                 kind++)
                sides.push_back(sides[i] + Men[kind]);
    // Three men besides the kings at most. Both "KQvKR" and "KRvKQ" are made.
    std::vector<std::string> materials;
    for (const std::string& white : sides)
        for (const std::string& black : sides)
            if (white.size() + black.size() <= 3)
                materials.push_back(concat("K", white, "vK", black));
    return materials;
}

/// Legal positions with the men of the material on random squares, pawns off the back ranks.
std::vector<Position> randomPlacements(std::string_view material, int count, RandomGenerator& random) {
    std::vector<Position> positions;
    // Rejected placements are drawn again in full, so the material must have legal placements or
    // this never ends.
    while (static_cast<int>(positions.size()) < count) {
        Position pos;
        Colour side = White;
        for (const char letter : material) {
            if (letter == 'v') {
                side = Black;
                continue;
            }
            // The index in the string is used as the enumerator, so its letters must stand in the
            // order of PieceKind, with the blank taking up 0; 'N' gives 5.
            const PieceKind kind = static_cast<PieceKind>(std::string_view(" KQRBNP").find(letter));
            Square square;
            do
                square = static_cast<Square>(random.nextBelow(64));
            while (pos.board(square) != NO_PIECE ||
                   (kind == Pawn && (rankOf(square) == 0 || rankOf(square) == 7)));
            pos.putPiece(square, pieceOf(side, kind));
        }
        // The side to move has to be set before the test below, which asks whether that side could
        // take the king.
        pos.setWhiteToMove(random.nextBelow(2) == 0);
        if (BitBoard::kingDistance(pos.whiteKing(), pos.blackKing()) > 1 &&
            !MoveGenerator::canCaptureKing(pos))
            positions.push_back(pos);
    }
    return positions;
}

class EvaluateTest : public testing::Test {
protected:
    int score(const Position& pos) { return eval.scorePosition(pos); }

    VerboseOutput verbose(const Position& pos) { return printVerbose(eval, pos); }

    // Declared before the evaluator, which is built from it: members are initialised in this
    // order.
    std::shared_ptr<Evaluate::EvalHashTables> tables = Evaluate::makeHashTables();
    Evaluate eval{*tables};
};

// The scores are equal, not negated, because a score is from the view of the side to move and the
// flip changes that side too.
TEST_F(EvaluateTest, ColourFlippedTwinsScoreTheSameInGames) {
    for (const Position& pos : randomGamePositions(20000))
        ASSERT_EQ(score(pos), score(colourFlipped(pos))) << TextIO::formatFen(pos);
}

TEST_F(EvaluateTest, ColourFlippedTwinsScoreTheSameInEveryEnding) {
    std::vector<std::string> materials = smallMaterials();
    // Larger endings that have rules of their own.
    for (const char* larger :
         {"KRPvKRP", "KRPPvKRP", "KQvKRPP", "KRPvKBPP", "KBPPvKBP", "KBPPvKPP", "KRRvKQP"})
        materials.push_back(larger);
    // The fixed seed makes a failure repeatable.
    RandomGenerator random(7);
    for (const std::string& material : materials)
        for (const Position& pos : randomPlacements(material, 300, random))
            ASSERT_EQ(score(pos), score(colourFlipped(pos))) << material << ": " << TextIO::formatFen(pos);
}

TEST_F(EvaluateTest, WarmAndColdCachesGiveTheSameScore) {
    // The first pass only fills the caches; the scores of the second are kept.
    const std::vector<Position> positions = randomGamePositions(6000);
    std::vector<int> warm;
    for (int pass = 0; pass < 2; pass++)
        for (const Position& pos : positions)
            if (pass == 0)
                score(pos);
            else
                warm.push_back(score(pos));
    // Each compared position gets tables of its own, so nothing learnt from another one can help.
    // The verbose call runs on the warm evaluator and must agree as well.
    for (std::size_t i = 0; i < positions.size(); i += 20) {
        const auto coldTables = Evaluate::makeHashTables();
        Evaluate cold(*coldTables);
        ASSERT_EQ(cold.scorePosition(positions[i]), warm[i]) << TextIO::formatFen(positions[i]);
        ASSERT_EQ(verbose(positions[i]).score, warm[i]) << TextIO::formatFen(positions[i]);
    }
}

TEST_F(EvaluateTest, AnEvaluationAllocatesNothing) {
    const std::vector<Position> positions = randomGamePositions(3000);
    // Read only after the positions are built, since their vector allocates.
    const long before = allocationCount();
    for (const Position& pos : positions)
        score(pos);
    EXPECT_EQ(allocationCount(), before);
}

TEST_F(EvaluateTest, ImpossibleMaterialStaysOutOfTheMateBand) {
    const Position queens =
        TextIO::parseFen("k7/8/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQK b - - 0 1");
    // With 47 queens the raw material alone lies far beyond the band, so the score must stop at
    // the limit. Black is to move and losing, hence the minus, and the flipped twin has the same
    // sign.
    EXPECT_GT(queens.whiteMaterial(), 2 * MATE_BAND);
    EXPECT_EQ(score(queens), -Evaluate::MaxScore);
    EXPECT_EQ(score(colourFlipped(queens)), -Evaluate::MaxScore);
    EXPECT_LT(Evaluate::MaxScore, MATE_BAND + 1);
    EXPECT_LE(Evaluate::MaxScore, INT16_MAX);

    // Crowded boards of any men, also such as no game can reach.
    RandomGenerator random(11);
    for (const char* crowd : {"KQQQQQQQQQQQQQQQQvKPPPPPPPP", "KQQQQQQQQRRRRBBBBNNNNvKQQQQQQQQRRRRBBBBNNNN",
                              "KNNNNNNNNNNNNvKQ", "KBBBBBBBBPPPPPPPPvKRRRRRRPPPPPPPP"})
        for (const Position& pos : randomPlacements(crowd, 200, random)) {
            ASSERT_LE(std::abs(score(pos)), Evaluate::MaxScore) << TextIO::formatFen(pos);
            ASSERT_EQ(score(pos), score(colourFlipped(pos))) << TextIO::formatFen(pos);
        }

    // The most material that promotions can give one side is scored as it is.
    const Position promoted = TextIO::parseFen("QQQ1k3/QQQ5/QQQ5/8/8/8/8/RRBBNNK1 b - - 0 1");
    EXPECT_LT(std::abs(score(promoted)), Evaluate::MaxScore);
}

TEST_F(EvaluateTest, VerboseLinesGiveEveryRunningTotalInOrder) {
    constexpr std::string_view Labels[] = {
        "eval mtrlraw:", "eval qncorr :", "eval trade  :", "eval majred :",  "eval imbala :", "eval pst    :",
        "eval pawn   :", "eval castle :", "eval rook   :", "eval bishop :",  "eval knight :", "eval threat :",
        "eval protect:", "eval king   :", "eval endgame:", "eval halfmove:", "eval staleP :",
    };
    // Black to move, with its material already cached: the material lines are printed all the same.
    const Position pos = positionAfter("e4 e5 Nf3 Nc6 Bb5 a6 Bxc6");
    score(pos);
    const VerboseOutput output = verbose(pos);
    // Fatal on a mismatch, as the loop below indexes the lines by label.
    ASSERT_EQ(output.lines.size(), std::size(Labels));
    for (std::size_t i = 0; i < std::size(Labels); i++)
        EXPECT_EQ(output.lines[i], concat(Labels[i], output.total(Labels[i])));
    // The running totals are from White's view, the returned score from that of the side to move,
    // here Black.
    EXPECT_EQ(output.total("eval staleP :"), -output.score);
    EXPECT_EQ(output.score, score(pos));
}

TEST_F(EvaluateTest, TheClockScalesOnlyWithPawnsOnTheBoard) {
    struct Case {
        std::string_view fen;
        int factor; ///< out of 128
    };
    // The tens of the clock select the entry, up to 9: 39 gives 3, 60 gives 6 and 150 still 9.
    constexpr Case Cases[] = {
        {"4k3/8/8/3n4/8/2NB4/8/4K3 w - - 60 80", 128},  // no pawns: never scaled
        {"4k3/8/8/3n4/8/2NB4/P7/4K3 w - - 60 80", 19},  // entry 6
        {"4k3/8/8/3n4/8/2NB4/P7/4K3 w - - 39 80", 128}, // entries 0-3 leave the score alone
        {"4k3/8/8/3n4/8/2NB4/P7/4K3 w - - 95 80", 5},   // entry 9, as for any clock of 90 or more
        {"4k3/8/8/3n4/8/2NB4/P7/4K3 w - - 150 80", 5},
    };
    for (const Case& c : Cases) {
        const VerboseOutput output = verbose(TextIO::parseFen(c.fen));
        // Multiplied before dividing, so that the integer rounding is that of the evaluation; 100
        // at a factor of 19 becomes 1900 / 128 = 14.
        EXPECT_EQ(output.total("eval halfmove:"), output.total("eval endgame:") * c.factor / 128) << c.fen;
    }
}

TEST_F(EvaluateTest, KingSafetyNeedsMoreThanARookAndAMinorEach) {
    // Both sides hold a rook and a bishop: 1964 in all.
    const Position even = TextIO::parseFen("r3kb2/ppp5/8/8/8/8/PPP5/R3KB2 w - - 0 1");
    const VerboseOutput output = verbose(even);
    // Equal running totals mean that the king step added nothing.
    EXPECT_EQ(output.total("eval king   :"), output.total("eval protect:"));
}

TEST(DerivedTables, FollowTheirParameterTables) {
    // Bits 0 and 7 are the castle rights, bits 1-3 and 5-6 the pieces between king and rook.
    constexpr int Long = 0x01, Short = 0x80, Queenside = 0x0E, Kingside = 0x60;
    EXPECT_EQ(Evaluate::castleFactorByMask[Long | Short | Queenside | Kingside], CastleFactor[2]);
    EXPECT_EQ(Evaluate::castleFactorByMask[Long | Short | Queenside], CastleFactor[0]);
    EXPECT_EQ(Evaluate::castleFactorByMask[Long | Queenside | Kingside], CastleFactor[3]);
    EXPECT_EQ(Evaluate::castleFactorByMask[Queenside | Kingside], 0);
    // A knight in the corner has two moves, one in the centre eight: the groups of 3 and of 9 entries.
    EXPECT_EQ(Evaluate::knightMobilityBySquare[A1][8], KnightMobility[2]);
    // The centre group starts after those for 2, 3, 4 and 6 moves, each one entry longer than its
    // moves: 3 + 4 + 5 + 7 = 19. In the corner, a count of 8 above reads the group's last entry.
    EXPECT_EQ(Evaluate::knightMobilityBySquare[D4][5], KnightMobility[19 + 5]);
    EXPECT_EQ(Evaluate::knightMobilityBySquare[B1][3], KnightMobility[3 + 3]);

    // The derived tables hold copies, so a changed parameter shows only after a refresh. Both are
    // shared by the whole program, so the old value is put back and refreshed again; EXPECT,
    // unlike ASSERT, lets a failing test get that far.
    const int saved = CastleFactor.table[2];
    CastleFactor.table[2] = saved + 1;
    Evaluate::refreshDerivedTables();
    EXPECT_EQ(Evaluate::castleFactorByMask[Long | Short | Queenside | Kingside], saved + 1);
    CastleFactor.table[2] = saved;
    Evaluate::refreshDerivedTables();
}

TEST(LogScaleScore, GrowsByAboutFourForEachDoubling) {
    // From 1000 to 32000 is five doublings, and the result rises by 20, from 31 to 51. Negative
    // scores mirror positive ones.
    constexpr std::pair<int, int> Cases[] = {{0, 0},    {1, 1},    {4, 4},     {-1, -1},     {10, 7},
                                             {100, 18}, {200, 22}, {1000, 31}, {-1000, -31}, {32000, 51}};
    for (const auto& [score, compressed] : Cases)
        EXPECT_EQ(Evaluate::logScaleScore(score), compressed) << score;
}

TEST(EvalCaches, ABucketKeepsTwoKeysAndReplacesTheOneNotUsedLast) {
    std::array<PawnCacheEntry, 4> storage{};
    const std::span<PawnCacheEntry, 4> cache(storage);
    // Claims the entry for a key and stores the key if the entry held another, so that a later
    // claim finds it.
    const auto fill = [&](U64 key) {
        PawnCacheEntry& entry = claimEntry(cache, key);
        if (entry.key != key)
            entry.key = key;
        return &entry;
    };
    PawnCacheEntry* const first = fill(0x10);
    PawnCacheEntry* const second = fill(0x20); // the same bucket
    EXPECT_NE(first, second);
    // A hit also counts as a use, which leaves 0x20 as the one to be replaced next.
    EXPECT_EQ(fill(0x10), first);
    EXPECT_EQ(fill(0x30), second); // replaces 0x20, which was not used last
    EXPECT_EQ(first->key, 0x10u);
    EXPECT_EQ(&claimEntry(cache, U64{0x20}), first); // now 0x10 is the one not used last
}

} // namespace

// Syzygy answers as search scores, over the real tables that ZANDOR_SYZYGY_DIR names (with "values.txt":
// rows of a FEN, its win/draw/loss value and its distance to zeroing, from another prober).

#include "tablebase/scoreBounds.h"
#include "tablebase/tbprobe.h"

#include "chess/textio.h"
#include "support/syzygyValues.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class SyzygyScores : public testing::Test {
protected:
    void SetUp() override {
        directory = syzygyDirectory();
        if (directory.empty())
            GTEST_SKIP() << "ZANDOR_SYZYGY_DIR is not set";
        TBProbe::configure("", 1, directory);
    }
    void TearDown() override { TBProbe::configure("", 1, ""); }

    struct Answer {
        int stored; ///< The score as the entry holds it.
        ScoreBound bound;
        bool operator==(const Answer&) const = default;
    };

    static std::optional<Answer> probe(const std::string& fen, int ply, int alpha, int beta) {
        Position pos = TextIO::parseFen(fen);
        const Position before = pos;
        TranspositionEntry entry;
        const bool found = TBProbe::probe(pos, ply, alpha, beta, entry);
        EXPECT_TRUE(pos == before) << fen;
        EXPECT_EQ(entry.move(), NO_MOVE);
        EXPECT_EQ(entry.depth(), 0);
        if (!found)
            return std::nullopt;
        return Answer{entry.score(0), entry.bound()};
    }

    std::string directory;
};

TEST_F(SyzygyScores, WinWithoutDistance) {
    // King and rook: no later phase, and at most 32 + 2 plies to the next capture or pawn move.
    EXPECT_EQ(probe("8/8/8/4k3/8/8/8/R3K3 w - - 0 1", 3, -100, 100),
              (Answer{31998 - 3 - 34 + 3, ScoreBound::AT_LEAST}));
    EXPECT_EQ(probe("8/8/8/4k3/8/8/8/R3K3 b - - 0 1", 3, -100, 100),
              (Answer{-(31998 - 3 - 34) - 3, ScoreBound::AT_MOST}));
    EXPECT_EQ(probe("8/8/8/4k3/8/8/8/1B2K3 w - - 0 1", 3, -100, 100), (Answer{0, ScoreBound::EXACT}));
    // A castle right: no table answers.
    EXPECT_EQ(probe("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", 3, -20000, 20000), std::nullopt);
}

TEST_F(SyzygyScores, DistanceAgainstTheFiftyMoveRule) {
    const std::string twelve = "5k2/8/6B1/4B2K/8/8/8/8 w - - 0 1"; // 12 plies to zeroing
    const std::string two = "6b1/8/8/k1K5/5R2/8/8/8 w - - 0 1";    // 2 plies
    const auto withClock = [](std::string fen, int clock) {
        return fen.replace(fen.rfind(" 0 1"), 4, " " + std::to_string(clock) + " 1");
    };
    const int bishopsPhase = 12 + TBProbe::maxSubgameLength(TextIO::parseFen(twelve));
    EXPECT_EQ(probe(withClock(twelve, 88), 0, -100, 100),
              (Answer{31998 - bishopsPhase, ScoreBound::AT_LEAST}));
    EXPECT_EQ(probe(withClock(twelve, 90), 0, -100, 100), (Answer{0, ScoreBound::EXACT}));
    // Within two plies the mate may come one ply sooner than the zeroing, so the edge is no answer.
    EXPECT_EQ(probe(withClock(two, 99), 0, -100, 100), std::nullopt);
    EXPECT_EQ(probe(withClock(two, 100), 0, -100, 100), (Answer{0, ScoreBound::EXACT}));
    // With the clock at 0 a mate-band window asks for the distance, a narrow one for the outcome alone.
    EXPECT_EQ(probe(twelve, 2, -20000, 20000), (Answer{31998 - 2 - bishopsPhase + 2, ScoreBound::AT_LEAST}));
    EXPECT_EQ(probe(twelve, 2, -100, 100),
              (Answer{31998 - 2 - TBProbe::maxDtz(materialCodeOf("KBBvK")) + 2, ScoreBound::AT_LEAST}));
}

/// Each won row's distance must lie within the bound of its material, or the scores would promise too much.
TEST_F(SyzygyScores, LongestDistancesHoldForTheReferenceRows) {
    int wins = 0;
    for (const SyzygyValue& row : syzygyValues(directory)) {
        if (!row.dtz || std::abs(row.wdl) != 2)
            continue;
        const Position pos = TextIO::parseFen(row.fen);
        EXPECT_LE(std::abs(*row.dtz), TBProbe::maxDtz(pos.materialCode())) << row.fen;
        ++wins;
    }
    EXPECT_GT(wins, 0);
}

} // namespace

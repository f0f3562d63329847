// What the search tells its listener: scores and mates, bounds, and the order of several lines.

#include "searchSetup.h"

#include <gtest/gtest.h>

namespace {

// Members are initialised in the order of their declaration: the search needs tables and pos
// before it, and the constructor body needs both the search and the listener.
class Reports : public testing::Test {
protected:
    Reports() {
        search->installListener(listener);
        for (const char* text : {"e2e4", "d2d4", "g1f3", "b1c3"})
            moves.push_back(TextIO::uciToMove(text));
    }

    // The default window is wider than the scores used here, so such a move counts as exact. A
    // test that wants a bound passes a window whose edge the score touches or crosses.
    RootMoveInfo rootMove(int index, int score, int alpha = -32000, int beta = 32000) {
        RootMoveInfo rm;
        rm.move = moves[index].withScore(score);
        rm.depth = 6 * OnePly;
        rm.alpha = alpha;
        rm.beta = beta;
        rm.pv = {rm.move};
        return rm;
    }

    SearchTables tables;
    Position pos = TextIO::parseFen(TextIO::initialFen);
    std::unique_ptr<Search> search = tables.makeSearch(pos);
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::vector<Move> moves;
};

TEST_F(Reports, MateScoresAsMovesToMate) {
    struct Case {
        int score;
        bool isMate;
        int reported;
    };
    // The distance to 32000 is in plies, and half of it, rounded down, is the number of moves:
    // 31996 is 4 away and gives 2, -31997 is 3 away and gives -1, -31999 is 1 away and gives 0. A
    // score of -16000 is too far off to be a mate and is passed on as it is.
    for (const Case c : {Case{31996, true, 2}, Case{31998, true, 1}, Case{-31997, true, -1},
                         Case{-31999, true, 0}, Case{250, false, 250}, Case{-16000, false, -16000}}) {
        listener->lines.clear();
        search->reportPv(rootMove(0, c.score), -1);
        ASSERT_EQ(listener->lines.size(), 1u);
        EXPECT_EQ(listener->lines[0].isMate, c.isMate) << c.score;
        EXPECT_EQ(listener->lines[0].score, c.reported) << c.score;
        EXPECT_EQ(listener->lines[0].depth, 6);
    }
}

TEST_F(Reports, BoundsFollowTheWindow) {
    // A score equal to alpha is already an upper bound, and one equal to beta a lower bound; only
    // 45, strictly between 30 and 60, is exact. The move with depth 0 adds no line, which leaves
    // three.
    search->reportPv(rootMove(0, 30, 30, 60), 0);
    search->reportPv(rootMove(0, 60, 30, 60), 0);
    search->reportPv(rootMove(0, 45, 30, 60), 0);
    RootMoveInfo unsearched = rootMove(0, 45);
    unsearched.depth = 0;
    search->reportPv(unsearched, 0);
    ASSERT_EQ(listener->lines.size(), 3u);
    EXPECT_TRUE(listener->lines[0].upperBound && !listener->lines[0].lowerBound);
    EXPECT_TRUE(!listener->lines[1].upperBound && listener->lines[1].lowerBound);
    EXPECT_TRUE(!listener->lines[2].upperBound && !listener->lines[2].lowerBound);
}

TEST_F(Reports, AMoveWithANewScoreIsShownWhereItRanks) {
    // The move at index 2 has just scored 80, more than the second line's 50.
    std::vector<RootMoveInfo> rootMoves = {rootMove(0, 100), rootMove(1, 50), rootMove(2, 80),
                                           rootMove(3, 20)};
    // The arguments are the index of the move just searched and the number of lines wanted. By
    // score the order is 100, 80, 50, so the move with 20 falls outside the three lines.
    search->reportPv(rootMoves, 2, 3);
    ASSERT_EQ(listener->lines.size(), 3u);
    EXPECT_EQ(listener->lines[0].pv[0], moves[0]);
    EXPECT_EQ(listener->lines[1].pv[0], moves[2]);
    EXPECT_EQ(listener->lines[2].pv[0], moves[1]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(listener->lines[i].pvIndex, i);
}

TEST_F(Reports, AMoveThatFailedLowIsShownInItsPlace) {
    // The 80 lies below its alpha of 85, so it is only an upper bound and must not lift the move
    // above the exact 50.
    std::vector<RootMoveInfo> rootMoves = {rootMove(0, 100), rootMove(1, 50), rootMove(2, 80, 85, 86)};
    search->reportPv(rootMoves, 2, 3);
    ASSERT_EQ(listener->lines.size(), 3u);
    EXPECT_EQ(listener->lines[1].pv[0], moves[1]);
    EXPECT_EQ(listener->lines[2].pv[0], moves[2]);
    EXPECT_TRUE(listener->lines[2].upperBound);
}

TEST_F(Reports, OneLineIsNumberedMinusOneAndANewDepthIsAnnounced) {
    std::vector<RootMoveInfo> rootMoves = {rootMove(0, 100), rootMove(1, 50)};
    rootMoves[0].depth = 5 * OnePly; // the best move is still from the last iteration
    search->reportPv(rootMoves, 1, 1);
    ASSERT_EQ(listener->lines.size(), 1u);
    EXPECT_EQ(listener->lines[0].pvIndex, -1);
    EXPECT_EQ(listener->lines[0].depth, 5);
    // The move at index 1 belongs to the new iteration, so depth 6 is announced although the line
    // shown still carries depth 5.
    EXPECT_EQ(listener->depths, std::vector<int>{6});
}

TEST_F(Reports, MovesNotYetSearchedShowNothingAndAnnounceNoDepth) {
    // The first iteration: only the move at index 0 has been searched yet.
    std::vector<RootMoveInfo> rootMoves = {rootMove(0, 100), rootMove(1, 0), rootMove(2, 0)};
    // Depth 0 marks a move as not yet searched, so one line comes out although three are asked
    // for.
    rootMoves[1].depth = rootMoves[2].depth = 0;
    search->reportPv(rootMoves, 0, 3);
    ASSERT_EQ(listener->lines.size(), 1u);
    EXPECT_EQ(listener->lines[0].pvIndex, 0);
    EXPECT_TRUE(listener->depths.empty());
}

TEST(WeakRootSelection, KeepsAShareOfTheMovesThatFallsWithStrength) {
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    const MoveList legal = MoveGenerator::legalMoves(pos);
    SearchTables tables;
    const auto keptMoves = [&](int strength, U64 seed) {
        const auto search = tables.makeSearch(pos);
        search->setPlayingStrength(strength, seed);
        std::vector<RootMoveInfo> rootMoves;
        search->prepareRootMoves(legal, rootMoves, -1);
        return rootMoves;
    };

    // The initial position has 20 legal moves, so a size of 20 means that none was dropped.
    EXPECT_EQ(keptMoves(100, 7).size(), 20u);
    EXPECT_EQ(keptMoves(1000, 7).size(), 20u);
    int total = 0;
    // The mean to expect is 5.75 moves. A single count has a standard deviation of about 1.9, the
    // mean of 400 about 0.09, so the tolerance of 0.4 leaves room for more than four deviations.
    constexpr int Seeds = 400;
    for (U64 seed = 1; seed <= Seeds; ++seed) {
        EXPECT_EQ(keptMoves(0, seed).size(), 1u);
        const auto kept = keptMoves(50, seed);
        ASSERT_GE(kept.size(), 1u);
        total += static_cast<int>(kept.size());
        // The moves keep the order of the list they were taken from.
        for (std::size_t i = 1; i < kept.size(); ++i)
            EXPECT_LT(std::ranges::find(legal, kept[i - 1].move) - legal.begin(),
                      std::ranges::find(legal, kept[i].move) - legal.begin());
    }
    // One move always, each of the other 19 with a chance of a quarter.
    EXPECT_NEAR(total / double(Seeds), 1 + 19 * 0.25, 0.4);

    // The same strength and seed must pick the same moves in the same order.
    const auto again = keptMoves(50, 99);
    const auto first = keptMoves(50, 99);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(again[i].move, first[i].move);
}

} // namespace

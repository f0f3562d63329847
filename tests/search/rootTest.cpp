// The root: several principal lines, and a search restricted to some of the moves.

#include "searchSetup.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RootSearch, ReportsSeveralLinesBestFirst) {
    const Position pos = TextIO::parseFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    SearchTables tables;
    const auto search = tables.makeSearch(pos);
    const auto listener = std::make_shared<RecordingListener>();
    search->installListener(listener);
    const Move best = searchToDepth(*search, pos, 5, 3);

    ASSERT_GE(listener->lines.size(), 3u);
    // Shallower depths are reported to the same listener, so only the last three entries are taken
    // as the final result.
    const std::vector<RecordingListener::Line> last(listener->lines.end() - 3, listener->lines.end());
    std::set<PackedMove> firstMoves;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(last[i].pvIndex, i);
        EXPECT_EQ(last[i].depth, 5);
        EXPECT_FALSE(last[i].upperBound || last[i].lowerBound);
        if (i > 0) {
            EXPECT_GE(last[i - 1].score, last[i].score);
        }
        firstMoves.insert(last[i].pv.at(0).pack());
    }
    // Two lines that began with the same move would leave fewer than three entries in the set.
    EXPECT_EQ(firstMoves.size(), 3u);
    EXPECT_EQ(best, last[0].pv[0]);
}

TEST(RootSearch, AScoreOutsideItsWindowIsSearchedAgainAtOnce) {
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    SearchTables tables;
    const auto search = tables.makeSearch(pos);
    const auto listener = std::make_shared<RecordingListener>();
    search->installListener(listener);
    searchToDepth(*search, pos, 9);

    // The search again is reported whatever it finds: the line reported then is the best one.
    const auto& lines = listener->lines;
    int bounds = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].lowerBound && !lines[i].upperBound)
            continue;
        ++bounds;
        // A bound may not be the last thing reported, and the assertion also keeps the read of the
        // following line inside the vector.
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1].depth, lines[i].depth) << "line " << i;
    }
    // Without a single bound the loop would have checked nothing, so the test insists on at least
    // one.
    EXPECT_GT(bounds, 0) << "no search fell out of its window";
    EXPECT_FALSE(lines.back().lowerBound || lines.back().upperBound);
}

TEST(RootSearch, PlaysOnlyAmongTheGivenMoves) {
    // Taking the queen is best, but only the two pawn moves may be searched.
    const Position pos = TextIO::parseFen("4k3/8/8/3q4/4P3/8/P6P/4K3 w - - 0 1");
    SearchTables tables;
    const auto search = tables.makeSearch(pos);
    // With -1 for both there is no time limit, and the search ends by its depth of 4.
    search->setTimeLimits(-1, -1);
    MoveList moves;
    moves.add(TextIO::uciToMove("a2a3"));
    moves.add(TextIO::uciToMove("h2h3"));
    const Move best = search->runIterativeSearch(moves, 4, -1, false, 1, false, 1);
    EXPECT_TRUE(moves.contains(best)) << TextIO::moveToUci(best);

    // The same position and depth without the restriction: here the pawn does take the queen, so
    // it was the list of moves that ruled this out above.
    const auto free = tables.makeSearch(pos);
    EXPECT_EQ(searchToDepth(*free, pos, 4), TextIO::uciToMove("e4d5"));
}

} // namespace

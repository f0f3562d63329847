// The rules of the node search as its results show them: mates, draws and the limits of a search.

#include "searchSetup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Both halves are needed: check with a legal answer is no mate, and no legal move without check is
// stalemate.
bool isCheckmate(const Position& pos) {
    return MoveGenerator::kingInCheck(pos) && MoveGenerator::legalMoves(pos).empty();
}

/// Whether the side to move mates within `moves` moves, however the other side answers.
bool matesWithin(const Position& pos, int moves) {
    // No moves left means no mate, which ends the recursion and makes the answer for 0 moves false
    // in every position.
    if (moves == 0)
        return false;
    for (const Move& move : MoveGenerator::legalMoves(pos)) {
        Position after = pos;
        after.applyMove(move);
        if (isCheckmate(after))
            return true;
        // An empty list is a stalemate here, since mate has already returned. Because all_of is
        // true for an empty range, a stalemating move would count as a mate without the check for
        // emptiness.
        const MoveList replies = MoveGenerator::legalMoves(after);
        if (!replies.empty() && std::ranges::all_of(replies, [&](const Move& reply) {
                Position next = after;
                next.applyMove(reply);
                return matesWithin(next, moves - 1);
            }))
            return true;
    }
    return false;
}

/// The last line that a search to the depth reports, for the given root moves (all legal ones when empty).
RecordingListener::Line lastLine(const Position& pos, int depth, std::string_view rootMoves = "",
                                 const std::vector<U64>& gameKeys = {}) {
    // Each call builds its own tables, so the score does not depend on what an earlier search
    // stored.
    SearchTables tables;
    const auto search = tables.makeSearch(pos, gameKeys);
    const auto listener = std::make_shared<RecordingListener>();
    search->installListener(listener);
    search->setTimeLimits(-1, -1);
    MoveList moves = MoveGenerator::legalMoves(pos);
    // Only the first word of rootMoves is compared, in UCI form such as "g1g6", so a caller can
    // narrow the root to one move.
    if (!rootMoves.empty())
        moves.keepIf([&](const Move& move) { return splitWords(rootMoves)[0] == TextIO::moveToUci(move); });
    search->runIterativeSearch(moves, depth, -1, false, 1, false, 1);
    // back() on an empty vector is undefined, so a search that reported nothing gives a zeroed
    // Line instead: score 0 and no mate.
    return listener->lines.empty() ? RecordingListener::Line{} : listener->lines.back();
}

struct MateCase {
    const char* fen;
    int depth;
    int movesToMate; ///< negative when the side to move is mated
};

class MatesFound : public testing::TestWithParam<MateCase> {};

// Compares the search with the brute-force matesWithin, which uses neither evaluation nor tables.
// Both the reported distance and the move played must agree with it.
TEST_P(MatesFound, WithTheirDistance) {
    const auto& [fen, depth, movesToMate] = GetParam();
    const Position pos = TextIO::parseFen(fen);
    // The two assertions pin the distance from both sides: a mate in 2 must exist within 2 moves
    // and not within 1. Negative cases skip this, because matesWithin only looks for mates by the
    // side to move.
    if (movesToMate > 0) {
        ASSERT_TRUE(matesWithin(pos, movesToMate));
        ASSERT_FALSE(matesWithin(pos, movesToMate - 1));
    }
    SearchTables tables;
    const auto search = tables.makeSearch(pos);
    const auto listener = std::make_shared<RecordingListener>();
    search->installListener(listener);
    const Move best = searchToDepth(*search, pos, depth);

    ASSERT_FALSE(listener->lines.empty());
    const RecordingListener::Line& line = listener->lines.back();
    EXPECT_TRUE(line.isMate);
    // For a mate the listener's score counts moves, not plies, and is negative when the side to
    // move gets mated.
    EXPECT_EQ(line.score, movesToMate);
    ASSERT_FALSE(line.pv.empty());
    EXPECT_EQ(line.pv[0], best);
    // A right score could still come with a wrong move, so the move is played out: unless it mates
    // at once, every reply must leave a mate in one move fewer. For a mate in 2, movesLeft is 1.
    if (movesToMate > 0) {
        Position after = pos;
        after.applyMove(best);
        EXPECT_TRUE(isCheckmate(after) ||
                    std::ranges::all_of(MoveGenerator::legalMoves(after),
                                        [&, movesLeft = movesToMate - 1](const Move& m) {
                                            Position next = after;
                                            next.applyMove(m);
                                            return matesWithin(next, movesLeft);
                                        }))
            << "the move does not keep the mate";
    }
}

// In order: Ra8 mates at once; Kb6 Kb8 Rh8 mates in 2; Black's only move Kb8 allows Rh8 mate,
// hence -1; Qg7 mates as the clock goes from 99 to 100.
INSTANTIATE_TEST_SUITE_P(Cases, MatesFound,
                         testing::Values(MateCase{"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", 3, 1},
                                         MateCase{"k7/8/2K5/8/8/8/8/7R w - - 0 1", 5, 2},
                                         MateCase{"k7/8/1K6/8/8/8/8/7R b - - 0 1", 4, -1},
                                         // The fifty-move rule does not undo a mate on its last move.
                                         MateCase{"7k/8/5K2/8/8/8/8/6Q1 w - - 99 80", 3, 1}));

// The same queen ending is scored with the clock at 0 and at 100. Black has nothing to capture and
// there are no pawns, so no move can reset the clock.
TEST(DrawRules, FiftyMovesWithoutCaptureOrPawnMoveDraw) {
    const std::string fen = "8/8/8/4k3/8/8/Q7/4K3 w - - ";
    EXPECT_GT(lastLine(TextIO::parseFen(fen + "0 80"), 4).score, 500);
    const RecordingListener::Line drawn = lastLine(TextIO::parseFen(fen + "100 80"), 4);
    EXPECT_FALSE(drawn.isMate);
    EXPECT_EQ(drawn.score, 0);
}

// After Qg6 the black king has no move and is not in check. The root is limited to that move
// because the position also holds a mate in one, Qg7.
TEST(DrawRules, StalemateIsADraw) {
    const Position pos = TextIO::parseFen("7k/8/5K2/8/8/8/8/6Q1 w - - 0 1");
    const RecordingListener::Line stalemate = lastLine(pos, 3, "g1g6");
    EXPECT_FALSE(stalemate.isMate);
    EXPECT_EQ(stalemate.score, 0);
}

TEST(DrawRules, AGamePositionMustHaveOccurredTwiceToDrawByRepetition) {
    // Black, a queen down, can only return to the starting position.
    const std::string fen = "rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    // The start position is in the keys once, so f6g8 brings it about for the second time and the
    // score stays that of a side a queen down. In the longer game f6g8 makes it the third time, a
    // draw.
    const GameRecord once = playGame("Nf3 Nf6 Ng1", fen);
    EXPECT_LT(lastLine(once.pos, 3, "f6g8", once.keys).score, -500);
    const GameRecord twice = playGame("Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1", fen);
    EXPECT_EQ(lastLine(twice.pos, 3, "f6g8", twice.keys).score, 0);

    SearchTables tables;
    // This asks about the root position itself, without searching. After Ng1 it is new; after the
    // full eight plies it has stood on the board 0, 4 and 8 plies ago.
    EXPECT_FALSE(tables.makeSearch(once.pos, once.keys)->isRepeatedPosition());
    const GameRecord returned = playGame("Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8", fen);
    EXPECT_TRUE(tables.makeSearch(returned.pos, returned.keys)->isRepeatedPosition());
    // Only the positions since the last capture or pawn move can recur.
    const GameRecord pawnMoved = playGame("e3 e6 Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8", fen);
    EXPECT_TRUE(tables.makeSearch(pawnMoved.pos, pawnMoved.keys)->isRepeatedPosition());
    const GameRecord repeatedBeforePawn = playGame("Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8 e3 e6", fen);
    EXPECT_FALSE(tables.makeSearch(repeatedBeforePawn.pos, repeatedBeforePawn.keys)->isRepeatedPosition());
    // A FEN may set the clock below zero; then no earlier position counts, however far below it is.
    for (const char* clock : {"-5", "-2147483648"}) {
        // The second clock value is the smallest 32-bit int, which cannot be negated without
        // overflow.
        const GameRecord belowZero =
            playGame("Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8",
                     "rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - " + std::string(clock) + " 1");
        EXPECT_FALSE(tables.makeSearch(belowZero.pos, belowZero.keys)->isRepeatedPosition()) << clock;
    }
}

// Neither side can force mate within four plies of the initial position, so a mate in any reported
// line would be false.
TEST(WeakPlay, NeverTurnsAPositionWithMovesIntoAMate) {
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    for (const int strength : {0, 300}) {
        // New tables for each strength keep the first search's entries out of the second.
        SearchTables tables;
        const auto search = tables.makeSearch(pos);
        const auto listener = std::make_shared<RecordingListener>();
        search->installListener(listener);
        search->setPlayingStrength(strength, 12345);
        const Move best = searchToDepth(*search, pos, 4);
        EXPECT_TRUE(MoveGenerator::legalMoves(pos).contains(best));
        for (const RecordingListener::Line& line : listener->lines)
            EXPECT_FALSE(line.isMate) << "strength " << strength << " depth " << line.depth;
    }
}

// Black is stalemated in this position, so an empty list is what a caller would really pass.
TEST(SearchLimits, AnEmptyMoveListGivesTheEmptyMoveAndNoReport) {
    SearchTables tables;
    const auto search = tables.makeSearch(TextIO::parseFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"));
    const auto listener = std::make_shared<RecordingListener>();
    search->installListener(listener);
    EXPECT_TRUE(search->runIterativeSearch(MoveList(), 5, -1, false, 1, false, 1).isNone());
    EXPECT_TRUE(listener->depths.empty());
    EXPECT_TRUE(listener->lines.empty());
}

TEST(SearchLimits, TheDepthLimitEndsTheSearchAfterThatIteration) {
    SearchTables tables;
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    const auto search = tables.makeSearch(pos);
    const auto listener = std::make_shared<RecordingListener>();
    search->installListener(listener);
    searchToDepth(*search, pos, 5);
    EXPECT_EQ(listener->depths.back(), 5);
    EXPECT_EQ(listener->lines.back().depth, 5);
}

// The count may overrun the limit until the next look, but must end from 30,000 to 40,999. The
// depth of -1 leaves the node limit as the only one.
TEST(SearchLimits, TheNodeLimitIsCheckedAtTheNextLookAtTheClock) {
    SearchTables tables;
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    const auto search = tables.makeSearch(pos);
    search->setTimeLimits(-1, -1);
    const Move best =
        search->runIterativeSearch(MoveGenerator::legalMoves(pos), -1, 30000, false, 1, false, 1);
    EXPECT_TRUE(MoveGenerator::legalMoves(pos).contains(best));
    EXPECT_GE(search->nodeCount(), 30000u);
    EXPECT_LT(search->nodeCount(), 30000u + 10000u + 1000u);
}

TEST(SearchLimits, AnotherThreadStopsASearchWithoutLimits) {
    SearchTables tables;
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    const auto search = tables.makeSearch(pos);
    // Set before the thread starts, so that it cannot undo the zero limits that stop the search
    // later.
    search->setTimeLimits(-1, -1);
    Move best;
    std::thread searching([&] {
        best = search->runIterativeSearch(MoveGenerator::legalMoves(pos), -1, -1, false, 1, false, 1);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    search->setTimeLimits(0, 0);
    // Joining must come before best is read, as the other thread writes it. With no depth or node
    // limit, join would not return if the new time limits went unseen.
    searching.join();
    EXPECT_TRUE(MoveGenerator::legalMoves(pos).contains(best));
}

TEST(SearchLimits, NoLineGoesBeyondTheLastPly) {
    SearchTables tables;
    const Position pos =
        TextIO::parseFen("r1r3k1/2qbbp1p/p1n1p1p1/3pP3/1p1N1P2/P1N1B2R/1PPQ2PP/R6K w - - 0 19");
    const auto search = tables.makeSearch(pos);
    Evaluate eval(*tables.evalTables);
    const int staticScore = eval.scorePosition(pos);
    // At the last ply the node must return the static evaluation, even with depth 80 left and a
    // full window.
    EXPECT_EQ(
        search->searchNode(false, false, -MATE_BASE_SCORE, MATE_BASE_SCORE, MaxPly, 80, NoSquare, false),
        staticScore);
    // A deep search a few plies short of the end reaches it without running out of records.
    const int score =
        search->searchNode(false, true, -MATE_BASE_SCORE, MATE_BASE_SCORE, MaxPly - 4, 80, NoSquare, false);
    EXPECT_LT(std::abs(score), MATE_BAND);
}

// With no time from the start, the first move of the given list is the fallback, whatever depth is
// asked.
TEST(SearchLimits, ANoTimeLeftSearchStillPlaysAMove) {
    SearchTables tables;
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    const auto search = tables.makeSearch(pos);
    search->setTimeLimits(0, 0);
    const MoveList moves = MoveGenerator::legalMoves(pos);
    EXPECT_EQ(search->runIterativeSearch(moves, 10, -1, false, 1, false, 1), moves[0]);
}

} // namespace

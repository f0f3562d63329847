#include "searchSetup.h"

#include "chess/moveGenerator.h"

#include <gtest/gtest.h>

namespace {

struct ExchangeCase {
    const char* fen;
    const char* move;
    int expected;
};

class StaticExchange : public testing::TestWithParam<ExchangeCase> {};

TEST_P(StaticExchange, CountsTheCapturesThatPay) {
    const auto& [fen, moveText, expected] = GetParam();
    SearchTables tables;
    const Position pos = TextIO::parseFen(fen);
    const auto search = tables.makeSearch(pos);
    // Pseudo-legal moves too: the search weighs a capture before it knows whether the capture is legal.
    const Move move = TextIO::uciToMove(moveText);
    MoveList moves;
    MoveGenerator::allMoves(pos, moves);
    ASSERT_TRUE(moves.contains(move)) << moveText;
    EXPECT_EQ(search->staticExchange(move), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaticExchange,
    testing::Values(
        // A pawn takes a queen, a pawn takes back.
        ExchangeCase{"4k3/8/4p3/3q4/4P3/8/8/4K3 w - - 0 1", "e4d5", 1215 - 100},
        // A queen takes a pawn that a pawn defends.
        ExchangeCase{"4k3/8/4p3/3p4/8/8/8/3QK3 w - - 0 1", "d1d5", 100 - 1215},
        // The queen behind the rook joins in once the rooks are off.
        ExchangeCase{"3r2k1/8/8/3p4/8/8/3R4/3Q2K1 w - - 0 1", "d2d5", 100},
        ExchangeCase{"3r2k1/8/8/3p4/8/8/3R4/6K1 w - - 0 1", "d2d5", 100 - 597},
        // The king may not take back on a square that is still attacked.
        ExchangeCase{"4k3/3p4/8/8/B7/8/8/3RK3 w - - 0 1", "d1d7", 100},
        ExchangeCase{"4k3/3p4/8/8/8/8/8/3RK3 w - - 0 1", "d1d7", 100 - 597},
        // A bishop behind the capturing pawn joins in once the pawn has left.
        ExchangeCase{"4k3/8/4p3/3p4/2P5/1B6/8/4K3 w - - 0 1", "c4d5", 100},
        // A king that takes a defended man loses itself.
        ExchangeCase{"4k3/8/8/8/8/2b5/3p4/4K3 w - - 0 1", "e1d2", 100 - 9900},
        // En passant wins the pawn that is not on the target square, and taking that pawn off opens its file.
        ExchangeCase{"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 100},
        ExchangeCase{"4k3/8/8/3pP3/8/8/3r4/7K w - d6 0 1", "e5d6", 0},
        // Any move to the en-passant square counts as taking a pawn there.
        ExchangeCase{"4k3/8/8/1N1pP3/8/8/8/4K3 w - d6 0 1", "b5d6", 100},
        // A promoting pawn stands on the square as a pawn, and the rook behind it reaches through.
        ExchangeCase{"r3k3/1P6/1n6/8/8/8/8/4K3 w - - 0 1", "b7a8q", 597 - 100},
        ExchangeCase{"4k3/1P6/8/8/8/8/1r6/4K3 w - - 0 1", "b7b8q", -100},
        // A bishop takes a knight of the same worth that nothing defends.
        ExchangeCase{"4k3/8/8/3n4/8/1B6/8/4K3 w - - 0 1", "b3d5", 385},
        // A quiet move to a square that a pawn attacks loses the piece; to another it loses nothing.
        ExchangeCase{"4k3/8/8/8/3p4/8/8/3NK3 w - - 0 1", "d1c3", -385},
        ExchangeCase{"4k3/8/8/8/3p4/8/8/3NK3 w - - 0 1", "d1f2", 0}));

TEST(MoveOrdering, ScoresCapturesByVictimAttackerAndExchange) {
    SearchTables tables;
    // The pawn on e4 can take the queen; the rook on a1 can take a pawn that a pawn defends.
    const Position pos = TextIO::parseFen("4k3/8/1p2p3/p2q4/4P3/8/8/R3K3 w - - 0 1");
    const auto search = tables.makeSearch(pos);
    MoveList moves;
    moves.add(TextIO::textToMove(pos, "e4d5"));
    moves.add(TextIO::textToMove(pos, "a1a5"));
    search->scoreMoves(moves, 3, 0);
    EXPECT_EQ(moves[0].score, 100 * (8 * 4 - 1 + 100));
    EXPECT_EQ(moves[1].score, 100 * (8 * 1 - 3 - 50));
}

TEST(MoveOrdering, AddsKillersOfThisPlyAndOfTheOneTwoAbove) {
    SearchTables tables;
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    const auto search = tables.makeSearch(pos);
    const Move killer = TextIO::textToMove(pos, "g1f3");
    const Move second = TextIO::textToMove(pos, "b1c3");
    tables.killers.recordKiller(5, second);
    tables.killers.recordKiller(5, killer);
    tables.killers.recordKiller(MaxPly, killer);

    const auto scoreAt = [&](const Move& move, int ply) {
        MoveList moves;
        moves.add(move);
        search->scoreMoves(moves, ply, 0);
        return moves[0].score;
    };
    EXPECT_EQ(scoreAt(killer, 5), 54);
    EXPECT_EQ(scoreAt(second, 5), 53);
    EXPECT_EQ(scoreAt(killer, 7), 52);
    EXPECT_EQ(scoreAt(second, 7), 51);
    EXPECT_EQ(scoreAt(killer, 6), 0);           // nothing recorded, no history yet
    EXPECT_EQ(scoreAt(killer, MaxPly + 2), 52); // the ply two above is still in the table
    EXPECT_EQ(scoreAt(killer, MaxPly + 3), 0);
}

TEST(MoveOrdering, ScoresQuietMovesByTheirHistory) {
    SearchTables tables;
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    const auto search = tables.makeSearch(pos);
    const Move move = TextIO::textToMove(pos, "e2e4");
    tables.history.recordSuccess(pos, move, 3); // 19
    tables.history.recordFail(pos, move, 2);    // 6
    MoveList moves;
    moves.add(move);
    search->scoreMoves(moves, 4, 0);
    EXPECT_EQ(moves[0].score, 19 * 49 / 25);
}

TEST(MoveOrdering, PutsTheHashMoveFirstAndPicksTheFirstOfEqualBest) {
    SearchTables tables;
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    const auto search = tables.makeSearch(pos);
    MoveList moves;
    MoveGenerator::allMoves(pos, moves);
    const MoveList original = moves;

    EXPECT_FALSE(search->putHashMoveFirst(moves, TextIO::uciToMove("e2e5")));
    EXPECT_TRUE(std::equal(moves.begin(), moves.end(), original.begin()));

    const Move hashMove = moves[7];
    ASSERT_TRUE(search->putHashMoveFirst(moves, hashMove));
    EXPECT_EQ(moves[0], hashMove);
    EXPECT_EQ(moves[0].score, 10000);
    EXPECT_EQ(moves[7], original[0]);

    for (Move& move : moves)
        move.score = 0;
    moves[3].score = moves[5].score = 9;
    const Move third = moves[3];
    Search::moveBestToFront(moves, 1);
    EXPECT_EQ(moves[1], third);
}

} // namespace

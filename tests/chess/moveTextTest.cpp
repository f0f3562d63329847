/*
 * Checks the conversion between moves and text in both directions, and the drawings of boards and
 * square sets. Coordinate text is strict and needs no position, while algebraic text is written
 * and read against one. The reader accepts far looser spellings than the writer produces, and
 * random games tie the two together by reading back what was written.
 */
#include "chess/textio.h"

#include "support/positions.h"

#include <gtest/gtest.h>

using namespace TextIO;

TEST(MoveText, CoordinateNotation) {
    // NO_MOVE has a text of its own, a1a1. The promotion letter is small for both colours, so the
    // reader has to tell a white queen from a black one by the ranks.
    const std::pair<const char*, Move> cases[] = {{"a1a1", NO_MOVE},
                                                  {"h8b2", {H8, B2}},
                                                  {"e7e8q", {E7, E8, WHITE_QUEEN}},
                                                  {"e2e1b", {E2, E1, BLACK_BISHOP}}};
    for (const auto& [text, move] : cases) {
        EXPECT_EQ(moveToUci(move), text);
        EXPECT_EQ(uciToMove(text), move);
    }
    // A blank in the promotion place is accepted on the last rank, yet the same blank after e2e4
    // is malformed.
    EXPECT_EQ(uciToMove("e7e8 "), (Move{E7, E8}));
    for (const char* malformed :
         {"", "e2e", "e7e8qq", "i2e4", "e2e9", "e5e6q", "e2e4 ", "e7e8x", "e7e8k", "e7e8Q"})
        EXPECT_EQ(uciToMove(malformed), NO_MOVE) << malformed;
}

TEST(MoveText, WritesAlgebraicNotation) {
    // The short form names as little of the origin as it can: rooks on a1 and a3 share a file, so
    // the rank decides in R1xa2. The queen on h4 shares its rank with one rival and its file with
    // the other, so Qh4e1 needs both. A knight landing on the en passant square captures nothing,
    // hence Nd6+ without an x.
    const struct {
        std::string_view fen, move, standard, longForm;
    } cases[] = {
        {initialFen, "e2e4", "e4", "e2-e4"},
        {"4k3/8/8/8/8/8/8/1N2KN2 w", "b1d2", "Nbd2", "Nb1-d2"},
        {"4k3/8/8/8/8/8/8/1N2KN1r w", "b1d2", "Nd2", "Nb1-d2"}, // the rival is pinned
        {"4k3/8/8/8/8/R7/n7/R3K3 w", "a1a2", "R1xa2", "Ra1xa2"},
        {"8/k7/8/8/4Q2Q/8/8/K6Q w", "h4e1", "Qh4e1", "Qh4-e1"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5d6", "exd6", "e5xd6"},
        {"4k3/8/8/3pP3/4N3/8/8/4K3 w - d6", "e4d6", "Nd6+", "Ne4-d6+"},
        {"k7/4P3/8/8/8/8/8/4K3 w", "e7e8q", "e8Q+", "e7-e8Q+"},
        {"5k2/8/8/8/8/8/8/4K2R w K", "e1g1", "O-O+", "O-O+"},
        {"r3k3/8/8/8/8/8/8/4K3 b q", "e8c8", "O-O-O", "O-O-O"},
        {"k7/8/8/8/8/8/8/4R2K w", "e1g1", "Rg1", "Re1-g1"},
        {"r3k3/8/8/8/8/8/6PP/7K b", "a8a1", "Ra1#", "Ra8-a1#"},
    };
    for (const auto& [fen, move, standard, longForm] : cases) {
        EXPECT_EQ(moveToText(parseFen(fen), uciToMove(move), false), standard) << fen;
        EXPECT_EQ(moveToText(parseFen(fen), uciToMove(move), true), longForm) << fen;
    }
}

TEST(MoveText, ReadsWhatAPersonTypes) {
    const Position pos = parseFen("1k6/4P3/8/7p/8/2p2N2/1P2P3/RN2K2R w K");
    // Each row lists spellings that must all read as one move. The last row expects a1a1, the text
    // of NO_MOVE: Nd2 fits two knights, e8 lacks its promotion piece, and Bc3 asks for a bishop
    // where bc3 means the pawn.
    const std::pair<const char*, const char*> cases[] = {
        {"O-O 0-0 o-o O-O+ Kg1 e1g1", "e1g1"},
        {"e4 e2e4 e2-e4 Pe4 e4!?", "e2e4"},
        {"Nbd2 N1d2 nbd2 Nb1-d2 b1d2", "b1d2"},
        {"bxc3 bc3 bc c3", "b2c3"}, // a small b is the file
        {"Nxc3 Nx", "b1c3"},        // of several moves, "x" picks the capture
        {"Rx Rxh5 Rh5", "h1h5"},
        {"e8Q e8q e8=Q+ e7e8q", "e7e8q"},
        {"e8B", "e7e8b"},
        {"-- e8 e8b e8K e4Q Nd2 Nxd2 O-O-O Bc3 e5 ?", "a1a1"},
    };
    for (const auto& [texts, move] : cases)
        for (const std::string& text : splitWords(texts))
            EXPECT_EQ(moveToUci(textToMove(pos, text)), move) << text;
    EXPECT_EQ(textToMove(pos, ""), NO_MOVE);
}

TEST(MoveText, RandomGamesSurviveTheRoundTrip) {
    for (const Position& pos : randomGamePositions(1500))
        for (const Move& move : MoveGenerator::legalMoves(pos)) {
            ASSERT_EQ(uciToMove(moveToUci(move)), move);
            // Ambiguous text reads as NO_MOVE, so a short form that names too little of the origin
            // fails here.
            for (const std::string& text : {moveToText(pos, move, false), moveToText(pos, move, true)})
                ASSERT_EQ(textToMove(pos, text), move) << text << " in " << formatFen(pos);
        }
}

TEST(BoardText, DrawsMenAndDarkSquares) {
    const std::string border = "    +----+----+----+----+----+----+----+----+\n";
    std::string expected = border;
    for (const char* rank : {
             "    | *R | *N | *B | *Q | *K | *B | *N | *R |\n",
             "    | *P | *P | *P | *P | *P | *P | *P | *P |\n",
             "    |    | .. |    | .. |    | .. |    | .. |\n",
             "    | .. |    | .. |    | .. |    | .. |    |\n",
             "    |    | .. |    | .. |  P | .. |    | .. |\n",
             "    | .. |    | .. |    | .. |    | .. |    |\n",
             "    |  P |  P |  P |  P |    |  P |  P |  P |\n",
             "    |  R |  N |  B |  Q |  K |  B |  N |  R |\n",
         })
        expected += rank + border;
    const Position pos = positionAfter("e4");
    EXPECT_EQ(boardToText(pos), expected);
    // Streaming a position adds the side to move and the key in hexadecimal below the board.
    EXPECT_EQ(concat(pos), concat(expected, "black\n", std::hex, pos.zobristKey()));
}

TEST(BoardText, DrawsASetWithTheEighthRankOnTop) {
    // Each line runs from the a-file to the h-file, so A1 is the first digit of the last line.
    EXPECT_EQ(bitsToText(squares(B8, A1, H2)),
              "01000000\n00000000\n00000000\n00000000\n00000000\n00000000\n00000001\n10000000\n");
}

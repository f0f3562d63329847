/*
 * Compares the lines sent to a UCI front end with their exact text. Each function of InfoLines
 * gets plain values and returns one line without a line break, leaving out the optional parts that
 * do not apply.
 */
#include "uci/infoLines.h"

#include "chess/textio.h"

#include <gtest/gtest.h>

namespace {

Move move(const char* text) {
    return TextIO::uciToMove(text);
}

TEST(InfoLines, WriteTheProgressOfASearch) {
    EXPECT_EQ(InfoLines::depthLine(7), "info depth 7");
    EXPECT_EQ(InfoLines::currentMoveLine(move("e7e8n"), 12), "info currmove e7e8n currmovenumber 12");
    // A tbhits count of zero leaves its part out of the line.
    EXPECT_EQ(InfoLines::statsLine(1234567, 890, 0, 1500), "info nodes 1234567 nps 890 time 1500");
    // The largest 64-bit count must not turn negative or lose digits.
    EXPECT_EQ(InfoLines::statsLine(18446744073709551615ULL, 1, 7, 2),
              "info nodes 18446744073709551615 nps 1 tbhits 7 time 2");
}

TEST(InfoLines, WriteAPrincipalVariationWithItsBoundsAndNumber) {
    const std::vector<Move> pv = {move("e2e4"), move("e7e5"), move("g1f3")};
    const struct {
        int score;
        bool isMate, upper, lower;
        // The index counts from 0 and is written one higher, so 2 gives "multipv 3"; -1 leaves the
        // part out.
        int pvIndex;
        U64 tbHits;
        std::vector<Move> pv;
        const char* line;
    } cases[] = {
        {31, false, false, false, -1, 0, pv,
         "info depth 9 score cp 31 time 120 nodes 5000 nps 41666 pv e2e4 e7e5 g1f3"},
        {3, true, false, true, -1, 0, pv,
         "info depth 9 score mate 3 lowerbound time 120 nodes 5000 nps 41666 pv e2e4 e7e5 g1f3"},
        {-2, true, true, false, 0, 12, pv,
         "info depth 9 score mate -2 upperbound time 120 nodes 5000 nps 41666 tbhits 12 multipv 1 pv e2e4 "
         "e7e5 g1f3"},
        // An upper bound wins over a lower one.
        {-45,
         false,
         true,
         true,
         2,
         0,
         {},
         "info depth 9 score cp -45 upperbound time 120 nodes 5000 nps 41666 multipv 3 pv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InfoLines::pvLine(9, c.score, 120, 5000, 41666, c.isMate, c.upper, c.lower, c.pv, c.pvIndex,
                                    c.tbHits),
                  c.line);
}

TEST(InfoLines, WriteTheChosenMoveAndTheStaticScore) {
    // NO_MOVE as the second move drops the ponder part, while as the first it is written as 0000.
    EXPECT_EQ(InfoLines::bestMoveLine(move("a7a8q"), NO_MOVE), "bestmove a7a8q");
    EXPECT_EQ(InfoLines::bestMoveLine(move("e2e4"), move("c7c5")), "bestmove e2e4 ponder c7c5");
    EXPECT_EQ(InfoLines::bestMoveLine(NO_MOVE, NO_MOVE), "bestmove 0000");
    EXPECT_EQ(InfoLines::evalLine(35), "info string Eval: 0.35");
    EXPECT_EQ(InfoLines::evalLine(-120), "info string Eval: -1.20");
    // Hundredths are split into whole and fraction; -5 / 100 is 0 in integers, so the minus sign
    // has to be written separately.
    EXPECT_EQ(InfoLines::evalLine(-5), "info string Eval: -0.05");
    EXPECT_EQ(InfoLines::evalLine(0), "info string Eval: 0.00");
}

} // namespace

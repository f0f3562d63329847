/*
 * Runs the test-suite reader over text held in memory and checks its report line by line. A
 * scripted analyser answers in place of an engine and records each position it is given, so the
 * tests can tell both what was printed and how far the reader went.
 */
#include "console/testSuite.h"

#include "chess/textio.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const std::string MateInOne = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";
const std::string Start(TextIO::initialFen);

/// Plays Ra8 where it can and a3 elsewhere, with a score of 7, and notes the positions it is given.
class SuiteTest : public testing::Test {
protected:
    std::string run(const std::string& file) {
        std::istringstream in(file);
        std::ostringstream out;
        TestSuite::run(
            in,
            [this](Position& pos) {
                analysed.push_back(TextIO::formatFen(pos));
                Move move = TextIO::textToMove(pos, "Ra8");
                if (move.isNone())
                    move = TextIO::textToMove(pos, "a3");
                move.score = 7;
                return AnalysisResult{move, "a line"};
            },
            out);
        return out.str();
    }

    std::vector<std::string> analysed;
};

TEST_F(SuiteTest, PrintsARunningTotal) {
    EXPECT_EQ(run("# comments count as lines\n" + MateInOne + " bm Ra8#; id \"mate\"\n" + Start +
                  " bm e4 d4 a3;\n" + Start + " bm  Nf3 ;no line end"),
              "  2   Ra8#      7 1   1/  1 Ra8# : a line\n"
              "  3     a3      7 1   2/  2 e4 d4 a3 : a line\n"
              "  4     a3      7 0   2/  3  Nf3  : a line\n");
    EXPECT_EQ(analysed, (std::vector<std::string>{MateInOne, Start, Start}));
}

// Fetches the parser's own message, so the expected output need not repeat its wording.
std::string fenError(const std::string& fen) {
    try {
        TextIO::parseFen(fen);
    } catch (const ChessParseError& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(SuiteTest, StopsAtTheFirstBadLine) {
    const std::string good = Start + " bm a3;\n";
    const std::string firstResult = "  1     a3      7 1   1/  1 a3 : a line\n";
    // The number of analyses shows where a line was refused: a bad FEN or a position without legal
    // moves stops before the analysis, giving 0, while Qh5 is noticed only after it, giving 1.
    const struct {
        std::string file, output;
        std::size_t analyses;
    } cases[] = {
        {good + "\n" + good, firstResult + "Parse error, line:2\n", 1},
        {good + Start + " a3;\n", firstResult + "Parse error, line:2\n", 1},
        {good + Start + " bm a3\n", firstResult + "Parse error, line:2\n", 1},
        {good + Start + "; bm a3\n", firstResult + "Parse error, line:2\n", 1},
        {"8/8/8 w - - 0 1 bm a3;\n" + good, "Parse error, line 1: " + fenError("8/8/8 w - - 0 1") + "\n", 0},
        {Start + " bm Qh5 a3;\n" + good, "Parse error, line 1: Invalid move Qh5\n", 1},
        {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1 bm Kxg7;\n" + good, "Parse error, line 1: No legal move\n", 0},
        // The moves after the one that was found are not looked at.
        {Start + " bm a3 Qh5;", "  1     a3      7 1   1/  1 a3 Qh5 : a line\n", 1},
    };
    for (const auto& [file, output, analyses] : cases) {
        // The list grows over runs, so it is emptied to count this case alone.
        analysed.clear();
        EXPECT_EQ(run(file), output) << file;
        EXPECT_EQ(analysed.size(), analyses) << file;
    }
}

} // namespace

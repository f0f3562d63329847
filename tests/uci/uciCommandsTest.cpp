/*
 * Checks how UCI command lines are read, without a running engine. A line is first split into
 * tokens, and the tokens then go to the reader for setoption, position or go, which fills
 * variables of the caller or returns the parameters. Bad input is a normal case here: the tests
 * fix where reading stops and what the caller's variables hold afterwards.
 */
#include "uci/uciHandler.h"

#include "chess/textio.h"
#include "support/positions.h"

#include <gtest/gtest.h>

namespace {

// Splits with the handler's own function, so the readers below get the same tokens as from a real
// line.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> tokens;
    UciHandler::splitLine(line, tokens);
    return tokens;
}

TEST(UciCommands, SplitLinesAtAnyWhiteSpace) {
    EXPECT_EQ(words(" \tgo  depth\v5\f\r"), (std::vector<std::string>{"go", "depth", "5"}));
    // A blank line gives one empty token, so the list has a first element even then.
    EXPECT_EQ(words(""), std::vector<std::string>{""});
    EXPECT_EQ(words(" \t\r"), std::vector<std::string>{""});
}

// The name runs from after "name" to the first token "value", the value from there to the end.
// Both are joined again with single blanks, so "Two   Words" becomes "Two Words". The keyword
// counts only in lower case: VALUE becomes part of the name, and a second "value" part of the
// value.
TEST(UciCommands, ReadTheOptionNameInLowerCaseAndTheValueAsItIs) {
    const struct {
        const char* line;
        bool accepted;
        const char* name;
        const char* value;
    } cases[] = {
        {"setoption name Clear Hash", true, "clear hash", ""},
        {"setoption name SyzygyPath value C:\\Tables;D:\\More", true, "syzygypath", "C:\\Tables;D:\\More"},
        {"setoption  name  UCI_EngineAbout \t value  Two   Words ", true, "uci_engineabout", "Two Words"},
        {"setoption name Hash value", true, "hash", ""},
        {"setoption name Hash VALUE 32", true, "hash value 32", ""},
        {"setoption name Path value a value b", true, "path", "a value b"},
        {"setoption Hash 32", false, "", ""},
        {"setoption", false, "", ""},
    };
    for (const auto& c : cases) {
        // New strings for each case, so a refused line is seen to leave both empty.
        std::string name, value;
        EXPECT_EQ(UciHandler::readSetOption(words(c.line), name, value), c.accepted) << c.line;
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

// The position comes back as it was before the moves, which are returned apart from it. To judge
// each move the ones before it must be played: after g1f3 b8c6 f1b5 in the Sicilian, e8g8 is
// refused because Black's bishop and knight still stand between king and rook.
TEST(UciCommands, ReadAPositionAndItsMovesUpToTheFirstThatIsNotLegal) {
    const std::string sicilian = TextIO::formatFen(positionAfter("e4 c5"));
    const struct {
        std::string line;
        std::string fen;
        const char* moves;
    } cases[] = {
        {"position startpos moves e2e4 e7e5 e9e5 g1f3", std::string(TextIO::initialFen), "e2e4 e7e5"},
        {"position startpos xyz moves e2e4", std::string(TextIO::initialFen), ""},
        {"position startpos", std::string(TextIO::initialFen), ""},
        // Well formed, but not legal: the list ends there, as it does at malformed text.
        {"position startpos moves e2e4 e2e4 g1f3", std::string(TextIO::initialFen), "e2e4"},
        {"position startpos moves e2e5", std::string(TextIO::initialFen), ""},
        {"position fen " + sicilian + " moves g1f3 b8c6 f1b5 e8g8", sicilian, "g1f3 b8c6 f1b5"},
        // Promotion needs its piece, and takes it in the colour of the pawn.
        {"position fen 7k/P7/8/8/8/8/8/K7 w - - 0 1 moves a7a8 a7a8r", "7k/P7/8/8/8/8/8/K7 w - - 0 1", ""},
        {"position fen 7k/8/8/8/8/8/p7/7K b - - 0 1 moves a2a1n h1g2 a1b3 a1c2",
         "7k/8/8/8/8/8/p7/7K b - - 0 1", "a2a1n h1g2 a1b3"},
        {"position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1 moves e1g1 e8d8", "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
         "e1g1 e8d8"},
    };
    for (const auto& c : cases) {
        Position pos;
        std::vector<Move> moves;
        UciHandler::readPosition(words(c.line), pos, moves);
        EXPECT_EQ(TextIO::formatFen(pos), c.fen) << c.line;
        EXPECT_EQ(movesToUci(moves), c.moves) << c.line;
    }
}

// A command without a usable position must leave both outputs untouched, whether the reader
// returns or throws.
TEST(UciCommands, KeepThePositionWhenTheCommandHasNone) {
    const Position before = positionAfter("d4");
    for (const char* line :
         {"position", "position fen", "position fen moves e2e4", "position sartpos moves e2e4",
          "position fen rnbqkbnr/ppppXppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 moves e2e4",
          "position fen 8/8/8/8/8/8/8/8 w - - 0 1"}) {
        // Neither value is what a fresh start would give, so a reset to the initial position or an
        // empty move list would be noticed.
        Position pos = before;
        std::vector<Move> moves = {TextIO::uciToMove("d7d5")};
        // Both ways of refusing are accepted; only the state afterwards is checked.
        try {
            UciHandler::readPosition(words(line), pos, moves);
        } catch (const ChessParseError&) {
        }
        EXPECT_EQ(TextIO::formatFen(pos), TextIO::formatFen(before)) << line;
        EXPECT_EQ(movesToUci(moves), "d7d5") << line;
    }
}

TEST(UciCommands, ReadTheArgumentsOfGo) {
    // Starts as true to show that readGo clears it when the word ponder is absent.
    bool ponder = true;
    GoParams params = UciHandler::readGo(words("go searchmoves e2e4 d2d4 wtime 1000"), ponder);
    EXPECT_FALSE(ponder);
    // The move list ends at the first token that is not a move, and wtime is then read as a
    // keyword again.
    EXPECT_EQ(movesToUci(params.searchMoves), "e2e4 d2d4");
    EXPECT_EQ(params.wTime, 1000);

    params = UciHandler::readGo(
        words(
            "go ponder wtime 1 btime 2 winc 3 binc 4 movestogo 5 depth 6 nodes 7 mate 8 movetime 9 infinite"),
        ponder);
    EXPECT_TRUE(ponder);
    // Nine different numbers, so that two exchanged fields would show.
    EXPECT_EQ((std::vector<int>{params.wTime, params.bTime, params.wInc, params.bInc, params.movesToGo,
                                params.depth, params.nodes, params.mate, params.moveTime}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(params.infinite);
    EXPECT_TRUE(params.searchMoves.empty());

    // Unreadable and missing numbers stay 0; a keyword where a number should be is taken as its value.
    params = UciHandler::readGo(words("go wtime 99999999999 btime x winc -5 nodes 12k depth infinite "
                                      "searchmoves a7a8q e2e4 movetime"),
                                ponder);
    // 99999999999 is too large for an int and gives 0, while 12k is read up to the letter.
    EXPECT_EQ((std::vector<int>{params.wTime, params.bTime, params.wInc, params.nodes, params.depth,
                                params.moveTime}),
              (std::vector<int>{0, 0, -5, 12, 0, 0}));
    EXPECT_FALSE(params.infinite);
    // The moves are only parsed: readGo gets no position to test them against.
    EXPECT_EQ(movesToUci(params.searchMoves), "a7a8q e2e4");
}

} // namespace

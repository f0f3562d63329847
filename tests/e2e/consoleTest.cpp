// The console game as a person plays it: scripted games against the program, typed into its standard input.
// The computer plays Black; where the script needs its reply to be known, it has a single legal move.
#include "e2e/engineProcess.h"
#include "support/textChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

/// All the output as one text: a prompt and the line after it share a line.
std::string playGame(const std::string& typed) {
    std::string output;
    for (const std::string& line : runEngine({"txt"}, typed))
        output += line + '\n';
    return output;
}

// Black's king can only go between a8 and a7 while White's rook goes between h6 and g6. A new position goes
// to the person; "go" hands Black to the computer.
const std::string Shuffle = "setpos k7/2K5/7R/8/8/8/8/8 b - - 0 1\ngo\n";

TEST(ConsoleGame, EndsByEveryRule) {
    const struct {
        std::string name, typed;
        std::vector<std::string> expected;
    } games[] = {
        {"a mate by the person",
         "setpos 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nRa8\nlist\n",
         {"Last move: 1. Ra8#", "Game over, white mates!\nEnter move (black):", "  1.  Ra8#", "1-0\n"}},
        {"a mate by the computer",
         "time 200\nsetpos 2r4k/8/8/8/8/P7/1r6/7K w - - 0 1\na4\n",
         {"Last move: 1. a4\n", "Last move: 1... Rc1#\n", "Game over, black mates!\nEnter move (white):"}},
        {"stalemate",
         "setpos 7k/8/8/6Q1/8/8/8/K7 w - - 0 1\nQg6\n",
         {"Last move: 1. Qg6\n", "Game over, draw by stalemate!\n"}},
        {"repetition, claimed by the person",
         Shuffle + "Rg6\nRh6\nRg6\ndraw rep Rh6\n",
         {"Last move: 1... Ka7\n", "Last move: 2... Ka8\n", "Last move: 3... Ka7\n", "Last move: 4... Ka8\n",
          "Game over, draw by repetition! [Rh6]\n"}},
        {"repetition, claimed by the computer",
         "time 100\n" + Shuffle + "Rg6\nRh6\nRg6\nRh6\n",
         {"Last move: 5. Rh6\n", "Game over, draw by repetition!\n"}},
        {"the fifty-move rule",
         "setpos k7/2K5/7R/8/8/8/8/8 b - - 98 80\ngo\ndraw 50 Rg6\n",
         {"Last move: 80... Ka7\n", "Game over, draw by 50 move rule! [Rg6]\n"}},
        {"material that cannot mate",
         "setpos 4k3/8/8/8/8/8/3p4/4K3 w - - 0 1\nKxd2\n",
         {"Last move: 1. Kxd2\n", "Game over, draw by impossibility of mate!\n"}},
        // The person takes the computer's reply back and accepts the offer in the computer's place.
        {"agreement",
         "time 100\ndraw offer e4\nundo\ndraw accept\n",
         {"Last move: 1. e4 (offer draw)\n", "Last move: 1. e4 (offer draw)\n",
          "Enter move (black):", "Game over, draw by agreement!\n"}},
        {"resignation", "e4\nresign\n", {"Last move: 1... ", "Game over, white resigns!\n"}},
    };
    for (const auto& [name, typed, expected] : games) {
        SCOPED_TRACE(name);
        expectInOrder(playGame(typed), expected);
    }
}

TEST(ConsoleGame, TakesMovesBackAndReplaysThem) {
    const std::string output = playGame("book off\ntime 100\nsetpos 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nRa8\n"
                                        "undo\nRa7\nundo\nundo\nundo\nredo\nredo\nredo\nlist\n");
    expectInOrder(output,
                  {"Game over, white mates!", "Enter move (black):", "Last move: 1. Ra7\n",
                   "Last move: 1... ", "Enter move (white):", "Nothing to undo\n", "Last move: 1. Ra7\n",
                   "Last move: 1... ", "Nothing to redo\n", "  1.  Ra7        "});
}

TEST(ConsoleGame, RunsATestSuite) {
    const std::string file = "consoleTestSuite.epd"; // relative, so that every program can open it
    std::ofstream(file) << "# mate in one\n6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1 bm Ra8#; id \"back rank\"\n"
                        << "8/8/8/8/8/6k1/8/6K1 w - - 0 1 bm Kh1;"; // and no line end
    const std::string output = playGame("testsuite " + file + " 200\ntestsuite missing.epd 200\n");
    std::filesystem::remove(file);
    expectInOrder(
        output, {"  2   Ra8#  ", " 1   1/  1 Ra8# : Ra8#", "  3 ", "/  2 Kh1 : ", "IO error: missing.epd: "});
}

TEST(ConsoleGame, SwitchesToTheProtocol) {
    EngineProcess engine({"txt"});
    engine.send("uci");
    engine.readThroughText("Enter move (white):id name Zandor"); // the prompt has no line end
    engine.waitFor("uciok");
    engine.send("isready");
    engine.waitFor("readyok");
    engine.send("quit");
    engine.waitForExit();
}

TEST(ConsoleGame, EndsWithTheInput) {
    const Lines lines = runEngine({"txt"}, "e");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().find("Invalid move"), std::string::npos);
    EXPECT_TRUE(lines.back().starts_with("Enter move (white):")) << lines.back();
}

} // namespace

/*
 * Plays whole console games over string streams and checks what they print. One helper pairs a
 * person reading typed lines with a computer that answers from a script, and the other lets the
 * test choose who plays Black. A player whose input or script has run out answers quit, which ends
 * the loop, so a test needs no explicit end to its game.
 */
#include "console/tuiGame.h"

#include "console/computerPlayer.h"
#include "console/humanPlayer.h"
#include "support/textChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

/// Answers from a list, then "quit".
struct ScriptedComputer : Player {
    explicit ScriptedComputer(std::vector<std::string> moves) : answers(std::move(moves)) {}

    std::string nextCommand(const Position&, bool, const std::vector<Position>&) override {
        return next < answers.size() ? answers[next++] : "quit";
    }
    bool isHuman() const override { return false; }
    void setBookEnabled(bool) override {}
    void setTimeLimits(int, int) override {}
    void clearHashTable() override {}

    std::vector<std::string> answers;
    std::size_t next = 0;
};

/// Plays a game in which the person types `typed` and the computer answers from `answers`.
std::string play(const std::string& typed, std::vector<std::string> answers = {}) {
    std::istringstream in(typed);
    std::ostringstream out;
    // The person's prompts and the game's own text go to the same stream, so they come out in the
    // order in which they happen.
    TUIGame game(std::make_shared<HumanPlayer>(in, out),
                 std::make_shared<ScriptedComputer>(std::move(answers)), out);
    game.runLoop();
    return out.str();
}

TEST(TUIGame, ShowsEachMoveWithTheEvaluationAndTheBoard) {
    const std::string output = play("e4\ndraw offer Nf3\n", {"e5"});
    EXPECT_TRUE(output.starts_with("Eval: ")) << output;
    // White's moves are numbered 1. and Black's 1..., and an evaluation follows each. After Nf3
    // the script is used up, so the computer's quit ends the game.
    expectInOrder(output, {"Enter move (white):", "Last move: 1. e4\nEval: ", "Last move: 1... e5\nEval: ",
                           "Last move: 2. Nf3 (offer draw)\nEval: "});
    // One board for each pass: the start, e4, e5 and Nf3.
    EXPECT_EQ(countOf(output, "    +----+----+----+----+----+----+----+----+\n    | *R | *N |"), 4u);
    EXPECT_EQ(countOf(output, "Invalid move"), 0u);
}

TEST(TUIGame, PrintsTheEvaluationFromWhitesSide) {
    // Black to move and a queen down: the figure is negative for White only if the sign is wrong.
    const std::string output = play("setpos 4k3/8/8/8/8/8/8/3QK3 b - - 0 1\n");
    // The first evaluation belongs to the starting position, printed before setpos is read, so the
    // last one is taken.
    const std::size_t last = output.rfind("Eval: ");
    ASSERT_NE(last, std::string::npos);
    // The label with its blank is six characters long; the figure runs from there to the line's
    // end.
    const std::string figure = output.substr(last + 6, output.find('\n', last) - last - 6);
    EXPECT_GT(std::stod(figure), 5.0) << figure;
    // The point and two decimals make 3: in 9.50 the size is 4 and the point is at index 1.
    EXPECT_EQ(figure.size() - figure.find('.'), 3u) << figure;
}

TEST(TUIGame, ReportsWhatIsNeitherMoveNorCommand) {
    const std::string output = play("\ntestsuite\nresign\ne4\ntime x\nhelp\n");
    // The empty line has no earlier command to repeat, so it comes out as an invalid move without
    // text. After the resignation e4 is refused, but help still works. A bad time gives two lines,
    // one about the number and one because the input as a whole was refused. The help starts on
    // the prompt's line, since the prompt has no line end.
    expectInOrder(output, {"Invalid move: \n", "Invalid move: testsuite\n", "Game over, white resigns!\n",
                           "Invalid move: e4\n", "Can not parse number: x\nInvalid move: time x\n",
                           "Enter move (white):Enter a move, or one of the following special commands:\n"
                           "  new             - Start a new game\n"
                           "  undo            - Undo last half-move\n"
                           "  redo            - Redo next half-move\n"
                           "  swap            - Swap sides\n"
                           "  go              - Same as swap\n"
                           "  list            - List all moves in current game\n"
                           "  setpos FEN      - Set a position using a FEN string\n"
                           "  getpos          - Print current position in FEN notation\n"
                           "  draw rep [move] - Claim draw by repetition\n"
                           "  draw 50 [move]  - Claim draw by 50-move rule\n"
                           "  draw offer move - Play move and offer draw\n"
                           "  draw accept     - Accept a draw offer\n"
                           "  resign          - Resign the current game\n"
                           "  testsuite filename maxtime\n"
                           "  book on|off     - Turn opening book on/off\n"
                           "  time t          - Set computer thinking time, ms\n"
                           "  perft d         - Run perft test to depth d\n"
                           "  uci             - Switch to uci protocol.\n"
                           "  help            - Show this help\n"
                           "  quit            - Terminate program\n"
                           "Eval: "});
}

TEST(TUIGame, AsksThePersonWhenTheGameIsOver) {
    // White mates, with the computer to move: the person is asked, and taking the move back reopens the game.
    const std::string output = play("setpos 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\nRa8\nundo\nRa7\n", {"h6"});
    // Had the computer been asked in the mated position, its only answer, h6, would have been
    // spent there; it must come after Ra7 instead.
    expectInOrder(output, {"Last move: 1. Ra8#", "Game over, white mates!\nEnter move (black):",
                           "Enter move (white):", "Last move: 1. Ra7", "Last move: 1... h6"});
}

/// What the game prints when the person, who plays White, types `typed`; with no other player, Black too.
std::string playBetween(const std::string& typed, std::shared_ptr<Player> black) {
    std::istringstream in(typed);
    std::ostringstream out;
    const auto person = std::make_shared<HumanPlayer>(in, out);
    // With a null black the same person sits on both sides, so one stream of typed lines supplies
    // the moves of both.
    TUIGame(person, black ? std::move(black) : person, out).runLoop();
    return out.str();
}

TEST(TUIGame, RefusesTestSuitesThatCannotRun) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "zandorSuiteTest.epd";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // game opens it.
    std::ofstream(file) << "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1 bm Ra8;\n";
    const std::string name = file.string();
    const std::string missing = "testsuite /no/such.epd 10\n";
    // The wrong times come with a file that exists and the missing file with a valid time, so each
    // message has a single cause.
    expectInOrder(playBetween("testsuite " + name + "\ntestsuite " + name + " soon\ntestsuite " + name +
                                  " -5\n" + missing,
                              std::make_shared<ComputerPlayer>()),
                  {"Error parsing number: soon\n", "Error parsing number: -5\n",
                   "IO error: /no/such.epd: No such file or directory\n"});

    // Two people, or a player that cannot analyse: no one to solve the positions, whatever the file.
    for (const std::string& typed : {"testsuite " + name + " 10\n", missing}) {
        const std::shared_ptr<Player> others[] = {
            nullptr, std::make_shared<ScriptedComputer>(std::vector<std::string>{})};
        for (const std::shared_ptr<Player>& black : others) {
            const std::string output = playBetween(typed, black);
            expectInOrder(output, {"No computer player available\n"});
            // For the missing file this shows that the player is looked for before the file is
            // opened.
            EXPECT_EQ(output.find("IO error"), std::string::npos) << output;
        }
    }
    std::filesystem::remove(file);
}

} // namespace

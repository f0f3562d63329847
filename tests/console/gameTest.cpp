/*
 * Drives a chess game with typed commands and checks its results, printed text, history and the
 * player it asks next. Two recording players take the places of the person and the computer, so
 * the tests supply the moves themselves. Commands go in through the fixture's enter, which expects
 * each to be accepted, or straight to processInput where a refusal is expected. The game keeps its
 * state between calls within a test, so their order matters until new or setpos starts afresh.
 */
#include "console/game.h"

#include "chess/textio.h"
#include "util/strings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

/// Notes the settings that reach it.
struct SpyPlayer : Player {
    explicit SpyPlayer(bool isPerson) : human(isPerson) {}

    std::string nextCommand(const Position&, bool, const std::vector<Position>&) override { return "quit"; }
    bool isHuman() const override { return human; }
    void setBookEnabled(bool enabled) override { log += concat("book ", enabled, ';'); }
    void setTimeLimits(int minMs, int maxMs) override { log += concat("time ", minMs, ' ', maxMs, ';'); }
    void clearHashTable() override { log += "clear;"; }

    bool human;
    std::string log;
};

struct OpenGame : Game {
    using Game::Game;
    using Game::playerToMove;
};

class GameTest : public testing::Test {
protected:
    /// Enters the comma-separated inputs, which must all be accepted, and returns what they print.
    std::string enter(const std::string& inputs) {
        out.str("");
        std::istringstream list(inputs);
        // Skipping blanks before each read lets a list end in a comma and a blank, as the
        // constants below do, without producing an empty last input.
        for (std::string input; std::getline(list >> std::ws, input, ',');)
            EXPECT_TRUE(game.processInput(input)) << input << " of " << inputs;
        return out.str();
    }

    std::shared_ptr<SpyPlayer> human = std::make_shared<SpyPlayer>(true);
    std::shared_ptr<SpyPlayer> computer = std::make_shared<SpyPlayer>(false);
    std::ostringstream out;
    // Declared last because members are built in declaration order and the game is handed the
    // players and the stream.
    OpenGame game{human, computer, out};
};

// The starting position has stood twice by now, at the start and after the first Ng8, so one more
// Ng8 makes the third time.
const std::string OneMoveFromThreefold = "Nf3, Nf6, Ng1, Ng8, Nf3, Nf6, Ng1, ";
// The halfmove clock stands at 99: a rook move brings it to 100, fifty moves by each side, while a
// pawn move sets it back to 0.
const std::string OneMoveFromFifty = "setpos 4k3/8/8/8/8/8/4P3/R3K3 w - - 99 80, ";

TEST_F(GameTest, EndsByTheRules) {
    const std::string noMate = "Game over, draw by impossibility of mate!";
    // An empty text with the result * means that play goes on. Bishops on c8 and f1 both stand on
    // light squares, so no mate is possible, while those on f8 and f1 differ in colour and the
    // game continues. A claim that fails leaves a draw offer that goes with the next move; an undo
    // or the opponent's own move ends it.
    const struct {
        std::string inputs, text, result;
    } cases[] = {
        {"f3, e5, g4, Qh4", "Game over, black mates!", "0-1"},
        {"e4, f6, d4, g5, Qh5, resign, draw 50", "Game over, white mates!", "1-0"},
        {"setpos 7k/8/8/6Q1/8/8/8/K7 w - - 0 1, Qg6", "Game over, draw by stalemate!", "1/2-1/2"},
        {"setpos k7/8/8/8/8/8/5q2/7K w - - 0 1", "Game over, draw by stalemate!", "1/2-1/2"},
        {"resign", "Game over, white resigns!", "0-1"},
        {"e4, resign", "Game over, black resigns!", "1-0"},
        {"e4, resign, undo", "", "*"},

        {"setpos 4k3/8/8/8/8/8/8/4K3 w - - 0 1", noMate, "1/2-1/2"},
        {"setpos 4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", noMate, "1/2-1/2"},
        {"setpos 2b1k3/8/8/8/8/8/8/4KB2 w - - 0 1", noMate, "1/2-1/2"},
        {"setpos 4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", noMate, "1/2-1/2"},
        {"setpos 4kb2/8/8/8/8/8/8/4KB2 w - - 0 1", "", "*"},
        {"setpos 4k1n1/8/8/8/8/8/8/4KB2 w - - 0 1", "", "*"},
        {"setpos 4k3/8/8/8/8/8/8/1N2K1N1 w - - 0 1", "", "*"},
        {"setpos 4k3/p7/8/8/8/8/8/4K3 w - - 0 1", "", "*"},

        {OneMoveFromThreefold + "Ng8", "", "*"},
        {OneMoveFromThreefold + "Ng8, draw rep", "Game over, draw by repetition!", "1/2-1/2"},
        {OneMoveFromThreefold + "draw rep f6g8", "Game over, draw by repetition! [Ng8]", "1/2-1/2"},
        {OneMoveFromThreefold + "draw rep", "", "*"},
        {"Nf3, Nf6, Ng1, draw rep Ng8", "", "*"},
        // The first of the three positions has other castling rights.
        {"e4, e5, Ke2, Ke7, Ke1, Ke8, Ke2, Ke7, Ke1, Ke8, draw rep", "", "*"},
        // The pinned pawn cannot take en passant, so the position after e4 counts.
        {"setpos 8/8/8/8/k2p3R/8/4P3/4K3 w - - 0 1, e4, Ka5, Kf1, Ka4, Ke1, Ka5, Kf1, Ka4, Ke1, draw rep",
         "Game over, draw by repetition!", "1/2-1/2"},

        {OneMoveFromFifty + "draw 50", "", "*"},
        {OneMoveFromFifty + "draw 50 e4", "", "*"},
        {OneMoveFromFifty + "draw 50 Ra8", "Game over, draw by 50 move rule! [Ra8+]", "1/2-1/2"},
        {OneMoveFromFifty + "Ra2, draw 50", "Game over, draw by 50 move rule!", "1/2-1/2"},

        {"draw offer e4, draw accept", "Game over, draw by agreement!", "1/2-1/2"},
        {"draw rep, e4, draw accept", "Game over, draw by agreement!", "1/2-1/2"},
        {"draw offer e5, e4, draw accept", "Game over, draw by agreement!", "1/2-1/2"},
        {"draw accept, e4, draw accept", "", "*"},
        {"draw offer e4, e5, draw accept", "", "*"},
        {"e4, draw rep, undo, d4, draw accept", "", "*"},
    };
    for (const auto& [inputs, text, result] : cases) {
        // All cases share one game, so each starts with new to drop what the last one left.
        enter("new, " + inputs);
        EXPECT_EQ(game.gameOverText(), text) << inputs;
        EXPECT_EQ(game.pgnResult(), result) << inputs;
    }
}

TEST_F(GameTest, PlaysTheMoveOfAFailedClaimOnly) {
    // Ra2 would bring the clock to 100, so the claim holds and ends the game with the move left
    // unplayed, which is why the list has only the result.
    enter(OneMoveFromFifty + "draw 50 Ra2");
    EXPECT_EQ(game.moveListText(true), "1/2-1/2");
    EXPECT_FALSE(game.processInput("Ra2"));

    enter(OneMoveFromFifty + "draw 50 e4");
    EXPECT_EQ(game.moveListText(true), "80. e4 (d)  ");
}

TEST_F(GameTest, ListsTheMovesInColumns) {
    EXPECT_EQ(enter("list"), "");
    EXPECT_EQ(enter("e4, draw offer e5, Nf3, resign, list"), "  1.  e4         e5 (d)    \n"
                                                             "  2.  Nf3                  \n"
                                                             "1-0\n");
    EXPECT_EQ(game.moveListText(true), "1. e4 e5 (d) 2. Nf3  1-0");
    // Black moves first at move 12, so dots fill White's column, and the number goes up to 13 with
    // White's castling.
    EXPECT_EQ(enter("setpos 4k3/8/8/8/8/8/8/4K2R b K - 0 12, Kd7, o-o, Kd6, list"),
              " 12.  ...        Kd7       \n"
              " 13.  O-O        Kd6       \n");
}

TEST_F(GameTest, UndoesAndRedoes) {
    EXPECT_EQ(enter("undo, redo"), "Nothing to undo\nNothing to redo\n");

    const std::string afterCapture = enter("e4, d5, exd5, getpos");
    EXPECT_EQ(enter("undo, undo, list"), "  1.  e4                   \n");
    std::vector<std::string> history;
    game.historyStrings(history);
    // The strings give the start position, all three moves, undone ones included, and how many of
    // them can be redone: 2.
    EXPECT_EQ(history, (std::vector<std::string>{std::string(TextIO::initialFen), " e4 d5 exd5", "2"}));
    EXPECT_EQ(enter("redo, redo, getpos"), afterCapture);

    EXPECT_EQ(enter("undo, undo, c5, redo"), "Nothing to redo\n");
    EXPECT_EQ(game.lastPlayedMove(), (Move{C7, C5}));
}

TEST_F(GameTest, KeepsThePersonToMove) {
    // The entries build on each other. After e4, e5 and one undo it is Black's turn, so the person
    // must now play Black; the next undo gives White the turn and the person changes sides again.
    for (const char* inputs : {"undo", "e4, e5, undo", "undo", "redo", "redo", "redo", "go, new",
                               "setpos 4k3/8/8/8/8/8/8/4K2R b K - 0 1"}) {
        enter(inputs);
        EXPECT_EQ(game.playerToMove(), human) << inputs;
    }
    enter("swap");
    EXPECT_EQ(game.playerToMove(), computer);
}

TEST_F(GameTest, PassesSettingsToBothPlayers) {
    enter("book off, time 250ms, book on, new");
    EXPECT_EQ(computer->log, "clear;book 0;time 250 250;book 1;clear;");
    EXPECT_EQ(human->log, computer->log);
}

TEST_F(GameTest, HistoryReachesBackToTheLastIrreversibleMove) {
    std::vector<Position> history(1);
    enter("Nf3, e5");
    game.positionsSinceReset(history);
    EXPECT_TRUE(history.empty());

    const std::string oldest = enter("getpos");
    enter("Nc3, Nc6, Ng1");
    game.positionsSinceReset(history);
    // The three knight moves leave the positions after e5, Nc3 and Nc6; the current one is not
    // included.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(TextIO::formatFen(history[0]) + '\n', oldest);

    enter(OneMoveFromFifty + "Ra2");
    game.positionsSinceReset(history);
    // The clock of 99 brings no earlier positions with it; only the one that was set is known.
    EXPECT_EQ(history.size(), 1u);
}

TEST_F(GameTest, CountsMovePaths) {
    EXPECT_TRUE(enter("perft 0").starts_with("perft(0) = 1, t="));
    const std::string reply = enter("perft 3");
    EXPECT_TRUE(reply.starts_with("perft(3) = 8902, t=")) << reply;
    // Skips the point and three decimals of the time, which must be followed by the unit.
    EXPECT_EQ(reply.substr(reply.find('.') + 4), "s\n");
}

TEST_F(GameTest, BadInputLeavesTheGameAsItWas) {
    // White's only pawn move is e5, which the move reader finds in almost any text.
    const std::string before = enter("setpos 4k3/8/8/8/4P3/8/8/4K3 b - - 0 1, Kd7, list, getpos");
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"e6", ""},
        {"testsuite", ""},
        {"what", ""},
        {"draw", ""},
        {"draw it", ""},
        {"book", ""},
        {"book maybe", ""},
        {"time", "Can not parse number: time\n"},
        {"time soon", "Can not parse number: soon\n"},
        {"time -1", "Can not parse number: -1\n"},
        {"perft x", "Can not parse number: x\n"},
        {"perft -1", "Can not parse number: -1\n"},
    };
    for (const auto& [input, reply] : cases) {
        out.str("");
        EXPECT_FALSE(game.processInput(input)) << input;
        EXPECT_EQ(out.str(), reply);
    }
    // A malformed FEN still counts as accepted input, unlike the cases above, but it only prints
    // an error and leaves the position alone.
    EXPECT_TRUE(enter("setpos 8/8").starts_with("Invalid FEN: 8/8 ("));
    EXPECT_EQ(enter("list, getpos"), before);

    enter("e4 to e5!");
    EXPECT_EQ(game.lastPlayedMove(), (Move{E4, E5}));
}

} // namespace

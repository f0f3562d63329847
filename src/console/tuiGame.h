// The console game as a person sees it: the loop that shows the last move, the evaluation and the board and
// asks the side to move for its input, and the console's own commands, among them the test-suite runner.
#pragma once

#include "console/game.h"

class TUIGame : public Game {
public:
    TUIGame(std::shared_ptr<Player> white, std::shared_ptr<Player> black, std::ostream& output = std::cout);

    /// Starts a new game and plays until the player to move answers "quit". A finished game goes on asking
    /// the person, who may take moves back or start again.
    void runLoop();

    void printHelp();

protected:
    /// Adds "testsuite", "uci" and "help" to the game's commands.
    bool doCommand(const std::string& text) override;

private:
    void printPosition();

    /// `args` is the file name and the thinking time per position in milliseconds.
    void runTestSuite(const std::string& args);
};

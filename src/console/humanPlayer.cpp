/*
 * Prompts for the side to move, waits for one line and remembers it unless it is empty.
 */
#include "console/humanPlayer.h"

#include "util/output.h"

std::string HumanPlayer::nextCommand(const Position& pos, bool, const std::vector<Position>&) {
    writeText(out, concat("Enter move (", pos.whiteToMove() ? "white" : "black", "):"));

    std::string line;
    std::getline(in, line);
    if (!in.good())
        return "quit";
    if (!line.empty())
        lastCommand = line;
    return lastCommand;
}

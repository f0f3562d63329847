/*
 * Feeds a HumanPlayer from string streams and checks the commands it returns and the prompts it
 * prints.
 */
#include "console/humanPlayer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(HumanPlayer, RepeatsOnAnEmptyLineAndQuitsAtTheEndOfInput) {
    std::istringstream in("\n e4\nundo\n\n\nunfinished");
    std::ostringstream out;
    HumanPlayer player(in, out);
    // The first empty line has nothing to repeat and stays empty; the last text has no line end,
    // so it is dropped and gives quit.
    for (const char* expected : {"", " e4", "undo", "undo", "undo", "quit", "quit"})
        EXPECT_EQ(player.nextCommand(Position(), false, {}), expected);
}

TEST(HumanPlayer, PromptsForTheSideToMove) {
    std::istringstream in;
    std::ostringstream out;
    HumanPlayer player(in, out);
    Position pos;
    player.nextCommand(pos, false, {});
    pos.setWhiteToMove(false);
    player.nextCommand(pos, false, {});
    EXPECT_EQ(out.str(), "Enter move (white):Enter move (black):");
}

} // namespace

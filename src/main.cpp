// The program's entry: the engine's one-time set-up, then the mode that the command line asks for.
#include "console/computerPlayer.h"
#include "console/humanPlayer.h"
#include "console/tuiGame.h"
#include "search/numaNodes.h"
#include "treelog/treeLogger.h"
#include "uci/uciHandler.h"

#include <memory>
#include <string_view>
#include <vector>

namespace {

/// The console game's table, as the exponent of its number of slots (32 MB).
constexpr int ConsoleTableLog2Size = 21;

/// A person plays White against the engine, which thinks on a larger table than a player starts with. The
/// players outlive the game.
void playConsoleGame() {
    const auto human = std::make_shared<HumanPlayer>();
    const auto computer = std::make_shared<ComputerPlayer>();
    computer->setHashTableLog2Size(ConsoleTableLog2Size);
    TUIGame(human, computer).runLoop();
}

} // namespace

int main(int argc, char** argv) {
    ComputerPlayer::initEngine();

    // Compared as whole words, case-sensitively: "TXT", or "txt" with a second word, is the UCI protocol.
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    if (words == std::vector<std::string_view>{"txt"}) {
        playConsoleGame();
        return 0;
    }
    if (words == std::vector<std::string_view>{"-nonuma"})
        NumaNodes::shared().disableBinding(); // before any engine object exists; then UCI as usual

    if (words.size() == 2 && words[0] == "tree") {
        TreeLogReader::browse(std::string(words[1]));
        return 0;
    }

    // Any other command line, none included, is the UCI protocol.
    UciHandler::run(false);
    return 0;
}

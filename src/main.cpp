// The program's entry: the engine's one-time set-up, then the mode that the command line asks for.
#include "console/computerPlayer.h"
#include "search/numaNodes.h"
#include "uci/uciHandler.h"

#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    ComputerPlayer::initEngine();

    // Compared as whole words, case-sensitively: "TXT", or "txt" with a second word, is the UCI protocol.
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    if (words == std::vector<std::string_view>{"-nonuma"})
        NumaNodes::shared().disableBinding(); // before any engine object exists; then UCI as usual

    // Any other command line, none included, is the UCI protocol.
    UciHandler::run(false);
    return 0;
}

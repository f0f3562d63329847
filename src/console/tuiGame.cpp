/*
 * Runs the console game as a loop: print the position, ask the player to move for a line, and hand
 * it to Game::processInput. That call comes back to doCommand here, which tries the game's own
 * commands before the test suite, the protocol switch and the help. Text that none of them takes
 * is tried as a move. The loop ends on "quit", while "uci" ends the whole process.
 */
#include "console/tuiGame.h"

#include "chess/textio.h"
#include "console/computerPlayer.h"
#include "console/testSuite.h"
#include "eval/evaluate.h"
#include "uci/uciHandler.h"
#include "util/output.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <string_view>
#include <system_error>

namespace {

// The size must match the number of lines: a row too few would print as a blank line, and one too
// many does not compile.
constexpr std::array<std::string_view, 21> HelpLines = {
    "Enter a move, or one of the following special commands:",
    "  new             - Start a new game",
    "  undo            - Undo last half-move",
    "  redo            - Redo next half-move",
    "  swap            - Swap sides",
    "  go              - Same as swap",
    "  list            - List all moves in current game",
    "  setpos FEN      - Set a position using a FEN string",
    "  getpos          - Print current position in FEN notation",
    "  draw rep [move] - Claim draw by repetition",
    "  draw 50 [move]  - Claim draw by 50-move rule",
    "  draw offer move - Play move and offer draw",
    "  draw accept     - Accept a draw offer",
    "  resign          - Resign the current game",
    "  testsuite filename maxtime",
    "  book on|off     - Turn opening book on/off",
    "  time t          - Set computer thinking time, ms",
    "  perft d         - Run perft test to depth d",
    "  uci             - Switch to uci protocol.",
    "  help            - Show this help",
    "  quit            - Terminate program",
};

} // namespace

TUIGame::TUIGame(std::shared_ptr<Player> white, std::shared_ptr<Player> black, std::ostream& output)
    : Game(std::move(white), std::move(black), output) {}

void TUIGame::runLoop() {
    // Starts from the initial position, whatever was played or set up before the loop.
    doCommand("new");
    std::vector<Position> history;
    while (true) {
        printPosition();
        // A finished game still takes commands such as "undo" and "new", so the person is asked
        // rather than the computer.
        if (status() != GameStatus::IN_PROGRESS)
            putHumanToMove();

        // Held for the call: a command may swap the players while the computer still answers.
        const std::shared_ptr<Player> player = playerToMove();
        // Clears the vector before filling it, so one vector serves every turn.
        positionsSinceReset(history);
        const std::string command = player->nextCommand(pos, lastMoveHadDrawOffer(), history);
        // Handled here and not in doCommand, since only the loop can end itself.
        if (command == "quit")
            return;
        if (!processInput(command))
            writeLine(out, "Invalid move: " + command);
    }
}

void TUIGame::printPosition() {
    if (currentMove > 0) {
        const Move last = lastPlayedMove();
        // The number, the dots and the text of a move all depend on the position before it: "1."
        // for White's first move, "1..." for Black's.
        const Position before = positionBefore(currentMove - 1);
        writeLine(out, concat("Last move: ", before.fullmoveNumber(), before.whiteToMove() ? "." : "...", ' ',
                              TextIO::moveToText(before, last, false),
                              lastMoveHadDrawOffer() ? " (offer draw)" : ""));
    }

    // Fresh caches, so that the figure never depends on what was evaluated before.
    const std::shared_ptr<Evaluate::EvalHashTables> caches = Evaluate::makeHashTables();
    // The sign is turned round when Black is to move. A score of 35 is printed as 0.35 with White
    // to move and as -0.35 with Black.
    const int score = Evaluate(*caches).scorePosition(pos) * (pos.whiteToMove() ? 1 : -1);
    writeLine(out, concat("Eval: ", std::fixed, std::setprecision(2), score / 100.0));

    writeText(out, TextIO::boardToText(pos));
    if (const std::string text = gameOverText(); !text.empty())
        writeLine(out, text);
}

bool TUIGame::doCommand(const std::string& text) {
    // A game command with a bad argument also returns false and goes on to the tests below, none
    // of which match its word.
    if (Game::doCommand(text))
        return true;
    if (text.starts_with("testsuite ")) {
        runTestSuite(text.substr(text.find(' ') + 1));
        return true;
    }
    if (text == "uci") {
        // The game is over for good: the players go now, and the process ends with the protocol.
        whitePlayer.reset();
        blackPlayer.reset();
        UciHandler::run(true);
        // The handler has joined its search threads, so no thread is left to see the exit handlers run.
        std::exit(EXIT_SUCCESS); // NOLINT(concurrency-mt-unsafe)
    }
    if (text == "help") {
        printHelp();
        return true;
    }
    return false;
}

void TUIGame::printHelp() {
    std::string text;
    for (const std::string_view line : HelpLines)
        text += concat(line, '\n');
    writeText(out, text);
}

void TUIGame::runTestSuite(const std::string& args) {
    // The first blank separates the two arguments, so the file name cannot contain one. Without a
    // time the command does nothing.
    const std::size_t blank = args.find(' ');
    if (blank == std::string::npos)
        return;
    const std::string fileName = args.substr(0, blank);
    const std::string timeText = args.substr(blank + 1);
    int maxTimeMs = 0;
    // A negative time would mean no limit, and the first position would never end.
    if (!stringToNumber(timeText, maxTimeMs) || maxTimeMs < 0) {
        writeLine(out, "Error parsing number: " + timeText);
        return;
    }

    // Takes Black's player if White is a person, and White's otherwise. If both are people, the
    // candidate is still a person and is refused below.
    const std::shared_ptr<Player>& candidate = whitePlayer->isHuman() ? blackPlayer : whitePlayer;
    // Analysing a position is not part of the Player interface, so the concrete type is needed;
    // any other kind of player gives null.
    auto* const computer = dynamic_cast<ComputerPlayer*>(candidate.get());
    if (candidate->isHuman() || computer == nullptr) {
        writeLine(out, "No computer player available");
        return;
    }

    // Cleared first, so that an error left by some earlier call is not reported as the reason for
    // this one.
    errno = 0;
    std::ifstream file(fileName);
    if (!file) {
        const std::string reason = errno != 0 ? std::generic_category().message(errno) : "cannot be opened";
        writeLine(out, concat("IO error: ", fileName, ": ", reason));
        return;
    }
    // The suite calls the lambda only while it runs, so the plain pointer to the computer player
    // does not outlive its owner.
    TestSuite::run(
        file,
        [computer, maxTimeMs](Position& testPos) {
            // Emptied before each position, so that entries from one test do not influence the
            // next.
            computer->clearHashTable();
            return computer->analyzePosition(testPos, maxTimeMs);
        },
        out);
}

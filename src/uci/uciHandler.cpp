/*
 * Turns each line into words, finds the first word in a table of member functions and calls its
 * handler with all the words and the output stream. "position" only stores a base position and its
 * moves, and a later "go" passes them to the engine, so the order of those two commands matters.
 * Handlers that cannot work without an engine make one first; the others act on it only if it
 * exists.
 */
#include "uci/uciHandler.h"

#include "chess/textio.h"
#include "uci/engineControl.h"
#include "util/identity.h"
#include "util/output.h"

#include <algorithm>
#include <string_view>

// A "go" that comes before any "position" therefore searches the initial position, with no moves
// played.
UciHandler::UciHandler() : pos(TextIO::parseFen(TextIO::initialFen)) {}

UciHandler::~UciHandler() = default;

void UciHandler::run(bool answerUciFirst) {
    UciHandler handler;
    handler.readLoop(std::cin, std::cout, answerUciFirst);
}

void UciHandler::readLoop(std::istream& in, std::ostream& out, bool answerUciFirst) {
    if (answerUciFirst)
        dispatch("uci", out);
    // doQuit sets the flag from within dispatch, so the loop ends as soon as that command returns,
    // without reading another line.
    while (!quit) {
        std::string line;
        std::getline(in, line);
        // getline sets the end-of-file bit when the input ends before a line end, so good() is
        // false although `line` may hold text. Testing the stream itself instead would execute
        // that last piece.
        if (!in.good()) {
            if (engine)
                engine->haltSearch();
            return;
        }
        dispatch(line, out);
    }
}

void UciHandler::dispatch(const std::string& line, std::ostream& out) {
    struct Command {
        std::string_view word;
        void (UciHandler::*run)(const std::vector<std::string>& tokens, std::ostream& out);
    };
    // clang-format off
    static constexpr Command Commands[] = {
        {"uci",        &UciHandler::doUci},
        {"isready",    &UciHandler::doIsReady},
        {"setoption",  &UciHandler::doSetOption},
        {"ucinewgame", &UciHandler::doNewGame},
        {"position",   &UciHandler::doPosition},
        {"go",         &UciHandler::doGo},
        {"stop",       &UciHandler::doStop},
        {"ponderhit",  &UciHandler::doPonderHit},
        {"quit",       &UciHandler::doQuit},
    };
    // clang-format on

    std::vector<std::string> tokens;
    // Leaves at least one word, so tokens[0] exists even for a blank line.
    splitLine(line, tokens);
    // Any other word, and a blank line, gets no answer.
    const auto command = std::ranges::find(Commands, tokens[0], &Command::word);
    if (command == std::end(Commands))
        return;
    try {
        (this->*command->run)(tokens, out);
    } catch (const ChessParseError&) {
        // A malformed FEN: the position stays as it was, and the interface gets no answer.
    }
}

void UciHandler::doUci(const std::vector<std::string>&, std::ostream& out) {
    writeLine(out, concat("id name ", EngineIdText));
    writeLine(out, "id author Brannick");
    // The list needs no engine. It has to precede "uciok", which tells the interface that the
    // options are complete.
    EngineControl::writeOptionList(out);
    writeLine(out, "uciok");
}

void UciHandler::doIsReady(const std::vector<std::string>&, std::ostream& out) {
    createEngineIfNone(out); // allocates the tables, so the answer means that a search can start
    writeLine(out, "readyok");
}

void UciHandler::doSetOption(const std::vector<std::string>& tokens, std::ostream& out) {
    // Comes before the words are checked, so even a malformed "setoption" makes the engine.
    createEngineIfNone(out);
    std::string name, value;
    if (readSetOption(tokens, name, value))
        engine->applyOption(name, value, true);
}

void UciHandler::doNewGame(const std::vector<std::string>&, std::ostream&) {
    if (engine)
        engine->resetForNewGame();
}

void UciHandler::doPosition(const std::vector<std::string>& tokens, std::ostream&) {
    readPosition(tokens, pos, moves);
}

void UciHandler::doGo(const std::vector<std::string>& tokens, std::ostream& out) {
    createEngineIfNone(out);
    bool ponder = false;
    const GoParams params = readGo(tokens, ponder);
    // For "go ponder wtime 1000", readGo sets the flag and wTime = 1000, and the search starts
    // through goPonder.
    if (ponder)
        engine->goPonder(pos, moves, params);
    else
        engine->goSearch(pos, moves, params);
}

void UciHandler::doStop(const std::vector<std::string>&, std::ostream&) {
    if (engine)
        engine->haltSearch();
}

void UciHandler::doPonderHit(const std::vector<std::string>&, std::ostream&) {
    if (engine)
        engine->onPonderHit();
}

void UciHandler::doQuit(const std::vector<std::string>&, std::ostream&) {
    if (engine)
        engine->haltSearch();
    quit = true;
}

void UciHandler::createEngine(std::ostream& out) {
    engine = std::make_shared<EngineControl>(out);
}

// The first call that needs an engine decides which stream it is given; the streams of later calls
// are ignored here.
void UciHandler::createEngineIfNone(std::ostream& out) {
    if (!engine)
        createEngine(out);
}

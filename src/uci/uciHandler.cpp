#include "uci/uciHandler.h"

#include "chess/textio.h"
#include "uci/engineControl.h"
#include "util/identity.h"
#include "util/output.h"

UciHandler::UciHandler() : pos(TextIO::parseFen(TextIO::initialFen)) {}

UciHandler::~UciHandler() = default;

void UciHandler::run(bool answerUciFirst) {
    UciHandler handler;
    handler.readLoop(std::cin, std::cout, answerUciFirst);
}

void UciHandler::readLoop(std::istream& in, std::ostream& out, bool answerUciFirst) {
    if (answerUciFirst)
        dispatch("uci", out);
    while (!quit) {
        std::string line;
        std::getline(in, line);
        if (!in.good()) {
            if (engine)
                engine->haltSearch();
            return;
        }
        dispatch(line, out);
    }
}

void UciHandler::dispatch(const std::string& line, std::ostream& out) {
    std::vector<std::string> tokens;
    splitLine(line, tokens);
    const std::string& command = tokens[0];
    try {
        if (command == "uci") {
            writeLine(out, concat("id name ", EngineIdText));
            writeLine(out, "id author Brannick");
            EngineControl::writeOptionList(out);
            writeLine(out, "uciok");
        } else if (command == "isready") {
            createEngineIfNone(out); // allocates the tables, so the answer means that a search can start
            writeLine(out, "readyok");
        } else if (command == "setoption") {
            createEngineIfNone(out);
            std::string name, value;
            if (readSetOption(tokens, name, value))
                engine->applyOption(name, value, true);
        } else if (command == "ucinewgame") {
            if (engine)
                engine->resetForNewGame();
        } else if (command == "position") {
            readPosition(tokens, pos, moves);
        } else if (command == "go") {
            createEngineIfNone(out);
            bool ponder = false;
            const GoParams params = readGo(tokens, ponder);
            if (ponder)
                engine->goPonder(pos, moves, params);
            else
                engine->goSearch(pos, moves, params);
        } else if (command == "stop") {
            if (engine)
                engine->haltSearch();
        } else if (command == "ponderhit") {
            if (engine)
                engine->onPonderHit();
        } else if (command == "quit") {
            if (engine)
                engine->haltSearch();
            quit = true;
        }
    } catch (const ChessParseError&) {
        // A malformed FEN: the position stays as it was, and the interface gets no answer.
    }
}

void UciHandler::createEngine(std::ostream& out) {
    engine = std::make_shared<EngineControl>(out);
}

void UciHandler::createEngineIfNone(std::ostream& out) {
    if (!engine)
        createEngine(out);
}

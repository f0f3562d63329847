// The protocol front: reads the commands of a chess interface line by line, answers those that need a reply
// at once, and hands positions, searches and options to engine control, which it makes when first needed.
#pragma once

#include "chess/move.h"
#include "chess/position.h"
#include "uci/goParams.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

class EngineControl;

/// Runs on the main thread only. A search runs on a thread of its own, so commands go on arriving while the
/// engine thinks.
class UciHandler {
public:
    /// Reads standard input until "quit" or the end of the input. With `answerUciFirst`, acts as if the first
    /// line were "uci".
    static void run(bool answerUciFirst);

    UciHandler();
    ~UciHandler();

    UciHandler(const UciHandler&) = delete;
    UciHandler& operator=(const UciHandler&) = delete;

    /// Ends a running search before it returns. A last line without a line end is not executed.
    void readLoop(std::istream& in, std::ostream& out, bool answerUciFirst);

    void dispatch(const std::string& line, std::ostream& out);

    /// The words between white space; a single empty word for a blank line.
    static void splitLine(const std::string& line, std::vector<std::string>& tokens);

    // The readers of the commands' arguments, from the words of the whole line.

    /// False unless the second word is "name". The name is lower-cased; the value keeps its letter case, as a
    /// directory on a case-sensitive file system needs. The words of each are joined by single spaces.
    static bool readSetOption(const std::vector<std::string>& tokens, std::string& name, std::string& value);

    /// Changes nothing for a command without a position. Throws ChessParseError for a malformed FEN, and then
    /// too changes nothing. The moves end before the first that is not a legal move where it is played.
    static void readPosition(const std::vector<std::string>& tokens, Position& pos, std::vector<Move>& moves);

    /// Numbers that are missing or cannot be read stay 0. The search moves end at the first word that is no
    /// move.
    static GoParams readGo(const std::vector<std::string>& tokens, bool& ponder);

    /// The base position of the last accepted "position" command, and the moves played from it.
    const Position& position() const { return pos; }
    const std::vector<Move>& movesFromPosition() const { return moves; }

private:
    // The commands, each with the words of its whole line. Only "isready", "setoption" and "go" make the
    // engine.
    void doUci(const std::vector<std::string>& tokens, std::ostream& out);
    void doIsReady(const std::vector<std::string>& tokens, std::ostream& out);
    void doSetOption(const std::vector<std::string>& tokens, std::ostream& out);
    void doNewGame(const std::vector<std::string>& tokens, std::ostream& out);
    void doPosition(const std::vector<std::string>& tokens, std::ostream& out);
    void doGo(const std::vector<std::string>& tokens, std::ostream& out);
    void doStop(const std::vector<std::string>& tokens, std::ostream& out);
    void doPonderHit(const std::vector<std::string>& tokens, std::ostream& out);
    void doQuit(const std::vector<std::string>& tokens, std::ostream& out);

    void createEngine(std::ostream& out);
    void createEngineIfNone(std::ostream& out);

    Position pos;
    std::vector<Move> moves;
    /// Made by the first "isready", "setoption" or "go", and never replaced.
    std::shared_ptr<EngineControl> engine;
    bool quit = false;
};

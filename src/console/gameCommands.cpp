// The commands of the console game: their words and what each does to the game.
#include "console/game.h"

#include "chess/textio.h"
#include "util/clock.h"
#include "util/output.h"

#include <iomanip>

using enum GameStatus;

namespace {

// A command typed without an argument gets `withoutBlank` instead. The dispatcher passes the whole
// text there, so a bare "time" reaches its command as "time" and is refused as a number.
std::string afterFirstBlank(const std::string& text, const std::string& withoutBlank) {
    const std::size_t blank = text.find(' ');
    return blank == std::string::npos ? withoutBlank : text.substr(blank + 1);
}

} // namespace

// Looks the text up in a table, and the first matching row decides the result, even if its command
// returns false. Prefix words that end in a blank match only with something after them, while a
// bare "book" or "time" still reaches its command, which refuses it.
bool Game::doCommand(const std::string& text) {
    enum Match { Exact, Prefix };
    struct Command {
        std::string_view word;
        Match match;
        bool (Game::*run)(const std::string& args);
    };
    // clang-format off
    static constexpr Command Commands[] = {
        {"new",     Exact,  &Game::doNewCommand},
        {"undo",    Exact,  &Game::doUndoCommand},
        {"redo",    Exact,  &Game::doRedoCommand},
        {"swap",    Exact,  &Game::doSwapCommand},
        {"go",      Exact,  &Game::doSwapCommand},
        {"list",    Exact,  &Game::doListCommand},
        {"setpos ", Prefix, &Game::doSetPosCommand},
        {"getpos",  Exact,  &Game::doGetPosCommand},
        {"draw ",   Prefix, &Game::doDrawCommand},
        {"resign",  Exact,  &Game::doResignCommand},
        {"book",    Prefix, &Game::doBookCommand},
        {"time",    Prefix, &Game::doTimeCommand},
        {"perft ",  Prefix, &Game::doPerftCommand},
    };
    // clang-format on

    for (const auto& [word, match, run] : Commands)
        if (match == Exact ? text == word : text.starts_with(word))
            return (this->*run)(afterFirstBlank(text, text));
    return false;
}

bool Game::doNewCommand(const std::string&) {
    // Must precede truncateRecord, which cuts the lists to this length.
    currentMove = 0;
    truncateRecord();
    pendingDrawOffer = false;
    drawState = resignState = IN_PROGRESS;
    pos = TextIO::parseFen(TextIO::initialFen);
    whitePlayer->clearHashTable();
    blackPlayer->clearHashTable();
    // Looks at the side to move, so the position has to be in place first.
    putHumanToMove();
    return true;
}

// "undo" and "redo" swap the players, so that whoever typed them is asked again.

bool Game::doUndoCommand(const std::string&) {
    if (currentMove == 0) {
        writeLine(out, "Nothing to undo");
        return true;
    }
    // Lowered first, so that it is the index of the move to take back. The entry stays in the
    // lists for "redo".
    --currentMove;
    pos.undoMove(moveList[currentMove], undoList[currentMove]);
    pendingDrawOffer = false;
    // Taking back a move also takes back the result that was agreed or claimed after it.
    drawState = resignState = IN_PROGRESS;
    return doCommand("swap");
}

bool Game::doRedoCommand(const std::string&) {
    if (currentMove == std::ssize(moveList)) {
        writeLine(out, "Nothing to redo");
        return true;
    }
    // The undo record is filled again. The stored draw offer is left alone, so a replayed move
    // carries it as before.
    pos.applyMove(moveList[currentMove], undoList[currentMove]);
    ++currentMove;
    pendingDrawOffer = false;
    return doCommand("swap");
}

bool Game::doSwapCommand(const std::string&) {
    std::swap(whitePlayer, blackPlayer);
    return true;
}

bool Game::doListCommand(const std::string&) {
    writeText(out, moveListText(false));
    return true;
}

bool Game::doSetPosCommand(const std::string& fen) {
    try {
        // Parsed before anything is reset, so a bad FEN leaves the game in progress untouched.
        const Position wanted = TextIO::parseFen(fen);
        doCommand("new");
        pos = wanted;
        // "new" placed the players for the initial position, but here Black may be to move.
        putHumanToMove();
    } catch (const ChessParseError& error) {
        writeLine(out, concat("Invalid FEN: ", fen, " (", error.what(), ')'));
    }
    return true;
}

bool Game::doGetPosCommand(const std::string&) {
    writeLine(out, TextIO::formatFen(pos));
    return true;
}

bool Game::doDrawCommand(const std::string& args) {
    // Once the game is over the command is accepted without effect, which keeps it from being
    // reported as an invalid move.
    if (status() != IN_PROGRESS)
        return true;

    // "rep Nf3" gives "Nf3", and a plain "rep" gives an empty text, which stands for a claim
    // without a move.
    const std::string moveText = afterFirstBlank(args, "");
    if (args.starts_with("rep")) {
        claimDraw(DRAW_BY_REPETITION, moveText);
    } else if (args.starts_with("50")) {
        claimDraw(DRAW_BY_50_MOVES, moveText);
    } else if (args.starts_with("offer ")) {
        offerDraw(moveText);
    } else if (args == "accept") {
        // Without an offer on the last move nothing happens, yet the text still counts as a
        // command.
        if (lastMoveHadDrawOffer())
            drawState = DRAW_BY_AGREEMENT;
    } else {
        return false;
    }
    return true;
}

/// As over the board, a claim may announce the move that brings the draw about, and a claim that turns out
/// wrong stands as an offer, with the move played.
void Game::claimDraw(GameStatus claim, const std::string& moveText) {
    // Empty or unreadable text gives the empty move, and the claim is then judged on the current
    // position.
    const Move move = readMove(moveText);
    Position claimed = pos;
    if (!move.isNone())
        claimed.applyMove(move);

    // The record does not hold the announced position yet. If it has occurred twice before, 2 + 1
    // makes the three that are needed; a claim on the current position needs three in the record.
    const int yetToOccur = move.isNone() ? 0 : 1;
    const bool isValid = claim == DRAW_BY_REPETITION ? occurrencesOf(claimed) + yetToOccur >= 3
                                                     : claimed.reversiblePlies() >= FiftyMovePlies;
    if (isValid) {
        drawState = claim;
        drawClaimMoveText = move.isNone() ? "" : TextIO::moveToText(pos, move, false);
    } else {
        offerDraw(moveText);
    }
}

/// Without a legal move the offer waits for the next one.
void Game::offerDraw(const std::string& moveText) {
    // Set before the move is played, because playMoveText copies the flag into the record and then
    // clears it.
    pendingDrawOffer = true;
    if (!readMove(moveText).isNone())
        processInput(moveText);
}

bool Game::doResignCommand(const std::string&) {
    if (status() == IN_PROGRESS)
        resignState = pos.whiteToMove() ? WHITE_RESIGNS : BLACK_RESIGNS;
    return true;
}

bool Game::doBookCommand(const std::string& args) {
    // Checked before either player is touched, so a wrong word changes nothing.
    if (args != "on" && args != "off")
        return false;
    whitePlayer->setBookEnabled(args == "on");
    blackPlayer->setBookEnabled(args == "on");
    return true;
}

bool Game::doTimeCommand(const std::string& args) {
    int timeMs = 0;
    // A negative time would mean no limit at all, and the computer would never move.
    if (!stringToNumber(args, timeMs) || timeMs < 0)
        return refuseNumber(args);
    // Both players are told, whichever is the computer; a person ignores it. Equal limits leave no
    // range between minimum and maximum.
    whitePlayer->setTimeLimits(timeMs, timeMs);
    blackPlayer->setTimeLimits(timeMs, timeMs);
    return true;
}

bool Game::doPerftCommand(const std::string& args) {
    int depth = 0;
    if (!stringToNumber(args, depth) || depth < 0)
        return refuseNumber(args);
    const S64 startTime = nowMillis();
    const U64 paths = perft(pos, depth);
    // Milliseconds to seconds, so 1500 is printed as 1.500.
    const double seconds = (nowMillis() - startTime) / 1000.0;
    writeLine(out,
              concat("perft(", depth, ") = ", paths, ", t=", std::fixed, std::setprecision(3), seconds, 's'));
    return true;
}

// Returns false so that a command can hand the refusal straight on to its caller.
bool Game::refuseNumber(const std::string& text) {
    writeLine(out, "Can not parse number: " + text);
    return false;
}

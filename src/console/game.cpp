/*
 * Keeps the record of a console game and derives the game's state from it. The record is three
 * parallel lists with one entry per move, and currentMove splits them into moves on the board and
 * moves taken back. Earlier positions are not stored: a copy of the current one is walked
 * backwards with the undo records. The status is worked out afresh on each call, from the legal
 * moves and the material first and the stored resignation or draw last.
 */
#include "console/game.h"

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "util/strings.h"

#include <algorithm>
#include <iomanip>

using enum GameStatus;

namespace {

struct Outcome {
    std::string_view text;
    std::string_view pgnResult;
};

// The status value is the index into the table, so the rows must stay in the order of the
// GameStatus enumerators.
constexpr Outcome outcomeOf(GameStatus status) {
    // clang-format off
    constexpr Outcome Outcomes[] = {
        /* IN_PROGRESS        */ {"",                                          "*"},
        /* WHITE_MATES        */ {"Game over, white mates!",                   "1-0"},
        /* BLACK_MATES        */ {"Game over, black mates!",                   "0-1"},
        /* WHITE_STALEMATED   */ {"Game over, draw by stalemate!",             "1/2-1/2"},
        /* BLACK_STALEMATED   */ {"Game over, draw by stalemate!",             "1/2-1/2"},
        /* DRAW_BY_REPETITION */ {"Game over, draw by repetition!",            "1/2-1/2"},
        /* DRAW_BY_50_MOVES   */ {"Game over, draw by 50 move rule!",          "1/2-1/2"},
        /* DRAW_BY_NO_MATE    */ {"Game over, draw by impossibility of mate!", "1/2-1/2"},
        /* DRAW_BY_AGREEMENT  */ {"Game over, draw by agreement!",             "1/2-1/2"},
        /* WHITE_RESIGNS      */ {"Game over, white resigns!",                 "0-1"},
        /* BLACK_RESIGNS      */ {"Game over, black resigns!",                 "1-0"},
    };
    // clang-format on
    return Outcomes[static_cast<int>(status)];
}

// The number is written before std::left, so it is aligned to the right and the two moves after it
// to the left.
std::string moveListRow(int number, const std::string& whiteText, const std::string& blackText,
                        bool compact) {
    if (compact)
        return concat(number, ". ", whiteText, ' ', blackText, ' ');
    return concat(std::setw(3), number, ".  ", std::left, std::setw(10), whiteText, ' ', std::setw(10),
                  blackText, '\n');
}

/// As the repetition rule sees it: the two counters make no difference.
bool isSamePosition(Position a, const Position& b) {
    a.setReversiblePlies(b.reversiblePlies());
    a.setFullmoveNumber(b.fullmoveNumber());
    return a == b;
}

/// The move reader skips the letters that it does not know and fills in what is missing, so that after
/// 1.e4 c5 it finds the move e5 in "time", and a lone pawn's move in an empty line.
bool beginsLikeAMove(const std::string& text) {
    const std::vector<std::string> words = splitWords(text);
    if (words.empty())
        return false;
    // Castling needs its own test because "o" is among the refused letters. "exd5" passes, while
    // "book" fails on its "o".
    return words[0].starts_with("o-o") || words[0].find_first_of("ijlmostuvwyz") == std::string::npos;
}

} // namespace

Game::Game(std::shared_ptr<Player> white, std::shared_ptr<Player> black, std::ostream& output)
    : whitePlayer(std::move(white)), blackPlayer(std::move(black)), out(output) {
    // Resets both players as well, so neither may be null.
    Game::doCommand("new");
}

bool Game::processInput(const std::string& text) {
    // Commands come first. One with a bad argument, such as "book maybe", is then tried as a move
    // too, and beginsLikeAMove turns it down.
    return doCommand(text) || (status() == IN_PROGRESS && playMoveText(text));
}

bool Game::playMoveText(const std::string& text) {
    const Move move = readMove(text);
    if (move.isNone())
        return false;

    UndoRecord undo;
    pos.applyMove(move, undo);
    TextIO::clearUselessEpSquare(pos);

    // A new move after an undo ends the chance to redo. With five moves recorded and two taken
    // back, the lists are cut to three and the new move gets index 3, which is currentMove.
    truncateRecord();
    moveList.push_back(move);
    undoList.push_back(undo);
    drawOfferList.push_back(pendingDrawOffer);
    ++currentMove;
    // The offer belongs to the move just recorded and must not pass to the reply.
    pendingDrawOffer = false;
    return true;
}

Move Game::readMove(const std::string& text) const {
    return beginsLikeAMove(text) ? TextIO::textToMove(pos, text) : NO_MOVE;
}

void Game::truncateRecord() {
    moveList.resize(currentMove);
    undoList.resize(currentMove);
    drawOfferList.resize(currentMove);
}

GameStatus Game::status() const {
    // Mate and stalemate outrank a stored resignation or draw.
    if (MoveGenerator::legalMoves(pos).empty()) {
        if (MoveGenerator::kingInCheck(pos))
            return pos.whiteToMove() ? BLACK_MATES : WHITE_MATES;
        return pos.whiteToMove() ? WHITE_STALEMATED : BLACK_STALEMATED;
    }
    // This draw needs no claim, unlike repetition and the fifty-move rule.
    if (noMatingMaterial())
        return DRAW_BY_NO_MATE;
    return resignState != IN_PROGRESS ? resignState : drawState;
}

bool Game::noMatingMaterial() const {
    const auto all = [this](auto... kinds) {
        return pos.pieces(White, kinds...) | pos.pieces(Black, kinds...);
    };
    if (all(Queen, Rook, Pawn))
        return false;
    // Bare kings, or a single bishop or knight on the whole board.
    if (!moreThanOne(all(Bishop, Knight)))
        return true;
    // From here on there are at least two minor pieces, and one knight among them is enough to
    // play on.
    if (all(Knight))
        return false;
    // Only bishops are left, and they draw when all stand on one colour. Bishops on c1 and f8 are
    // both on dark squares, so the result is true; with c1 and c8 it is false.
    return !(all(Bishop) & LightSquares) || !(all(Bishop) & DarkSquares);
}

std::string Game::gameOverText() const {
    const GameStatus current = status();
    std::string text(outcomeOf(current).text);
    // The claim's text outlives an undo or a new game, so it is shown only with a status that a
    // claim brings about.
    if ((current == DRAW_BY_REPETITION || current == DRAW_BY_50_MOVES) && !drawClaimMoveText.empty())
        text += concat(" [", drawClaimMoveText, ']');
    return text;
}

std::string Game::pgnResult() const {
    return std::string(outcomeOf(status()).pgnResult);
}

std::string Game::moveListText(bool compact) const {
    std::string text;
    std::string whiteText = "..."; // stays for a record that begins with Black's move
    Position board = positionBefore(0);
    for (int i = 0; i < currentMove; ++i) {
        const std::string moveText =
            TextIO::moveToText(board, moveList[i], false) + (drawOfferList[i] ? " (d)" : "");
        // White's move is held back until Black's completes the row. A last move by White gets a
        // row with an empty second column.
        if (!board.whiteToMove())
            text += moveListRow(board.fullmoveNumber(), whiteText, moveText, compact);
        else if (i + 1 == currentMove)
            text += moveListRow(board.fullmoveNumber(), moveText, "", compact);
        else
            whiteText = moveText;
        // Applied only now, because the text and number of a move are taken from the position
        // before it.
        board.applyMove(moveList[i]);
    }
    if (status() != IN_PROGRESS)
        text += pgnResult() + (compact ? "" : "\n");
    return text;
}

void Game::historyStrings(std::vector<std::string>& strings) const {
    Position board = positionBefore(0);
    const std::string fen = TextIO::formatFen(board);
    std::string moves;
    // Runs over the whole record, so moves that were taken back are included.
    for (const Move& move : moveList) {
        moves += ' ' + TextIO::moveToText(board, move, false);
        board.applyMove(move);
    }
    strings = {fen, moves, numberToString(static_cast<int>(moveList.size()) - currentMove)};
}

void Game::positionsSinceReset(std::vector<Position>& positions) const {
    positions.clear();
    Position board = pos;
    // The counter is tested before the undo, so the position right after the last capture or pawn
    // move is still included.
    for (int i = currentMove - 1; i >= 0 && board.reversiblePlies() != 0; --i) {
        board.undoMove(moveList[i], undoList[i]);
        positions.push_back(board);
    }
    // They were collected newest first.
    std::ranges::reverse(positions);
}

Position Game::positionBefore(int moveIndex) const {
    Position board = pos;
    for (int i = currentMove - 1; i >= moveIndex; --i)
        board.undoMove(moveList[i], undoList[i]);
    return board;
}

int Game::occurrencesOf(const Position& wanted) const {
    Position board = pos;
    // The current position counts as one occurrence if it matches.
    int count = isSamePosition(board, wanted);
    for (int i = currentMove - 1; i >= 0; --i) {
        board.undoMove(moveList[i], undoList[i]);
        count += isSamePosition(board, wanted);
    }
    return count;
}

Move Game::lastPlayedMove() const {
    return currentMove > 0 ? moveList[currentMove - 1] : NO_MOVE;
}

bool Game::lastMoveHadDrawOffer() const {
    return currentMove > 0 && drawOfferList[currentMove - 1];
}

void Game::putHumanToMove() {
    if (!playerToMove()->isHuman())
        std::swap(whitePlayer, blackPlayer);
}

U64 Game::perft(Position& pos, int depth) {
    return MoveGenerator::perft(pos, depth);
}

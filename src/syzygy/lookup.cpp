// The small searches that make true values of the stored ones: over captures, which the tables leave to the
// reader, over en-passant captures, which they do not know, and one ply deep where a distance table holds
// only the other side's positions. Throughout, an empty result means that a table is missing or damaged.

#include "syzygy/syzygy.h"

#include "chess/moveGenerator.h"
#include "chess/position.h"
#include "syzygy/storedValues.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace Syzygy {
namespace {

struct Value {
    int wdl;
    bool wonByCapture;
};

/// Makes a move for the time of its own life.
class TrialMove {
public:
    TrialMove(Position& position, const Move& trial) : pos(position), move(trial) {
        pos.applyMove(move, undo);
    }
    ~TrialMove() { pos.undoMove(move, undo); }
    TrialMove(const TrialMove&) = delete;
    TrialMove& operator=(const TrialMove&) = delete;

private:
    Position& pos;
    const Move move;
    UndoRecord undo;
};

bool isPawnMove(const Position& pos, const Move& move) {
    return kindOf(pos.board(move.from)) == Pawn;
}

bool isZeroing(const Position& pos, const Move& move) {
    return pos.isCapture(move) || isPawnMove(pos, move);
}

/// Pseudo-legal moves among which are all captures.
MoveList captureCandidates(const Position& pos, bool inCheck) {
    MoveList moves;
    if (inCheck) {
        MoveGenerator::evasions(pos, moves);
        return moves;
    }

    // The generator leaves out the promotions that a search has no use for, but they can avoid a stalemate.
    MoveGenerator::captures(pos, moves);
    for (int i = 0, generated = moves.count; i < generated; ++i) {
        const Move move = moves[i];
        if (kindOf(move.promotion) == Queen && pos.isCapture(move))
            for (const PieceKind kind : {Rook, Bishop})
                moves.add({move.from, move.to, pieceOf(pos.sideToMove(), kind)});
    }
    return moves;
}

/// The value without en passant: the better of the stored one and the best capture's.
std::optional<Value> captureAlphaBeta(Position& pos, int alpha = Loss, int beta = Win) {
    const bool inCheck = MoveGenerator::kingInCheck(pos);
    for (const Move& move : captureCandidates(pos, inCheck)) {
        if (!pos.isCapture(move) || !MoveGenerator::isLegalMove(pos, move, inCheck))
            continue;
        const TrialMove trial(pos, move);
        const std::optional<Value> reply = captureAlphaBeta(pos, -beta, -alpha);
        if (!reply)
            return std::nullopt;
        alpha = std::max(alpha, -reply->wdl);
        if (alpha >= beta)
            return Value{alpha, alpha > Draw};
    }

    const std::optional<int> stored = wdlFromTable(pos);
    if (!stored)
        return std::nullopt;
    return alpha >= *stored ? Value{alpha, alpha > Draw} : Value{*stored, false};
}

/// What capturing en passant offers.
struct EnPassant {
    bool possible = false;
    bool forced = false; ///< There is no other move; to the table the position is a stalemate or a mate.
    int wdl = Loss;
};

std::optional<EnPassant> tryEnPassant(Position& pos) {
    if (pos.enPassantSquare() == NoSquare)
        return EnPassant();

    EnPassant result;
    bool hasOtherMove = false;
    for (const Move& move : MoveGenerator::legalMoves(pos)) {
        if (!pos.isEnPassant(move)) {
            hasOtherMove = true;
            continue;
        }
        const TrialMove trial(pos, move);
        const std::optional<Value> reply = captureAlphaBeta(pos);
        if (!reply)
            return std::nullopt;
        result.possible = true;
        result.wdl = std::max(result.wdl, -reply->wdl);
    }
    result.forced = result.possible && !hasOtherMove;
    return result;
}

/// The value with en passant. Outside the window it is only a bound.
std::optional<Value> trueValue(Position& pos, int alpha = Loss, int beta = Win) {
    if (pos.enPassantSquare() == NoSquare)
        return captureAlphaBeta(pos, alpha, beta);

    const std::optional<Value> value = captureAlphaBeta(pos);
    const std::optional<EnPassant> capture = value ? tryEnPassant(pos) : std::nullopt;
    if (!capture)
        return std::nullopt;
    if (capture->possible && (capture->wdl >= value->wdl || (capture->forced && value->wdl == Draw)))
        return Value{capture->wdl, capture->wdl > Draw};
    return value;
}

/// The signed distance of a position with this value whose zeroing move is the last of so many plies. A win
/// that the fifty-move rule spoils counts the rule's plies on top.
int distanceOf(int wdl, int plies) {
    const int length = std::abs(wdl) == SpoiltWin ? plies + FiftyMovePlies : plies;
    return wdl > Draw ? length : wdl < Draw ? -length : 0;
}

/// Whether a pawn's step keeps the win, which is then one ply from zeroing. One such step settles it, even if
/// the table for another, a promotion, is missing.
std::optional<bool> winsByPawnStep(Position& pos, int wdl) {
    bool allKnown = true;
    for (const Move& move : MoveGenerator::legalMoves(pos)) {
        if (!isPawnMove(pos, move) || fileOf(move.from) != fileOf(move.to))
            continue;
        const TrialMove trial(pos, move);
        const std::optional<Value> reply = trueValue(pos, Loss, -wdl + 1);
        if (!reply)
            allKnown = false;
        else if (-reply->wdl == wdl)
            return true;
    }
    return allKnown ? std::optional(false) : std::nullopt;
}

/// After a quiet move a sound table holds the side to move. A damaged one could claim the other side for
/// ever, so the search goes one ply and no further.
enum class OnePlySearch { Allowed, Spent };

std::optional<int> distanceWithoutEnPassant(Position& pos, Value value, OnePlySearch search);

/// The opponent's distance after a move that does not zero.
std::optional<int> distanceAfterQuietMove(Position& pos, const Move& move) {
    const TrialMove trial(pos, move);
    const std::optional<Value> value = captureAlphaBeta(pos);
    return value ? distanceWithoutEnPassant(pos, *value, OnePlySearch::Spent) : std::nullopt;
}

/// For a win that no zeroing move keeps; unknown when no quiet move keeps it either. That takes damaged
/// tables, or a win that, to the tables, rests on a pawn's double step which en passant refutes.
std::optional<int> quickestWin(Position& pos) {
    std::optional<int> best;
    for (const Move& move : MoveGenerator::legalMoves(pos)) {
        if (isZeroing(pos, move))
            continue;
        const std::optional<int> reply = distanceAfterQuietMove(pos, move);
        if (!reply)
            return std::nullopt;
        if (*reply < 0 && (!best || 1 - *reply < *best))
            best = 1 - *reply;
    }
    return best;
}

/// The distance of a lost position by way of one of its moves; 0 for a move that throws away a saved loss.
std::optional<int> losingDistance(Position& pos, const Move& move, int wdl) {
    if (!isZeroing(pos, move)) {
        const std::optional<int> reply = distanceAfterQuietMove(pos, move);
        return reply ? std::optional(-*reply - 1) : std::nullopt;
    }
    if (wdl == Loss)
        return distanceOf(Loss, 1);

    const TrialMove trial(pos, move);
    const std::optional<Value> reply = captureAlphaBeta(pos, SpoiltWin);
    if (!reply)
        return std::nullopt;
    return reply->wdl == Win ? 0 : distanceOf(SavedLoss, 1);
}

std::optional<int> slowestLoss(Position& pos, int wdl) {
    int best = distanceOf(Loss, 1);
    for (const Move& move : MoveGenerator::legalMoves(pos)) {
        const std::optional<int> distance = losingDistance(pos, move, wdl);
        if (!distance)
            return std::nullopt;
        best = std::min(best, *distance);
    }
    return best;
}

/// `value` is the position's, also without en passant.
std::optional<int> distanceWithoutEnPassant(Position& pos, Value value, OnePlySearch search) {
    if (value.wdl == Draw || value.wonByCapture)
        return distanceOf(value.wdl, 1);
    if (value.wdl > Draw) {
        const std::optional<bool> byPawnStep = winsByPawnStep(pos, value.wdl);
        if (!byPawnStep)
            return std::nullopt;
        if (*byPawnStep)
            return distanceOf(value.wdl, 1);
    }

    const StoredDistance stored = dtzFromTable(pos, value.wdl);
    if (stored.status == StoredDistance::Stored)
        return distanceOf(value.wdl, stored.plies + 1);
    if (stored.status == StoredDistance::Unavailable || search == OnePlySearch::Spent)
        return std::nullopt;
    return value.wdl > Draw ? quickestWin(pos) : slowestLoss(pos, value.wdl);
}

/// Whether the en-passant capture is better than the other moves, which give this distance. It zeroes at
/// once, which the winner welcomes and the loser does not.
bool prefersEnPassant(const EnPassant& capture, int distance) {
    if (distance < -FiftyMovePlies)
        return capture.wdl > SavedLoss;
    if (distance < 0)
        return capture.wdl > Loss;
    if (distance == 0)
        return capture.wdl >= Draw || capture.forced;
    return capture.wdl >= (distance > FiftyMovePlies ? SpoiltWin : Win);
}

} // namespace

int lookupWdl(Position& pos, int& success) {
    const std::optional<Value> value = trueValue(pos);
    success = !value ? Failed : value->wonByCapture ? FoundByCapture : Found;
    return value ? value->wdl : 0;
}

int lookupDtz(Position& pos, int& success) {
    success = Failed;
    const std::optional<Value> value = captureAlphaBeta(pos);
    if (!value)
        return 0;
    const std::optional<int> distance = distanceWithoutEnPassant(pos, *value, OnePlySearch::Allowed);
    if (!distance)
        return 0;
    const std::optional<EnPassant> capture = tryEnPassant(pos);
    if (!capture)
        return 0;

    if (capture->possible && prefersEnPassant(*capture, *distance)) {
        success = capture->wdl > Draw ? FoundByCapture : Found;
        return distanceOf(capture->wdl, 1);
    }
    success = value->wonByCapture ? FoundByCapture : Found;
    return *distance;
}

} // namespace Syzygy

// Below the horizon of the node search: captures (and on the first ply checks) until the position is quiet,
// and the static exchange evaluation that tells which captures and checks can be dismissed unsearched.

#include "chess/moveGenerator.h"
#include "params/searchWeights.h"
#include "search/captureValues.h"
#include "search/search.h"

#include <bit>

namespace {

/// The pieces that may recapture, cheapest first, with what each puts on the square. The king comes last and
/// is the one piece that may not be left there under attack.
struct Recapturer {
    PieceKind kind;
    int worth;
};

constexpr std::array<Recapturer, 6> recapturers = {{
    {Pawn, PawnValue},
    {Knight, KnightValue},
    {Bishop, BishopValue},
    {Rook, RookValue},
    {Queen, QueenValue},
    {King, KingValue},
}};

/// Only a side with pawns and enough pieces to deliver the gain can be trusted not to find more than it.
bool deltaPruningApplies(const Position& pos, int gain) {
    return pos.pawnMaterial(White) > 0 && pos.pawnMaterial(Black) > 0 && pos.nonPawnMaterial(White) > gain &&
           pos.nonPawnMaterial(Black) > gain;
}

/// In check every evasion, otherwise the captures, and the checks too where wanted; each scored for its
/// order.
void quiescenceMoves(const Position& pos, bool inCheck, bool checksToo, MoveList& moves) {
    if (inCheck)
        MoveGenerator::evasions(pos, moves);
    else if (checksToo)
        MoveGenerator::capturesAndChecks(pos, moves);
    else
        MoveGenerator::captures(pos, moves);
    for (Move& move : moves)
        move.score = captureOrder(pos.board(move.to), pos.board(move.from));
}

} // namespace

int Search::staticExchange(const Move& move) {
    const Square to = move.to;
    // A real exchange has fewer steps than there are men on the board.
    std::array<int, 34> gain;
    // Any move to the en-passant square counts as taking a pawn, even a piece's move there, which takes
    // nothing. Kept on purpose: the ordering and pruning that read the exchange, and so the search's node
    // counts, rest on it.
    gain[0] = to == pos.enPassantSquare() ? PawnValue : pieceWorth[pos.board(to)];
    if (gain[0] == KingValue)
        return KingValue;

    // The board is read as the move leaves it, with the men that have left it taken out of `occupied`, and
    // every attacker taken from within it. The men on the square itself attack it never.
    SquareSet occupied = (pos.occupied() & ~squareBit(move.from)) | squareBit(to);
    if (pos.isEnPassant(move))
        occupied &= ~squareBit(Position::enPassantVictim(move));
    const SquareSet diagonalSliders = pos.pieces(White, Bishop, Queen) | pos.pieces(Black, Bishop, Queen);
    const SquareSet straightSliders = pos.pieces(White, Rook, Queen) | pos.pieces(Black, Rook, Queen);
    SquareSet attackers = (MoveGenerator::attackersOf(pos, to, White, occupied) |
                           MoveGenerator::attackersOf(pos, to, Black, occupied)) &
                          occupied;
    int onSquare = pieceWorth[pos.board(move.from)]; // a promoting pawn is still a pawn here
    Colour side = !pos.sideToMove();
    int last = 0;
    while (true) {
        // The cheapest attacker recaptures; removing it uncovers the sliders behind it.
        SquareSet cheapest = 0;
        int attackerWorth = 0;
        for (const Recapturer& r : recapturers) {
            cheapest = attackers & pos.pieces(side, r.kind);
            if (cheapest != 0) {
                attackerWorth = r.worth;
                break;
            }
        }
        if (cheapest == 0)
            break;
        gain[++last] = onSquare;
        if (onSquare == KingValue) // the king took last and stands attacked: that capture was illegal
            break;
        occupied &= ~(cheapest & (0 - cheapest));
        attackers |= (BitBoard::bishopTargets(to, occupied) & diagonalSliders) |
                     (BitBoard::rookTargets(to, occupied) & straightSliders);
        attackers &= occupied;
        onSquare = attackerWorth;
        side = !side;
    }

    // Each side stops capturing where going on would lose.
    int balance = 0;
    for (int n = last; n >= 1; --n)
        balance = std::max(gain[n] - balance, 0);
    return gain[0] - balance;
}

int Search::quiescenceSearch(int alpha, int beta, int ply, int depth, bool inCheck) {
    if (ply >= MaxPly) // the line has reached the last ply that the search keeps records for
        return eval.scorePosition(pos);
    const int best = standPat(ply, depth, inCheck);
    if (best >= beta)
        return best;

    int a = std::max(alpha, best);
    const bool checksToo = depth >= 0;
    MoveList moves;
    quiescenceMoves(pos, inCheck, checksToo, moves);
    // Below the second ply callers do not look for checks, so the legality test finds out for itself.
    std::optional<bool> inCheckState;
    if (depth >= -1)
        inCheckState = inCheck;

    int result = best;
    for (int i = 0; i < moves.count; ++i) {
        if (i < QuiesceMaxSortMoves)
            moveBestToFront(moves, i);
        const Move& move = moves[i];
        if (!inCheck && dismissInQuiescence(move, best, a, checksToo, result))
            continue;
        const std::optional<int> score =
            searchQuiescenceMove(move, a, beta, ply, depth, checksToo, inCheckState);
        if (!score || *score <= result)
            continue;
        result = *score;
        if (result > a) {
            if (depth == 0)
                plyInfo[ply].bestMove = move.withScore(result);
            if (result >= beta)
                return result;
            a = result;
        }
    }
    return result;
}

// The side to move need not capture, unless it is in check: in check it is mated unless an evasion helps. On
// the first ply the node search may already know the evaluation.
int Search::standPat(int ply, int depth, bool inCheck) {
    if (inCheck)
        return matedAt(ply);
    if (depth != 0)
        return eval.scorePosition(pos);
    if (qsearchEval == NO_SCORE)
        qsearchEval = eval.scorePosition(pos);
    return qsearchEval;
}

// Out of check, a capture that loses material or cannot bring the score up to alpha is not searched, and
// neither is a quiet move that is no safe check. A capture dismissed for alpha still raises `result` to what
// it might have reached.
//
// The victim is read from the target square, so an en-passant capture, whose target square is empty, goes
// with the quiet moves and is searched only as a safe check, as the move ordering sees it too. The rule is
// kept on purpose: which moves the search looks at, and so its node counts, rest on it.
bool Search::dismissInQuiescence(const Move& move, int best, int alpha, bool checksToo, int& result) {
    const PieceCode victim = pos.board(move.to);
    // A quiet move is here only for its check, and one that loses the checking piece is no threat.
    if (victim == NO_PIECE && move.promotion == NO_PIECE)
        return !MoveGenerator::isCheckingMove(pos, move) || staticExchange(move) < 0;

    const int victimWorth = pieceWorth[victim];
    if (pieceWorth[pos.board(move.from)] > victimWorth && staticExchange(move) < 0)
        return true;
    // Delta pruning: even winning the victim and a margin would not reach alpha.
    const int optimistic = best + victimWorth + pieceWorth[move.promotion] + DeltaPruningMargin;
    if (optimistic < alpha && deltaPruningApplies(pos, victimWorth) &&
        !(checksToo && MoveGenerator::isCheckingMove(pos, move))) {
        result = std::max(result, optimistic);
        return true;
    }
    return false;
}

// Makes the move and searches the next ply; nothing for an illegal move. A move below the first ply is passed
// on as giving no check.
std::optional<int> Search::searchQuiescenceMove(const Move& move, int alpha, int beta, int ply, int depth,
                                                bool checksToo, std::optional<bool>& inCheckState) {
    if (!inCheckState)
        inCheckState = MoveGenerator::kingInCheck(pos);
    if (!MoveGenerator::isLegalMove(pos, move, *inCheckState))
        return std::nullopt;
    const bool givesCheck = checksToo && MoveGenerator::isCheckingMove(pos, move);
    UndoRecord undo;
    pos.applyMove(move, undo);
    ++totalNodes;
    --nodesToGo;
    const int score = -quiescenceSearch(-beta, -alpha, ply + 1, depth - 1, givesCheck);
    pos.undoMove(move, undo);
    return score;
}

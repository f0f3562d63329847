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

    // Stand pat: the side to move need not capture, unless it is in check.
    int best;
    if (inCheck) {
        best = matedAt(ply);
    } else if (depth == 0) {
        if (qsearchEval == NO_SCORE)
            qsearchEval = eval.scorePosition(pos);
        best = qsearchEval;
    } else {
        best = eval.scorePosition(pos);
    }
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
        const PieceCode victim = pos.board(move.to);

        if (!inCheck) {
            const int moverWorth = pieceWorth[pos.board(move.from)];
            if (victim != NO_PIECE || move.promotion != NO_PIECE) {
                const int victimWorth = pieceWorth[victim];
                if (moverWorth > victimWorth && staticExchange(move) < 0)
                    continue;
                // Delta pruning: even winning the victim and a margin would not reach alpha.
                const int optimistic = best + victimWorth + pieceWorth[move.promotion] + DeltaPruningMargin;
                if (optimistic < a && deltaPruningApplies(pos, victimWorth) &&
                    !(checksToo && MoveGenerator::isCheckingMove(pos, move))) {
                    result = std::max(result, optimistic);
                    continue;
                }
            } else if (!MoveGenerator::isCheckingMove(pos, move) || staticExchange(move) < 0) {
                continue; // a quiet move is here only for its check, and one that loses the checker is no
                          // threat
            }
        }

        if (!inCheckState)
            inCheckState = MoveGenerator::kingInCheck(pos);
        if (!MoveGenerator::isLegalMove(pos, move, *inCheckState))
            continue;
        const bool givesCheck = checksToo && MoveGenerator::isCheckingMove(pos, move);
        UndoRecord undo;
        pos.applyMove(move, undo);
        ++totalNodes;
        --nodesToGo;
        const int v = -quiescenceSearch(-beta, -a, ply + 1, depth - 1, givesCheck);
        pos.undoMove(move, undo);

        if (v > result) {
            result = v;
            if (v > a) {
                if (depth == 0)
                    plyInfo[ply].bestMove = move.withScore(v);
                if (v >= beta)
                    return v;
                a = v;
            }
        }
    }
    return result;
}

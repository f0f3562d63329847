// The order in which the node search tries its moves: the hash move, then winning and even captures, the
// killers, the quiet moves by their history, and last the captures that lose material.

#include "search/captureValues.h"
#include "search/orderScores.h"
#include "search/search.h"

#include <utility>

namespace {

// What a capture or promotion adds to its order by what it wins: one that surely wins material comes before
// an even one, and one that loses comes after the quiet moves.
constexpr int WinningCaptureBonus = 100;
constexpr int EvenCaptureBonus = 50;
constexpr int LosingCaptureBonus = -50;

/// Captures score by hundreds, so that the worst winning one stays above every killer and history score.
constexpr int CaptureScoreScale = 100;

} // namespace

void Search::scoreMoves(MoveList& moves, int ply, int startIdx) {
    const auto [killer0, killer1] = killers.killersAt(ply);
    const auto [older0, older1] = killers.killersAt(ply - 2); // none for a ply outside the table
    for (int i = startIdx; i < moves.count; ++i) {
        Move& move = moves[i];
        const PieceCode victim = pos.board(move.to); // so en passant counts as a quiet move
        const PieceCode attacker = pos.board(move.from);
        int score = 0;
        if (victim != NO_PIECE || move.promotion != NO_PIECE) {
            int base = captureOrder(victim, attacker);
            if (pieceWorth[attacker] < pieceWorth[victim]) {
                base += WinningCaptureBonus; // wins material whatever the exchange
            } else {
                const int exchange = staticExchange(move);
                base += exchange > 0    ? WinningCaptureBonus
                        : exchange == 0 ? EvenCaptureBonus
                                        : LosingCaptureBonus;
            }
            score = CaptureScoreScale * base;
        }

        const PackedMove packed = move.pack();
        if (packed == killer0)
            score += KillerBonus0;
        else if (packed == killer1)
            score += KillerBonus1;
        else if (packed == older0)
            score += OlderKillerBonus0;
        else if (packed == older1)
            score += OlderKillerBonus1;
        else
            score += history.score(pos, move);
        move.score = score;
    }
}

bool Search::putHashMoveFirst(MoveList& moves, const Move& hashMove) {
    for (int i = 0; i < moves.count; ++i) {
        if (moves[i] == hashMove) {
            std::swap(moves[i], moves[0]);
            moves[0].score = HashMoveScore;
            return true;
        }
    }
    return false;
}

void Search::moveBestToFront(MoveList& moves, int i) {
    int best = i;
    for (int j = i + 1; j < moves.count; ++j)
        if (moves[j].score > moves[best].score)
            best = j;
    std::swap(moves[i], moves[best]);
}

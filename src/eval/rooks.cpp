// The rook term: mobility, open files and two rooks on the seventh rank.
#include "eval/evaluate.h"

#include "eval/boardWeights.h"
#include "eval/mobility.h"
#include "params/evalWeights.h"

namespace {

template <Colour Us>
int placement(const Position& pos) {
    const SquareSet rooks = pos.pieces(Us, Rook);
    // Rooks with no own pawn on their file split by enemy pawns, so each gets one file bonus: 21
    // without an enemy pawn there, 14 with one.
    const SquareSet unblocked = rooks & ~filesOf(pos.pieces(Us, Pawn));
    const SquareSet theirFiles = filesOf(pos.pieces(!Us, Pawn));
    // Ranks count from 0, so the bonus needs the enemy king on its back rank, behind the rooks.
    const bool doubledOnSeventh =
        moreThanOne(rooks & relativeSquares(Us, Rank7)) && relativeRank(Us, pos.king(!Us)) == 7;

    return RookOpenBonus * BitBoard::countBits(unblocked & ~theirFiles) +
           RookHalfOpenBonus * BitBoard::countBits(unblocked & theirFiles) +
           (doubledOnSeventh ? RookDouble7thRowBonus : 0);
}

} // namespace

int Evaluate::rookTerm(const Position& pos) {
    return mobility<White, Rook>(pos) - mobility<Black, Rook>(pos) + placement<White>(pos) -
           placement<Black>(pos);
}

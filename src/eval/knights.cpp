// The knight term: mobility and outposts.
#include "eval/evaluate.h"

#include "eval/boardWeights.h"
#include "eval/mobility.h"
#include "params/evalTables.h"

namespace {

// Pays only for knights on squares that our pawns guard and that no enemy pawn can attack by
// advancing.
template <Colour Us>
int outposts(const Position& pos, const PawnCacheEntry& pawns, const MaterialCacheEntry& material) {
    const SquareSet posted = pos.pieces(Us, Knight) & pawns.outpostSquares<Us>();
    return scaled(sumBySquare<Us>(KnightOutpostBonus, posted), material.outpostScale<Us>());
}

} // namespace

int Evaluate::knightTerm(const Position& pos) {
    // The mobility calls also record the knights' attacks. The two write different fields, so
    // their order does not matter.
    return mobility<White, Knight>(pos) - mobility<Black, Knight>(pos) +
           outposts<White>(pos, *pawnEntry, *materialEntry) -
           outposts<Black>(pos, *pawnEntry, *materialEntry);
}

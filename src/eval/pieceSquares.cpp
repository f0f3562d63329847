// The piece-square term: the position's running sums, blended by game phase. Queen mobility counts here too.
#include "eval/evaluate.h"

#include "eval/endgame/kingTables.h"
#include "eval/mobility.h"

#include <algorithm>

namespace {

template <Colour Us, typename... Kinds>
int blendedSum(const Position& pos, int scale, Kinds... kinds) {
    return blend((pos.pstSumEndgame(pieceOf(Us, kinds)) + ...), (pos.pstSumMidgame(pieceOf(Us, kinds)) + ...),
                 scale);
}

/// Without pawns there is only mate to play for: the stronger side drives the other king into a corner.
int pawnlessKings(const Position& pos) {
    if (pos.whiteMaterial() > pos.blackMaterial())
        return EndgameRules::cornerDriveScore(pos.whiteKing(), pos.blackKing());
    if (pos.blackMaterial() > pos.whiteMaterial())
        return -EndgameRules::cornerDriveScore(pos.blackKing(), pos.whiteKing());
    return EndgameRules::kingCentrality[pos.whiteKing()] - EndgameRules::kingCentrality[pos.blackKing()];
}

int kingsAndPawns(const Position& pos, const MaterialCacheEntry& material) {
    if (pos.whitePawnMaterial() + pos.blackPawnMaterial() == 0)
        return pawnlessKings(pos);
    return blendedSum<White>(pos, material.pawnScale<White>(), King, Pawn) -
           blendedSum<Black>(pos, material.pawnScale<Black>(), King, Pawn);
}

template <Colour Us>
int pieces(const Position& pos, const MaterialCacheEntry& material) {
    // Where a rook stands matters as long as there are pawns for it to attack.
    constexpr int ManyPawns = 6;
    const int rooks =
        pos.pstSumMidgame(pieceOf(Us, Rook)) * std::min(pos.count(!Us, Pawn), ManyPawns) / ManyPawns;
    return rooks + blendedSum<Us>(pos, material.minorScale<Us>(), Knight, Bishop) +
           blendedSum<Us>(pos, material.queenScale, Queen);
}

} // namespace

int Evaluate::pieceSquareTerm(const Position& pos) {
    return kingsAndPawns(pos, *materialEntry) + pieces<White>(pos, *materialEntry) -
           pieces<Black>(pos, *materialEntry) + mobility<White, Queen>(pos) - mobility<Black, Queen>(pos);
}

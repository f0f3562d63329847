// The bishop term: mobility, the pair, bad and trapped bishops, and the drawishness of opposite colours.
#include "eval/evaluate.h"

#include "eval/mobility.h"
#include "params/evalTables.h"
#include "params/evalWeights.h"

#include <algorithm>

using BitBoard::countBits;

namespace {

/// The squares that the bishops could ever reach: the dark ones, the light ones, all or none.
SquareSet domainOf(SquareSet bishops) {
    return (bishops & DarkSquares ? DarkSquares : 0) | (bishops & LightSquares ? LightSquares : 0);
}

/// The pair is worth most on an open board, and against few minor pieces that could be traded for one of
/// them.
template <Colour Us>
int pairBonus(const Position& pos) {
    const int theirMinors = countBits(pos.pieces(!Us, Bishop, Knight));
    return BishopPairValue[std::min(theirMinors, BishopPairValue.LastIndex)] -
           BishopPairPawnPenalty * pos.count(Us, Pawn);
}

/// Own pawns on a lone bishop's colour are in its way; those that an enemy pawn fixes there count twice.
template <Colour Us>
int badBishopPenalty(const Position& pos, SquareSet domain) {
    const SquareSet inTheWay = pos.pieces(Us, Pawn) & domain;
    return BishopColourPawnPenalty * countBits(inTheWay | (forward<Us>(inTheWay) & pos.pieces(!Us, Pawn)));
}

template <Colour Us>
int pairOrBadBishop(const Position& pos, SquareSet domain) {
    return domain == AllSquares ? pairBonus<Us>(pos) : -badBishopPenalty<Us>(pos, domain);
}

template <Colour Us>
int trappedPenalty(const Position& pos) {
    const SquareSet bishops = relativeSquares(Us, pos.pieces(Us, Bishop));
    if (!(bishops & squares(A7, H7))) [[likely]]
        return 0;
    const SquareSet theirPawns = relativeSquares(Us, pos.pieces(!Us, Pawn));
    const auto isTrapped = [&](Square bishop, SquareSet cage) {
        return contains(bishops, bishop) && (theirPawns & cage) == cage;
    };
    return TrappedBishopPenalty * (isTrapped(A7, squares(B6, C7)) + isTrapped(H7, squares(G6, F7)));
}

} // namespace

int Evaluate::bishopTerm(const Position& pos, int scoreSoFar) {
    const SquareSet white = domainOf(pos.pieces(White, Bishop));
    const SquareSet black = domainOf(pos.pieces(Black, Bishop));
    if (!(white | black))
        return 0;

    int score = mobility<White, Bishop>(pos) - mobility<Black, Bishop>(pos);
    const bool oppositeColours = white == ~black && white && black;
    if (oppositeColours && pos.nonPawnMaterial(White) == pos.nonPawnMaterial(Black)) {
        const int loss = (scoreSoFar + score) * OppositeBishopPenalty / Unscaled;
        score -= loss - scaled(loss, materialEntry->oppositeBishopScale);
    } else {
        score += pairOrBadBishop<White>(pos, white) - pairOrBadBishop<Black>(pos, black);
    }
    return score - trappedPenalty<White>(pos) + trappedPenalty<Black>(pos);
}

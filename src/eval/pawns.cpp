// The pawn term: the cached structure, and what the kings and pieces make of the passed pawns.
#include "eval/evaluate.h"

#include "eval/boardWeights.h"
#include "params/evalTables.h"
#include "params/evalWeights.h"

#include <algorithm>

using BitBoard::countBits;

namespace {

/// The passed pawns' factors, `KingPassedPawnSupportP` and `PassedPawnEGFactor`, are out of this.
constexpr int PasserUnscaled = 32;

template <Colour Us>
int kingSupport(SquareSet passers, Square king) {
    const SquareSet oneAhead = forward<Us>(passers);
    const SquareSet twoAhead = forward<Us>(oneAhead);
    const auto bonus = [king](int place, int ranksAhead) {
        return KingPassedPawnSupportK[place] * KingPassedPawnSupportP[relativeRank(Us, king) - ranksAhead] /
               PasserUnscaled;
    };

    int score = 0;
    if (contains(oneAhead, king))
        score += bonus(0, 1);
    else if (contains(twoAhead, king))
        score += bonus(1, 2);

    const SquareSet besideKing = beside(squareBit(king));
    if (besideKing & passers)
        score += bonus(2, 0);
    if (besideKing & oneAhead)
        score += bonus(3, 1);
    if (besideKing & twoAhead)
        score += bonus(4, 2);
    return score;
}

/// What Them's men on the squares take from the passers, by five entries of `PassedPawnBlockerBonus`.
template <Colour Them>
int blockers(const Position& pos, SquareSet inTheWay, int first) {
    if (!(inTheWay & pos.pieces(Them)))
        return 0;
    return sumByPiece<Them>(pos, inTheWay, PassedPawnBlockerBonus, first) +
           contains(inTheWay, pos.king(Them)) * PassedPawnBlockerBonus[first + 4];
}

template <Colour Us>
int passedPawns(const Position& pos, const PawnCacheEntry& pawns, const MaterialCacheEntry& material) {
    int score = pawns.passerBase<Us>();
    if (const SquareSet passers = pawns.passers & pos.pieces(Us)) {
        const SquareSet stops = forward<Us>(passers);
        const SquareSet behind = fillForward<!Us>(passers);
        score += kingSupport<Us>(passers, pos.king(Us));
        score -= blockers<!Us>(pos, stops, 0) + blockers<!Us>(pos, fillForward<Us>(forward<Us>(stops)), 5);
        score += RookBehindPassedPawn1 * countBits(behind & pos.pieces(Us, Rook)) -
                 RookBehindPassedPawn2 * countBits(behind & pos.pieces(!Us, Rook));
    }
    return blend(score * PassedPawnEGFactor / PasserUnscaled, score, material.passerScale<Us>());
}

/// One side's part in the race to promote.
struct Race {
    static constexpr int Never = 100;

    int score = 0;               ///< for the distance of the enemy king from the promotion squares
    int plies = Never;           ///< until the fastest pawn that cannot be stopped promotes
    Square promotion = NoSquare; ///< of that pawn
};

template <Colour Us>
Race race(const Position& pos, const PawnCacheEntry& pawns, const MaterialCacheEntry& material) {
    constexpr int MostMoves = 5;   ///< a pawn on its second rank steps two squares at once
    constexpr int PerKingStep = 4; ///< for each step between the enemy king and the promotion square
    Race result;
    if (pos.nonPawnMaterial(!Us) >= PassedPawnHiMtrl)
        return result;

    // The board is turned to White's view, so that both colours choose alike among equally fast pawns.
    const Square ourKing = relativeSquare(Us, pos.king(Us));
    const Square theirKing = relativeSquare(Us, pos.king(!Us));
    const int ourTempo = pos.sideToMove() == Us;
    for (const Square pawn : eachSquare(relativeSquares(Us, pawns.passers & pos.pieces(Us)))) {
        const Square promotion = squareAt(fileOf(pawn), 7);
        const int moves = std::min(7 - rankOf(pawn), MostMoves);
        const int kingMoves = BitBoard::kingDistance(theirKing, promotion);
        const int lead = std::max(kingMoves - moves, 0);
        const int bonus = PerKingStep * kingMoves + lead * lead;
        result.score += bonus - scaled(bonus, material.passerScale<Us>());

        if (pos.nonPawnMaterial(!Us) == 0 && lead + ourTempo > 1) {
            const bool kingInTheWay = fileOf(ourKing) == fileOf(pawn) && ourKing > pawn;
            const int plies = 2 * (moves + kingInTheWay) - ourTempo;
            if (plies < result.plies) {
                result.plies = plies;
                result.promotion = relativeSquare(Us, promotion);
            }
        }
    }
    return result;
}

/// Promoting just one ply earlier wins only if the new piece may give check.
bool wins(const Race& ours, const Race& theirs, Square theirKing) {
    return ours.plies < theirs.plies - 1 ||
           (ours.plies == theirs.plies - 1 && BitBoard::direction(ours.promotion, theirKing) != 0);
}

int pawnRace(const Position& pos, const PawnCacheEntry& pawns, const MaterialCacheEntry& material) {
    const Race white = race<White>(pos, pawns, material);
    const Race black = race<Black>(pos, pawns, material);
    return white.score - black.score +
           PawnRaceBonus * (wins(white, black, pos.blackKing()) - wins(black, white, pos.whiteKing()));
}

} // namespace

int Evaluate::pawnTerm(const Position& pos) {
    PawnCacheEntry& entry = claimEntry(pawnCache, pos.pawnKey());
    if (entry.key != pos.pawnKey()) [[unlikely]]
        fillPawnEntry(pos, entry);
    pawnEntry = &entry;

    const int score = entry.structureScore + passedPawns<White>(pos, entry, *materialEntry) -
                      passedPawns<Black>(pos, entry, *materialEntry);
    return entry.passers ? score + pawnRace(pos, entry, *materialEntry) : score;
}

// The king-safety term: the pawn shelter, the pieces that guard or attack the king, and a rook that it shuts
// in.
#include "eval/evaluate.h"

#include "params/evalTables.h"
#include "params/evalWeights.h"

#include <algorithm>

namespace {

/// With no more than a rook and a minor piece each, the kings have nothing to fear.
constexpr int HarmlessMaterial = 2 * (RookValue + BishopValue);

/// The guard squares of a king on g1, carried over to any square: mirrored to its corner of the board, and
/// without those that fall over the edge.
constexpr SquareSet guardsLikeThoseOfG1(Square king, SquareSet guardsOfG1) {
    const int outwards = fileOf(king) >= 4 ? 1 : -1;
    const int upwards = rankOf(king) < 4 ? 1 : -1;
    SquareSet guards = 0;
    for (const Square guard : eachSquare(guardsOfG1)) {
        const int file = fileOf(king) + outwards * (fileOf(guard) - fileOf(G1));
        const int rank = rankOf(king) + upwards * rankOf(guard);
        if (isOnBoard(file, rank))
            guards |= squareBit(squareAt(file, rank));
    }
    return guards;
}

template <Colour Us>
int guardBonus(const Position& pos) {
    const Square king = pos.king(Us);
    return KnightKingProtectBonus *
               BitBoard::countBits(pos.pieces(Us, Knight) & Evaluate::knightGuardSquares[king]) +
           BishopKingProtectBonus *
               BitBoard::countBits(pos.pieces(Us, Bishop) & Evaluate::bishopGuardSquares[king]);
}

/// A king that has walked towards a corner instead of castling locks the rook in behind its pawns.
template <Colour Us>
int trappedRookPenalty(const Position& pos) {
    const SquareSet king = relativeSquares(Us, pos.pieces(Us, King));
    const SquareSet rooks = relativeSquares(Us, pos.pieces(Us, Rook));
    const SquareSet pawns = pos.pieces(Us, Pawn);
    if ((king & squares(F1, G1)) && (rooks & squares(G1, H1)) && (pawns & FileG))
        return pawns & FileH ? TrappedRookPenalty1 : TrappedRookPenalty2;
    if ((king & squares(B1, C1)) && (rooks & squares(A1, B1)) && (pawns & FileB))
        return pawns & FileA ? TrappedRookPenalty1 : TrappedRookPenalty2;
    return 0;
}

template <Colour Us>
int safety(const Position& pos, int attacksOnKing) {
    return guardBonus<Us>(pos) - trappedRookPenalty<Us>(pos) -
           KingAttackWeight[std::min(attacksOnKing, KingAttackWeight.LastIndex)];
}

} // namespace

constinit const std::array<SquareSet, SquareCount> Evaluate::knightGuardSquares =
    Geometry::tabulate([](Square king) { return guardsLikeThoseOfG1(king, squares(F1, H1, G2, G3, H3)); });
constinit const std::array<SquareSet, SquareCount> Evaluate::bishopGuardSquares =
    Geometry::tabulate([](Square king) { return guardsLikeThoseOfG1(king, squares(F1, G2, H3)); });

int Evaluate::kingSafetyTerm(const Position& pos) {
    const int score =
        kingShelterTerm(pos) + safety<White>(pos, wKingAttacks) - safety<Black>(pos, bKingAttacks);
    return scaled(score, materialEntry->kingSafetyScale);
}

int Evaluate::kingSafetyTermIfMaterial(const Position& pos) {
    return pos.nonPawnMaterial(White) + pos.nonPawnMaterial(Black) > HarmlessMaterial ? kingSafetyTerm(pos)
                                                                                      : 0;
}

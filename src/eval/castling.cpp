// The castle term: a right to castle earns in advance a share of what castling will gain in the piece-square
// tables, the more the fewer pieces stand in the way.
#include "eval/evaluate.h"

#include "params/evalTables.h"
#include "params/pieceSquareTables.h"

namespace {

/// What the move gains in a table as it is written, which is with Black's order of the squares.
int gain(const ParamTable<64>& table, Square from, Square to) {
    return table[to] - table[from];
}

template <Colour Us>
int castleFactor(const Position& pos) {
    SquareSet backRank = relativeSquares(Us, pos.occupied()) & squares(B1, C1, D1, F1, G1);
    if (pos.castleRights() & longCastleRight(Us))
        backRank |= squareBit(A1);
    if (pos.castleRights() & shortCastleRight(Us))
        backRank |= squareBit(H1);
    return Evaluate::castleFactorByMask[backRank];
}

} // namespace

int Evaluate::castleTerm(const Position& pos) const {
    if (pos.castleRights() == 0)
        return 0;
    const int value =
        blend(gain(KingTableEG, E8, G8), gain(KingTableMG, E8, G8), materialEntry->castleScale) +
        gain(RookTable, H8, F8);
    if (value <= 0)
        return 0;
    return value * castleFactor<White>(pos) / Unscaled - value * castleFactor<Black>(pos) / Unscaled;
}

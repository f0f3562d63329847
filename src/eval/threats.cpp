// The threat term: the material under attack. It grows faster than that material, as only one man can flee.
#include "eval/evaluate.h"

#include "params/evalWeights.h"

namespace {

/// A piece is threatened by any attack, a pawn only by a pawn.
template <Colour Them>
int threatsTo(const Position& pos, SquareSet byPieces, SquareSet byPawns) {
    const auto worth = [&](PieceKind kind, SquareSet attacked) {
        return pieceWorth[pieceOf(Them, kind)] * BitBoard::countBits(pos.pieces(Them, kind) & attacked);
    };
    const SquareSet byAny = byPieces | byPawns;
    // Wide enough to be squared on a board full of queens.
    const U64 total = worth(Pawn, byPawns) + worth(Knight, byAny) + worth(Bishop, byAny) +
                      worth(Rook, byAny) + worth(Queen, byAny);
    return static_cast<int>(total + total * total / ThreatBonus2);
}

} // namespace

int Evaluate::threatTerm(const Position& pos) const {
    return (threatsTo<Black>(pos, wAttacks, wPawnAttacks) - threatsTo<White>(pos, bAttacks, bPawnAttacks)) /
           ThreatBonus1;
}

// The rules are written for White as the strong side. For Black they read a board turned round, square s
// becoming 63 - s: the pawns then move the other way while every square keeps its colour. Where only the
// queen's side is written out, the king's side is its mirror image.
#pragma once

#include "chess/squareSet.h"

namespace EndgameRules {

template <Colour Strong>
constexpr Square turned(Square square) {
    return Strong == White ? square : 63 - square;
}

template <Colour Strong>
constexpr SquareSet turned(SquareSet set) {
    return Strong == White ? set : BitBoard::flipFiles(BitBoard::flipRanks(set));
}

/// A score from White's view as Strong sees it, or back.
template <Colour Strong>
constexpr int seenBy(int score) {
    return Strong == White ? score : -score;
}

/// Whether the men are to be mirrored left to right, as the rules and tables want the deciding one on files
/// a-d.
constexpr bool mirrorsFiles(Square deciding) {
    return fileOf(deciding) >= 4;
}

/// Mirrors the squares of several men left to right if the deciding one stands on files e-h.
template <typename... Squares>
constexpr void mirrorToQueenSide(Square deciding, Squares&... squares) {
    if (mirrorsFiles(deciding))
        ((squares = flipFile(squares)), ...);
}

} // namespace EndgameRules

// The rules are written for White as the strong side. For Black they read a board turned round, square s
// becoming 63 - s: the pawns then move the other way while every square keeps its colour.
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

/// The squares of several men, and whether they are to be mirrored left to right to put the deciding one on
/// files a-d, as the rules and tables want them.
template <typename... Squares>
constexpr void mirrorToQueenSide(Square deciding, Squares&... squares) {
    if (fileOf(deciding) >= 4)
        ((squares = flipFile(squares)), ...);
}

} // namespace EndgameRules

// Ways to weigh a set of squares that several terms share.
#pragma once

#include "chess/position.h"
#include "params/parameters.h"

/// The sum of a board-shaped table over the squares, as Us sees the board.
template <Colour Us>
int sumBySquare(const ParamTable<64>& table, SquareSet set) {
    int sum = 0;
    for (const Square square : eachSquare(set))
        sum += table[relativeSquare(!Us, square)]; // the tables begin with the owner's far rank
    return sum;
}

/// Us's knights, bishops, rooks and queens on the squares, times four entries of a table in that order.
template <Colour Us, int N>
int sumByPiece(const Position& pos, SquareSet set, const ParamTable<N>& table, int first = 0) {
    const auto count = [&](PieceKind kind) { return BitBoard::countBits(set & pos.pieces(Us, kind)); };
    return count(Knight) * table[first] + count(Bishop) * table[first + 1] + count(Rook) * table[first + 2] +
           count(Queen) * table[first + 3];
}

/// The files that hold a member of the set, each as its square on the first rank.
constexpr SquareSet filesOnFirstRank(SquareSet set) {
    return fillForward<Black>(set) & Rank1;
}

/// Every square of each file that holds a member of the set.
constexpr SquareSet filesOf(SquareSet set) {
    return filesOnFirstRank(set) * FileA;
}

constexpr int countFiles(SquareSet set) {
    return BitBoard::countBits(filesOnFirstRank(set));
}

constexpr SquareSet beside(SquareSet set) {
    return west(set) | east(set);
}

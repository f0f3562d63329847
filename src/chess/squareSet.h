// Sets of squares as bitboards (bit n is square n), and the words to build, shift and walk them.
#pragma once

#include "chess/square.h"
#include "util/types.h"

#include <bit>
#include <iterator>

using SquareSet = U64;

constexpr SquareSet squareBit(Square square) {
    return SquareSet{1} << square;
}

/// squares(A7, B7, A8, B8)
template <typename... Squares>
constexpr SquareSet squares(Squares... members) {
    return (squareBit(members) | ...);
}

constexpr bool contains(SquareSet set, Square square) {
    return (set >> square) & 1;
}

constexpr bool moreThanOne(SquareSet set) {
    return (set & (set - 1)) != 0;
}

// clang-format off
inline constexpr SquareSet
    FileA = squares(A1, A2, A3, A4, A5, A6, A7, A8),
    FileB = FileA << 1, FileC = FileA << 2, FileD = FileA << 3, FileE = FileA << 4,
    FileF = FileA << 5, FileG = FileA << 6, FileH = FileA << 7;

inline constexpr SquareSet
    Rank1 = squares(A1, B1, C1, D1, E1, F1, G1, H1),
    Rank2 = Rank1 <<  8, Rank3 = Rank1 << 16, Rank4 = Rank1 << 24, Rank5 = Rank1 << 32,
    Rank6 = Rank1 << 40, Rank7 = Rank1 << 48, Rank8 = Rank1 << 56;
// clang-format on

inline constexpr SquareSet AllSquares = ~SquareSet{0};
inline constexpr SquareSet DarkSquares = 0xAA55AA55AA55AA55;
inline constexpr SquareSet LightSquares = ~DarkSquares;

namespace BitBoard {

constexpr int countBits(SquareSet set) {
    return std::popcount(set);
}

/// The set must not be empty.
constexpr Square lowestSquare(SquareSet set) {
    if (set == 0)
        __builtin_unreachable(); // spares the bit scan its test for zero
    return std::countr_zero(set);
}

/// The set mirrored left to right.
constexpr SquareSet flipFiles(SquareSet set) {
    const auto swapFiles = [&set](SquareSet left, int distance) {
        set = ((set & left) << distance) | ((set >> distance) & left);
    };
    swapFiles(FileA | FileC | FileE | FileG, 1);
    swapFiles(FileA | FileB | FileE | FileF, 2);
    swapFiles(FileA | FileB | FileC | FileD, 4);
    return set;
}

/// The set mirrored top to bottom.
constexpr SquareSet flipRanks(SquareSet set) {
    return __builtin_bswap64(set);
}

} // namespace BitBoard

/// The set that is to `colour` what `set` is to White: relativeSquares(Black, Rank7) is Rank2.
constexpr SquareSet relativeSquares(Colour colour, SquareSet set) {
    return colour == White ? set : BitBoard::flipRanks(set);
}

/// Every square moved one rank the way that Us's pawns go.
template <Colour Us>
constexpr SquareSet forward(SquareSet set) {
    return Us == White ? set << 8 : set >> 8;
}

template <Colour Us>
constexpr SquareSet backward(SquareSet set) {
    return forward<!Us>(set);
}

/// Every square moved one file towards the a-file.
constexpr SquareSet west(SquareSet set) {
    return (set & ~FileA) >> 1;
}

/// Every square moved one file towards the h-file.
constexpr SquareSet east(SquareSet set) {
    return (set & ~FileH) << 1;
}

/// The set together with all squares in front of it, as Us sees the board.
template <Colour Us>
constexpr SquareSet fillForward(SquareSet set) {
    for (const int distance : {8, 16, 32})
        set |= Us == White ? set << distance : set >> distance;
    return set;
}

template <Colour Us>
constexpr SquareSet pawnAttacks(SquareSet pawns) {
    return forward<Us>(west(pawns) | east(pawns));
}

/// The squares of a set in ascending order; see eachSquare.
class SquareRange {
public:
    constexpr explicit SquareRange(SquareSet set) : remaining(set) {}

    constexpr SquareRange begin() const { return *this; }
    constexpr std::default_sentinel_t end() const { return {}; }

    constexpr Square operator*() const { return BitBoard::lowestSquare(remaining); }
    constexpr void operator++() { remaining &= remaining - 1; }
    constexpr bool operator==(std::default_sentinel_t) const { return remaining == 0; }

private:
    SquareSet remaining;
};

/// for (const Square square : eachSquare(knights)) ...
constexpr SquareRange eachSquare(SquareSet set) {
    return SquareRange(set);
}

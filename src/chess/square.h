// The two colours and the 64 squares. A square is file + 8 * rank, both counted from 0: a1 is 0, h8 is 63.
#pragma once

enum Colour { White, Black };

constexpr Colour operator!(Colour colour) {
    return static_cast<Colour>(colour ^ 1);
}

using Square = int;

inline constexpr Square NoSquare = -1;
inline constexpr int SquareCount = 64;

// clang-format off
inline constexpr Square
    A8 = 56, B8 = 57, C8 = 58, D8 = 59, E8 = 60, F8 = 61, G8 = 62, H8 = 63,
    A7 = 48, B7 = 49, C7 = 50, D7 = 51, E7 = 52, F7 = 53, G7 = 54, H7 = 55,
    A6 = 40, B6 = 41, C6 = 42, D6 = 43, E6 = 44, F6 = 45, G6 = 46, H6 = 47,
    A5 = 32, B5 = 33, C5 = 34, D5 = 35, E5 = 36, F5 = 37, G5 = 38, H5 = 39,
    A4 = 24, B4 = 25, C4 = 26, D4 = 27, E4 = 28, F4 = 29, G4 = 30, H4 = 31,
    A3 = 16, B3 = 17, C3 = 18, D3 = 19, E3 = 20, F3 = 21, G3 = 22, H3 = 23,
    A2 =  8, B2 =  9, C2 = 10, D2 = 11, E2 = 12, F2 = 13, G2 = 14, H2 = 15,
    A1 =  0, B1 =  1, C1 =  2, D1 =  3, E1 =  4, F1 =  5, G1 =  6, H1 =  7;
// clang-format on

constexpr Square squareAt(int file, int rank) {
    return file + 8 * rank;
}

constexpr int fileOf(Square square) {
    return square & 7;
}

constexpr int rankOf(Square square) {
    return square >> 3;
}

constexpr bool isOnBoard(int file, int rank) {
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}

constexpr bool isDarkSquare(Square square) {
    return (fileOf(square) + rankOf(square)) % 2 == 0;
}

/// a1 <-> h1
constexpr Square flipFile(Square square) {
    return square ^ 7;
}

/// a1 <-> a8
constexpr Square flipRank(Square square) {
    return square ^ 56;
}

/// The square that is to `colour` what `square` is to White: relativeSquare(Black, E1) is E8.
constexpr Square relativeSquare(Colour colour, Square square) {
    return colour == White ? square : flipRank(square);
}

/// The rank as counted from the colour's own back rank, which is 0.
constexpr int relativeRank(Colour colour, Square square) {
    return rankOf(relativeSquare(colour, square));
}

/// What a pawn's single step adds to its square.
constexpr int pawnStep(Colour colour) {
    return colour == White ? 8 : -8;
}

// The kinds of piece, and the codes that stand on the board: a kind together with a colour.
#pragma once

#include "chess/square.h"

enum PieceKind : int { NoKind, King, Queen, Rook, Bishop, Knight, Pawn };

// clang-format off
enum PieceCode : int {
    NO_PIECE,
    WHITE_KING, WHITE_QUEEN, WHITE_ROOK, WHITE_BISHOP, WHITE_KNIGHT, WHITE_PAWN,
    BLACK_KING, BLACK_QUEEN, BLACK_ROOK, BLACK_BISHOP, BLACK_KNIGHT, BLACK_PAWN
};
// clang-format on

inline constexpr int PieceCodeCount = BLACK_PAWN + 1;

constexpr PieceCode pieceOf(Colour colour, PieceKind kind) {
    return static_cast<PieceCode>(kind + WHITE_PAWN * int{colour});
}

/// Meaningless for NO_PIECE.
constexpr Colour colourOf(PieceCode piece) {
    return piece >= BLACK_KING ? Black : White;
}

constexpr PieceKind kindOf(PieceCode piece) {
    return static_cast<PieceKind>(piece >= BLACK_KING ? piece - WHITE_PAWN : piece);
}

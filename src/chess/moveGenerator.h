// Generates the moves of the side to move, and tells whether a move is legal and whether it gives check.
// The generators' order is part of their contract: it breaks the ties of the search's move ordering.
#pragma once

#include "chess/move.h"
#include "chess/position.h"

/// Positions must be legal: both kings on the board, and the side that has just moved not in check.
/// A function that takes its position by mutable reference tries moves on it and leaves it as it was.
namespace MoveGenerator {

// The generators append pseudo-legal moves: those that may still leave the own king attacked.

void allMoves(const Position& pos, MoveList& moves);

/// Captures and promotions, the latter to queen and knight only.
void captures(const Position& pos, MoveList& moves);

/// The captures, every quiet move that gives check, and some that only might.
void capturesAndChecks(const Position& pos, MoveList& moves);

/// For a side in check: king moves, and moves that take a single checker or block it.
void evasions(const Position& pos, MoveList& moves);

void dropIllegalMoves(Position& pos, MoveList& moves);

/// For a pseudo-legal move. `inCheck` is about the side to move.
bool isLegalMove(Position& pos, const Move& move, bool inCheck);

/// For a pseudo-legal move.
bool isCheckingMove(const Position& pos, const Move& move);

/// allMoves without the illegal ones.
MoveList legalMoves(Position pos);

/// The number of sequences of `depth` legal moves; 1 for a depth of 0 or less.
U64 perft(Position& pos, int depth);

/// The men of one colour that attack the square when the sliders see the board as `occupied`.
inline SquareSet attackersOf(const Position& pos, Square square, Colour colour, SquareSet occupied) {
    return (BitBoard::pawnCaptures(!colour, square) & pos.pieces(colour, Pawn)) |
           (BitBoard::knightTargets[square] & pos.pieces(colour, Knight)) |
           (BitBoard::kingTargets[square] & pos.pieces(colour, King)) |
           (BitBoard::bishopTargets(square, occupied) & pos.pieces(colour, Bishop, Queen)) |
           (BitBoard::rookTargets(square, occupied) & pos.pieces(colour, Rook, Queen));
}

/// By the side that is not to move.
inline bool squareAttacked(const Position& pos, Square square) {
    return attackersOf(pos, square, !pos.sideToMove(), pos.occupied()) != 0;
}

inline bool kingInCheck(const Position& pos) {
    return squareAttacked(pos, pos.king(pos.sideToMove()));
}

/// True only in an illegal position, so this is the test for one.
inline bool canCaptureKing(const Position& pos) {
    return attackersOf(pos, pos.king(!pos.sideToMove()), pos.sideToMove(), pos.occupied()) != 0;
}

} // namespace MoveGenerator

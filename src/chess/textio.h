// Positions and moves as text: FEN, coordinate and algebraic notation, and the console's drawing of the
// board.
#pragma once

#include "chess/move.h"
#include "chess/position.h"

#include <stdexcept>
#include <string>
#include <string_view>

/// Carries a one-line message on what is wrong with a text.
class ChessParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace TextIO {

inline constexpr std::string_view initialFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

/// The fields after the side to move are optional. Throws ChessParseError.
Position parseFen(std::string_view fen);
std::string formatFen(const Position& pos);

/// Drops the en-passant square unless a legal capture can use it.
void clearUselessEpSquare(Position& pos);

std::string squareText(Square square);

/// Reads the first two characters; NoSquare unless they name a square.
Square parseSquare(std::string_view text);

/// The same capital for both colours; empty for a pawn and for NO_PIECE.
std::string pieceLetter(PieceCode piece);

/// "e2e4", "e7e8q"
std::string moveToUci(const Move& move);

/// NO_MOVE when the text is malformed. A well-formed move may still be illegal.
Move uciToMove(std::string_view text);

/// "Nf3", or "Ng1-f3" in the long form. The move must be legal.
std::string moveToText(const Position& pos, const Move& move, bool longForm);

/// Reads any of the three notations. NO_MOVE unless the text names exactly one legal move.
Move textToMove(const Position& pos, std::string_view text);

std::string boardToText(const Position& pos);

/// Eight lines of zeros and ones, for debugging.
std::string bitsToText(SquareSet set);

} // namespace TextIO

// Short ways for any test to get at positions and moves: from text, and from games of random moves. A move
// that is not legal throws, and the random games are the same on every run, so a failure can be replayed.
#pragma once

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "util/random.h"
#include "util/strings.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

/// How GoogleTest shows a move.
inline void PrintTo(const Move& move, std::ostream* out) {
    *out << TextIO::moveToUci(move);
}

/// The moves in coordinate notation, with spaces between them.
template <typename Moves>
std::string movesToUci(const Moves& moves) {
    std::string text;
    for (const Move& move : moves)
        text += (text.empty() ? "" : " ") + TextIO::moveToUci(move);
    return text;
}

/// positionAfter("e4 d5 e4xd5"). Throws on a move that is not legal.
inline Position positionAfter(std::string_view moves, std::string_view fen = TextIO::initialFen) {
    Position pos = TextIO::parseFen(fen);
    for (const std::string& text : splitWords(moves)) {
        const Move move = TextIO::textToMove(pos, text);
        if (move.isNone())
            throw std::invalid_argument(concat(text, " is not legal in ", TextIO::formatFen(pos)));
        pos.applyMove(move);
    }
    return pos;
}

/// The same position with the board upside down and the colours exchanged.
inline Position colourFlipped(const Position& pos) {
    Position flipped;
    for (const Square square : eachSquare(pos.occupied())) {
        const PieceCode piece = pos.board(square);
        flipped.putPiece(flipRank(square), pieceOf(!colourOf(piece), kindOf(piece)));
    }
    flipped.setWhiteToMove(!pos.whiteToMove());
    flipped.setCastleRights(pos.castleRights() >> 2 | (pos.castleRights() & 3) << 2);
    if (pos.enPassantSquare() != NoSquare)
        flipped.setEnPassantSquare(flipRank(pos.enPassantSquare()));
    flipped.setReversiblePlies(pos.reversiblePlies());
    flipped.setFullmoveNumber(pos.fullmoveNumber());
    return flipped;
}

/// The positions of games of random moves, the same ones on every run. The games start from positions that
/// make castling, en passant and promotions frequent.
inline std::vector<Position> randomGamePositions(std::size_t count) {
    constexpr std::string_view Starts[] = {
        TextIO::initialFen,
        "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1",
        "r3k2r/1P4P1/2n2b2/8/8/2B2N2/1p4p1/R3K2R w KQkq - 0 1",
        "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
        "2b5/1p1p1p1p/8/K1P1P1Pr/Rp1p1p1k/8/2P1P1P1/5B2 w - - 0 1",
    };
    constexpr int MaxPlies = 120;

    RandomGenerator random(1);
    std::vector<Position> positions;
    for (std::size_t game = 0; positions.size() < count; ++game) {
        Position pos = TextIO::parseFen(Starts[game % std::size(Starts)]);
        for (int ply = 0; ply < MaxPlies && positions.size() < count; ++ply) {
            positions.push_back(pos);
            const MoveList moves = MoveGenerator::legalMoves(pos);
            if (moves.empty())
                break;
            pos.applyMove(moves[static_cast<int>(random.nextBelow(moves.count))]);
        }
    }
    return positions;
}

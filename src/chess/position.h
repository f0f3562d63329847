// A chess position: the board as an array and as bitboards, the state that a FEN adds to it, and the keys and
// sums that every move keeps up to date. A plain value; threads hand each other copies.
#pragma once

#include "chess/bitBoard.h"
#include "chess/materialCode.h"
#include "chess/move.h"
#include "chess/pieceValues.h"
#include "chess/zobrist.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iosfwd>

enum CastleRight : int {
    CASTLE_WHITE_LONG = 1,
    CASTLE_WHITE_SHORT = 2,
    CASTLE_BLACK_LONG = 4,
    CASTLE_BLACK_SHORT = 8,
};

constexpr CastleRight longCastleRight(Colour colour) {
    return colour == White ? CASTLE_WHITE_LONG : CASTLE_BLACK_LONG;
}

constexpr CastleRight shortCastleRight(Colour colour) {
    return colour == White ? CASTLE_WHITE_SHORT : CASTLE_BLACK_SHORT;
}

/// After this many plies without a capture or pawn move the game is drawn by the fifty-move rule.
inline constexpr int FiftyMovePlies = 100;

/// What a move overwrites, kept for taking it back.
struct UndoRecord {
    PieceCode captured; ///< what stood on the target square, so NO_PIECE for en passant
    int castleRights;
    Square enPassantSquare;
    int reversiblePlies;
    int fullmoveNumber;
    U64 zobristKey;
};

/// Four words with a nibble for each square, the lowest square on top, and one word for the rest.
using PackedPosition = std::array<U64, 5>;

/// Nothing here checks its input: squares are on the board and moves are pseudo-legal.
class Position {
public:
    /// An empty board with White to move.
    Position();

    bool operator==(const Position&) const = default;

    // The board

    PieceCode board(Square square) const { return board_[square]; }

    SquareSet pieceBits(PieceCode piece) const { return pieceBits_[piece]; }
    SquareSet whiteBits() const { return colourBits[White]; }
    SquareSet blackBits() const { return colourBits[Black]; }
    SquareSet occupied() const { return whiteBits() | blackBits(); }
    SquareSet pieces(Colour colour) const { return colourBits[colour]; }

    /// pieces(White, Rook, Queen)
    template <typename... Kinds>
    SquareSet pieces(Colour colour, Kinds... kinds) const {
        return (pieceBits_[pieceOf(colour, kinds)] | ...);
    }

    int count(Colour colour, PieceKind kind) const { return BitBoard::countBits(pieces(colour, kind)); }

    Square king(Colour colour) const { return kings[colour]; }
    Square whiteKing() const { return kings[White]; }
    Square blackKing() const { return kings[Black]; }

    // The state of the game

    Colour sideToMove() const { return side; }
    bool whiteToMove() const { return side == White; }
    int castleRights() const { return castleRights_; }

    /// NoSquare unless a pawn has just stepped past it and an enemy pawn stands beside that pawn.
    Square enPassantSquare() const { return enPassantSquare_; }

    /// Plies since the last capture or pawn move. A FEN may set it to anything, even below zero.
    int reversiblePlies() const { return reversiblePlies_; }
    int fullmoveNumber() const { return fullmoveNumber_; }

    // Sums, in centipawns

    /// All the colour's men but its king.
    int material(Colour colour) const { return material_[colour]; }
    int pawnMaterial(Colour colour) const { return pawnMaterial_[colour]; }
    int nonPawnMaterial(Colour colour) const { return material(colour) - pawnMaterial(colour); }
    int whiteMaterial() const { return material(White); }
    int blackMaterial() const { return material(Black); }
    int whitePawnMaterial() const { return pawnMaterial(White); }
    int blackPawnMaterial() const { return pawnMaterial(Black); }

    int pstSumMidgame(PieceCode piece) const { return pstSums[piece].midgame; }
    int pstSumEndgame(PieceCode piece) const { return pstSums[piece].endgame; }

    // Keys

    MaterialCode materialCode() const { return static_cast<MaterialCode>(materialCode_); }

    /// Whether captures and promotions could have left this material. If not, its code may be another's too.
    bool hasGameMaterial() const;

    U64 zobristKey() const { return zobristKey_; }
    U64 pawnKey() const { return pawnKey_; }

    /// The key for the transposition table. As the fifty-move rule draws near, a position's value comes to
    /// depend on the clock, so the key does too: in steps of ten plies from 40, on every ply from 80.
    U64 clockAdjustedKey() const {
        constexpr int CoarseClockFrom = 40, CoarseClockStep = 10, FineClockFrom = 80;
        if (reversiblePlies_ < CoarseClockFrom)
            return zobristKey_;
        return zobristKey_ ^
               clockKeys[reversiblePlies_ < FineClockFrom ? reversiblePlies_ / CoarseClockStep
                                                          : std::min(reversiblePlies_, FiftyMovePlies)];
    }

    /// Good enough for a prefetch: right unless the move promotes or involves castling or en passant.
    U64 keyAfterMove(const Move& move) const {
        const PieceCode piece = board_[move.from];
        return zobristKey_ ^ sideKey ^ placementKey(piece, move.from) ^ pieceSquareKeys[piece][move.to] ^
               pieceSquareKeys[board_[move.to]][move.to];
    }

    /// Computes the three keys afresh from the board and the state.
    void recomputeKeys();

    static U64 zobristRndKey(int rndNo);

    // Setting up

    /// Replaces whatever stands on the square; NO_PIECE empties it.
    void putPiece(Square square, PieceCode piece);

    void setWhiteToMove(bool white) {
        if (white != whiteToMove())
            passTurn();
    }

    void setCastleRights(int rights) {
        zobristKey_ ^= castleKeys[castleRights_] ^ castleKeys[rights];
        castleRights_ = rights;
    }

    void setEnPassantSquare(Square square) {
        zobristKey_ ^= enPassantKey(enPassantSquare_) ^ enPassantKey(square);
        enPassantSquare_ = square;
    }

    void setReversiblePlies(int plies) { reversiblePlies_ = plies; }
    void setFullmoveNumber(int number) { fullmoveNumber_ = number; }

    /// The clock keeps its low 8 bits and the move number its low 16.
    void pack(PackedPosition& packed) const;
    void unpack(const PackedPosition& packed);

    // Moves

    /// False for en passant, whose target square is empty.
    bool isCapture(const Move& move) const { return board_[move.to] != NO_PIECE; }

    bool isEnPassant(const Move& move) const {
        return move.to == enPassantSquare_ && kindOf(board_[move.from]) == Pawn;
    }

    bool isCastling(const Move& move) const {
        return (move.to - move.from == 2 || move.from - move.to == 2) && kindOf(board_[move.from]) == King;
    }

    /// The rook's part of a castling move.
    static constexpr Move castlingRookMove(const Move& kingMove) {
        return {kingMove.to > kingMove.from ? kingMove.from + 3 : kingMove.from - 4,
                (kingMove.from + kingMove.to) / 2};
    }

    /// Where the pawn stands that the move takes en passant.
    static constexpr Square enPassantVictim(const Move& move) {
        return squareAt(fileOf(move.to), rankOf(move.from));
    }

    void applyMove(const Move& move, UndoRecord& undo);
    void undoMove(const Move& move, const UndoRecord& undo);

    /// For a move that is never taken back.
    void applyMove(const Move& move) {
        UndoRecord unused;
        applyMove(move, unused);
    }

    /// Passes the turn. Returns the en-passant square that this forfeits, for undoNullMove.
    Square applyNullMove() {
        const Square forfeited = enPassantSquare_;
        passTurn();
        setEnPassantSquare(NoSquare);
        return forfeited;
    }

    void undoNullMove(Square forfeited) {
        setEnPassantSquare(forfeited);
        passTurn();
    }

    /// For legality tests: moves the men and the king squares. All else is stale until the move is undone.
    void applyMoveLight(const Move& move, UndoRecord& undo);
    void undoMoveLight(const Move& move, const UndoRecord& undo);

    /// For exchanges: moves the men, without promoting or castling, and changes the side to move. All else is
    /// stale until the move is undone.
    void applyMoveSee(const Move& move, PieceCode& captured);
    void undoMoveSee(const Move& move, PieceCode captured);
    void putPieceSee(Square square, PieceCode piece);

private:
    /// Deals the random numbers out to the key tables, in the order of their declaration.
    static constexpr auto initHashKeys = [] { return std::bit_cast<ZobristKeys>(zobristRndKeys); };
    static constexpr ZobristKeys hashKeys = initHashKeys();

public:
    static constexpr auto& pieceSquareKeys = hashKeys.pieceSquareKeys;
    static constexpr auto& sideKey = hashKeys.sideKey;
    static constexpr auto& castleKeys = hashKeys.castleKeys;
    static constexpr auto& enPassantKeys = hashKeys.enPassantKeys;
    static constexpr auto& clockKeys = hashKeys.clockKeys;

private:
    /// What the key changes by when the piece is put on the empty square, or taken off it.
    static constexpr U64 placementKey(PieceCode piece, Square square) {
        return pieceSquareKeys[piece][square] ^ pieceSquareKeys[NO_PIECE][square];
    }

    static constexpr U64 enPassantKey(Square square) {
        return enPassantKeys[square == NoSquare ? 0 : fileOf(square) + 1];
    }

    void passTurn() {
        side = !side;
        zobristKey_ ^= sideKey;
    }

    template <Colour Us>
    void applyMoveOf(const Move& move, UndoRecord& undo);
    template <Colour Us>
    void undoMoveOf(const Move& move, const UndoRecord& undo);

    // The target square of addPiece and relocatePiece is empty.
    void addPiece(Colour colour, Square square, PieceCode piece);
    void removePiece(Colour colour, Square square);
    void relocatePiece(Colour colour, Square from, Square to);
    void accountFor(Colour colour, Square square, PieceCode piece, int sign);

    void relocateLight(Square from, Square to, PieceCode arriving);

    struct PstSums {
        S16 midgame = 0;
        S16 endgame = 0;

        bool operator==(const PstSums&) const = default;
    };

    std::array<SquareSet, PieceCodeCount> pieceBits_{};
    std::array<SquareSet, 2> colourBits{};
    std::array<PieceCode, SquareCount> board_{};
    std::array<Square, 2> kings{NoSquare, NoSquare};

    Colour side = White;
    int castleRights_ = 0;
    Square enPassantSquare_ = NoSquare;
    int reversiblePlies_ = 0;
    int fullmoveNumber_ = 1;

    std::array<int, 2> material_{-KingValue, -KingValue};
    std::array<int, 2> pawnMaterial_{};
    std::array<PstSums, PieceCodeCount> pstSums{};

    U32 materialCode_ = 0; ///< unsigned, so that impossible material wraps around instead of overflowing
    U64 zobristKey_ = 0;
    U64 pawnKey_ = 0;
};

/// The board, the side to move and the key, for debugging.
std::ostream& operator<<(std::ostream& out, const Position& pos);

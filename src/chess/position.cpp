/*
 * Keeps the redundant views of a position in step: the board array, the bitboards, the king
 * squares, the keys and the running sums. Full moves change men through helpers that update all of
 * these by differences, while the light and exchange moves write only the board and bitboards,
 * plus the king squares in the light case. Each kind of move must be undone by its own
 * counterpart, in reverse order, since the undo code starts from the exact state its move left.
 */
#include "chess/position.h"

#include "chess/textio.h"
#include "util/strings.h"

#include <cassert>
#include <iterator>
#include <limits>
#include <ostream>

namespace {

/// The right that is lost when a rook leaves the square or is taken on it.
constexpr auto rightOfCorner = [] {
    std::array<U8, SquareCount> rights{};
    rights[A1] = CASTLE_WHITE_LONG;
    rights[H1] = CASTLE_WHITE_SHORT;
    rights[A8] = CASTLE_BLACK_LONG;
    rights[H8] = CASTLE_BLACK_SHORT;
    return rights;
}();

// Returns a mask of rights to clear, which may hold rights already gone. A white rook that takes
// a8 from a1 yields 1 | 4 = 5, so rights of 15 become 10. Squares other than the corners
// contribute 0.
template <Colour Us>
int castleRightsLost(const Move& move, PieceCode piece, PieceCode captured) {
    int lost = 0;
    if (piece == pieceOf(Us, King))
        lost |= longCastleRight(Us) | shortCastleRight(Us);
    if (piece == pieceOf(Us, Rook))
        lost |= rightOfCorner[move.from];
    if (captured == pieceOf(!Us, Rook))
        lost |= rightOfCorner[move.to];
    return lost;
}

/// A FEN can set a counter to the largest int; it then stays there.
void countUp(int& counter) {
    counter += counter < std::numeric_limits<int>::max();
}

// The last word of a PackedPosition.
constexpr int PackedSideShift = 36;
// The fields lie side by side: move number in bits 0 to 15, clock 16 to 23, en-passant square 24
// to 31, rights 32 to 35, side at 36.
constexpr int PackedRightsShift = 32;
constexpr int PackedEnPassantShift = 24;
constexpr int PackedClockShift = 16;
constexpr int PackedNoSquare = 255;

// Square 0 gets shift 60 and square 15 shift 0; square 17 gets 56, in the second word.
constexpr int nibbleShift(Square square) {
    return 60 - 4 * (square % 16);
}

/// The number of entries of a table.
template <typename Table>
constexpr std::size_t COUNT_OF(const Table& table) {
    return std::size(table);
}

} // namespace

Position::Position() {
    recomputeKeys();
}

// Each piece beyond the initial set must have cost a pawn, so pawns plus surplus pieces cannot
// exceed 8. Two queens with eight pawns give 9 and fail; with seven pawns they pass. The clamp at
// 0 keeps a lost rook from paying for an extra queen.
bool Position::hasGameMaterial() const {
    const auto isPossibleFor = [this](Colour colour) {
        const auto promoted = [&](PieceKind kind, int atStart) {
            return std::max(count(colour, kind) - atStart, 0);
        };
        return count(colour, Pawn) + promoted(Queen, 1) + promoted(Rook, 2) + promoted(Bishop, 2) +
                   promoted(Knight, 2) <=
               8;
    };
    return isPossibleFor(White) && isPossibleFor(Black);
}

// Empty squares enter the full key too, through the NO_PIECE entries. That is why incremental
// updates use placementKey, which swaps one entry for the other. The sums and bitboards are not
// rebuilt here.
void Position::recomputeKeys() {
    zobristKey_ = (whiteToMove() ? sideKey : 0) ^ castleKeys[castleRights_] ^ enPassantKey(enPassantSquare_);
    pawnKey_ = 0;
    materialCode_ = 0;
    for (Square square = A1; square <= H8; ++square) {
        const PieceCode piece = board_[square];
        zobristKey_ ^= pieceSquareKeys[piece][square];
        if (kindOf(piece) == Pawn)
            pawnKey_ ^= pieceSquareKeys[piece][square];
        materialCode_ += materialWeight[piece];
    }
}

U64 Position::zobristRndKey(int rndNo) {
    assert(rndNo >= 0);
    assert(rndNo < (int)COUNT_OF(zobristRndKeys));
    return zobristRndKeys[rndNo];
}

/// Enters a piece that comes (sign 1) or goes (sign -1) in the bitboards, the keys and the sums.
inline void Position::accountFor(Colour colour, Square square, PieceCode piece, int sign) {
    // XOR undoes itself, so the sign matters only to the sums. The bitboards and keys rely on the
    // caller to alternate coming and going.
    pieceBits_[piece] ^= squareBit(square);
    colourBits[colour] ^= squareBit(square);
    zobristKey_ ^= placementKey(piece, square);
    materialCode_ += sign * materialWeight[piece];
    material_[colour] += sign * pieceWorth[piece];
    pstSums[piece].midgame += sign * midgamePstByPiece[piece][square];
    pstSums[piece].endgame += sign * endgamePstByPiece[piece][square];
    if (piece == pieceOf(colour, Pawn)) {
        pawnKey_ ^= pieceSquareKeys[piece][square];
        pawnMaterial_[colour] += sign * PawnValue;
    }
}

inline void Position::addPiece(Colour colour, Square square, PieceCode piece) {
    board_[square] = piece;
    accountFor(colour, square, piece, 1);
}

inline void Position::removePiece(Colour colour, Square square) {
    // Must run before the square is emptied, as it reads the piece from there.
    accountFor(colour, square, board_[square], -1);
    board_[square] = NO_PIECE;
}

// Material stays the same, so only the placement terms change. A captured man must be gone
// beforehand, or its bits and sums would remain after the board entry is overwritten.
inline void Position::relocatePiece(Colour colour, Square from, Square to) {
    const PieceCode piece = board_[from];
    board_[from] = NO_PIECE;
    board_[to] = piece;
    pieceBits_[piece] ^= squares(from, to);
    colourBits[colour] ^= squares(from, to);
    zobristKey_ ^= placementKey(piece, from) ^ placementKey(piece, to);
    pstSums[piece].midgame += midgamePstByPiece[piece][to] - midgamePstByPiece[piece][from];
    pstSums[piece].endgame += endgamePstByPiece[piece][to] - endgamePstByPiece[piece][from];
    if (piece == pieceOf(colour, Pawn))
        pawnKey_ ^= pieceSquareKeys[piece][from] ^ pieceSquareKeys[piece][to];
    if (piece == pieceOf(colour, King))
        kings[colour] = to;
}

void Position::putPiece(Square square, PieceCode piece) {
    if (board_[square] != NO_PIECE)
        removePiece(colourOf(board_[square]), square);
    if (piece != NO_PIECE)
        addPiece(colourOf(piece), square, piece);
    if (kindOf(piece) == King)
        kings[colourOf(piece)] = square;
}

template <Colour Us>
void Position::applyMoveOf(const Move& move, UndoRecord& undo) {
    const PieceCode piece = board_[move.from];
    const PieceCode captured = board_[move.to];
    undo = {captured, castleRights_, enPassantSquare_, reversiblePlies_, fullmoveNumber_, zobristKey_};

    // Has to precede both the clearing of the square and the pawn's move, because isEnPassant
    // looks at each.
    if (enPassantSquare_ != NoSquare) {
        if (isEnPassant(move))
            removePiece(!Us, enPassantVictim(move));
        setEnPassantSquare(NoSquare);
    }
    // The king must still be on its start square for isCastling to see it. For e1g1 the rook goes
    // from h1 to f1.
    if (castleRights_ != 0) {
        if (isCastling(move))
            relocatePiece(Us, castlingRookMove(move).from, castlingRookMove(move).to);
        setCastleRights(castleRights_ & ~castleRightsLost<Us>(move, piece, captured));
    }

    countUp(reversiblePlies_);
    if (captured != NO_PIECE) {
        removePiece(!Us, move.to);
        reversiblePlies_ = 0;
    }
    relocatePiece(Us, move.from, move.to);

    if (piece == pieceOf(Us, Pawn)) {
        reversiblePlies_ = 0;
        // The square is recorded only if an enemy pawn stands beside the arrival square: e2e4 sets
        // e3 with a black pawn on d4 or f4. Otherwise the key stays free of an en-passant term
        // that no pawn could use.
        const bool isDoubleStep = move.to == move.from + 2 * pawnStep(Us);
        if (isDoubleStep && (BitBoard::epNeighbours(Us, fileOf(move.to)) & pieces(!Us, Pawn)))
            setEnPassantSquare(move.from + pawnStep(Us));
        if (move.promotion != NO_PIECE)
            putPiece(move.to, move.promotion);
    }

    if constexpr (Us == Black)
        countUp(fullmoveNumber_);
    passTurn();
}

// The state is assigned directly, without the setters, because the saved key replaces zobristKey_
// at the end whatever the helpers did to it. The pawn key, material and square sums are not in the
// record, so the helpers must reverse them.
template <Colour Us>
void Position::undoMoveOf(const Move& move, const UndoRecord& undo) {
    side = Us;
    castleRights_ = undo.castleRights;
    enPassantSquare_ = undo.enPassantSquare;
    reversiblePlies_ = undo.reversiblePlies;
    fullmoveNumber_ = undo.fullmoveNumber;

    if (move.promotion != NO_PIECE)
        putPiece(move.to, pieceOf(Us, Pawn));
    // Comes before the tests below, which expect the man back on move.from; a promoted piece has
    // already become a pawn again.
    relocatePiece(Us, move.to, move.from);

    if (undo.captured != NO_PIECE)
        addPiece(!Us, move.to, undo.captured);
    else if (isEnPassant(move))
        addPiece(!Us, enPassantVictim(move), pieceOf(!Us, Pawn));
    else if (castleRights_ != 0 && isCastling(move))
        relocatePiece(Us, castlingRookMove(move).to, castlingRookMove(move).from);

    zobristKey_ = undo.zobristKey;
}

void Position::applyMove(const Move& move, UndoRecord& undo) {
    whiteToMove() ? applyMoveOf<White>(move, undo) : applyMoveOf<Black>(move, undo);
}

void Position::undoMove(const Move& move, const UndoRecord& undo) {
    // The turn has passed, so White to move means that Black made the move.
    whiteToMove() ? undoMoveOf<Black>(move, undo) : undoMoveOf<White>(move, undo);
}

// Toggles the old occupant out and the new one in, so one call can place, replace or remove.
void Position::putPieceSee(Square square, PieceCode piece) {
    const auto toggle = [&](PieceCode code) {
        if (code != NO_PIECE) {
            pieceBits_[code] ^= squareBit(square);
            colourBits[colourOf(code)] ^= squareBit(square);
        }
    };
    toggle(board_[square]);
    toggle(piece);
    board_[square] = piece;
}

void Position::relocateLight(Square from, Square to, PieceCode arriving) {
    putPieceSee(from, NO_PIECE);
    putPieceSee(to, arriving);
    if (arriving == pieceOf(side, King))
        kings[side] = to;
}

// The side to move does not change, so `side` names the mover here and in undoMoveLight. The
// en-passant square also stays, which lets the undo recognise the same special moves.
void Position::applyMoveLight(const Move& move, UndoRecord& undo) {
    undo.captured = board_[move.to];
    undo.castleRights = castleRights_;
    if (isEnPassant(move))
        putPieceSee(enPassantVictim(move), NO_PIECE);
    else if (isCastling(move))
        relocateLight(castlingRookMove(move).from, castlingRookMove(move).to, pieceOf(side, Rook));
    relocateLight(move.from, move.to, move.promotion != NO_PIECE ? move.promotion : board_[move.from]);
}

void Position::undoMoveLight(const Move& move, const UndoRecord& undo) {
    relocateLight(move.to, move.from, move.promotion != NO_PIECE ? pieceOf(side, Pawn) : board_[move.to]);
    putPieceSee(move.to, undo.captured);
    if (isEnPassant(move))
        putPieceSee(enPassantVictim(move), pieceOf(!side, Pawn));
    else if (isCastling(move))
        relocateLight(castlingRookMove(move).to, castlingRookMove(move).from, pieceOf(side, Rook));
}

// The king squares are not updated, even when a king moves.
void Position::applyMoveSee(const Move& move, PieceCode& captured) {
    captured = board_[move.to];
    if (isEnPassant(move))
        putPieceSee(enPassantVictim(move), NO_PIECE);
    putPieceSee(move.to, board_[move.from]);
    putPieceSee(move.from, NO_PIECE);
    side = !side;
}

void Position::undoMoveSee(const Move& move, PieceCode captured) {
    // Turned back first, so that !side is again the owner of the captured pawn.
    side = !side;
    putPieceSee(move.from, board_[move.to]);
    putPieceSee(move.to, captured);
    if (isEnPassant(move))
        putPieceSee(enPassantVictim(move), pieceOf(!side, Pawn));
}

// Piece codes run from 0 to 12 and fit a nibble. Keys and sums are left out, since unpack regains
// them by replaying putPiece and the setters on an empty board.
void Position::pack(PackedPosition& packed) const {
    packed = {};
    for (Square square = A1; square <= H8; ++square)
        packed[square / 16] |= U64(board_[square]) << nibbleShift(square);
    packed[4] = U64(whiteToMove()) << PackedSideShift | U64(castleRights_) << PackedRightsShift |
                U64(enPassantSquare_ & 0xFF) << PackedEnPassantShift |
                U64(reversiblePlies_ & 0xFF) << PackedClockShift | U64(fullmoveNumber_ & 0xFFFF);
}

void Position::unpack(const PackedPosition& packed) {
    *this = Position();
    for (Square square = A1; square <= H8; ++square)
        putPiece(square, static_cast<PieceCode>((packed[square / 16] >> nibbleShift(square)) & 0xF));

    const auto field = [state = packed[4]](int shift, U64 mask) {
        return static_cast<int>((state >> shift) & mask);
    };
    const int enPassant = field(PackedEnPassantShift, 0xFF);
    setWhiteToMove(field(PackedSideShift, 1));
    setCastleRights(field(PackedRightsShift, 0xF));
    // Masking to eight bits loses the sign of a negative value, so 255 has to be turned back into
    // NoSquare explicitly.
    setEnPassantSquare(enPassant == PackedNoSquare ? NoSquare : enPassant);
    reversiblePlies_ = field(PackedClockShift, 0xFF);
    fullmoveNumber_ = field(0, 0xFFFF);
}

std::ostream& operator<<(std::ostream& out, const Position& pos) {
    return out << TextIO::boardToText(pos) << (pos.whiteToMove() ? "white\n" : "black\n")
               << concat(std::hex, pos.zobristKey());
}

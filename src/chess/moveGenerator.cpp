/*
 * Lists moves in two stages. A generator specialised by colour first builds pseudo-legal moves
 * from sets of squares; a separate filter then removes those that leave the mover's own king
 * attacked. The colour is chosen once per call, so directions and ranks are compile-time constants
 * inside the generator. The filter plays doubtful moves on the position and takes them back, which
 * is why it needs a mutable position while the generators do not. legalMoves and perft run both
 * stages in that order.
 */
#include "chess/moveGenerator.h"

namespace MoveGenerator {

namespace {

using namespace BitBoard;

// Leaving out rook and bishop promotions loses no destination or line of attack, since a queen
// moves like both.
enum class Promotions { All, QueenAndKnight };

/// The four generators for one colour, each a list of the same few steps in its own order.
template <Colour Us>
class Generator {
public:
    Generator(const Position& position, MoveList& list) : pos(position), moves(list) {}

    void allMoves() {
        addPieceMoves<Queen, Rook, Bishop, King>(~own);
        addCastling();
        addPieceMoves<Knight>(~own);
        // AllSquares is no licence to capture: addPawnPushes itself removes occupied squares.
        addPawnPushes<Promotions::All>(pawns, AllSquares);
        addPawnCaptures<Promotions::All>(enemies);
    }

    void captures() {
        addPieceMoves<Queen, Rook, Bishop, Knight, King>(enemies);
        // Promotions by a plain push are listed along with the captures; other quiet pushes are
        // not.
        addPawnPushes<Promotions::QueenAndKnight>(pawns, LastRank);
        addPawnCaptures<Promotions::QueenAndKnight>(enemies);
    }

    void capturesAndChecks() {
        const Square target = pos.king(!Us);
        // Attacks run both ways: the squares that a rook on the king's square would reach are
        // those from which a rook would give check.
        const SquareSet rookChecks = rookTargets(target, occupied);
        const SquareSet bishopChecks = bishopTargets(target, occupied);

        // A coarse estimate: when any slider waits behind the first men on its kind of line, all of those men
        // count as able to uncover a check.
        SquareSet uncovering = 0;
        // Taking away the first men lets the rays run on to whatever stands behind. With the enemy
        // king on e8, our knight on e5 and our rook on e1, the ray stops at e5 at first, then
        // reaches e1, so the knight may go anywhere.
        if (rookTargets(target, occupied & ~rookChecks) & pos.pieces(Us, Rook, Queen))
            uncovering |= rookChecks;
        if (bishopTargets(target, occupied & ~bishopChecks) & pos.pieces(Us, Bishop, Queen))
            uncovering |= bishopChecks;

        addMovesOf<Queen>(enemies | rookChecks | bishopChecks, uncovering);
        addMovesOf<Rook>(enemies | rookChecks, uncovering);
        addMovesOf<Bishop>(enemies | bishopChecks, uncovering);
        addMovesOf<King>(enemies, uncovering);
        // Castling is added without asking whether the rook gives check.
        addCastling();
        addMovesOf<Knight>(enemies | knightTargets[target], uncovering);

        // Pawns on their seventh rank promote by any push, and those in `uncovering` may open a
        // line. The others are pushed only to squares from which they attack the king, which are
        // the squares that an enemy pawn standing on the king's square would capture on.
        const SquareSet alwaysPushed = uncovering | relativeSquares(Us, Rank7);
        addPawnCaptures<Promotions::QueenAndKnight>(enemies);
        addPawnPushes<Promotions::QueenAndKnight>(pawns & alwaysPushed, AllSquares);
        addPawnPushes<Promotions::QueenAndKnight>(pawns & ~alwaysPushed, pawnCaptures(!Us, target));
    }

    // Expects the side to move to be in check; with no checker the remedies are as narrow as for
    // two.
    void evasions() {
        const Square king = pos.king(Us);
        const SquareSet checkers = attackersOf(pos, king, !Us, occupied);
        SquareSet remedies = pos.pieces(!Us, King);
        // A single checker can be captured or blocked: with our king on e1 and a rook on e8, e2 to
        // e8 are added. A knight shares no line with the king, so only its own square is. Two
        // checkers cannot both be answered that way, which leaves the king's moves to do it.
        if (checkers != 0 && !moreThanOne(checkers))
            remedies |= checkers | between[king][lowestSquare(checkers)];

        addPieceMoves<Queen, Rook, Bishop>(remedies);
        addPieceMoves<King>(~own);
        addPieceMoves<Knight>(remedies);
        addPawnPushes<Promotions::All>(pawns, remedies);
        addPawnCaptures<Promotions::All>(enemies & remedies);
    }

private:
    static constexpr SquareSet LastRank = relativeSquares(Us, Rank8);

    /// Pieces that stand on `unrestricted` squares may go anywhere.
    template <PieceKind Kind>
    void addMovesOf(SquareSet wanted, SquareSet unrestricted = 0) {
        for (const Square from : eachSquare(pos.pieces(Us, Kind))) {
            const SquareSet allowed = contains(unrestricted, from) ? ~own : wanted & ~own;
            for (const Square to : eachSquare(targets<Kind>(from, occupied) & allowed))
                moves.add({from, to});
        }
    }

    // The fold runs in the order in which the kinds are written, and so decides the order of the
    // moves in the list.
    template <PieceKind... Kinds>
    void addPieceMoves(SquareSet wanted) {
        (addMovesOf<Kinds>(wanted), ...);
    }

    void addCastling() {
        addCastlingTo(relativeSquare(Us, G1), shortCastleRight(Us));
        addCastlingTo(relativeSquare(Us, C1), longCastleRight(Us));
    }

    /// A FEN can grant a right without the king or the rook being at home. Whether the king's target is
    /// attacked is left to the legality test, as for any other king move.
    void addCastlingTo(Square to, CastleRight right) {
        const Move castling{relativeSquare(Us, E1), to};
        const Move rookMove = Position::castlingRookMove(castling);
        // The squares between king and rook must all be empty, so White's long castling needs b1
        // free as well, although only e1 and d1 are tested for attack here.
        if ((pos.castleRights() & right) && !(between[castling.from][rookMove.from] & occupied) &&
            pos.king(Us) == castling.from && pos.board(rookMove.from) == pieceOf(Us, Rook) &&
            !squareAttacked(pos, castling.from) && !squareAttacked(pos, rookMove.to))
            moves.add(castling);
    }

    template <Promotions Which>
    void addPawnPushes(SquareSet pushed, SquareSet wanted) {
        // Double steps continue from free single steps on the third rank, so a pawn cannot jump
        // over a man. `wanted` is applied only afterwards: e2-e4 may block a check along the
        // fourth rank even though e3 is not wanted.
        const SquareSet singleSteps = forward<Us>(pushed) & ~occupied;
        const SquareSet doubleSteps = forward<Us>(singleSteps & relativeSquares(Us, Rank3)) & ~occupied;
        addPawnMoves<Which>(singleSteps & wanted, pawnStep(Us));
        addPawnMoves<Which>(doubleSteps & wanted, 2 * pawnStep(Us));
    }

    /// En passant is always included: when it answers a check, its target is not the checker's square.
    template <Promotions Which>
    void addPawnCaptures(SquareSet victims) {
        if (pos.enPassantSquare() != NoSquare)
            victims |= squareBit(pos.enPassantSquare());
        // The two directions are kept apart because each has its own distance back to the origin.
        // A white pawn on e4 (28) that takes on d5 (35) has moved by 7, one less than a push.
        addPawnMoves<Which>(forward<Us>(west(pawns)) & victims, pawnStep(Us) - 1);
        addPawnMoves<Which>(forward<Us>(east(pawns)) & victims, pawnStep(Us) + 1);
    }

    // The origin is recovered as `to - step`, so one call may hold only destinations reached by
    // the same step.
    template <Promotions Which>
    void addPawnMoves(SquareSet destinations, int step) {
        for (const Square to : eachSquare(destinations & LastRank)) {
            moves.add({to - step, to, pieceOf(Us, Queen)});
            moves.add({to - step, to, pieceOf(Us, Knight)});
            if constexpr (Which == Promotions::All) {
                moves.add({to - step, to, pieceOf(Us, Rook)});
                moves.add({to - step, to, pieceOf(Us, Bishop)});
            }
        }
        for (const Square to : eachSquare(destinations & ~LastRank))
            moves.add({to - step, to});
    }

    // Members are initialised in the order of declaration: `pos` must precede the sets read from
    // it, and `occupied` must follow `own` and `enemies`. The sets are taken once, so a generator
    // must not be used after the position changes.
    const Position& pos;
    MoveList& moves;
    const SquareSet own = pos.pieces(Us);
    const SquareSet enemies = pos.pieces(!Us);
    const SquareSet occupied = own | enemies;
    const SquareSet pawns = pos.pieces(Us, Pawn);
};

/// Runs `generate` with the generator of the side to move.
template <typename Function>
void forSideToMove(const Position& pos, MoveList& moves, Function generate) {
    // The generator is handed over by value, but it refers to the caller's list and fills that.
    pos.whiteToMove() ? generate(Generator<White>(pos, moves)) : generate(Generator<Black>(pos, moves));
}

/// The men that are all that stands between the king of the side to move and an enemy slider.
SquareSet soleShields(const Position& pos) {
    const Colour us = pos.sideToMove();
    const Square king = pos.king(us);
    // On an empty board the king's lines reach every enemy slider that could ever bear on it from
    // where it stands.
    const SquareSet sliders = (rookTargets(king, 0) & pos.pieces(!us, Rook, Queen)) |
                              (bishopTargets(king, 0) & pos.pieces(!us, Bishop, Queen));
    SquareSet shields = 0;
    // With our king on e1 and an enemy rook on e8, a lone man on e3 is a shield; with another on
    // e5 neither is, as moving one still leaves the other. A slider with nothing in between adds
    // nothing. Enemy men may be included, which does no harm because only our moves are looked up.
    for (const Square slider : eachSquare(sliders))
        if (const SquareSet men = between[king][slider] & pos.occupied(); !moreThanOne(men))
            shields |= men;
    return shields;
}

// The general but slow test. The position is back in its former state on return.
bool leavesKingSafe(Position& pos, const Move& move) {
    UndoRecord undo;
    pos.applyMoveLight(move, undo);
    const bool safe = !kingInCheck(pos);
    pos.undoMoveLight(move, undo);
    return safe;
}

} // namespace

void allMoves(const Position& pos, MoveList& moves) {
    forSideToMove(pos, moves, [](auto generator) { generator.allMoves(); });
}

void captures(const Position& pos, MoveList& moves) {
    forSideToMove(pos, moves, [](auto generator) { generator.captures(); });
}

void capturesAndChecks(const Position& pos, MoveList& moves) {
    forSideToMove(pos, moves, [](auto generator) { generator.capturesAndChecks(); });
}

void evasions(const Position& pos, MoveList& moves) {
    forSideToMove(pos, moves, [](auto generator) { generator.evasions(); });
}

void dropIllegalMoves(Position& pos, MoveList& moves) {
    const bool inCheck = kingInCheck(pos);
    // Out of check, only a king move, a shield's move or en passant can expose the king, so the
    // rest skip the test. In check, every move has to prove itself.
    const SquareSet doubtful = inCheck ? AllSquares : soleShields(pos) | pos.pieces(pos.sideToMove(), King);
    const Square enPassant = pos.enPassantSquare();
    moves.keepIf([&](const Move& move) {
        return (!contains(doubtful, move.from) && move.to != enPassant) || isLegalMove(pos, move, inCheck);
    });
}

// Expects a move such as the generators make and does not test whether the man can move that way.
// `inCheck` must be true to the position: the last test looks at sliders only and would overlook a
// check by a knight or pawn.
bool isLegalMove(Position& pos, const Move& move, bool inCheck) {
    const Colour us = pos.sideToMove();
    const Square king = pos.king(us);
    const SquareSet occupied = pos.occupied();

    // Captures need no special care: the captured man does not attack its own square, but its
    // defenders do.
    if (move.from == king) // lifted off the board, the king cannot hide from a slider behind itself
        return !attackersOf(pos, move.to, !us, occupied ^ squareBit(king));
    if (move.to == pos.enPassantSquare()) // empties two squares at once, which no short cut below allows for
        return leavesKingSafe(pos, move);

    if (inCheck) {
        // A cheap sieve before the move is played. A move that lands neither on an open line from
        // the king nor on an enemy knight that attacks it can neither block nor capture a checker.
        const SquareSet remedies =
            queenTargets(king, occupied) | (knightTargets[king] & pos.pieces(!us, Knight));
        return contains(remedies, move.to) && leavesKingSafe(pos, move);
    }

    // Out of check, a move can do harm only by opening a line to the king.
    const SquareSet occupiedAfter = (occupied ^ squareBit(move.from)) | squareBit(move.to);
    const SquareSet sliders = (rookTargets(king, occupiedAfter) & pos.pieces(!us, Rook, Queen)) |
                              (bishopTargets(king, occupiedAfter) & pos.pieces(!us, Bishop, Queen));
    // The position still holds a slider that this move captures, so the destination is masked out.
    // A pinned man that stays on the line passes: a rook going from e3 to e6 still hides a king on
    // e1 from a rook on e8.
    return (sliders & ~squareBit(move.to)) == 0;
}

bool isCheckingMove(const Position& pos, const Move& move) {
    const Colour us = pos.sideToMove();
    const Square target = pos.king(!us);
    // A promoting pawn gives check as the piece it becomes.
    const PieceKind kind = kindOf(move.promotion != NO_PIECE ? move.promotion : pos.board(move.from));
    const SquareSet origin = squareBit(move.from);
    const SquareSet destination = squareBit(move.to);
    const auto arriving = [&](PieceKind wanted) { return kind == wanted ? destination : 0; };

    // Look from the enemy king at the board as it will be, which finds direct and uncovered checks alike.
    SquareSet occupied = (pos.occupied() ^ origin) | destination;
    // The origin is cleared so that a moving slider does not count from its old square.
    SquareSet straight = (pos.pieces(us, Rook, Queen) & ~origin) | arriving(Rook) | arriving(Queen);
    const SquareSet diagonal = (pos.pieces(us, Bishop, Queen) & ~origin) | arriving(Bishop) | arriving(Queen);
    if (pos.isEnPassant(move)) {
        occupied ^= squareBit(Position::enPassantVictim(move));
    } else if (pos.isCastling(move)) {
        const Move rookMove = Position::castlingRookMove(move);
        // The rook's old square is occupied and its new one empty, so toggling both moves it; the
        // king has been moved above.
        occupied ^= squares(rookMove.from, rookMove.to);
        straight ^= squares(rookMove.from, rookMove.to);
    }
    // Only the moving man is tested as a knight or pawn, because checks uncovered by a move come
    // from sliders.
    return (rookTargets(target, occupied) & straight) | (bishopTargets(target, occupied) & diagonal) |
           (knightTargets[target] & arriving(Knight)) | (pawnCaptures(!us, target) & arriving(Pawn));
}

// Takes a copy, since the filter plays moves on it and the caller's position must stay untouched.
MoveList legalMoves(Position pos) {
    MoveList moves;
    allMoves(pos, moves);
    dropIllegalMoves(pos, moves);
    return moves;
}

// Counts the sequences of legal moves of the given length: 20 from the initial position at depth
// 1, 400 at depth 2. Depth 0 counts the empty sequence.
U64 perft(Position& pos, int depth) {
    if (depth <= 0)
        return 1;
    MoveList moves;
    allMoves(pos, moves);
    dropIllegalMoves(pos, moves);
    // The list is already legal, so its length is the answer and the last moves need not be
    // played.
    if (depth == 1)
        return moves.count;

    U64 paths = 0;
    for (const Move& move : moves) {
        UndoRecord undo;
        pos.applyMove(move, undo);
        paths += perft(pos, depth - 1);
        pos.undoMove(move, undo);
    }
    return paths;
}

} // namespace MoveGenerator

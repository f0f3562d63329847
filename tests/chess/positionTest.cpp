/*
 * Checks that a position keeps its keys, sums and piece sets right through moves, undoing, null
 * moves and packing. The main method is to work out the same values a second time from the board
 * alone, or to compare a whole position with a copy taken earlier. Random games supply the bulk of
 * the positions, and hand-made ones cover full boards, extreme counters and exact layouts.
 */
#include "chess/position.h"

#include "support/positions.h"

#include <gtest/gtest.h>

#include <set>

using MoveGenerator::legalMoves;
using TextIO::formatFen;
using TextIO::parseFen;

namespace {

/// Works out everything that moves keep up to date from the board and the state alone.
void expectKeysAndSumsMatchBoard(const Position& pos) {
    // Indexed by piece kind. A rook weighs 9 because eight pawns add up to 8, so the two cannot be
    // confused.
    constexpr U32 Weights[] = {0, 0, 5903, 9, 767, 91, 1};
    const Square enPassant = pos.enPassantSquare();
    // The key numbers lie end to end: 64 for each of 13 piece codes up to 831, the side to move at
    // 832, sixteen sets of castling rights from 833, no en passant at 849, and the eight files
    // from 850.
    U64 key = (pos.whiteToMove() ? zobristRndKeys[832] : 0) ^ zobristRndKeys[833 + pos.castleRights()] ^
              zobristRndKeys[enPassant == NoSquare ? 849 : 850 + fileOf(enPassant)];
    U64 pawnKey = 0;
    U32 code = 0;
    std::array<SquareSet, PieceCodeCount> bits{};
    for (Square square = A1; square <= H8; ++square) {
        const PieceCode piece = pos.board(square);
        // Empty squares enter the key as well, under the code of NO_PIECE.
        key ^= zobristRndKeys[64 * piece + square];
        pawnKey ^= kindOf(piece) == Pawn ? zobristRndKeys[64 * piece + square] : 0;
        // White counts in the low sixteen bits and Black in the high ones. The sum is unsigned, so
        // an impossible crowd of men wraps around instead of overflowing.
        code += Weights[kindOf(piece)] << (colourOf(piece) == White ? 0 : 16);
        bits[piece] |= squareBit(square);
    }
    EXPECT_EQ(pos.zobristKey(), key);
    EXPECT_EQ(pos.pawnKey(), pawnKey);
    EXPECT_EQ(pos.materialCode(), static_cast<MaterialCode>(code));

    for (const Colour colour : {White, Black}) {
        SquareSet men = 0;
        int material = -9900;
        for (const PieceKind kind : {King, Queen, Rook, Bishop, Knight, Pawn}) {
            const PieceCode piece = pieceOf(colour, kind);
            int midgame = 0;
            int endgame = 0;
            for (const Square square : eachSquare(bits[piece])) {
                material += pieceWorth[piece];
                midgame += midgamePstByPiece[piece][square];
                endgame += endgamePstByPiece[piece][square];
            }
            men |= bits[piece];
            EXPECT_EQ(pos.pieceBits(piece), bits[piece]);
            EXPECT_EQ(pos.pstSumMidgame(piece), midgame);
            EXPECT_EQ(pos.pstSumEndgame(piece), endgame);
        }
        EXPECT_EQ(pos.pieces(colour), men);
        EXPECT_EQ(pos.material(colour), material);
        EXPECT_EQ(pos.pawnMaterial(colour), 100 * pos.count(colour, Pawn));
        EXPECT_EQ(pos.board(pos.king(colour)), pieceOf(colour, King));
    }
}

// Compares the men alone and leaves out keys, clocks and rights, since the lighter forms of making
// a move do not bring all of those up to date.
bool haveSameMen(const Position& a, const Position& b) {
    for (Square square = A1; square <= H8; ++square)
        if (a.board(square) != b.board(square))
            return false;
    for (int piece = WHITE_KING; piece <= BLACK_PAWN; ++piece)
        if (a.pieceBits(PieceCode(piece)) != b.pieceBits(PieceCode(piece)))
            return false;
    return a.whiteBits() == b.whiteBits() && a.blackBits() == b.blackBits();
}

} // namespace

TEST(Position, MovesUpdateRightsClocksAndEnPassant) {
    constexpr std::string_view Corners = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 5 9";
    // An en passant square appears only if an enemy pawn stands beside the one that moved: e4 from
    // the initial position gives none, f5 beside a pawn on e5 gives f6. Rxh8 costs both sides a
    // right, as one rook leaves its corner and the other is taken there. Two castlings take the
    // clock from 5 to 7 and the move number from 9 to 10.
    const struct {
        std::string_view start, moves, expected;
    } cases[] = {
        {TextIO::initialFen, "e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"},
        {"4k3/5p2/8/4P3/8/8/8/4K3 b - - 3 7", "f5", "4k3/8/8/4Pp2/8/8/8/4K3 w - f6 0 8"},
        {"4k3/5p2/8/4P3/8/8/8/4K3 b - - 3 7", "f5 Kd1", "4k3/8/8/4Pp2/8/8/8/3K4 b - - 1 8"},
        {"4k3/5p2/8/4P3/8/8/8/4K3 b - - 3 7", "f5 exf6", "4k3/8/5P2/8/8/8/8/4K3 b - - 0 8"},
        // The square is set even though the pawn beside it is pinned.
        {"k3r3/5p2/8/4P3/8/8/8/4K3 b - - 0 1", "f5", "k3r3/8/8/4Pp2/8/8/8/4K3 w - f6 0 2"},
        {Corners, "O-O O-O-O", "2kr3r/8/8/8/8/8/8/R4RK1 w - - 7 10"},
        {Corners, "Rb1 Kd7", "r6r/3k4/8/8/8/8/8/1R2K2R w K - 7 10"},
        {Corners, "Rxh8", "r3k2R/8/8/8/8/8/8/R3K3 b Qq - 0 9"},
        {"r3k2n/6P1/8/8/8/8/8/4K3 w kq - 5 9", "gxh8N", "r3k2N/8/8/8/8/8/8/4K3 b kq - 0 9"},
        {"4k3/8/8/8/8/8/4n3/R3K2R w KQ - 5 9", "Kxe2", "4k3/8/8/8/8/8/4K3/R6R b - - 0 9"},
    };
    for (const auto& [start, moves, expected] : cases)
        EXPECT_EQ(formatFen(positionAfter(moves, start)), expected) << moves;
}

TEST(Position, KeysAndSumsFollowRandomGames) {
    for (const Position& pos : randomGamePositions(10000)) {
        expectKeysAndSumsMatchBoard(pos);
        Position recomputed = pos;
        recomputed.recomputeKeys();
        EXPECT_EQ(recomputed, pos);
        // The checks above only record failures, so all mismatches of one position are printed
        // before this stops the test and names it.
        ASSERT_FALSE(HasFailure()) << formatFen(pos);
    }
}

TEST(Position, EveryFormOfMoveIsUndoneExactly) {
    for (const Position& before : randomGamePositions(4000)) {
        // One object serves all moves of the position, so whatever an undo leaves behind would
        // also upset the next move.
        Position pos = before;
        for (const Move& move : legalMoves(before)) {
            UndoRecord undo;
            pos.applyMove(move, undo);
            const Position after = pos;
            pos.undoMove(move, undo);
            // For en passant this is NO_PIECE, because the captured pawn does not stand on the
            // target square.
            EXPECT_EQ(undo.captured, before.board(move.to));
            EXPECT_EQ(pos, before);

            pos.applyMoveLight(move, undo);
            EXPECT_TRUE(haveSameMen(pos, after));
            EXPECT_EQ(pos.king(before.sideToMove()), after.king(before.sideToMove()));
            // The light form moves the men but leaves the turn where it was, unlike the two other
            // forms.
            EXPECT_EQ(pos.sideToMove(), before.sideToMove());
            pos.undoMoveLight(move, undo);
            EXPECT_EQ(pos, before);

            // The third form neither promotes nor moves the castling rook, so for such moves the
            // men must differ from the full result. En passant counts as plain, so there it has to
            // remove the pawn.
            const bool isPlain = move.promotion == NO_PIECE && !before.isCastling(move);
            PieceCode captured;
            pos.applyMoveSee(move, captured);
            EXPECT_EQ(haveSameMen(pos, after), isPlain);
            EXPECT_EQ(pos.sideToMove(), after.sideToMove());
            pos.undoMoveSee(move, captured);
            EXPECT_EQ(pos, before);

            // The predicted key is compared only where castling rights and en passant square stay
            // the same, as it is not expected to cover changes in them.
            if (isPlain && after.castleRights() == before.castleRights() &&
                after.enPassantSquare() == before.enPassantSquare()) {
                EXPECT_EQ(before.keyAfterMove(move), after.zobristKey());
            }
            ASSERT_FALSE(HasFailure()) << TextIO::moveToUci(move) << " in " << formatFen(before);
        }
    }
}

TEST(Position, NullMoveForfeitsEnPassantUntilUndone) {
    const Position before = parseFen("4k3/8/8/4Pp2/8/8/8/4K3 w - f6 0 8");
    Position pos = before;
    // The returned square is the one thing the caller must keep for the undo; the clock and the
    // move number do not change.
    const Square forfeited = pos.applyNullMove();
    EXPECT_EQ(pos, parseFen("4k3/8/8/4Pp2/8/8/8/4K3 b - - 0 8"));
    pos.undoNullMove(forfeited);
    EXPECT_EQ(pos, before);
}

TEST(Position, CountersAtTheEndsOfTheirRangeDoNotOverflow) {
    // The largest value stays put and the smallest still goes up by one. The undo must therefore
    // bring back stored values: subtracting one from a counter held at its maximum would come out
    // one too low.
    const std::pair<const char*, const char*> cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 b - - 2147483647 2147483647",
         "3k4/8/8/8/8/8/8/4K3 w - - 2147483647 2147483647"},
        {"4k3/8/8/8/8/8/8/4K3 b - - -2147483648 -2147483648",
         "3k4/8/8/8/8/8/8/4K3 w - - -2147483647 -2147483647"},
    };
    for (const auto& [before, after] : cases) {
        Position pos = parseFen(before);
        UndoRecord undo;
        pos.applyMove({E8, D8}, undo);
        EXPECT_EQ(formatFen(pos), after);
        pos.undoMove({E8, D8}, undo);
        EXPECT_EQ(formatFen(pos), before);
    }
}

TEST(Position, ClockEntersTheKeyAsTheDrawComesNear) {
    constexpr int None = -1;
    // From 40 plies the entry is the clock divided by ten, so 40 and 49 share entry 4. From 80
    // each ply has its own, and everything past 100 uses entry 100.
    const std::pair<int, int> cases[] = {{-50, None}, {39, None}, {40, 4},    {49, 4},
                                         {79, 7},     {80, 80},   {100, 100}, {2147483647, 100}};
    Position pos;
    for (const auto& [clock, entry] : cases) {
        pos.setReversiblePlies(clock);
        // XOR with the plain key cancels all but the term for the clock. Its highest index is 858
        // + 100 = 958, the last key there is.
        EXPECT_EQ(pos.clockAdjustedKey() ^ pos.zobristKey(),
                  entry == None ? 0 : Position::zobristRndKey(858 + entry))
            << clock;
    }
}

TEST(Position, RandomKeysAreDistinct) {
    EXPECT_EQ(std::set(zobristRndKeys.begin(), zobristRndKeys.end()).size(), 959u);
}

TEST(PositionDeathTest, RandomKeyIndexMustBeInRange) {
    EXPECT_EQ(Position::zobristRndKey(958), zobristRndKeys[958]);
    EXPECT_DEATH(Position::zobristRndKey(-1), "rndNo >= 0");
    // The expected message is a regular expression, so the parentheses of the condition are
    // escaped.
    EXPECT_DEATH(Position::zobristRndKey(959), "rndNo < \\(int\\)COUNT_OF\\(zobristRndKeys\\)");
}

TEST(Position, MaterialCodeTellsAllGameMaterialApart) {
    std::set<U32> codes;
    for (int queens = 0; queens <= 9; ++queens)
        for (int rooks = 0; rooks <= 10; ++rooks)
            for (int bishops = 0; bishops <= 10; ++bishops)
                for (int knights = 0; knights <= 10; ++knights) {
                    // Men beyond the starting set must each have cost a pawn: three queens and
                    // three rooks make 2 + 1 promotions, which leaves room for five pawns at most.
                    // Above eight promotions the inner loop does not run.
                    const int promoted = std::max(queens - 1, 0) + std::max(rooks - 2, 0) +
                                         std::max(bishops - 2, 0) + std::max(knights - 2, 0);
                    for (int pawns = 0; pawns + promoted <= 8; ++pawns) {
                        const std::string name = std::string(queens, 'Q') + std::string(rooks, 'R') +
                                                 std::string(bishops, 'B') + std::string(knights, 'N') +
                                                 std::string(pawns, 'P');
                        ASSERT_TRUE(codes.insert(materialCodeOf(name)).second) << name;
                        // Men named after the v belong to Black, so this is the same material on
                        // the other side.
                        ASSERT_EQ(swapColours(materialCodeOf(name)), materialCodeOf('v' + name)) << name;
                    }
                }
    // The greatest code belongs to nine queens and two each of the rest: 53127 + 18 + 1534 + 182.
    // It stays below 65536, so one side's game material never spills into the other's half.
    EXPECT_EQ(*codes.rbegin(), 54861u);
}

TEST(Position, ImpossibleMaterialIsKeptTrackOfAndRecognised) {
    // Each side's 23 queens alone weigh 135769, far more than its sixteen bits hold, yet the
    // running code must still match the one worked out afresh.
    const Position crowded =
        parseFen("kqqqqqqq/qqqqqqqq/qqqqqqqq/pppppppp/PPPPPPPP/QQQQQQQQ/QQQQQQQQ/KQQQQQQQ w");
    expectKeysAndSumsMatchBoard(crowded);
    EXPECT_FALSE(crowded.hasGameMaterial());
    // Black's nine queens use up all eight promotions and no pawn is left, which is just possible.
    // In the next case three knights beside eight pawns are one man too many.
    EXPECT_TRUE(parseFen("kqqqqqqq/qqrrbbnn/8/8/8/8/PPPPPPPP/KN6 w").hasGameMaterial());
    EXPECT_FALSE(parseFen("k7/8/8/8/8/8/PPPPPPPP/KNNN4 w").hasGameMaterial());
}

TEST(Position, PackedLayout) {
    PackedPosition packed;
    parseFen("r3k3/8/8/4Pp2/8/8/8/4K2R w Kq f6 300 70000").pack(packed);
    // Each of the first four words holds two ranks with four bits a square, the a-file highest:
    // 0x00001003 is the king on e1 and the rook on h1. In the last word 0x1170 is move number
    // 70000 cut to sixteen bits, 0x2C is clock 300 cut to eight, and 0x2D is f6, square 45. The
    // side to move and the castling rights sit above them.
    const PackedPosition expected = {0x0000100300000000, 0, 0x00006C0000000000, 0x0000000090007000,
                                     0x162D2C1170};
    EXPECT_EQ(packed, expected);
}

TEST(Position, SurvivesPacking) {
    Position unpacked; // used again and again, so that anything left over shows
    for (const Position& pos : randomGamePositions(10000)) {
        PackedPosition packed;
        pos.pack(packed);
        unpacked.unpack(packed);
        ASSERT_EQ(unpacked, pos) << formatFen(pos);
    }
}

/*
 * Holds the move generators to published path counts, to exact move lists and to the outcome of
 * making each move on a copied position. Tables name a generator by function pointer, and a helper
 * runs it into a fresh list. The two tests that compare properties walk one shared set of
 * positions, random games joined by rare cases. Lists are compared mainly as coordinate text, so
 * move scores play no part there.
 */
#include "chess/moveGenerator.h"

#include "support/environment.h"
#include "support/positions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace MoveGenerator;
using TextIO::formatFen;
using TextIO::moveToUci;
using TextIO::parseFen;

namespace {

using Generator = void (*)(const Position&, MoveList&);

MoveList generated(Generator generate, const Position& pos) {
    MoveList moves;
    generate(pos, moves);
    return moves;
}

// Takes the position by value, so the caller's own stays as it was and needs no undo.
Position after(Position pos, const Move& move) {
    pos.applyMove(move);
    return pos;
}

/// For comparing lists whose order differs.
std::vector<std::string> sorted(const MoveList& moves) {
    // Sorting keeps duplicates, so a move generated twice still makes two lists differ.
    std::vector<std::string> texts = splitWords(movesToUci(moves));
    std::ranges::sort(texts);
    return texts;
}

/// Random games, and for both colours what they seldom run into.
std::vector<Position> testPositions() {
    std::vector<Position> positions = randomGamePositions(10000);
    for (const char* fen : {
             "8/8/8/K2pP2r/8/8/8/7k w - d6",  // en passant exposes the own king along the rank
             "8/8/8/k2pP2R/8/8/8/7K w - d6",  // or the other king,
             "k7/8/8/3pP3/8/8/6B1/7K w - d6", // or that one along the victim's diagonal
             "8/8/8/3pP3/2K5/8/8/7k w - d6",  // en passant takes the checker
             "5k2/8/8/8/8/8/8/4K2R w K",      // castling checks along the file
             "8/8/8/8/8/8/8/R3K2k w Q",       // or through the king's square
             "8/4P3/8/8/8/8/8/K3k3 w",        // a promotion checks through the pawn's square
             "4r2k/8/8/8/1b6/8/3N4/4K3 w",    // a pinned piece cannot block
             "4r2k/8/8/8/8/5n2/6B1/R3K3 w Q", // double check
         }) {
        positions.push_back(parseFen(fen));
        // back() is the position just added, so the nine FENs give eighteen positions.
        positions.push_back(colourFlipped(positions.back()));
    }
    return positions;
}

} // namespace

TEST(MoveGenerator, PublishedPathCounts) {
    // Depth 0 counts the empty path, so it gives 1 and not the 20 first moves of the initial
    // position.
    const struct {
        std::string_view fen;
        int depth;
        U64 paths;
    } cases[] = {
        {TextIO::initialFen, 0, 1},
        {TextIO::initialFen, 4, 197281},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 9467},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 0 1", 3, 62379},
        {"R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 3, 19073},
    };
    for (const auto& [fen, depth, paths] : cases) {
        Position pos = parseFen(fen);
        EXPECT_EQ(perft(pos, depth), paths) << fen;
    }
}

// ZANDOR_PERFT_FILE names a file of published counts: lines of a FEN, a depth and the count, separated by
// ";", and comment lines that begin with "#".
TEST(MoveGenerator, EveryCountOfTheReferenceFile) {
    const std::string path = environment("ZANDOR_PERFT_FILE");
    if (path.empty())
        GTEST_SKIP() << "ZANDOR_PERFT_FILE is not set";
    std::ifstream file(path);
    // A file that is named but cannot be opened is a failure, while an unset variable only skips
    // the test.
    ASSERT_TRUE(file) << "cannot read " << path;

    // Without this count, a file of nothing but comments would pass with no position tried.
    int counts = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#'))
            continue;
        const auto firstSeparator = line.find(';');
        // If the first separator is missing, npos + 1 wraps to 0 and this search fails as well, so
        // the one assertion on secondSeparator covers both.
        const auto secondSeparator = line.find(';', firstSeparator + 1);
        int depth = 0;
        U64 paths = 0;
        ASSERT_NE(secondSeparator, line.npos) << line;
        // The text passed runs on to the end of the line, such as "3;97862", so this relies on
        // stringToNumber stopping at the separator.
        ASSERT_TRUE(stringToNumber(line.substr(firstSeparator + 1), depth)) << line;
        std::istringstream(line.substr(secondSeparator + 1)) >> paths;
        Position pos = parseFen(line.substr(0, firstSeparator));
        // A wrong count lets the later lines run, whereas a malformed line ends the test at once.
        EXPECT_EQ(perft(pos, depth), paths) << line;
        ++counts;
    }
    EXPECT_GT(counts, 0) << path << " holds no counts";
}

// The search takes the first of equally good moves, so the order shapes every search.
TEST(MoveGenerator, OrderOfMoves) {
    // The lists are those before any legality test: in the last row e1e2 stays on the open file of
    // the rook on e8, and e1d2 steps onto a square the knight on f3 covers. The rows for captures
    // and capturesAndChecks hold promotions to queen and knight only.
    const struct {
        Generator generate;
        std::string_view fen, expected;
    } cases[] = {
        {allMoves, TextIO::initialFen,
         "b1a3 b1c3 g1f3 g1h3 a2a3 b2b3 c2c3 d2d3 e2e3 f2f3 g2g3 h2h3 a2a4 b2b4 c2c4 d2d4 e2e4 f2f4 g2g4 "
         "h2h4"},
        {allMoves, "r3k2r/p6p/P6P/8/8/8/8/2K4n b kq",
         "a8b8 a8c8 a8d8 h8f8 h8g8 e8d7 e8e7 e8f7 e8d8 e8f8 e8g8 e8c8 h1f2 h1g3"},
        {allMoves, "bq5k/ppp4p/PPP4P/8/8/8/8/K7 b", "b8c8 b8d8 b8e8 b8f8 b8g8 h8g7 h8g8 b7a6 c7b6 a7b6 b7c6"},
        {allMoves, "k7/4p3/8/8/8/8/1p6/N1N4K b",
         "a8a7 a8b7 a8b8 b2b1q b2b1n b2b1r b2b1b e7e6 e7e5 b2a1q b2a1n b2a1r b2a1b b2c1q b2c1n b2c1r b2c1b"},
        {captures, "r1n4k/1P6/8/3pP1p1/1p6/8/p3b3/QRB1K1N1 w - d6",
         "a1a2 b1b4 c1g5 g1e2 e1e2 b7b8q b7b8n b7a8q b7a8n e5d6 b7c8q b7c8n"},
        // Castling is offered, and the knight before the rook may go anywhere.
        {capturesAndChecks, "7k/1P6/8/3pP3/8/8/7N/1B2K2R w K d6", "e1g1 h2f1 h2f3 h2g4 e5d6 b7b8q b7b8n"},
        {capturesAndChecks, "8/P7/7p/4k1P1/8/5P2/3P3K/1N4B1 w", "g1d4 g5h6 a7a8q a7a8n f3f4 d2d4"},
        {evasions, "k7/8/8/b7/8/1P6/Q1P3PP/RNB1K2R w K",
         "a2a5 c1d2 e1d1 e1f1 e1d2 e1e2 e1f2 b1d2 b1c3 c2c3 b3b4"},
        {evasions, "4r2k/8/8/8/8/5n2/6B1/R3K3 w Q", "e1d1 e1f1 e1d2 e1e2 e1f2"},
    };
    // The text is compared unsorted, so the right moves in another order fail.
    for (const auto& [generate, fen, expected] : cases)
        EXPECT_EQ(movesToUci(generated(generate, parseFen(fen))), expected) << fen;
}

TEST(MoveGenerator, CastlingNeedsItsMenAtHomeAndASafePath) {
    // A rook on f8 covers f1, which the king crosses, so e1g1 is not even offered. A rook on g8
    // covers only the target g1, so the move is offered and falls at the legality step. A rook on
    // b8 does no harm, as the king never crosses b1. The last two rows claim rights without the
    // rooks or the king at home.
    const struct {
        std::string_view fen, offered, legal;
    } cases[] = {
        {"4kr2/8/8/8/8/8/8/R3K2R w KQ", "e1c1", "e1c1"},
        {"4k1r1/8/8/8/8/8/8/R3K2R w KQ", "e1g1 e1c1", "e1c1"},
        {"1r2k3/8/8/8/8/8/8/R3K2R w KQ", "e1g1 e1c1", "e1g1 e1c1"},
        {"1k2r3/8/8/8/8/8/8/R3K2R w KQ", "", ""},
        {"4k3/8/8/8/8/8/8/RN2K2R w Q", "", ""},
        {"4k3/8/8/8/8/8/8/n3K2B w KQ", "", ""},
        {"k7/8/8/8/8/8/4K3/4N2R w K", "", ""},
    };
    const Move castlings[] = {{E1, G1}, {E1, C1}};
    for (const auto& [fen, offered, legal] : cases) {
        Position pos = parseFen(fen);
        MoveList moves = generated(allMoves, pos);
        // Keeps the generator's order, which is why the expected text has e1g1 before e1c1.
        moves.keepOnly(castlings);
        EXPECT_EQ(movesToUci(moves), offered) << fen;
        dropIllegalMoves(pos, moves);
        EXPECT_EQ(movesToUci(moves), legal) << fen;
    }
}

TEST(MoveGenerator, TestsOfAMoveAgreeWithMakingIt) {
    for (const Position& original : testPositions()) {
        // The tests of a move work on this copy, and the comparison with the original at the end
        // shows anything they leave changed.
        Position pos = original;
        MoveList moves = generated(allMoves, pos);
        std::vector<Move> legal;
        for (const Move& move : moves) {
            const Position made = after(pos, move);
            // After the move the opponent is to move, so a king that can be taken means the move
            // was illegal.
            const bool isLegal = !canCaptureKing(made);
            ASSERT_EQ(isLegalMove(pos, move, kingInCheck(pos)), isLegal)
                << moveToUci(move) << " in " << formatFen(pos);
            // Illegal moves too, as the search asks before it tests legality; but a king that steps next to
            // the other gives no check.
            if (isLegal || kindOf(pos.board(move.from)) != King) {
                ASSERT_EQ(isCheckingMove(pos, move), kingInCheck(made))
                    << moveToUci(move) << " in " << formatFen(pos);
            }
            if (isLegal)
                legal.push_back(move);
        }
        dropIllegalMoves(pos, moves);
        // Compares element by element, so filtering must also keep the order in which the moves
        // were generated.
        ASSERT_TRUE(std::ranges::equal(moves, legal)) << formatFen(pos);
        ASSERT_EQ(pos, original);
    }
}

TEST(MoveGenerator, SpecialGeneratorsAgreeWithAllMoves) {
    for (Position pos : testPositions()) {
        const auto isTactical = [&](const Move& move) {
            return pos.isCapture(move) || pos.isEnPassant(move) || move.promotion != NO_PIECE;
        };
        MoveList candidates = generated(allMoves, pos);
        // The special generators leave out promotions to rook and bishop, so the reference list
        // drops them too. Moves without a promotion pass, since NO_PIECE is of neither kind.
        candidates.keepIf(
            [](const Move& m) { return kindOf(m.promotion) != Rook && kindOf(m.promotion) != Bishop; });

        MoveList tactical = candidates;
        tactical.keepIf(isTactical);
        ASSERT_EQ(sorted(generated(captures, pos)), sorted(tactical)) << formatFen(pos);

        // This generator may add quiet moves, but nothing twice and nothing that allMoves lacks.
        const MoveList forcing = generated(capturesAndChecks, pos);
        // Keeps the moves the generator must give plus those it gave by choice. A missed capture
        // or check then makes this list the longer one, and a repeated or foreign move makes the
        // generator's list the longer one.
        candidates.keepIf(
            [&](const Move& m) { return isTactical(m) || isCheckingMove(pos, m) || forcing.contains(m); });
        ASSERT_EQ(sorted(forcing), sorted(candidates)) << formatFen(pos);

        if (kingInCheck(pos)) {
            MoveList escapes = generated(evasions, pos);
            dropIllegalMoves(pos, escapes);
            // Unsorted on purpose: once the illegal moves are gone, the evasions must match
            // legalMoves in order as well.
            ASSERT_EQ(movesToUci(escapes), movesToUci(legalMoves(pos))) << formatFen(pos);
        }
    }
}

TEST(MoveGenerator, AFullListTakesNoMoreMoves) {
    const Position pos = parseFen("knQQQQQQ/ppQ4Q/QQ5Q/Q6Q/Q6Q/Q6Q/Q6Q/QQQQQQQK w");
    // The array follows the list in memory, so a write past the list's end would land in it. This
    // needs a default Move to equal NO_MOVE.
    struct {
        MoveList moves;
        Move beyond[32];
    } guarded;
    allMoves(pos, guarded.moves);
    // Reaching the capacity shows that the position has enough moves to fill the list, without
    // which the check of the guard would prove nothing.
    EXPECT_EQ(guarded.moves.count, MoveList::CAPACITY);
    EXPECT_EQ(guarded.beyond[0], NO_MOVE);
}

TEST(MoveList, KeepOnlyKeepsItsOwnOrderAndIgnoresScores) {
    MoveList moves = legalMoves(parseFen(TextIO::initialFen));
    // e2e4 matches despite its score of 17, e2e5 is not in the list and changes nothing, and a2a3
    // with a promotion is a different move from plain a2a3.
    moves.keepOnly(std::vector<Move>{{E2, E4, NO_PIECE, 17}, {E2, E5}, {G1, F3}, {A2, A3, WHITE_QUEEN}});
    EXPECT_EQ(movesToUci(moves), "g1f3 e2e4");
    moves.keepOnly({});
    EXPECT_TRUE(moves.empty());
}

TEST(Move, PacksIntoSixteenBits) {
    // The low six bits hold the from square, the next six the to square and the top four the
    // promotion. For h8h7 that is 63 + 55 * 64 = 0x0DFF; for g2h1 it is 14 + 7 * 64 = 0x1CE, with
    // the knight's code 11 on top giving 0xB1CE.
    const std::pair<Move, int> cases[] = {
        {NO_MOVE, 0}, {{H8, H7}, 0x0DFF}, {{G2, H1, BLACK_KNIGHT, 5}, 0xB1CE}};
    for (const auto& [move, packed] : cases) {
        EXPECT_EQ(move.pack(), packed);
        // The score has no room in the sixteen bits, so the last case passes only because equality
        // ignores it.
        EXPECT_EQ(Move::unpack(packed), move);
    }
}

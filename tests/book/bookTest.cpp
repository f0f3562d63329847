/*
 * Tests the opening book at three levels: the encoding of a line of moves as bytes, the table of
 * text lines, and the moves that the finished book lists and picks. Most tests name a position by
 * the moves that lead to it, which after() plays from the initial position. The book object and
 * its random generator are shared by the tests, so the one that predicts picks has to reseed the
 * generator first.
 */
#include "book/book.h"

#include "chess/textio.h"
#include "util/strings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const Book book(false);

Position after(std::string_view moves) {
    Position pos = TextIO::parseFen(TextIO::initialFen);
    // Each text is read in the position reached so far, so a move must be played before the next
    // is read.
    for (const std::string& text : splitWords(moves))
        pos.applyMove(TextIO::textToMove(pos, text));
    return pos;
}

TEST(Book, CompilesALineToBigEndianWords) {
    std::vector<U8> bytes;
    ASSERT_TRUE(Book::compileLine("e4 e5 Nf3 d6?", bytes));
    // A word is from + 64 * to, high byte first: e2 is 12 and e4 is 28, so 12 + 28 * 64 = 0x070C.
    // "d6?" gives 51 + 43 * 64 = 0x0AF3, and its mark sets the top bit, making 0x8AF3. A zero word
    // closes the line.
    EXPECT_EQ(bytes, (std::vector<U8>{0x07, 0x0C, 0x09, 0x34, 0x05, 0x46, 0x8A, 0xF3, 0, 0}));

    bytes.clear();
    ASSERT_TRUE(Book::compileLine("a4 b5 axb5 a6 bxa6 Bb7 axb7 Nc6 bxa8N", bytes));
    // The ninth move fills bytes 16 and 17. The promotion code starts at bit 12, and the knight's
    // 4 leaves the top bit free for the mark.
    EXPECT_EQ(bytes[16] << 8 | bytes[17], B7 | A8 << 6 | 4 << 12);

    bytes.clear();
    EXPECT_FALSE(Book::compileLine("e4 e4", bytes));
    // The moves before the bad one stay in the output, with no closing zero word.
    EXPECT_EQ(bytes, (std::vector<U8>{0x07, 0x0C}));
}

TEST(Book, PromotionsSurviveTheirCode) {
    for (const Colour colour : {White, Black}) {
        for (const PieceKind kind : {Queen, Rook, Bishop, Knight}) {
            const PieceCode piece = pieceOf(colour, kind);
            EXPECT_EQ(Book::promotionPiece(Book::promotionCode(piece), colour == White), piece);
        }
        EXPECT_EQ(Book::promotionCode(pieceOf(colour, Pawn)), 0);
        EXPECT_EQ(Book::promotionPiece(0, colour == White), NO_PIECE);
        EXPECT_EQ(Book::promotionPiece(5, colour == White), NO_PIECE);
    }
}

// The reader is lenient, so a slip such as "Bxc4" for "Bc4" would go unnoticed otherwise.
TEST(Book, EveryLineIsInStandardNotation) {
    EXPECT_EQ(Book::bookLines.size(), 297u);
    for (const std::string_view line : Book::bookLines) {
        Position pos = after("");
        for (std::string& text : splitWords(line)) {
            // moveToText writes no marks, so they must go before the texts are compared.
            std::erase(text, '?');
            const Move move = TextIO::textToMove(pos, text);
            ASSERT_FALSE(move.isNone()) << text << " in " << line;
            EXPECT_EQ(TextIO::moveToText(pos, move, false), text) << line;
            pos.applyMove(move);
        }
    }
}

// Interfaces and tests elsewhere quote these lines by their place in the table.
TEST(Book, KeepsTheQuotedLinesInPlace) {
    const std::pair<std::size_t, std::string_view> quoted[] = {
        {0, "e4 e5 Nf3 d6? d4 exd4 Nxd4 Nf6 Nc3 Be7 Bf4 O-O Qd2 d5 exd5 Nxd5 Nxd5 Qxd5 Nb5 Qe4+"},
        {3, "e4 e5 d4? exd4 c3 dxc3 Bc4? cxb2 Bxb2 d5 Bxd5 Nf6 Bxf7+ Kxf7 Qxd8 Bb4+"},
        {256, "Nf3 Nf6 d4"},
        {262, "g3? g6 Bg2 Bg7 c4 Nf6 Nc3 O-O Nf3 d6? d4 Nbd7 O-O e5 e4"},
    };
    for (const auto& [index, line] : quoted)
        EXPECT_EQ(Book::bookLines[index], line) << index;
}

TEST(Book, CountsUnmarkedMovesInOrderOfAppearance) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "e4(175) Nf3(17) d4(62) c4(21) "}, // two more lines begin with "Nf3?"
        {"e4", "e5(73) c5(45) e6(20) c6(14) "},
        {"e4 e5 Nf3", "Nc6(50) "},
        {"g3", "g6(2) d5(3) Nf6(2) e5(2) "}, // reached through marked moves only
        {"a4", ""},
    };
    for (const auto& [moves, expected] : cases)
        EXPECT_EQ(book.listMoves(after(moves)), expected) << moves;
}

TEST(Book, KnowsAPositionByAnyMoveOrder) {
    // Without this check, two empty lists would make the comparison below pass.
    EXPECT_NE(book.listMoves(after("Nf3 Nc6 e4 e5")), "");
    EXPECT_EQ(book.listMoves(after("Nf3 Nc6 e4 e5")), book.listMoves(after("e4 e5 Nf3 Nc6")));
}

TEST(Book, PicksByWeight) {
    const Position start = after("");
    book.listMoves(start); // builds the book, which reseeds
    Book::random.reseed(1);
    // With the same seed it foretells every draw of the book, provided that pickMove makes exactly
    // one nextBelow(8841) call each time.
    RandomGenerator twin(1);

    // Each key is the first draw past its move's range, which is why upper_bound finds the move:
    // 4811 still gives e4, and 4812 gives Nf3.
    const std::map<U64, std::string> moveByEndOfRange = {
        {4812, "e4"}, {5650, "Nf3"}, {7860, "d4"}, {8841, "c4"}};
    for (int i = 0; i < 20000; ++i) {
        Move move;
        book.pickMove(start, move);
        ASSERT_EQ(TextIO::moveToText(start, move, false),
                  moveByEndOfRange.upper_bound(twin.nextBelow(8841))->second);
    }
}

TEST(Book, HasNoMoveForAnUnknownPosition) {
    // Starts as a real move, so the test shows that pickMove overwrites it when it finds nothing.
    Move move{E2, E4};
    book.pickMove(after("a4"), move);
    EXPECT_EQ(move, NO_MOVE);
}

} // namespace

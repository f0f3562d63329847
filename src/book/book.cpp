/*
 * Turns the text lines of the book into 16-bit words, replays these from the initial position and
 * counts the moves met in each position under its Zobrist key. Both queries, pickMove and
 * listMoves, first call build, which does its work once and returns at once afterwards. The words
 * travel through a byte buffer, high byte first, so the functions that write and read them must
 * agree on the layout. The map, the counters and the random generator are static, which is why
 * const methods can fill them.
 */
#include "book/book.h"

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "util/clock.h"
#include "util/output.h"
#include "util/strings.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <iomanip>

namespace {

// A compiled move is a 16-bit word: from + 64 * to + 4096 * promotion code, and the mark.
constexpr int MarkedBit = 0x8000;
// No move is encoded as 0, since that would need the same square for "from" and "to".
constexpr int EndOfLine = 0;

// The index in this array is the promotion code. Encoding and decoding both go through it, so they
// stay each other's inverse when the order changes.
constexpr std::array KindByPromotionCode = {NoKind, Queen, Rook, Bishop, Knight};

// Bits 0 to 5 hold "from", bits 6 to 11 "to" and bits 12 to 14 the promotion code. From 12 to 28
// without promotion gives 12 + 28 * 64 = 1804; promotion to a queen would add 4096.
int encodeMove(const Move& move) {
    return move.from | move.to << 6 | Book::promotionCode(move.promotion) << 12;
}

// The masks cut out each field, so the word may still carry its mark: 1804 gives 1804 & 63 = 12
// and 1804 >> 6 = 28. The side to move must be supplied because the word holds only the kind of
// the promoted piece, not its colour.
Move decodeMove(int word, bool whiteToMove) {
    return {word & 63, word >> 6 & 63, Book::promotionPiece(word >> 12 & 7, whiteToMove)};
}

// The high byte goes first, as build expects: 1804 becomes the bytes 7 and 12.
void appendWord(std::vector<U8>& bytes, int word) {
    bytes.push_back(static_cast<U8>(word >> 8));
    bytes.push_back(static_cast<U8>(word));
}

} // namespace

// Draws in two passes over the same entries: the first adds up their weights, the second finds the
// entry in whose share a random ticket falls.
void Book::pickMove(const Position& pos, Move& out) const {
    build();
    // Set before the early returns, so that the caller gets the empty move and not an old value
    // when nothing is picked.
    out = NO_MOVE;
    const std::span<const BookMove> entries = entriesFor(pos);
    if (entries.empty())
        return;

    const MoveList legalMoves = MoveGenerator::legalMoves(pos);
    int totalWeight = 0;
    for (const BookMove& entry : entries) {
        if (!legalMoves.contains(entry.move))
            return; // The entries are those of another position with the same key.
        totalWeight += entryWeight(entry.count);
    }

    // The sum is above zero here, because there is at least one entry and each weighs at least 1.
    // With counts 16 and 1 the weights are 801 and 101: of the 902 tickets, 0 to 800 pick the
    // first move and 801 to 901 the second.
    int ticket = static_cast<int>(random.nextBelow(totalWeight));
    for (const BookMove& entry : entries) {
        ticket -= entryWeight(entry.count);
        // The ticket starts below the sum of all weights, so it drops below zero at the last entry
        // at the latest.
        if (ticket < 0) {
            out = entry.move;
            return;
        }
    }
}

// Entries come in their stored order, not sorted by count. A position outside the book gives an
// empty text.
std::string Book::listMoves(const Position& pos) const {
    build();
    std::string text;
    for (const BookMove& entry : entriesFor(pos))
        text += concat(TextIO::moveToText(pos, entry.move, false), '(', entry.count, ") ");
    return text;
}

// Computes 100 * count^(3/4) + 1, cut to a whole number. Count 1 gives 101 and count 16 gives 4 *
// 2 * 100 + 1 = 801, so sixteen times the lines make a move only about eight times as likely.
int Book::entryWeight(int count) {
    const double root = std::sqrt(count);
    return static_cast<int>(std::sqrt(root) * root * 100 + 1);
}

// Replays the line while reading it, since a text such as "Nf3" can be resolved to its squares
// only in the position where it is played.
bool Book::compileLine(std::string_view line, std::vector<U8>& out) {
    Position pos = TextIO::parseFen(TextIO::initialFen);
    for (std::string& text : splitWords(line)) {
        // The mark is the book's own sign and is taken off before the move is read: "d6?" is read
        // as "d6".
        const bool marked = text.ends_with('?');
        if (marked)
            text.pop_back();
        const Move move = TextIO::textToMove(pos, text);
        if (move.isNone())
            return false;
        // The largest promotion code is 4, so a move stays below 5 * 4096 = 20480 and never
        // reaches the bit of the mark.
        appendWord(out, encodeMove(move) | (marked ? MarkedBit : 0));
        // A marked move is played like any other, or the answers after it would be read in the
        // wrong position.
        pos.applyMove(move);
    }
    // Tells build to go back to the initial position before the next line.
    appendWord(out, EndOfLine);
    return true;
}

// Looks at the kind only, so both colours share a code: queen 1, rook 2, bishop 3, knight 4. A
// kind that is not in the array gives 0, the code for no promotion.
int Book::promotionCode(PieceCode piece) {
    const auto kind = std::ranges::find(KindByPromotionCode, kindOf(piece));
    return kind == KindByPromotionCode.end() ? 0 : static_cast<int>(kind - KindByPromotionCode.begin());
}

// The inverse of promotionCode for the given side. Three bits can also hold 5 to 7, which name no
// kind and give no piece, as 0 does.
PieceCode Book::promotionPiece(int code, bool whiteToMove) {
    if (code <= 0 || code >= std::ssize(KindByPromotionCode))
        return NO_PIECE;
    return pieceOf(whiteToMove ? White : Black, KindByPromotionCode[code]);
}

// Fills the shared map from the compiled lines. A count of -1 means that this has not happened
// yet; any other value ends the call at once, for every Book object.
void Book::build() const {
    if (entryCount >= 0)
        return;
    const S64 startTime = nowMillis();
    bookMap.clear();
    random.reseed(nowMillis());
    // Must come before the replay: countMove adds to this number, and starting from -1 would leave
    // the total one too low.
    entryCount = 0;

    std::vector<U8> bytes;
    compileAllLines(bytes);

    const Position start = TextIO::parseFen(TextIO::initialFen);
    Position pos = start;
    // The step of 2 cannot run past the end, because bytes are appended only in pairs.
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const int word = bytes[i] << 8 | bytes[i + 1];
        if (word == EndOfLine) {
            pos = start;
            continue;
        }
        // The colour of a promoted piece comes from the position reached so far, so decoding
        // depends on all earlier moves of the line having been applied.
        const Move move = decodeMove(word, pos.whiteToMove());
        // A move is counted under the position in which it is played, so this comes before
        // applyMove. A marked move is left out of the map but still applied, which is how the
        // answers to it get their entries.
        if (!(word & MarkedBit))
            countMove(pos, move);
        pos.applyMove(move);
    }

    if (verbose)
        printLine("Book moves:", entryCount, " (parse time:", std::fixed, std::setprecision(3),
                  (nowMillis() - startTime) / 1000.0, ')');
}

// Appends all lines to one buffer, in the order of bookLines.
void Book::compileAllLines(std::vector<U8>& out) {
    for (std::size_t i = 0; i < bookLines.size(); ++i) {
        // The result is kept in a variable so that the line is still compiled when NDEBUG removes
        // the assert.
        const bool lineIsValid = compileLine(bookLines[i], out);
        // The index counts from 0. It is printed before the assert so that a debug build names the
        // line before it stops.
        if (!lineIsValid)
            printLine("Book parse error, line:", i);
        assert(lineIsValid);
    }
}

// The first play in a position adds an entry with count 1; a repeat only raises that entry's
// count. Two lines that both start with e4 thus give one entry with count 2 and add 1 to
// entryCount.
void Book::countMove(const Position& pos, const Move& move) {
    // The subscript creates an empty list for a new position. It is filled below in the same call,
    // so no list in the map stays empty.
    std::vector<BookMove>& entries = bookMap[pos.zobristKey()];
    if (const auto entry = std::ranges::find(entries, move, &BookMove::move); entry != entries.end()) {
        ++entry->count;
    } else {
        entries.push_back({move, 1});
        ++entryCount;
    }
}

// The result is a view of the list inside the map, not a copy, so it must not be used after that
// list has changed.
std::span<const BookMove> Book::entriesFor(const Position& pos) {
    // A lookup with find leaves the map as it is, whereas the subscript would add an empty list
    // for every position asked about.
    const auto found = bookMap.find(pos.zobristKey());
    if (found == bookMap.end())
        return {};
    return found->second;
}

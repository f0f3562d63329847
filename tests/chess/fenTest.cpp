/*
 * Tests the FEN reader mostly by writing its result back, which shows both what was understood and
 * how it is normalised. Tables of cases fix the error messages, the tolerated oddities and the
 * fate of the en passant square. Positions from random games then have to survive the round trip,
 * and randomly damaged texts must either be refused or give a position on which moves can be
 * played and taken back.
 */
#include "chess/textio.h"

#include "support/positions.h"

#include <gtest/gtest.h>

using namespace TextIO;

namespace {

/// The FEN as it is written back, or the message that it raises.
std::string readBack(std::string_view fen) {
    // A reading and a refusal both come back as text, so one comparison covers either. Any other
    // exception escapes and fails the test.
    try {
        return formatFen(parseFen(fen));
    } catch (const ChessParseError& error) {
        return error.what();
    }
}

} // namespace

TEST(Fen, MalformedTextsRaiseTheirMessage) {
    // Some cases fix the order of the checks: a pawn on the last rank is reported even when the
    // side is missing, but the side is checked before the kings are counted. In "white" the "w" is
    // the side and the rest is read as castling flags. A tab does not end the board.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Invalid side"},
        {"4k3/8/8/8/8/8/8/4K3", "Invalid side"},
        {"4k3/8/8/8/8/8/8/4K3   ", "Invalid side"},
        {"4k3/8/8/8/8/8/8/8/4K3 w", "Too many rows"},
        {"4k3/8/8/8/8/8/8/4K3P w", "Too many columns"},
        {"4k2P/8/8/8/8/8/8/4K3 w", "Pawn on first/last rank"},
        {"4k3/8/8/8/8/8/8/4K2p", "Pawn on first/last rank"},
        {"4k3/8/8/8/8/8/8/4K2X w", "Invalid piece"},
        {"4k3/9/8/8/8/8/8/4K3 w", "Invalid piece"},
        {"4k3/8/8/8/8/8/8/4K3\tw", "Invalid piece"},
        {"4k3/8/8/8/8/8/8/4K3 w KX", "Invalid castling flags"},
        {"4k3/8/8/8/8/8/8/4K3 white", "Invalid castling flags"},
        {"4k3/8/8/8/8/8/8/4K3 w - e", "Invalid en passant square"},
        {" w", "White must have exactly one king"},
        {"4k3/8/8/8/8/8/8/3KK3 w", "White must have exactly one king"},
        {"8/8/8/8/8/8/8/4K3 w", "Black must have exactly one king"},
        {"3kk3/8/8/8/8/8/8/4K3 w", "Black must have exactly one king"},
        {"4k3/8/8/8/8/8/8/4R1K1 w", "King capture possible"},
        {"8/8/8/8/8/8/4k3/4K3 b", "King capture possible"},
    };
    for (const auto& [fen, message] : cases)
        EXPECT_EQ(readBack(fen), message) << fen;
}

TEST(Fen, UnusualTextsAreAccepted) {
    // Any side letter but "w" means Black, and short or missing rows are empty. Counters are read
    // as far as their digits go, so "12x" is 12; one that is unreadable or too large keeps its
    // default, 0 or 1.
    const std::pair<const char*, const char*> cases[] = {
        {"4k3/8/8/8/8/8/8/4R1K1 x", "4k3/8/8/8/8/8/8/4R1K1 b - - 0 1"},
        {"k/888/2K  w", "k7/8/2K5/8/8/8/8/8 w - - 0 1"},
        {"4k3/8/8/8/8/8/8/4K3 wq-K", "4k3/8/8/8/8/8/8/4K3 w Kq - 0 1"},
        {"4k3/8/8/8/8/8/8/4K3 w - e 3 4", "4k3/8/8/8/8/8/8/4K3 w - - 3 4"},
        {"4k3/8/8/8/8/8/8/4K3 w - z9  12x 7 bm Ke2;", "4k3/8/8/8/8/8/8/4K3 w - - 12 7"},
        {"4k3/8/8/8/8/8/8/4K3 w - - abc 99999999999", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
    };
    for (const auto& [fen, expected] : cases)
        EXPECT_EQ(readBack(fen), expected) << fen;
}

TEST(Fen, EnPassantSquareStaysOnlyWithALegalCapture) {
    // In the case with the king on a5 and the rook on h5, exd6 would take both pawns off the fifth
    // rank and open it to the rook. "e3junk" shows that only the first two characters of the field
    // count.
    const struct {
        std::string_view boardAndSide, field;
        bool kept;
    } cases[] = {
        {"4k3/8/8/3pP3/8/8/8/4K3 w", "d6", true},    {"4k3/8/8/8/3pP3/8/8/4K3 b", "e3junk", true},
        {"4k3/8/8/3p4/4N3/8/8/4K3 w", "d6", false},  // only a knight goes there
        {"8/8/8/K2pP2r/8/8/8/7k w", "d6", false},    // the capture is illegal
        {"4k3/8/8/8/3pP3/8/8/4K3 w", "d5", false},   // the wrong rank
        {"4k3/8/8/8/8/8/3pP3/7K w", "d3", false},    // the other side's rank
        {"2r1k3/1P6/8/8/8/8/8/4K3 w", "a8", false},  // the edge of the board
        {"4k3/8/3n4/3pP3/8/8/8/4K3 w", "d6", false}, // occupied
        {"4k3/8/8/4P3/8/8/8/4K3 w", "d6", false},    // no pawn in front of it
        {"4k3/8/8/3PP3/8/8/8/4K3 w", "d6", false},   // the mover's own pawn
    };
    for (const auto& [boardAndSide, field, kept] : cases)
        EXPECT_EQ(readBack(concat(boardAndSide, " - ", field)),
                  concat(boardAndSide, " - ", kept ? field.substr(0, 2) : "-", " 0 1"));
}

TEST(Fen, RandomGamesSurviveTheRoundTrip) {
    for (Position pos : randomGamePositions(10000)) {
        const std::string fen = formatFen(pos);
        // The text was written before this, perhaps with an en passant square that no legal
        // capture uses. parseFen drops such a square, so the original must lose it too before they
        // are compared.
        clearUselessEpSquare(pos);
        ASSERT_EQ(parseFen(fen), pos) << fen;
    }
}

TEST(Fen, DamagedTextsAreRefusedOrSafeToPlayFrom) {
    // Has all castling rights, a possible en passant capture and a pawn of each side one step from
    // promotion, so that damage can touch each of these.
    constexpr std::string_view Sound = "r3k2r/1P4p1/8/2pP4/5Pp1/8/p7/R3K2R w KQkq c6 7 20";
    // The last character lies outside ASCII and is negative where char is signed, which tests any
    // lookup by character.
    constexpr std::string_view Characters = "KQRBNPkqrbnp0123456789/ -wacfh\xFF";
    RandomGenerator random(1);
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string fen(Sound);
        // One to three edits a round, each putting one character in place of none, one or two: an
        // insertion, an exchange or a shortening. The text never becomes empty, so there is always
        // a place to draw.
        for (int damage = 0; damage <= round % 3; ++damage)
            fen.replace(random.nextBelow(fen.size()), random.nextBelow(3), 1,
                        Characters[random.nextBelow(Characters.size())]);
        Position original;
        try {
            original = parseFen(fen);
        } catch (const ChessParseError&) {
            continue;
        }
        ++accepted;
        Position pos = original;
        // Plays and takes back every line of two moves, so a position that was accepted but cannot
        // be played from shows up here or in the comparison below.
        MoveGenerator::perft(pos, 2);
        ASSERT_EQ(pos, original) << fen;
    }
    // Keeps the test meaningful: if nearly all texts were refused, hardly any position would be
    // played from.
    EXPECT_GT(accepted, 500);
}

/*
 * Checks the square tables and functions against values worked out from files and ranks, for every
 * pair of squares. The slider test then compares rook and bishop targets with sets built from
 * `between`, on random boards, so an error in that table, which the first test covers, shows up
 * there too. The last test checks mirroring and square colours one square at a time.
 */
#include "chess/bitBoard.h"

#include "util/random.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace BitBoard;

namespace {

int sign(int x) {
    return (x > 0) - (x < 0);
}

} // namespace

TEST(BitBoard, EveryPairOfSquaresAgreesWithItsCoordinates) {
    for (Square a = A1; a <= H8; ++a) {
        for (Square b = A1; b <= H8; ++b) {
            SCOPED_TRACE(testing::Message() << "from " << a << " to " << b);
            const int files = fileOf(b) - fileOf(a);
            const int ranks = rankOf(b) - rankOf(a);
            const int across = std::abs(files);
            const int along = std::abs(ranks);
            // The product is 2 only for distances 1 and 2, which is a knight's jump.
            const bool isJump = across * along == 2;
            const bool onLine = across == 0 || along == 0 || across == along;
            // One file is 1 and one rank is 8, so from a1 towards c3 the step is 9. It is 0 when
            // both squares are the same.
            const int step = sign(files) + 8 * sign(ranks);

            ASSERT_EQ(kingDistance(a, b), std::max(across, along));
            ASSERT_EQ(taxicabDistance(a, b), across + along);
            // A knight's jump yields the whole difference, such as 17 from a1 to b3; pairs that
            // are neither aligned nor a jump yield 0.
            ASSERT_EQ(direction(a, b), onLine ? step : isJump ? b - a : 0);
            ASSERT_EQ(contains(kingTargets[a], b), std::max(across, along) == 1);
            ASSERT_EQ(contains(knightTargets[a], b), isJump);
            ASSERT_EQ(contains(whitePawnCaptures[a], b), across == 1 && ranks == 1);
            ASSERT_EQ(contains(blackPawnCaptures[a], b), across == 1 && ranks == -1);
            ASSERT_EQ(contains(whitePassMask[a], b), across <= 1 && ranks > 0);
            ASSERT_EQ(contains(blackPassMask[a], b), across <= 1 && ranks < 0);
            // Only the file of `a` counts. Ranks start at 0, so for the e-file the white set is d4
            // and f4, and the black one is d5 and f5.
            ASSERT_EQ(contains(epNeighboursWhite[fileOf(a)], b), across == 1 && rankOf(b) == 3);
            ASSERT_EQ(contains(epNeighboursBlack[fileOf(a)], b), across == 1 && rankOf(b) == 4);

            SquareSet passed = 0;
            // Both ends stay out: a1 to d4 collects b2 and c3. Off a line the step would miss `b`,
            // so `onLine` must stop the loop at once.
            for (Square square = a + step; onLine && square != b; square += step)
                passed |= squareBit(square);
            ASSERT_EQ(between[a][b], passed);
        }
    }
}

TEST(BitBoard, SlidersSeeUpToTheFirstManOfEachRay) {
    RandomGenerator random(1);
    for (int board = 0; board < 300; ++board) {
        SquareSet occupied = AllSquares;
        // From zero to five random masks, each keeping about half the squares, take the boards
        // from completely full to nearly empty.
        for (int thinning = 0; thinning < board % 6; ++thinning)
            occupied &= random.next64();

        for (Square from = A1; from <= H8; ++from) {
            SquareSet straight = 0;
            SquareSet diagonal = 0;
            // `from` is left out because its zero distances would count it as its own target.
            for (const Square to : eachSquare(~squareBit(from))) {
                const int files = std::abs(fileOf(to) - fileOf(from));
                const int ranks = std::abs(rankOf(to) - rankOf(from));
                // `between` excludes `to`, so the first occupied square of a ray is still seen,
                // and only those behind it are hidden.
                const SquareSet seen = between[from][to] & occupied ? 0 : squareBit(to);
                straight |= files == 0 || ranks == 0 ? seen : 0;
                diagonal |= files == ranks ? seen : 0;
            }
            ASSERT_EQ(rookTargets(from, occupied), straight) << from << " among " << occupied;
            ASSERT_EQ(bishopTargets(from, occupied), diagonal) << from << " among " << occupied;
        }
    }
}

TEST(BitBoard, SetsMirrorAsTheirSquaresDo) {
    for (Square square = A1; square <= H8; ++square) {
        const int file = fileOf(square);
        const int rank = rankOf(square);
        EXPECT_EQ(flipFiles(squareBit(square)), squareBit(squareAt(7 - file, rank)));
        EXPECT_EQ(flipRanks(squareBit(square)), squareBit(squareAt(file, 7 - rank)));
        // The coordinates of a1 add up to 0, and a1 is dark, so even sums are the dark squares.
        EXPECT_EQ(contains(DarkSquares, square), (file + rank) % 2 == 0);
    }
}

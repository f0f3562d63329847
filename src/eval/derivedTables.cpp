// Two parameter tables, rearranged so that the evaluation reads each with a single look-up.
#include "eval/evaluate.h"

#include "params/evalTables.h"

#include <algorithm>
#include <cassert>

namespace {

// The index is a first-rank mask in which a1 and h1 stand for the castling rights, not for rooks.
// With a1, b1 and h1 set, the long side counts one man and the short none, so the entry is
// factors[0].
constexpr auto tabulateCastleFactor(const std::array<int, 4>& factors) {
    return Geometry::tabulate<256>([&](SquareSet backRank) {
        // Above the three men that can stand between, so a side without the right loses the
        // minimum unless both lack it.
        constexpr int NoRight = 100;
        const auto inTheWay = [&](Square corner, SquareSet between) {
            return contains(backRank, corner) ? BitBoard::countBits(backRank & between) : NoRight;
        };
        const int fewest = std::min(inTheWay(A1, squares(B1, C1, D1)), inTheWay(H1, squares(F1, G1)));
        return fewest == NoRight ? 0 : factors[fewest];
    });
}

/// Where the group of `KnightMobility` begins for a square with so many knight moves.
constexpr int groupStart(int moves) {
    // A group has moves + 1 entries, for 0 to moves free squares: 3 + 4 + 5 + 7 + 9 = 28.
    switch (moves) {
    case 2: return 0;
    case 3: return 3;
    case 4: return 7;
    case 6: return 12;
    case 8: return 19;
    default: assert(false); return 0;
    }
}

constexpr auto tabulateKnightMobility(const std::array<int, 28>& groups) {
    return Geometry::tabulate([&](Square square) {
        const int moves = BitBoard::countBits(BitBoard::knightTargets[square]);
        // The clamp keeps a corner's counts 2 to 8 on groups[2], out of the next group.
        return Geometry::tabulate<9>(
            [&](int free) { return groups[groupStart(moves) + std::min(free, moves)]; });
    });
}

} // namespace

constinit std::array<int, 256> Evaluate::castleFactorByMask = tabulateCastleFactor(CastleFactorDefaults);
constinit std::array<std::array<int, 9>, SquareCount> Evaluate::knightMobilityBySquare =
    tabulateKnightMobility(KnightMobilityDefaults);

// Needed after either parameter table changes, as castleFactor reads the copy.
void Evaluate::refreshDerivedTables() {
    castleFactorByMask = tabulateCastleFactor(CastleFactor.table);
    knightMobilityBySquare = tabulateKnightMobility(KnightMobility.table);
}

/*
 * Walks the rays once for each square and blocker subset and stores the results, so that later
 * slider queries need only a masked multiplication and a lookup. The `between` table is
 * constant-initialised and does not depend on that run.
 */
#include "chess/bitBoard.h"

#include <cassert>

namespace BitBoard {

alignas(CacheLineSize) SquareSet sliderStorage[RookEntries + BishopEntries];

constinit const std::array<std::array<SquareSet, SquareCount>, SquareCount> between =
    tabulate(Geometry::squaresBetween);

namespace {

void fillBlock(SquareSet* table, Square square, std::span<const Geometry::Step> steps,
               U64 (*indexOf)(Square, SquareSet)) {
    Geometry::forEachSubset(Geometry::blockerMask(square, steps), [&](SquareSet blockers) {
        const SquareSet atks = Geometry::slidingTargets(square, steps, blockers);
        const U64 entry = indexOf(square, blockers);
        if (table[entry] == 0) // still unused: a slider always attacks something
            table[entry] = atks;
        // Two blocker sets may share an entry only if they give the same targets. A wrong magic
        // number fails here, in builds that keep assertions.
        assert(table[entry] == atks);
    });
}

[[maybe_unused]] const bool tablesBuilt = (initTables(), true);

} // namespace

void initTables() {
    for (Square square = A1; square <= H8; ++square) {
        fillBlock(rookTable[square], square, Geometry::RookSteps, rookIndex);
        fillBlock(bishopTable[square], square, Geometry::BishopSteps, bishopIndex);
    }
}

} // namespace BitBoard

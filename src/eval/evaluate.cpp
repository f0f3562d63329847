/*
 * Adds up the terms of a position from White's view, scales the sum and turns it to the side to
 * move on return. The terms hand results on through scratch members: a material entry, a pawn
 * entry and attack sets that are reset before the first term runs. Hence their order is fixed,
 * with the mobility walks ahead of the threat and king terms that use the recorded attacks. Two
 * look-up tables, shared by all evaluators, are built at compile time and rebuilt on request.
 */
#include "eval/evaluate.h"

#include "eval/boardWeights.h"
#include "eval/endgame/endgameRules.h"
#include "params/evalTables.h"
#include "util/bits.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

// The modulus keeps the low 14 bits. One more in the high half shifts the index by 40507 mod 16384
// = 7739, so it does not land where one more in the low half would.
std::size_t materialIndex(MaterialCode code) {
    constexpr U32 BlackHalfMultiplier = 40507; // spreads Black's men, in the high half, over the low bits
    return (static_cast<U32>(code) + static_cast<U32>(code >> 16) * BlackHalfMultiplier) %
           Evaluate::MaterialCacheSize;
}

/// A lead melts as the fifty-move rule draws near, which urges the side ahead to move a pawn.
int scaleForHalfMoveClock(const Position& pos, int score) {
    if (pos.whitePawnMaterial() + pos.blackPawnMaterial() == 0)
        return score;
    // Ten plies share a factor: 37 plies give index 3, and high counts stay on the last entry.
    return score * HalfMoveFactor[std::clamp(pos.reversiblePlies() / 10, 0, HalfMoveFactor.LastIndex)] /
           Unscaled;
}

} // namespace

std::shared_ptr<Evaluate::EvalHashTables> Evaluate::makeHashTables() {
    return std::make_shared<EvalHashTables>();
}

Evaluate::Evaluate(EvalHashTables& tables)
    : pawnCache(tables.pawnCache), materialCache(tables.materialCache),
      kingSafetyCache(tables.kingSafetyCache) {}

template <bool Verbose>
int Evaluate::sumTerms(const Position& pos) {
    // The pawn and king caches are read later: their memory is fetched meanwhile.
    prefetchBucket(pawnCache, pos.pawnKey());
    prefetchBucket(kingSafetyCache, KingSafetyCacheEntry::keyOf(pos));
    materialEntry = &findMaterialEntry(pos, Verbose);
    // Both colours come before any term, since mobility for one side reads the other's king zone
    // and pawn attacks.
    resetScratch<White>(pos);
    resetScratch<Black>(pos);

    int score = materialEntry->score;
    // Takes the new total, not the term, so that the scaling steps at the end can replace the
    // score.
    const auto step = [&score](std::string_view label, int total) {
        score = total;
        if (Verbose)
            printStep(label, score);
    };
    step("eval pst    :", score + pieceSquareTerm(pos));
    step("eval pawn   :", score + pawnTerm(pos));
    step("eval castle :", score + castleTerm(pos));
    step("eval rook   :", score + rookTerm(pos));
    step("eval bishop :", score + bishopTerm(pos, score));
    step("eval knight :", score + knightTerm(pos));
    step("eval threat :", score + threatTerm(pos));
    step("eval protect:", score + protectionTerm(pos));
    step("eval king   :", score + kingSafetyTermIfMaterial(pos));
    step("eval endgame:", materialEntry->hasEndgameRule
                              ? EndgameRules::applyRules<true>(pos, pawnEntry->passers, score)
                              : score);
    step("eval halfmove:", scaleForHalfMoveClock(pos, score));
    step("eval staleP :", scaleForStalePawns(pos, score));

    return std::clamp(pos.whiteToMove() ? score : -score, -MaxScore, MaxScore);
}

int Evaluate::scorePosition(const Position& pos) {
    return sumTerms<false>(pos);
}

[[gnu::cold]] int Evaluate::scorePositionVerbose(const Position& pos) {
    return sumTerms<true>(pos);
}

const MaterialCacheEntry& Evaluate::findMaterialEntry(const Position& pos, bool print) {
    MaterialCacheEntry& slot = materialCache[materialIndex(pos.materialCode())];
    // Different material can share a slot, hence the check. Printing refills even on a hit, as the
    // steps are printed only while filling.
    if (slot.describes(pos) && !print) [[likely]]
        return slot;
    MaterialCacheEntry& entry = pos.hasGameMaterial() ? slot : uncachedMaterial;
    fillMaterialEntry(pos, entry, print);
    return entry;
}

template <Colour Us>
void Evaluate::resetScratch(const Position& pos) {
    const SquareSet aroundKing = BitBoard::kingTargets[pos.king(Us)];
    // For a White king on g1 this gives f1, h1, f2, g2, h2, f3, g3 and h3.
    kingZone<Us>() = aroundKing | forward<Us>(aroundKing);
    kingAttacks<Us>() = 0;
    attacks<Us>() = 0;
    attacksByPawns<Us>() = pawnAttacks<Us>(pos.pieces(Us, Pawn));
}

/// The side ahead needs pawn play to make progress, so a blocked position is worth less to it.
int Evaluate::scaleForStalePawns(const Position& pos, int score) const {
    // A score of 0 picks Black, but it scales to 0 whatever the factor.
    const SquareSet stale = pawnEntry->stalePawns & pos.pieces(score > 0 ? White : Black);
    return score * StalePawnFactor[countFiles(stale)] / Unscaled;
}

int Evaluate::logScaleScore(int score) {
    // The 4 added keeps the exponent at 2 or more, so the shift is never negative. A score of 0
    // gives 4 + 8 - 12 = 0, 100 gives 6 + 24 - 12 = 18 and 200 gives 6 + 28 - 12 = 22.
    const U32 shifted = static_cast<U32>(std::abs(S64{score})) + 4;
    const int exponent = highestSetBit(shifted);
    const int magnitude = static_cast<int>(shifted >> (exponent - 2)) + 4 * exponent - 12;
    return score < 0 ? -magnitude : magnitude;
}

// The tables that the evaluation derives from `CastleFactor` and `KnightMobility`, so that it reads each with
// a single look-up.

namespace {

constexpr auto tabulateCastleFactor(const std::array<int, 4>& factors) {
    return Geometry::tabulate<256>([&](SquareSet backRank) {
        // Exceeds any real count, which is 3 at most, so the minimum prefers a side that still has
        // its right.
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
    // A group holds one entry for each count from 0 to its number of moves: 3 + 4 + 5 + 7 + 9 = 28
    // in all.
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
        // Counts that the square cannot have repeat its last entry: in a corner, 5 free squares
        // read groups[0 + 2].
        return Geometry::tabulate<9>(
            [&](int free) { return groups[groupStart(moves) + std::min(free, moves)]; });
    });
}

} // namespace

constinit std::array<int, 256> Evaluate::castleFactorByMask =
    tabulateCastleFactor(CastleFactorDefaults.values);
constinit std::array<std::array<int, 9>, SquareCount> Evaluate::knightMobilityBySquare =
    tabulateKnightMobility(KnightMobilityDefaults.values);

void Evaluate::refreshDerivedTables() {
    castleFactorByMask = tabulateCastleFactor(CastleFactor.table);
    knightMobilityBySquare = tabulateKnightMobility(KnightMobility.table);
}

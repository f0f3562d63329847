/*
 * Answers, from the material alone or with the pawns' remaining steps, how slow a win can be: its
 * slowest mate, the longest stretch to the next capture or pawn move, and the sum of such
 * stretches to the end of the game. The fill functions must run before the lookups, and
 * fillMaxDtzTable before fillSubgameMemo, which adds up its values and keeps the sums. With that
 * table empty, every stretch would count as FiftyMovePlies. Afterwards the lookups only read the
 * shared tables.
 */
#include "tablebase/scoreBounds.h"

#include "tablebase/longestWins.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace TBProbe {
namespace {

/// From the second rank to the seventh.
constexpr int MaxStepsPerPawn = 5;

/// Besides the kings, in the largest tables.
constexpr int MaxExtraMen = 4;

using ByMaterial = std::unordered_map<MaterialCode, int>;

ByMaterial maxDtzTable;
ByMaterial maxMateTable;

// For material that is equal on both sides, the two codes are one, and the same entry is written
// twice.
void setForBothColours(ByMaterial& table, std::string_view name, int value) {
    const MaterialCode material = materialCodeOf(name);
    table[material] = table[swapColours(material)] = value;
}

// The key of the memo. The smaller of the two colours' codes stands for both, which is sound
// because maxDtz gives both the same value and pawn steps are counted without regard to colour.
struct Subgame {
    MaterialCode material; ///< the same whichever colour has which men
    int pawnMoves;

    Subgame(MaterialCode code, int moves) : material(std::min(code, swapColours(code))), pawnMoves(moves) {}

    bool operator==(const Subgame&) const = default;

    struct Hash {
        std::size_t operator()(const Subgame& key) const noexcept {
            // Unsigned, so that the product wraps round; a signed one could overflow, which is
            // undefined.
            const U32 mixed = static_cast<U32>(key.material) * 1900885337U + static_cast<U32>(key.pawnMoves);
            return static_cast<std::size_t>(S64{static_cast<std::int32_t>(mixed)}); // widened with its sign
        }
    };
};

using SubgameMemo = std::unordered_map<Subgame, int, Subgame::Hash>;

/// Holds every position of up to six men.
SubgameMemo subgameMemo(10);

// The counts made here leave the kings at 0. The memo is also searched with
// Position::materialCode(), so the two codes must agree for the same men.
MaterialCode materialOf(const PieceCounts& counts) {
    U32 code = 0;
    for (int piece = 0; piece < PieceCodeCount; ++piece)
        code += materialWeight[piece] * counts[piece];
    return static_cast<MaterialCode>(code);
}

// Works on a copy, so the caller's counts stay intact for the next move it tries.
PieceCounts changed(PieceCounts counts, PieceCode piece, int difference) {
    counts[piece] += difference;
    return counts;
}

/// Tries each pawn step, capture and promotion as the next move that resets the half-move clock.
int longestSubgame(const PieceCounts& counts, int pawnMoves, SubgameMemo& memo) {
    assert(pawnMoves >= 0);
    // A pawn has five steps at most, so two pawns can't have 11 left. Such branches arise when a
    // pawn disappears but its steps stay in the count.
    if (MaxStepsPerPawn * (counts[WHITE_PAWN] + counts[BLACK_PAWN]) < pawnMoves)
        return 0;
    const Subgame key(materialOf(counts), pawnMoves);
    if (const auto known = memo.find(key); known != memo.end())
        return known->second;

    int longest = 0;
    // Adds the stretch that follows the move to everything after it; the stretch before the move
    // is not included. For a lone pawn with no steps left, promotion to a rook gives the most, 32
    // + 2 = 34. With one step left, the step comes first and adds KPvK's 20 + 2, making 56.
    const auto goOnWith = [&](const PieceCounts& next, int nextPawnMoves) {
        if (nextPawnMoves >= 0)
            longest = std::max(longest, maxDtz(materialOf(next)) + longestSubgame(next, nextPawnMoves, memo));
    };

    // A pawn step keeps the material and uses up one step, whichever pawn makes it. At 0 the count
    // turns negative and the move is dropped.
    goOnWith(counts, pawnMoves - 1);
    for (const Colour colour : {White, Black}) {
        const PieceCode pawn = pieceOf(colour, Pawn);
        for (const PieceKind kind : {Queen, Rook, Bishop, Knight}) {
            const PieceCode piece = pieceOf(colour, kind);
            if (counts[piece] > 0)
                goOnWith(changed(counts, piece, -1), pawnMoves);
            // The promoting pawn has no steps left, so the count belongs to the other pawns and
            // stays.
            if (counts[pawn] > 0)
                goOnWith(changed(changed(counts, pawn, -1), piece, +1), pawnMoves);
        }
        // A captured pawn takes its remaining steps with it.
        for (int steps = 0; counts[pawn] > 0 && steps <= MaxStepsPerPawn; ++steps)
            goOnWith(changed(counts, pawn, -1), pawnMoves - steps);
    }
    // Stored only after the recursion, which ends because each move uses up a step, a man or a
    // pawn.
    return memo[key] = longest;
}

// Ranks count from 0 on the pawn's own side: a pawn on its second rank has 6 - 1 = 5 steps, one on
// the seventh has none. Promotion is not a step.
int pawnMovesOf(const Position& pos) {
    constexpr int SeventhRank = 6;
    int moves = 0;
    for (const Colour colour : {White, Black})
        for (const Square square : eachSquare(pos.pieces(colour, Pawn)))
            moves += SeventhRank - relativeRank(colour, square);
    return moves;
}

PieceCounts pieceCountsOf(const Position& pos) {
    PieceCounts counts{};
    for (const Colour colour : {White, Black})
        for (const PieceKind kind : {Queen, Rook, Bishop, Knight, Pawn})
            counts[pieceOf(colour, kind)] = pos.count(colour, kind);
    return counts;
}

} // namespace

// Every five-man material first gets the slowest mate of all, and then the known rows replace it.
// In the other order the fallback would wipe out the exact values.
void fillMaxMateTable() {
    for (const auto& [name, plies] : LongestDtz)
        if (const auto men = name.size() - 1; men == 5)
            setForBothColours(maxMateTable, name, SlowestFiveManMate);
    for (const auto& [name, score] : SlowestMates)
        setForBothColours(maxMateTable, name, score);
}

void fillMaxDtzTable() {
    for (const auto& [name, plies] : LongestDtz)
        setForBothColours(maxDtzTable, name, plies);
}

void fillSubgameMemo() {
    // All other material comes about from unmoved pawns.
    for (int whitePawns = 0; whitePawns <= MaxExtraMen; ++whitePawns) {
        PieceCounts counts{};
        counts[WHITE_PAWN] = whitePawns;
        counts[BLACK_PAWN] = MaxExtraMen - whitePawns;
        // Starts from 4 * 5 = 20 steps and reaches the smaller counts by recursion. Three and four
        // white pawns mirror one and none, so those rounds find their answer at once.
        longestSubgame(counts, MaxExtraMen * MaxStepsPerPawn, subgameMemo);
    }
}

// Empty for material without a row, such as six men or a bare minor piece.
std::optional<int> maxMateScore(MaterialCode material) {
    const auto row = maxMateTable.find(material);
    return row == maxMateTable.end() ? std::nullopt : std::optional(row->second);
}

// KRvK gives 32 + 2 = 34, while a row of 100 is held to FiftyMovePlies. Unknown material gets that
// same limit, the most cautious answer.
int maxDtz(MaterialCode material) {
    constexpr int Margin = 2; // for the loser's move, and for tables that count in whole moves
    const auto row = maxDtzTable.find(material);
    if (row == maxDtzTable.end())
        return FiftyMovePlies;
    return row->second == NeverWon ? 0 : std::min(row->second + Margin, FiftyMovePlies);
}

int maxSubgameLength(const PieceCounts& counts, int pawnMoves) {
    if (const auto known = subgameMemo.find({materialOf(counts), pawnMoves}); known != subgameMemo.end())
        return known->second;
    // It lasts for this call only, so the same miss is worked out afresh each time.
    SubgameMemo unshared; // other threads may be reading subgameMemo
    return longestSubgame(counts, pawnMoves, unshared);
}

// Tries the position's own material code first, and counts the men only when that misses.
int maxSubgameLength(const Position& pos) {
    const int pawnMoves = pawnMovesOf(pos);
    const auto known = subgameMemo.find({pos.materialCode(), pawnMoves});
    return known != subgameMemo.end() ? known->second : maxSubgameLength(pieceCountsOf(pos), pawnMoves);
}

} // namespace TBProbe

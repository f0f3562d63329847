// How the pieces move, spelt out step by step. Too slow for the search, which looks the answers up in the
// tables that bitBoard.h builds from these definitions.
#pragma once

#include "chess/squareSet.h"

#include <array>
#include <span>

namespace Geometry {

struct Step {
    int files;
    int ranks;
};

inline constexpr Step RookSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
inline constexpr Step BishopSteps[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
inline constexpr Step KingSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
inline constexpr Step KnightSteps[] = {{1, 2}, {-1, 2}, {1, -2}, {-1, -2},
                                       {2, 1}, {-2, 1}, {2, -1}, {-2, -1}};

/// The square that the step leads to, or NoSquare off the board.
constexpr Square stepFrom(Square from, Step step) {
    const int file = fileOf(from) + step.files;
    const int rank = rankOf(from) + step.ranks;
    return isOnBoard(file, rank) ? squareAt(file, rank) : NoSquare;
}

/// Each ray ends on its first occupied square.
constexpr SquareSet slidingTargets(Square from, std::span<const Step> steps, SquareSet occupied) {
    SquareSet targets = 0;
    for (const Step step : steps)
        for (Square to = stepFrom(from, step); to != NoSquare; to = stepFrom(to, step)) {
            targets |= squareBit(to);
            if (contains(occupied, to))
                break;
        }
    return targets;
}

constexpr SquareSet leapingTargets(Square from, std::span<const Step> steps) {
    return slidingTargets(from, steps, AllSquares);
}

/// The squares whose occupation matters to a slider: its rays without their last squares.
constexpr SquareSet blockerMask(Square from, std::span<const Step> steps) {
    const SquareSet edgeFiles = (FileA | FileH) & ~(FileA << fileOf(from));
    const SquareSet edgeRanks = (Rank1 | Rank8) & ~(Rank1 << 8 * rankOf(from));
    return slidingTargets(from, steps, 0) & ~(edgeFiles | edgeRanks);
}

/// Calls `visit` with every subset of the mask.
template <typename Visitor>
constexpr void forEachSubset(SquareSet mask, Visitor visit) {
    SquareSet subset = 0;
    do {
        visit(subset);
        subset = (subset - mask) & mask;
    } while (subset != 0);
}

/// The table of entryFor(0) .. entryFor(Size - 1).
template <int Size = SquareCount, typename Function>
constexpr auto tabulate(Function entryFor) {
    std::array<decltype(entryFor(0)), Size> table{};
    for (int i = 0; i < Size; ++i)
        table[i] = entryFor(i);
    return table;
}

/// The squares strictly between `from` and each square that shares a line with it.
constexpr std::array<SquareSet, SquareCount> squaresBetween(Square from) {
    std::array<SquareSet, SquareCount> row{};
    for (const Step step : KingSteps) {
        SquareSet passed = 0;
        for (Square to = stepFrom(from, step); to != NoSquare; to = stepFrom(to, step)) {
            row[to] = passed;
            passed |= squareBit(to);
        }
    }
    return row;
}

/// Tells apart all differences of file and rank: on a board 16 files wide no difference wraps around.
constexpr int deltaIndex(Square from, Square to) {
    return (to + (to | 7)) - (from + (from | 7)) + 0x77;
}

/// The table, by deltaIndex, of entryFor(difference of files, difference of ranks).
template <typename Function>
constexpr auto tabulateByDelta(Function entryFor) {
    std::array<std::int8_t, 240> table{};
    for (int ranks = -7; ranks <= 7; ++ranks)
        for (int files = -7; files <= 7; ++files)
            table[files + 16 * ranks + 0x77] = static_cast<std::int8_t>(entryFor(files, ranks));
    return table;
}

constexpr int magnitude(int difference) {
    return difference < 0 ? -difference : difference;
}

constexpr int kingDistance(int files, int ranks) {
    return magnitude(files) > magnitude(ranks) ? magnitude(files) : magnitude(ranks);
}

constexpr int taxicabDistance(int files, int ranks) {
    return magnitude(files) + magnitude(ranks);
}

constexpr int direction(int files, int ranks) {
    const int offset = files + 8 * ranks;
    if (files == 0 && ranks == 0)
        return 0;
    if (files == 0 || ranks == 0 || magnitude(files) == magnitude(ranks))
        return offset / kingDistance(files, ranks);
    return magnitude(files * ranks) == 2 ? offset : 0;
}

} // namespace Geometry

/*
 * Walks all slots once, tallying the empty ones, those of the current generation and those at each
 * depth, then prints a summary line and one line for each depth that occurs.
 */
#include "tables/transpositionTable.h"

#include "util/output.h"

#include <array>
#include <iomanip>

void TranspositionTable::printStats() const {
    std::size_t unused = 0;
    std::size_t current = 0;
    // One counter for each fraction of a ply, up to twenty plies.
    std::array<std::size_t, std::size_t{20} * OnePly> countByDepth{};
    for (const TranspositionSlot& slot : slots) {
        const TranspositionEntry entry(slot);
        if (entry.isEmpty()) {
            ++unused;
            continue;
        }
        current += entry.generation() == generation;
        // Deeper entries have no counter, so the depth lines can add up to less than the number of
        // used slots.
        if (entry.depth() < std::ssize(countByDepth))
            ++countByDepth[entry.depth()];
    }

    const auto percent = [this](std::size_t count) {
        return concat(std::fixed, std::setprecision(2), 100.0 * count / slots.size());
    };
    printLine("hstat: size:", slots.size(), " unused:", unused, " (", percent(unused), "%)",
              " thisGen:", current, " (", percent(current), "%)");
    for (int depth = 0; depth < std::ssize(countByDepth); ++depth)
        if (const std::size_t count = countByDepth[depth]; count > 0)
            printLine("hstat:", std::setw(4), depth, ' ', std::setw(8), count, ' ', std::setw(6),
                      percent(count));
}

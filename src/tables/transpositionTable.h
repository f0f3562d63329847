// The hash table of search results that all threads of an engine share, without a lock.
// Positions are filed under Position::clockAdjustedKey, each in a bucket of two slots on one cache line.
#pragma once

#include "chess/position.h"
#include "platform/systemPages.h"
#include "tables/transpositionEntry.h"

#include <span>
#include <string>
#include <vector>

/// Has no slots until setLog2Size is called. Sizing and clearing need all searches to have ended.
class TranspositionTable {
public:
    /// Keeps the slots that fit and restarts the generations. Throws std::bad_alloc, leaving the table as it
    /// was, when the memory cannot be had or addressed.
    void setLog2Size(int log2Size);

    /// setLog2Size, halving the size until the memory can be had, in the memory or in the address space.
    /// False, the table as it was, when not even two slots can.
    bool resizeToFit(int log2Size);

    /// Empties every slot. The table's memory goes back to the system, so that it is no more resident than a
    /// new table's; only where the system will not have it are the slots written. In the rare case that the
    /// system takes the memory back and will not give it again, the table is halved until it fits; when not
    /// even two slots do, it throws std::bad_alloc and has no slots.
    void clearAll();

    /// Once before each search: from then on, older entries are the first to be replaced.
    void advanceGeneration() { generation = (generation + 1) % GenerationCount; }

    void prefetch(U64 key) const { __builtin_prefetch(&slots[key & indexMask]); }

    /// A hit counts as a use of the entry in this generation. A miss only sets the bound of `entry` to EMPTY.
    void lookup(U64 key, TranspositionEntry& entry);

    /// The score to store is `move.score`. An empty move keeps the move that is stored for the position.
    void writeEntry(U64 key, const Move& move, ScoreBound bound, int ply, int depth, int evalScore);

    /// Appends `first` and the stored moves that follow it, up to an illegal move or a repetition.
    void collectPvMoves(const Position& pos, const Move& first, std::vector<Move>& pv);

    /// The stored line from the position, with "<" or ">" before each move whose score is only a bound.
    std::string pvToText(const Position& pos);

    /// How full the table is, and at which depths. For debugging.
    void printStats() const;

private:
    static constexpr int GenerationCount = 16;

    /// The first `count` slots of the pages.
    static std::span<TranspositionSlot> slotsIn(const SystemPages& pages, std::size_t count);

    bool isMoreValuable(const TranspositionEntry& a, const TranspositionEntry& b) const;

    /// The position's entry, or an empty one unless its move is legal there.
    TranspositionEntry playableEntry(const Position& pos);

    SystemPages memory;                 ///< zeroed when taken, which makes every slot empty
    std::span<TranspositionSlot> slots; ///< the whole of `memory`
    std::size_t indexMask = 0;
    U8 generation = 0;
};

inline void TranspositionTable::lookup(U64 key, TranspositionEntry& entry) {
    const std::size_t index = key & indexMask;
    for (TranspositionSlot* slot : {&slots[index], &slots[index ^ 1]}) {
        const TranspositionEntry stored(*slot);
        if (stored.key() != key)
            continue;
        entry = stored;
        if (entry.generation() != generation) {
            entry.setGeneration(generation);
            entry.storeIn(*slot);
        }
        return;
    }
    entry.setBound(ScoreBound::EMPTY);
}

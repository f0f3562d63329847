// For each ply, the two quiet moves that last caused a cut-off there. What refutes one move often refutes its
// siblings too.
#pragma once

#include "chess/move.h"
#include "tables/score.h"
#include "util/relaxed.h"

#include <array>

/// One thread writes a table; workers that join one of its split points copy it meanwhile.
class KillerTable {
public:
    void clearAll() { entries = {}; }

    void recordKiller(int ply, const Move& move) {
        Entry& entry = entries[ply];
        if (entry.killer0 != move.pack()) {
            entry.killer1 = entry.killer0;
            entry.killer0 = move.pack();
        }
    }

    /// The killers of a ply, the latest first; none for a ply outside the table.
    std::array<PackedMove, 2> killersAt(int ply) const {
        if (ply < 0 || ply > MaxPly)
            return {};
        return {entries[ply].killer0, entries[ply].killer1};
    }

private:
    struct Entry {
        Relaxed<PackedMove> killer0;
        Relaxed<PackedMove> killer1;
    };

    std::array<Entry, MaxPly + 1> entries;
};

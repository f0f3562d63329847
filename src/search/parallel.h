// What the search threads of one engine share beyond the transposition table: the totals of the nodes and
// tablebase hits that helper threads have searched, which the main search adds to its own.
#pragma once

#include "tables/transpositionTable.h"
#include "util/relaxed.h"
#include "util/types.h"

/// A node of the tree that helper threads may search moves of. Known to the search only by pointer.
class SplitPoint;

/// Embedded in the engine's owner, which keeps it for all its searches. Not copyable.
class ParallelContext {
public:
    explicit ParallelContext(TranspositionTable& table) : tt(table) {}
    ParallelContext(const ParallelContext&) = delete;
    ParallelContext& operator=(const ParallelContext&) = delete;

    /// Whether helper threads take part in the search. This context serves the main search alone.
    bool hasHelpers() const { return false; }

    /// The shallowest node that is worth sharing, in plies, before the queue adapts it to the contention.
    int minDepthToSplit() const { return 10; }

    TranspositionTable& tt;

    /// Nodes and tablebase hits of helper jobs since the helpers were last started.
    Relaxed<U64> workerNodes;
    Relaxed<U64> workerTbHits;
};

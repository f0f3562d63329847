// How fast the worker threads' jobs run, by the depth of their split point, compared with the main search,
// waiting for work included. Split points at depths where jobs pay off less are offered less eagerly.
#pragma once

#include "util/types.h"

#include <array>
#include <mutex>
#include <ostream>

/// Every operation takes the mutex. The queue's lock may be held meanwhile, never the other way round.
class NpsInfo {
public:
    /// Depths in whole plies from this one on share one entry.
    static constexpr int LastDepth = 47;

    NpsInfo() = default;
    NpsInfo(const NpsInfo&) = delete;
    NpsInfo& operator=(const NpsInfo&) = delete;

    /// At the start of each search.
    void reset();

    /// The main search's own speed, in nodes per second.
    void setNps0(double nodesPerSecond);

    /// One timed job: its split point's depth in plies, its nodes, the seconds it searched and those it
    /// waited for the queue before.
    void addJob(int depth, U64 nodes, double searchSeconds, double waitSeconds);

    /// Worker speed at this depth relative to the main search's, never above 1, and taken as 1 for 500 jobs
    /// besides those measured, so that a few slow jobs do not count for much.
    double relativeSpeed(int depth);

    void dump(std::ostream& out, int depth);

private:
    struct Entry {
        int count = 0;
        U64 nodes = 0;
        double time = 0; ///< seconds
    };

    static int entryOf(int depth) { return depth < LastDepth ? depth : LastDepth; }

    double relativeSpeedLocked(int depth) const;

    std::mutex mutex;
    std::array<Entry, LastDepth + 1> entries{};
    double nps0 = 0; ///< 0 until the main search has measured itself
    int waitCount = 0;
    double waitTime = 0; ///< seconds, over waitCount jobs
};

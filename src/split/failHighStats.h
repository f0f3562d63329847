// How soon nodes fail high, learnt from the nodes that the parallel search finishes. From it follows how
// likely a move of a split point is to be needed at all, which is what a worker thread should spend its time
// on.
#pragma once

#include "util/relaxed.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <ostream>

/// N counters that any thread may add to without a lock, with range sums in a few steps: above the leaves
/// each level holds the sums of pairs of the level below, up to a single counter.
template <int N>
class SumTree {
public:
    /// Indivisible at each counter, so that the levels stay the sums of the leaves.
    void add(int i, int delta) {
        for (int level = 0; level < LevelCount; level++, i /= 2)
            levels[level][i].add(delta);
    }

    int leaf(int i) const { return levels[0][i]; }

    /// The sum of the leaves in [from, to). Read without a lock, so a concurrent addition may be half seen.
    int sum(int from, int to) const {
        int total = 0;
        for (int level = 0; from < to; level++) {
            if (LevelSizes[level] == 1) {
                total += levels[level][0];
                break;
            }
            if (from % 2 != 0)
                total += levels[level][from++];
            if (to % 2 != 0) {
                if (to < LevelSizes[level])
                    total -= levels[level][to];
                to++;
            }
            from /= 2;
            to /= 2;
        }
        return total;
    }

private:
    static constexpr int LevelCount = [] {
        int count = 1;
        for (int n = N; n > 1; n = (n + 1) / 2)
            count++;
        return count;
    }();
    static constexpr std::array<int, LevelCount> LevelSizes = [] {
        std::array<int, LevelCount> sizes{};
        for (int level = 0, n = N; level < LevelCount; level++, n = (n + 1) / 2)
            sizes[level] = n;
        return sizes;
    }();

    /// Each level has room for N counters, of which it uses the size of its level.
    std::array<std::array<Relaxed<int>, N>, LevelCount> levels{};
};

/// Counts, for each kind of node, at which move it failed high, or that it did not. Every thread records
/// without a lock; the mutex only keeps two threads from rescaling at once.
class FailHighStats {
public:
    /// Moves from this number on are counted as this one.
    static constexpr int LastCountedMove = 14;

    FailHighStats() = default;
    FailHighStats(const FailHighStats&) = delete;
    FailHighStats& operator=(const FailHighStats&) = delete;

    /// A child node has returned. `parentMoveNo` is the number of the move that led to it, `moveNo` the
    /// number of its own move at which it failed high (when `failHigh`) or where it stood when it ended;
    /// `allNode` tells whether it was expected to be an ALL node. Records nothing when moveNo is negative.
    void record(int parentMoveNo, int moveNo, bool failHigh, bool allNode);

    /// A negative move number counts one PV node; otherwise, when `raisedAlpha`, that move raised alpha
    /// there.
    void recordPv(int moveNo, bool raisedAlpha);

    /// After each search, so that what is learnt persists but recent results weigh more. Engine control
    /// runs it each time it stops the helpers, so a search that ends by itself is scaled twice: once at its
    /// own end and once when the next command stops its helpers again. Kept so on purpose: how often the
    /// search splits, and how its threads share the work, were measured with that rule.
    void scaleDown() {
        std::lock_guard lock(mutex);
        divideCounts(4);
        dividePvCounts(4);
    }

    /// The probability that move moveNo of a node that is not a PV node has to be searched, given that it has
    /// not failed high before move currMoveNo.
    double usefulProbability(int parentMoveNo, int currMoveNo, int moveNo, bool allNode) const;

    /// The same at a PV node: the probability that no move from currMoveNo to moveNo - 1 raises alpha.
    double usefulProbabilityPv(int currMoveNo, int moveNo) const;

    void dump(std::ostream& out) const;

private:
    static constexpr int CountedMoves = LastCountedMove + 1;
    static constexpr int NodeTypes = 4;

    /// Beyond these sums the counts are halved.
    static constexpr int MaxTotalCount = 999999;
    static constexpr int MaxPvNodeCount = 9999;

    /// 0: reached by the parent's first move and expected to be an ALL node; 1: reached by a later move;
    /// 2: reached by no move of a split point (an internal search); 3: reached by the first move, expected to
    /// be a CUT node.
    static int nodeType(int parentMoveNo, bool allNode) {
        return parentMoveNo > 0 ? 1 : parentMoveNo < 0 ? 2 : allNode ? 0 : 3;
    }

    /// With `mutex` held. Additions made meanwhile to the fail-high counts survive.
    void divideCounts(int factor);
    void dividePvCounts(int factor);

    std::mutex mutex;
    std::array<SumTree<CountedMoves>, NodeTypes> failHighCount{};
    std::array<Relaxed<int>, NodeTypes> failLowCount{};
    Relaxed<int> totalCount;
    std::array<Relaxed<int>, CountedMoves> pvFailHighCount{};
    Relaxed<int> pvNodeCount;
};

inline void FailHighStats::record(int parentMoveNo, int moveNo, bool failHigh, bool allNode) {
    if (moveNo < 0)
        return;
    const int t = nodeType(parentMoveNo, allNode);
    if (failHigh)
        failHighCount[t].add(std::min(moveNo, LastCountedMove), 1);
    else
        failLowCount[t].add(1);
    if (totalCount.add(1) > MaxTotalCount) {
        std::lock_guard lock(mutex);
        if (totalCount > MaxTotalCount)
            divideCounts(2);
    }
}

inline void FailHighStats::recordPv(int moveNo, bool raisedAlpha) {
    if (moveNo < 0) {
        if (pvNodeCount.add(1) > MaxPvNodeCount) {
            std::lock_guard lock(mutex);
            if (pvNodeCount > MaxPvNodeCount)
                dividePvCounts(2);
        }
    } else if (raisedAlpha && moveNo <= LastCountedMove) {
        pvFailHighCount[moveNo].add(1);
    }
}

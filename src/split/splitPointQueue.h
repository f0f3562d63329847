// The one place where the search threads of an engine exchange work: owners queue their split points, and
// worker threads wait here for a move to search, the one most likely to be needed first. Every change to a
// queued split point goes through here, under one mutex, and brings its priority up to date.
#pragma once

#include "split/failHighStats.h"
#include "split/npsInfo.h"
#include "split/splitPoint.h"
#include "util/heap.h"
#include "util/relaxed.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

class ParallelContext;

using SplitPointList = std::vector<std::shared_ptr<SplitPoint>>;

/// Adapts the least split depth to how often threads find the queue's lock taken while there is work: when
/// they queue up on it, split points are too many and too small.
class SplitDepthControl {
public:
    /// The least depth, in plies, at which the search splits.
    static constexpr int MinSplitDepth = 10;

    void reset() {
        depth = MinSplitDepth;
        contendedLocks = 0;
        uncontendedLocks = 0;
    }

    /// Revisits the depth about every 15000 acquisitions after the first 30000.
    void countLock(bool contended);

    /// The counted acquisitions after which the depth is revisited and the counts halved.
    static constexpr U64 CountedLocks = 30000;
    /// Per cent: more contended acquisitions than this share of the others split less, fewer than the
    /// second split more.
    static constexpr U64 BusyContention = 50;
    static constexpr U64 IdleContention = 25;

    /// Read without the lock by the node search.
    int minDepthToSplit() const { return depth; }

private:
    Relaxed<int> depth = MinSplitDepth;
    U64 contendedLocks = 0;   ///< acquisitions that waited while there was work
    U64 uncontendedLocks = 0; ///< all others
};

class SplitPointQueue {
public:
    SplitPointQueue(FailHighStats& fhInfo, NpsInfo& npsInfo);
    SplitPointQueue(const SplitPointQueue&) = delete;
    SplitPointQueue& operator=(const SplitPointQueue&) = delete;

    /// Before a search, while no worker runs; takes no lock.
    void resetSplitStats();

    /// A halted queue hands out no work, and halting it wakes every waiting worker.
    void setHalted(bool halted);
    bool halted() const { return stopped.load(); }

    /// Read without the lock by the node search, which splits only this deep.
    int minDepthToSplit() const { return splitDepth.minDepthToSplit(); }

    /// Never waits for the lock: when the queue is busy, the split point waits in `pending`, the owning
    /// search's list, and the next call that gets the lock queues the pending ones first, in order.
    void tryEnqueue(const std::shared_ptr<SplitPoint>& sp, SplitPointList& pending);
    void enqueue(const std::shared_ptr<SplitPoint>& sp);

    /// Blocks until a move is free or the queue is halted; then nothing. Marks the move as searched and gives
    /// its number, the priority that chose it and its usefulness.
    std::shared_ptr<SplitPoint> waitForJob(int& moveNo, const FailHighStats& fhs, int threadNo, int& priority,
                                           double& usefulness);

    /// The owner has reached the move; returns the score a worker found for it, or NO_SCORE.
    int ownerTakesMove(const std::shared_ptr<SplitPoint>& sp, int moveNo, int alpha);

    /// A worker's search of the move was stopped, but the move still has to be searched.
    void giveBackMove(const std::shared_ptr<SplitPoint>& sp, int moveNo);

    void markMoveDone(const std::shared_ptr<SplitPoint>& sp, int moveNo, bool cancelRemaining, int score);

    /// Cancels the split point and everything below it.
    void cancelSubtree(const std::shared_ptr<SplitPoint>& sp);

    /// The best priority on offer, -1 when there is none.
    int topPriority();

    /// The top split point and the usefulness of its next free move; 0 when the queue is empty.
    double topUsefulness(std::shared_ptr<SplitPoint>& top);

    /// Prints, for each thread, the split points it works on below the root of `sp`'s tree.
    static void dumpTree(std::ostream& out, const ParallelContext& pc, const std::shared_ptr<SplitPoint>& sp,
                         int threadNo);

private:
    /// Takes the mutex and counts whether it had to wait while there was work, to adapt the split depth.
    class ContentionLock {
    public:
        explicit ContentionLock(SplitPointQueue& queue);

        std::unique_lock<std::mutex> lock;
    };

    /// With the lock held.
    void enqueueUnderLock(const std::shared_ptr<SplitPoint>& sp);
    void pushWithPriority(const std::shared_ptr<SplitPoint>& sp);
    void refreshPriorities(const std::shared_ptr<SplitPoint>& sp);
    void cancelRecursive(const std::shared_ptr<SplitPoint>& sp);

    /// Numbers split points in the order they are queued, in every queue; only dumps show it.
    static inline std::atomic<U64> sequenceCounter = 0;

    std::atomic<bool> stopped = false;
    SplitDepthControl splitDepth; ///< counts under the lock
    std::condition_variable cond;
    FailHighStats& fhInfo;
    NpsInfo& npsInfo;
    std::mutex mutex; ///< guards all here and the changing state of every queued split point
    Heap<SplitPoint> heap;
};

// The search threads of one engine beyond the first: worker threads that wait for split points in the queue,
// search single moves of them in searches of their own, and hand their scores back to the owners. Also the
// guard by which a node of the parallel node search offers its moves and takes them back.
#pragma once

#include "eval/evaluate.h"
#include "split/failHighStats.h"
#include "split/npsInfo.h"
#include "split/splitPoint.h"
#include "split/splitPointQueue.h"
#include "tables/history.h"
#include "tables/killerTable.h"
#include "tables/transpositionTable.h"
#include "util/relaxed.h"
#include "util/types.h"

#include <memory>
#include <thread>
#include <vector>

class ParallelContext;

/// One worker thread, with the tables it searches with. Only the engine control thread starts and stops it.
class WorkerThread {
public:
    WorkerThread(int threadNo, ParallelContext& pc, TranspositionTable& tt);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// Runs the job loop on a new thread until the queue is halted.
    void start();
    void waitForExit();
    bool threadRunning() const { return thread != nullptr; }

    int number() const { return threadNo; }

    /// The usefulness of the move the worker searches; 0 between jobs. For diagnostics.
    double currentUsefulness() const { return usefulness; }

private:
    void jobLoop(int minProbeDepth);

    /// Searches move moveNo of sp, and stores the score in sp unless the search was stopped. A timed job
    /// began to wait at t0 and got its move at t1, both in seconds; other jobs have -1 for both.
    void searchJob(const std::shared_ptr<SplitPoint>& sp, int moveNo, int priority, int minProbeDepth,
                   double t0, double t1);

    const int threadNo; ///< 1 and up; 0 is the thread that searches the root
    ParallelContext& pc;
    std::shared_ptr<std::thread> thread;

    // Made when the thread first runs, and kept from search to search.
    std::shared_ptr<Evaluate::EvalHashTables> evalTables;
    std::shared_ptr<KillerTable> killers;
    std::shared_ptr<History> history;

    TranspositionTable& tt;
    Relaxed<double> usefulness;
};

/// What the search threads of one engine share beyond the transposition table. Embedded in the engine's
/// owner, which keeps it for all its searches. Not copyable.
class ParallelContext {
public:
    explicit ParallelContext(TranspositionTable& table);
    ParallelContext(const ParallelContext&) = delete;
    ParallelContext& operator=(const ParallelContext&) = delete;
    ~ParallelContext();

    /// Makes or drops workers, from the end, so that n exist. Those kept keep their tables. Not while any
    /// runs.
    void setHelperCount(int n);

    /// Before a search: clears the totals and starts every worker.
    void startHelpers();

    /// After a search: halts the queue and joins every worker.
    void stopHelpers();

    /// Whether worker threads take part in the search.
    bool hasHelpers() const { return !threads.empty(); }

    /// The shallowest node that is worth sharing, in plies. Read without a lock.
    int minDepthToSplit() const { return queue.minDepthToSplit(); }

    FailHighStats fhInfo; ///< persists from search to search, scaled down after each
    NpsInfo npsInfo;      ///< cleared at each search start
    SplitPointQueue queue{fhInfo, npsInfo};
    std::vector<std::shared_ptr<WorkerThread>> threads; ///< element i is thread number i + 1
    TranspositionTable& tt;

    /// Nodes and tablebase hits of worker jobs since the workers were last started.
    Relaxed<U64> workerNodes;
    Relaxed<U64> workerTbHits;
};

/// Ties a split point of a node of the parallel node search to its owner's lists, and takes it back when the
/// node is left, by whatever way: workers still on its moves, or below them, then stop.
class SplitPointGuard {
public:
    enum class State { EMPTY, CREATED, IN_QUEUE };

    SplitPointGuard(ParallelContext& pc, SplitPointList& spVec, SplitPointList& pending);
    ~SplitPointGuard();
    SplitPointGuard(const SplitPointGuard&) = delete;
    SplitPointGuard& operator=(const SplitPointGuard&) = delete;

    void adopt(std::shared_ptr<SplitPoint> sp0);

    /// Only before the split point is queued.
    void putMove(int moveNo, const SpMove& spMove);

    /// Offers the moves to the workers.
    void enqueue();

    /// The owner has come to the move; returns the score a worker found for it, or NO_SCORE.
    int ownerTakesMove(int moveNo, int alpha);

    SplitPoint& splitPoint() const { return *sp; }

private:
    ParallelContext& pc;
    SplitPointList& spVec;
    SplitPointList& pending;
    std::shared_ptr<SplitPoint> sp;
    State state = State::EMPTY;
};

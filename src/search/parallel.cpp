#include "search/parallel.h"

#include "params/uciOptions.h"
#include "search/numaNodes.h"
#include "search/search.h"
#include "tablebase/tbprobe.h"
#include "treelog/nullTreeLogWriter.h"
#include "util/clock.h"

#include <algorithm>
#include <cassert>

namespace {

/// A job waiting in the queue is clearly better than a worker's own when its priority is higher by this much,
/// and by this share of the distance from the worker's priority to the top.
constexpr int ClearlyBetterPriority = 20;
constexpr double ClearlyBetterShare = 0.25;

/// Node counts reach the shared totals in steps of at least 1/FlushStepsPerTotal of the total at the job's
/// start.
constexpr U64 FlushStepsPerTotal = 1024;

/// Only one job in so many is timed, so that the others read no clock.
constexpr int TimedJobInterval = 16;

} // namespace

/// Ends a worker's job once it has become useless: the search is over, the owner has taken the move over or
/// raised alpha, or a clearly better job waits in the queue. Also hands the job's node counts on.
class ThreadStopHandler final : public Search::StopHandler {
public:
    ThreadStopHandler(WorkerThread& wt_, ParallelContext& pc_, SplitPoint& sp_, SpMove& spMove_,
                      Search& search_, int initialAlpha_, S64 totalNodesAtStart_, int ownPriority_)
        : wt(wt_), pc(pc_), sp(sp_), spMove(spMove_), search(search_), initialAlpha(initialAlpha_),
          totalNodesAtStart(totalNodesAtStart_), ownPriority(ownPriority_) {}

    ~ThreadStopHandler() override { flushCounts(true); }

    ThreadStopHandler(const ThreadStopHandler&) = delete;
    ThreadStopHandler& operator=(const ThreadStopHandler&) = delete;

    bool stopRequested() override;

    /// Adds what the job's search counted since the last time to the worker totals. Unless forced, only
    /// in steps of about 1/1024 of the total at the job's start, so that the shared counters stay cool.
    void flushCounts(bool force);

private:
    WorkerThread& wt;
    ParallelContext& pc;
    SplitPoint& sp;
    SpMove& spMove;
    Search& search;
    int counter = 0;   ///< calls that got past the flag tests
    int nextCheck = 1; ///< the call at which the queue is consulted next
    U64 reportedNodes = 0;
    U64 reportedTbHits = 0;
    const int initialAlpha;
    const S64 totalNodesAtStart;
    const int ownPriority; ///< of the split point, when the job was taken
};

bool ThreadStopHandler::stopRequested() {
    // These cost a read each; a value seen late is seen at the next call.
    if (pc.queue.halted() || spMove.isCanceled() || sp.alpha != initialAlpha)
        return true;
    if (++counter < nextCheck)
        return false;
    // The queue's lock is dearer: consult it at calls 1, 2, 3, 4, 6, 8, 11, 14, 18, 23, 29, ...
    nextCheck = counter + counter / 4 + 1;
    const int top = pc.queue.topPriority();
    if (top > ownPriority + ClearlyBetterPriority &&
        top >= ownPriority + (SplitPoint::MaxPriority - ownPriority) * ClearlyBetterShare &&
        sp.owningThread() != wt.number())
        return true;
    flushCounts(false);
    return false;
}

void ThreadStopHandler::flushCounts(bool force) {
    const U64 nodes = search.nodeCount();
    const U64 delta = nodes - reportedNodes;
    if (!force && static_cast<S64>(delta * FlushStepsPerTotal) <= totalNodesAtStart)
        return;
    reportedNodes = nodes;
    pc.workerNodes.add(delta);
    const U64 tbHits = search.tbHitCount();
    pc.workerTbHits.add(tbHits - reportedTbHits);
    reportedTbHits = tbHits;
}

WorkerThread::WorkerThread(int number, ParallelContext& context, TranspositionTable& table)
    : threadNo(number), pc(context), tt(table) {}

WorkerThread::~WorkerThread() {
    assert(!thread);
}

void WorkerThread::start() {
    assert(!thread);
    const int minProbeDepth =
        TBProbe::tablesAvailable() ? UciOptions::minProbeDepth->asInt() : Search::NoProbePlies;
    thread = std::make_shared<std::thread>(&WorkerThread::jobLoop, this, minProbeDepth);
}

void WorkerThread::waitForExit() {
    if (thread) {
        thread->join();
        thread.reset();
    }
}

void WorkerThread::jobLoop(int minProbeDepth) {
    NumaNodes::shared().bindCurrentThread(threadNo);
    if (!evalTables)
        evalTables = Evaluate::makeHashTables();
    if (!killers)
        killers = std::make_shared<KillerTable>();
    if (!history)
        history = std::make_shared<History>();

    std::shared_ptr<SplitPoint> current; // whose owner's tables the worker's are copies of
    for (int jobCount = 0;; jobCount++) {
        const bool timed = jobCount % TimedJobInterval == 0;
        const double t0 = timed ? nowSeconds() : -1;
        int moveNo = -1;
        int priority = 0;
        double jobUsefulness = 0;
        const std::shared_ptr<SplitPoint> sp =
            pc.queue.waitForJob(moveNo, pc.fhInfo, threadNo, priority, jobUsefulness);
        if (!sp)
            break;
        usefulness = jobUsefulness;
        const double t1 = timed ? nowSeconds() : -1;

        if (sp->spMoves[moveNo].depth < 0) { // a filler: nothing to search
            pc.queue.markMoveDone(sp, moveNo, false, NO_SCORE);
            continue;
        }
        if (sp != current) {
            // The owner's ordering knowledge, copied while the owner may change it: a stale entry only
            // orders a move differently.
            current = sp;
            *history = sp->history;
            *killers = sp->killers;
        }
        searchJob(sp, moveNo, priority, minProbeDepth, t0, t1);
        usefulness = 0;
    }
}

void WorkerThread::searchJob(const std::shared_ptr<SplitPoint>& sp, int moveNo, int priority,
                             int minProbeDepth, double t0, double t1) {
    SpMove& m = sp->spMoves[moveNo];

    // The job sees the key history that its owner would see after the move, and the same first new key, so
    // that it finds the repetitions that the owner would.
    std::vector<U64> keys;
    int keyCount = 0;
    sp->hashHistoryFor(keys, keyCount);
    SearchTableRefs tables{tt, *killers, *history, *evalTables};
    NullTreeLogWriter treeLog;
    Search sc(sp->positionAfter(m.move), keys, keyCount, tables, pc, sp, treeLog);
    sc.setFirstNewIndex(sp->firstNewIndex);
    sc.setThreadNumber(threadNo);
    sc.setProbeDepth(minProbeDepth * OnePly);

    const int alpha = sp->alpha;
    const int beta = sp->beta;
    auto stopHandler = std::make_shared<ThreadStopHandler>(*this, pc, *sp, m, sc, alpha,
                                                           static_cast<S64>(pc.workerNodes.get()), priority);
    sc.installStopHandler(stopHandler);

    auto setJobRecord = [&](int lmr) {
        PlyInfo& record = sc.plyInfo[sp->ply];
        record = sp->plyInfo;
        record.currentMove = m.move;
        record.currentMoveNo = moveNo;
        record.lmr = lmr;
        record.nodeTag = 0;
    };
    // Thread 0 has no job to return to, so it may split with one worker; a worker needs another to split for.
    const bool mayShare = pc.threads.size() >= 2;
    const int childPly = sp->ply + 1;
    try {
        setJobRecord(m.lmr);
        int score = -sc.searchNode(mayShare, true, -(alpha + 1), -alpha, childPly, m.depth, m.recaptureSquare,
                                   m.inCheck);
        if ((m.lmr > 0 && score > alpha) || (m.lmr <= 0 && alpha < score && score < beta)) {
            setJobRecord(0);
            score = -sc.searchNode(mayShare, true, -beta, -alpha, childPly, m.depth + m.lmr,
                                   m.recaptureSquare, m.inCheck);
        }
        pc.queue.markMoveDone(sp, moveNo, score >= beta, score);
    } catch (const Search::StopSearch&) {
        // Canceled, or the search is ending: nothing to do. Otherwise the move still has to be searched.
        if (!m.isCanceled() && !pc.queue.halted())
            pc.queue.giveBackMove(sp, moveNo);
    }

    if (t1 >= 0) // a timed job
        pc.npsInfo.addJob(std::min(sp->depth, NpsInfo::LastDepth), sc.nodeCount(), nowSeconds() - t1,
                          t1 - t0);
    sc.installStopHandler(nullptr); // so that the handler hands on the last counts while the search exists
    stopHandler.reset();
}

ParallelContext::ParallelContext(TranspositionTable& table) : tt(table) {}

ParallelContext::~ParallelContext() {
    threads.clear(); // before the queue: every worker has been stopped
}

void ParallelContext::setHelperCount(int n) {
    while ((int)threads.size() > n) {
        assert(!threads.back()->threadRunning());
        threads.pop_back();
    }
    while ((int)threads.size() < n)
        threads.push_back(std::make_shared<WorkerThread>((int)threads.size() + 1, *this, tt));
}

void ParallelContext::startHelpers() {
    workerNodes = 0;
    workerTbHits = 0;
    queue.setHalted(false);
    for (const auto& worker : threads)
        worker->start();
}

void ParallelContext::stopHelpers() {
    queue.setHalted(true);
    for (const auto& worker : threads)
        worker->waitForExit();
}

SplitPointGuard::SplitPointGuard(ParallelContext& context, SplitPointList& searchSpVec,
                                 SplitPointList& searchPending)
    : pc(context), spVec(searchSpVec), pending(searchPending) {}

void SplitPointGuard::adopt(std::shared_ptr<SplitPoint> sp0) {
    assert(state == State::EMPTY);
    assert(sp0);
    sp = std::move(sp0);
    if (sp->isPV)
        pc.fhInfo.recordPv(-1, false);
    state = State::CREATED;
}

void SplitPointGuard::putMove(int moveNo, const SpMove& spMove) {
    assert(state == State::CREATED);
    sp->putMove(moveNo, spMove);
}

void SplitPointGuard::enqueue() {
    assert(state == State::CREATED);
    pc.queue.tryEnqueue(sp, pending);
    spVec.push_back(sp);
    state = State::IN_QUEUE;
}

int SplitPointGuard::ownerTakesMove(int moveNo, int alpha) {
    // Until the split point is in the heap, no worker can see its moves, and the owner needs no lock.
    if (sp->inQueue)
        return pc.queue.ownerTakesMove(sp, moveNo, alpha);
    return sp->ownerTakesMove(moveNo, alpha);
}

SplitPointGuard::~SplitPointGuard() {
    if (state == State::IN_QUEUE) {
        if (sp->inQueue) {
            pc.queue.cancelSubtree(sp);
        } else if (!pending.empty()) {
            // clang-format off
            assert(pending[pending.size()-1] == sp);
            // clang-format on
            pending.pop_back();
        }
        assert(!spVec.empty());
        spVec.pop_back();
    }
}

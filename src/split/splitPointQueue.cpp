/*
 * Hands the free moves of queued split points to waiting workers, best priority first. A split
 * point enters through enqueueUnderLock, which links it to its parent and puts it in the heap;
 * waitForJob then marks one of its moves as searched, and the worker ends with markMoveDone or
 * giveBackMove while the owner advances through ownerTakesMove. Each of these steps ends in
 * refreshPriorities, under the same mutex. Most acquisitions go through ContentionLock, whose
 * counts also steer the split depth.
 */
#include "split/splitPointQueue.h"

#include <cassert>

SplitPointQueue::SplitPointQueue(FailHighStats& fhInfo_, NpsInfo& npsInfo_)
    : fhInfo(fhInfo_), npsInfo(npsInfo_) {}

// The counts are halved, not cleared, so older acquisitions keep some weight. With 12001 contended
// and 18000 others the sum passes 30000; halved to 6000 and 9000, they compare as 600000 > 450000,
// and the depth rises by one. Between the two thresholds it stays.
void SplitDepthControl::countLock(bool contended) {
    (contended ? contendedLocks : uncontendedLocks)++;
    if (contendedLocks + uncontendedLocks <= CountedLocks)
        return;
    contendedLocks >>= 1;
    uncontendedLocks >>= 1;
    // Split less while contended acquisitions are more than half as many as the others, and more while they
    // are under a quarter.
    if (contendedLocks * 100 > uncontendedLocks * BusyContention)
        depth = depth + 1;
    else if (contendedLocks * 100 < uncontendedLocks * IdleContention && depth > MinSplitDepth)
        depth = depth - 1;
}

void SplitPointQueue::resetSplitStats() {
    splitDepth.reset();
}

SplitPointQueue::ContentionLock::ContentionLock(SplitPointQueue& queue)
    : lock(queue.mutex, std::try_to_lock) {
    const bool contended = !lock.owns_lock();
    if (contended)
        lock.lock();
    // The heap may be read only now that the lock is held. Waiting while it was empty counts as
    // uncontended, since fewer split points would not have helped.
    queue.splitDepth.countLock(contended && !queue.heap.empty());
}

void SplitPointQueue::setHalted(bool halted) {
    ContentionLock held(*this);
    // Stored under the mutex, so that a worker cannot miss the wake-up between its test of
    // halted() and its wait.
    stopped.store(halted);
    if (halted)
        cond.notify_all();
}

void SplitPointQueue::tryEnqueue(const std::shared_ptr<SplitPoint>& sp, SplitPointList& pending) {
    std::unique_lock lock(mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        pending.push_back(sp);
        return;
    }
    // The older ones go first because a parent must be queued before its child, whose usefulness
    // is computed from the parent's.
    for (const auto& waiting : pending)
        enqueueUnderLock(waiting);
    pending.clear();
    enqueueUnderLock(sp);
}

void SplitPointQueue::enqueue(const std::shared_ptr<SplitPoint>& sp) {
    ContentionLock held(*this);
    enqueueUnderLock(sp);
}

void SplitPointQueue::enqueueUnderLock(const std::shared_ptr<SplitPoint>& sp) {
    sp->seqNo = sequenceCounter++;
    if (sp->parent) {
        // The cancellation of the parent has already passed through its children and would not
        // reach a newcomer. Otherwise the link is made even if no move is open, so that a later
        // cancellation finds it.
        if (sp->parent->canceled)
            sp->markCanceled();
        else
            sp->parent->children.push_back(sp);
    }
    if (sp->canceled || !sp->anyMoveOpen())
        return;
    sp->updateUsefulness(fhInfo, npsInfo);
    pushWithPriority(sp);
}

void SplitPointQueue::pushWithPriority(const std::shared_ptr<SplitPoint>& sp) {
    // Tested before the new entry can become the top. Workers wait only when the heap is empty or
    // its top has no free move, so in other cases nobody needs waking.
    const bool wake = heap.empty() || heap.top()->priority < 0;
    heap.add(sp, sp->priorityFor(npsInfo));
    sp->inQueue = true;
    if (wake)
        cond.notify_all();
}

std::shared_ptr<SplitPoint> SplitPointQueue::waitForJob(int& moveNo, const FailHighStats& fhs,
                                                        int /*threadNo*/, int& priority, double& usefulness) {
    ContentionLock held(*this);
    // Every wake-up starts over, because another worker may have taken the move by then.
    for (;;) {
        if (heap.empty() && !halted()) {
            cond.wait(held.lock);
            continue;
        }
        if (halted())
            return nullptr;
        std::shared_ptr<SplitPoint> sp = heap.top();
        const int next = sp->peekNextMove(fhs);
        if (next < 0) { // the top has nothing free, so no split point has
            cond.wait(held.lock);
            continue;
        }
        sp->spMoves[next].searching = true;
        moveNo = next;
        // Saved before the refresh, which replaces it with the priority of the next free move.
        priority = sp->priority;
        refreshPriorities(sp);
        usefulness = sp->pSpUseful * sp->moveUsefulness(fhs, next);
        return sp;
    }
}

int SplitPointQueue::ownerTakesMove(const std::shared_ptr<SplitPoint>& sp, int moveNo, int alpha) {
    ContentionLock held(*this);
    const int score = sp->ownerTakesMove(moveNo, alpha);
    refreshPriorities(sp);
    return score;
}

void SplitPointQueue::giveBackMove(const std::shared_ptr<SplitPoint>& sp, int moveNo) {
    ContentionLock held(*this);
    auto& spMoves = sp->spMoves;
    assert((moveNo >= 0) && (moveNo < (int)spMoves.size()));
    // If the move was canceled meanwhile, that flag stays set and the move does not become free
    // again.
    spMoves[moveNo].searching = false;
    refreshPriorities(sp);
}

void SplitPointQueue::markMoveDone(const std::shared_ptr<SplitPoint>& sp, int moveNo, bool cancelRemaining,
                                   int score) {
    ContentionLock held(*this);
    sp->markMoveDone(moveNo, cancelRemaining, score);
    refreshPriorities(sp);
}

// Dropping is final, since nothing here clears a move's canceled flag. The update still runs
// afterwards, because split points below depend on this one's usefulness.
void SplitPointQueue::refreshPriorities(const std::shared_ptr<SplitPoint>& sp) {
    if (sp->canceled || !sp->anyMoveOpen())
        heap.drop(*sp);
    sp->updateUsefulness(fhInfo, npsInfo);
}

void SplitPointQueue::cancelSubtree(const std::shared_ptr<SplitPoint>& sp) {
    ContentionLock held(*this);
    cancelRecursive(sp);
}

void SplitPointQueue::cancelRecursive(const std::shared_ptr<SplitPoint>& sp) {
    sp->markCanceled();
    heap.drop(*sp);
    // Expired links can be skipped: a live descendant would keep its parent alive through its
    // shared pointer.
    for (const auto& link : sp->children)
        if (const auto child = link.lock())
            cancelRecursive(child);
}

int SplitPointQueue::topPriority() {
    ContentionLock held(*this);
    return heap.empty() ? -1 : heap.top()->priority;
}

double SplitPointQueue::topUsefulness(std::shared_ptr<SplitPoint>& top) {
    ContentionLock held(*this);
    if (heap.empty())
        return 0;
    top = heap.top();
    return top->pNextMoveUseful;
}

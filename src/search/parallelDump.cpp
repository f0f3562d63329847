// Diagnostic print of what every search thread works on: its line of split points from the root of the tree,
// with the moves it follows and how likely they are to be needed. Nothing calls it in normal operation; it
// is for a debugger or a temporary call, with the queue's lock held.

#include "chess/textio.h"
#include "search/parallel.h"

#include <cassert>
#include <string>

namespace {

/// Finds, for every thread, the deepest of its split points below sp. A thread works on one line only, so
/// its split points never hang below those of a thread that works for it.
void collectLeaves(const std::shared_ptr<SplitPoint>& sp, std::vector<std::shared_ptr<SplitPoint>>& leaves,
                   std::vector<int>& parentThreads) {
    assert(sp->owningThread() >= 0);
    assert(sp->owningThread() < (int)leaves.size());
    bool ownChild = false;
    for (const auto& link : sp->children) {
        const auto child = link.lock();
        if (!child)
            continue;
        if (child->owningThread() == sp->owningThread()) {
            ownChild = true;
            collectLeaves(child, leaves, parentThreads);
            continue;
        }
        assert(child->owningThread() >= 0 && child->owningThread() < (int)leaves.size());
        assert(parentThreads[child->owningThread()] == -1);
        parentThreads[child->owningThread()] = sp->owningThread();
        collectLeaves(child, leaves, parentThreads);
        parentThreads[child->owningThread()] = -1;
    }
    if (!ownChild)
        leaves[sp->owningThread()] = sp;
}

/// " m: " with the move number, ":" and the move, " p:" and the usefulness of the move.
std::string moveText(const SplitPoint& sp, int moveNo, const FailHighStats& fhs) {
    const bool known = moveNo >= 0 && moveNo < (int)sp.spMoves.size();
    return " m: " + std::to_string(moveNo) + ":" +
           (known ? TextIO::moveToUci(sp.spMoves[moveNo].move) : "-") +
           " p:" + std::to_string(sp.pSpUseful * sp.moveUsefulness(fhs, moveNo));
}

} // namespace

void SplitPointQueue::dumpTree(std::ostream& out, const ParallelContext& pc,
                               const std::shared_ptr<SplitPoint>& sp, int threadNo) {
    std::shared_ptr<SplitPoint> rootSp = sp;
    while (rootSp && rootSp->parent)
        rootSp = rootSp->parent;
    assert(rootSp);

    const int threadCount = (int)pc.threads.size() + 1;
    std::vector<std::shared_ptr<SplitPoint>> leaves(threadCount);
    std::vector<int> parentThreads(threadCount, -1);
    parentThreads[rootSp->owningThread()] = rootSp->owningThread();
    collectLeaves(rootSp, leaves, parentThreads);

    out << "tree of th:" << threadNo << '\n';
    for (int t = 0; t < threadCount; t++) {
        out << "th:" << t;
        if (!leaves[t]) {
            out << " null";
        } else {
            std::vector<const SplitPoint*> line; // from the root down to the thread's deepest split point
            for (const SplitPoint* s = leaves[t].get(); s; s = s->parent.get())
                line.insert(line.begin(), s);
            for (std::size_t k = 0; k < line.size(); k++) {
                const int moveNo =
                    k + 1 < line.size() ? line[k + 1]->parentMoveNo : line[k]->currMoveNo.get();
                out << std::string(2 * k + 1, ' ') << moveText(*line[k], moveNo, pc.fhInfo);
            }
        }
        if (t > 0)
            out << " u:" << pc.threads[t - 1]->currentUsefulness();
        out << '\n';
    }
}

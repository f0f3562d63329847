/*
 * Keeps the state of one shared node: which of its moves are free, being searched or done with,
 * and how likely each is to be needed. Moves are offered in order after currMoveNo, and a move
 * leaves the offer for good through its canceled flag, whether it was finished, reached by the
 * owner or made needless. Usefulness flows down the tree from parent to child and ends in the heap
 * priority. Nothing here locks the queue's mutex, so callers hold it once the split point is
 * queued.
 */
#include "split/splitPoint.h"

#include <cassert>

namespace {

/// A move at least this likely to be needed counts as sure to be.
constexpr double NearlySure = 0.98;

} // namespace

SplitPoint::SplitPoint(int threadNo_, const std::shared_ptr<SplitPoint>& parent_, int parentMoveNo_,
                       const Position& pos_, const std::vector<U64>& hashList_, int hashListSize_,
                       int firstNewIndex_, const PlyInfo& plyInfo_, KillerTable& killers_, History& history_,
                       int alpha_, int beta_, int ply_, int depth_)
    : pos(pos_), hashList(hashList_), hashListSize(hashListSize_), firstNewIndex(firstNewIndex_),
      plyInfo(plyInfo_), killers(killers_), history(history_), beta(beta_), ply(ply_), depth(depth_),
      isPV(alpha_ + 1 < beta_), threadNo(threadNo_), parent(parent_), parentMoveNo(parentMoveNo_),
      alpha(alpha_) {}

// Numbers must come in rising order, since resize would cut off entries at or beyond a smaller
// one. After moves 0 and 3, the vector has four entries, and 1 and 2 are fillers.
void SplitPoint::putMove(int moveNo, const SpMove& spMove) {
    assert(moveNo >= (int)spMoves.size());
    spMoves.resize(moveNo);
    spMoves.push_back(spMove);
}

Position SplitPoint::positionAfter(const Move& move) const {
    Position child = pos;
    child.applyMove(move);
    return child;
}

void SplitPoint::hashHistoryFor(std::vector<U64>& list, int& size) const {
    list = hashList;
    size = hashListSize;
}

void SplitPoint::markMoveDone(int moveNo, bool cancelRemaining, int score) {
    assert((moveNo >= 0) && (moveNo < (int)spMoves.size()));
    SpMove& done = spMoves[moveNo];
    done.score = score;
    done.searching = false;
    // The flag keeps a finished move from being free again once searching is cleared.
    done.canceled = true;
    if (cancelRemaining)
        for (std::size_t i = moveNo + 1; i < spMoves.size(); i++)
            spMoves[i].canceled = true;
}

int SplitPoint::ownerTakesMove(int moveNo, int newAlpha) {
    assert((moveNo >= 0) && (moveNo < (int)spMoves.size()));
    SpMove& taken = spMoves[moveNo];
    taken.canceled = true;
    currMoveNo = moveNo;
    // Only the owner writes alpha, so the test and the store need not be one atomic step.
    if (newAlpha > alpha)
        alpha = newAlpha;
    return taken.score;
}

// The moves are flagged as well because the searches for a free move look only at the moves' own
// flags. Split points below are not touched; the queue's cancelRecursive does that.
void SplitPoint::markCanceled() {
    canceled = true;
    for (SpMove& m : spMoves)
        m.canceled = true;
}

int SplitPoint::firstFreeMoveAfter(int moveNo) const {
    for (int i = moveNo + 1; i < (int)spMoves.size(); i++)
        if (spMoves[i].isFree())
            return i;
    return -1;
}

bool SplitPoint::anyMoveUnstarted() const {
    return !canceled && firstFreeMoveAfter(currMoveNo) >= 0;
}

// A move that a worker is on still counts, unlike in anyMoveUnstarted: the worker may give it
// back, so the split point must stay in the heap.
bool SplitPoint::anyMoveOpen() const {
    if (canceled)
        return false;
    for (std::size_t i = currMoveNo + 1; i < spMoves.size(); i++)
        if (!spMoves[i].canceled)
            return true;
    return false;
}

bool SplitPoint::isAboveInTree(const SplitPoint* other) const {
    for (; other; other = other->parent.get())
        if (other == this)
            return true;
    return false;
}

// Counts the first-move links upwards until a node that was reached in another way. Such a node
// itself has 0 links and gives false, its first-move child has 1 and gives true, and that child's
// first-move child has 2 and gives false again.
bool SplitPoint::allNodeExpected(const SplitPoint* sp) {
    int firstMoveLinks = 0;
    for (; sp && sp->parentMoveNo == 0; sp = sp->parent.get())
        firstMoveLinks++;
    return firstMoveLinks % 2 != 0;
}

void SplitPoint::pruneDeadChildren() {
    std::erase_if(children, [](const std::weak_ptr<SplitPoint>& child) { return child.expired(); });
}

bool SplitPoint::helpedByOthers() const {
    for (const auto& link : children)
        if (const auto child = link.lock(); child && child->owningThread() != threadNo)
            return true;
    return false;
}

double SplitPoint::moveUsefulness(const FailHighStats& fhs, int moveNo) const {
    if (isPV)
        return fhs.usefulProbabilityPv(currMoveNo, moveNo);
    return fhs.usefulProbability(parentMoveNo, currMoveNo, moveNo, allNodeExpected(this));
}

// Judges the first free move by pNextMoveUseful as the last updateUsefulness left it; in a new
// split point that is 0, so the first free move is chosen. With 0.99 there and pSpUseful at 1, a
// second free move of usefulness 0.985 is preferred, but one of 0.97 is not.
int SplitPoint::peekNextMove(const FailHighStats& fhs) const {
    const int first = firstFreeMoveAfter(currMoveNo);
    if (first < 0 || pNextMoveUseful <= NearlySure)
        return first;
    // The first free move is needed almost surely, so the owner will reach it soon: a worker does better on
    // the one after, if that is nearly as sure to be needed.
    const int second = firstFreeMoveAfter(first);
    if (second < 0)
        return first;
    return pSpUseful * moveUsefulness(fhs, second) > NearlySure ? second : first;
}

int SplitPoint::claimNextMove(const FailHighStats& fhs) {
    const int moveNo = peekNextMove(fhs);
    if (moveNo >= 0)
        spMoves[moveNo].searching = true;
    return moveNo;
}

int SplitPoint::priorityFor(NpsInfo& nps) {
    // Zero is a valid priority for a free move that is hardly needed, so having none must give a
    // negative number. Otherwise a relative speed of 0.75 and a usefulness of 0.5 give 375.
    if (canceled || firstFreeMoveAfter(currMoveNo) < 0)
        return -1;
    return static_cast<int>(nps.relativeSpeed(depth) * pNextMoveUseful * MaxPriority);
}

// The parent's pSpUseful must be current, because this one is a product with it: 0.8 at the parent
// and 0.5 for the move leading here give 0.4. For the same reason the children are updated last.
void SplitPoint::updateUsefulness(const FailHighStats& fhs, NpsInfo& nps) {
    pSpUseful = !parent            ? 1
                : parentMoveNo < 0 ? parent->pSpUseful
                                   : parent->moveUsefulness(fhs, parentMoveNo) * parent->pSpUseful;
    const int next = peekNextMove(fhs);
    pNextMoveUseful = next < 0 ? 0 : moveUsefulness(fhs, next) * pSpUseful;
    changePriority(priorityFor(nps));

    bool someExpired = false;
    for (const auto& link : children) {
        if (const auto child = link.lock())
            child->updateUsefulness(fhs, nps);
        else
            someExpired = true;
    }
    // Pruned only after the loop, since erasing would invalidate its iterators.
    if (someExpired)
        pruneDeadChildren();
}

// A node whose remaining moves other threads may search while the thread that reached it (its owner) goes on
// through them in order. Split points of all threads form trees through their parents, so that canceling
// one cancels all the work that was started below it.
#pragma once

#include "chess/position.h"
#include "split/failHighStats.h"
#include "split/npsInfo.h"
#include "tables/history.h"
#include "tables/killerTable.h"
#include "tables/plyInfo.h"
#include "tables/score.h"
#include "util/heap.h"
#include "util/relaxed.h"

#include <memory>
#include <ostream>
#include <vector>

/// One move of a split point. Its flags and score change under the queue's lock once the split point is in
/// the queue's heap, but workers read `canceled` at any time, and so do threads updating the priorities of a
/// split point's tree while its owner changes one that never entered the heap: hence the atomics.
struct SpMove {
    /// A filler, for a number that the owner does not offer: a worker finishes it at once.
    SpMove() = default;
    SpMove(const Move& m, int lmrOf, int depthOf, int recaptureSquareOf, bool inCheckOf)
        : move(m), lmr(lmrOf), depth(depthOf), recaptureSquare(recaptureSquareOf), inCheck(inCheckOf) {}

    bool isCanceled() const { return canceled; }
    bool isFree() const { return !canceled && !searching; }

    Move move;
    int lmr = 0;              ///< late-move reduction, in 1/8 plies
    int depth = -1;           ///< of the child search, reduced by lmr; negative for a filler
    int recaptureSquare = -1; ///< handed to the child search
    bool inCheck = false;     ///< the side to move is in check after the move

    Relaxed<bool> canceled;        ///< needs no (more) search: finished, taken over by the owner, or canceled
    Relaxed<bool> searching;       ///< a worker is on it
    Relaxed<int> score = NO_SCORE; ///< the finishing worker's, from the split point's side
};

/// Always held by a shared pointer: the owner's guard and lists, the queue's heap, the workers on its moves
/// and its children share it.
class SplitPoint : public HeapItem {
public:
    /// `hashList` holds `hashListSize` keys, the node's own key last, and room for a line to the deepest ply.
    /// firstNewIndex is the owner's: keys from there on were made by the search.
    SplitPoint(int threadNo, const std::shared_ptr<SplitPoint>& parent, int parentMoveNo, const Position& pos,
               const std::vector<U64>& hashList, int hashListSize, int firstNewIndex, const PlyInfo& plyInfo,
               KillerTable& killers, History& history, int alpha, int beta, int ply, int depth);

    int owningThread() const { return threadNo; }

    /// Entry i belongs to move number i: missing numbers get fillers. Only the owner calls it, before the
    /// split point is queued.
    void putMove(int moveNo, const SpMove& spMove);

    /// The position after one of its moves.
    Position positionAfter(const Move& move) const;

    /// The key history of a search of one of its moves: the owner's, up to the node's key.
    void hashHistoryFor(std::vector<U64>& list, int& size) const;

    /// A worker has finished the move. A score at or above its beta makes the later moves needless.
    void markMoveDone(int moveNo, bool cancelRemaining, int score);

    /// The owner has reached the move: a worker on it will stop at its next stop test. Returns the score a
    /// worker found for it, or NO_SCORE.
    int ownerTakesMove(int moveNo, int newAlpha);

    void markCanceled();

    /// Free: not canceled and not searched. Open: not canceled. Both count only moves after currMoveNo.
    bool anyMoveUnstarted() const;
    bool anyMoveOpen() const;

    /// Whether `other` is this split point or lies below it.
    bool isAboveInTree(const SplitPoint* other) const;

    /// Whether the node is expected to be an ALL node: along a chain of first moves the expected type
    /// alternates, and a node reached by a later move is expected to be a CUT node.
    static bool allNodeExpected(const SplitPoint* sp);

    void pruneDeadChildren();

    /// Whether another thread has split below it.
    bool helpedByOthers() const;

    // Usefulness: all with the queue's lock held.

    /// The probability that move moveNo has to be searched, now that the owner is at currMoveNo.
    double moveUsefulness(const FailHighStats& fhs, int moveNo) const;

    /// The move that a worker should take next; -1 when none is free.
    int peekNextMove(const FailHighStats& fhs) const;
    int claimNextMove(const FailHighStats& fhs);

    /// Recomputes the usefulness and heap priority of the split point and of every live one below it.
    void updateUsefulness(const FailHighStats& fhs, NpsInfo& nps);

    /// The priority that the queue orders it by: -1 without a free move, else up to MaxPriority.
    int priorityFor(NpsInfo& nps);
    static constexpr int MaxPriority = 1000;

    void dump(std::ostream& out, int level, const FailHighStats& fhs) const;

    // Set at construction and read by any thread.
    const Position pos;
    const std::vector<U64> hashList;
    const int hashListSize;
    const int firstNewIndex;
    const PlyInfo plyInfo; ///< the owner's record of the node's ply
    KillerTable& killers;  ///< the owner's
    History& history;      ///< the owner's
    const int beta;
    const int ply;
    const int depth; ///< in whole plies
    const bool isPV;
    const int threadNo;
    const std::shared_ptr<SplitPoint> parent; ///< the owner's last open split point above the node, if any
    const int parentMoveNo; ///< of the move that leads here from the parent's node; -1 for an internal search

    /// Only ever raised, by the owner. Workers read it to see that their window is out of date.
    Relaxed<int> alpha;

    // Under the queue's lock, once the split point has entered the heap.
    Relaxed<int> currMoveNo = 0; ///< the move the owner is on
    std::vector<SpMove> spMoves; ///< by move number; complete before the split point is queued
    Relaxed<bool> canceled;

    // Under the queue's lock.
    double pSpUseful = 0;                            ///< the probability that the node is searched at all
    double pNextMoveUseful = 0;                      ///< that its next free move is needed, times pSpUseful
    std::vector<std::weak_ptr<SplitPoint>> children; ///< linked when queued
    U64 seqNo = 0;                                   ///< in the order of queuing
    bool inQueue = false;                            ///< has entered the heap; stays set after it left

private:
    int firstFreeMoveAfter(int moveNo) const;
};

/*
 * Drives split points, their queue and the helper threads directly, without running a search. The
 * fixture plays the part of one searching thread: it builds split points below the last one in
 * spVec, hands them to a guard, puts moves in and enqueues them. The tests then look at what the
 * guard undoes when it is destroyed, in the queue as well as in the lists. Others start and stop
 * helpers that have nothing to do, and compare the text dumps of a small tree of split points line
 * by line.
 */
#include "search/parallel.h"
#include "support/positions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <sstream>
#include <thread>

namespace {

class SplitPointGuardTest : public testing::Test {
protected:
    /// Below the last split point of the list, reached by its first move.
    std::shared_ptr<SplitPoint> makeSplitPoint(int alpha = 0, int beta = 1, int threadNo = 0) {
        return std::make_shared<SplitPoint>(threadNo, spVec.back(), 0, TextIO::parseFen(TextIO::initialFen),
                                            hashList, 1, 1, PlyInfo{}, killers, history, alpha, beta, 2, 12);
    }

    static SpMove move(std::string_view uci) { return {TextIO::uciToMove(uci), 0, 80, -1, false}; }

    static std::vector<std::string> splitLines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    TranspositionTable tt;
    // Constructed from tt, so it has to stay declared after it.
    ParallelContext pc{tt};
    std::vector<U64> hashList = std::vector<U64>(201, 0);
    KillerTable killers;
    History history;
    SplitPointList spVec{nullptr}; // as a search holds them: its root split point first
    SplitPointList pending;
};

} // namespace

TEST_F(SplitPointGuardTest, OffersTheMovesAndTakesThemBackWhenTheNodeIsLeft) {
    std::shared_ptr<SplitPoint> sp = makeSplitPoint();
    // The guard takes over sp below, so only a weak pointer can tell later whether an owner is
    // left.
    std::weak_ptr<SplitPoint> watch = sp;
    {
        SplitPointGuard guard(pc, spVec, pending);
        guard.adopt(std::move(sp));
        // Index 1 is skipped, which leaves a filler between the two real moves.
        for (int i : {0, 2})
            guard.putMove(i, move(i == 0 ? "e2e4" : "d2d4"));
        guard.enqueue();
        ASSERT_EQ(spVec.size(), 2u);
        EXPECT_EQ(pc.queue.topPriority(), 500); // the filler at 1 is free too
        // No worker runs here, so neither move has a score to hand back. The owner passes its own
        // alpha, and the split point keeps the higher value: -5 leaves it at 0, 7 raises it to 7.
        EXPECT_EQ(guard.ownerTakesMove(0, -5), NO_SCORE);
        EXPECT_EQ(guard.splitPoint().alpha, 0);
        EXPECT_EQ(guard.ownerTakesMove(2, 7), NO_SCORE);
        EXPECT_EQ(guard.splitPoint().alpha, 7);
        EXPECT_EQ(pc.queue.topPriority(), -1);
    }
    EXPECT_EQ(spVec.size(), 1u);
    EXPECT_TRUE(watch.expired()); // neither the queue nor the lists hold it
}

TEST_F(SplitPointGuardTest, CancelsTheWorkBelowALeftNode) {
    // Held in an optional so that reset() can leave the node while the test goes on to look at the
    // split point below.
    std::optional<SplitPointGuard> guard(std::in_place, pc, spVec, pending);
    guard->adopt(makeSplitPoint());
    for (int i = 0; i < 3; i++)
        guard->putMove(i, move("e2e4"));
    // This has to come before the next split point is built: it appends the guard's own to spVec,
    // whose last element becomes the parent.
    guard->enqueue();
    // A worker on move 1 has split below it.
    auto below = std::make_shared<SplitPoint>(1, spVec.back(), 1, TextIO::parseFen(TextIO::initialFen),
                                              hashList, 1, 1, PlyInfo{}, killers, history, 0, 1, 3, 11);
    below->putMove(3, move("e7e5"));
    SplitPointList workerPending;
    pc.queue.tryEnqueue(below, workerPending);
    ASSERT_TRUE(below->inQueue);
    {
        SplitPointGuard inner(pc, spVec, pending);
        inner.adopt(makeSplitPoint());
        // Left before it is queued: touches neither the queue nor the lists.
    }
    EXPECT_EQ(spVec.size(), 2u);
    EXPECT_FALSE(below->canceled);
    // Leaving the node reaches down to the worker's split point, which is canceled and taken out
    // of the queue's heap; the index -1 shows the latter.
    guard.reset();
    EXPECT_TRUE(below->canceled);
    EXPECT_EQ(below->heapIndex, -1);
    EXPECT_EQ(spVec.size(), 1u);
}

TEST_F(SplitPointGuardTest, CountsAPvNodeWhenAdoptingOne) {
    SplitPointGuard guard(pc, spVec, pending);
    // The window from 0 to 50 is wider than 1, which makes this a PV node, unlike the default
    // window of the fixture.
    guard.adopt(makeSplitPoint(0, 50));
    // One PV node, at which move 0 never raised alpha.
    EXPECT_EQ(pc.fhInfo.usefulProbabilityPv(0, 3), 1);
    // A death test runs its statement in a process of its own, so the guard here is unchanged and
    // can still be enqueued.
    EXPECT_DEATH(guard.adopt(makeSplitPoint()), "state == State::EMPTY");
    guard.enqueue();
    EXPECT_DEATH(guard.putMove(4, move("e2e4")), "state == State::CREATED");
}

TEST_F(SplitPointGuardTest, TakesAParkedSplitPointOffThePendingList) {
    std::atomic<bool> done = false;
    std::thread busy([&] { // holds the queue's lock now and then
        while (!done)
            pc.queue.topPriority();
    });
    std::optional<SplitPointGuard> guard;
    // A split point is parked only when enqueue() finds the lock held, which is a matter of
    // timing, so new guards are tried until one ends up on the pending list.
    for (int tries = 0; tries < 1000000 && pending.empty(); tries++) {
        guard.reset();
        guard.emplace(pc, spVec, pending);
        guard->adopt(makeSplitPoint());
        guard->putMove(1, move("e2e4"));
        guard->enqueue();
    }
    // The thread is joined before the assertion, because a failed ASSERT returns from the test and
    // destroying a joinable thread ends the program.
    done = true;
    busy.join();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_FALSE(guard->splitPoint().inQueue);
    guard.reset();
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(spVec.size(), 1u);
    EXPECT_EQ(pc.queue.topPriority(), -1);
}

TEST(ParallelContext, StartsAndStopsWorkersThatFindNoWork) {
    TranspositionTable tt;
    ParallelContext pc(tt);
    pc.setHelperCount(3);
    ASSERT_EQ(pc.threads.size(), 3u);
    const auto second = pc.threads[1];
    // Number 0 belongs to the main thread, so the worker at index 1 has number 2.
    EXPECT_EQ(second->number(), 2);
    for (int round = 0; round < 3; round++) { // an immediate stop: every worker leaves its wait and exits
        // A leftover count, to show that starting the helpers sets it back to zero.
        pc.workerNodes = 5;
        pc.startHelpers();
        EXPECT_EQ(pc.workerNodes, 0u);
        EXPECT_FALSE(pc.queue.halted());
        pc.stopHelpers();
        for (const auto& worker : pc.threads)
            EXPECT_FALSE(worker->threadRunning());
    }
    pc.setHelperCount(1);
    EXPECT_EQ(pc.threads.size(), 1u);
    pc.setHelperCount(2);
    EXPECT_NE(pc.threads[1], second);
    pc.setHelperCount(0);
    EXPECT_FALSE(pc.hasHelpers());
    pc.startHelpers();
    pc.stopHelpers();
    EXPECT_TRUE(pc.queue.halted());
}

TEST_F(SplitPointGuardTest, DumpsWhatEveryThreadWorksOn) {
    pc.setHelperCount(2);
    const auto root = makeSplitPoint();
    for (int i = 0; i < 3; i++)
        root->putMove(i, move(i == 2 ? "d2d4" : "e2e4"));
    SplitPointList workerPending;
    pc.queue.tryEnqueue(root, workerPending);
    spVec.push_back(root);
    const auto worker =
        std::make_shared<SplitPoint>(1, root, 2, TextIO::parseFen(TextIO::initialFen), hashList, 1, 1,
                                     PlyInfo{}, killers, history, 0, 1, 3, 11);
    // Only move 1 is put in, so index 0 holds a filler, which the dumps print as a1a1.
    worker->putMove(1, move("e7e5"));
    pc.queue.tryEnqueue(worker, workerPending);

    std::ostringstream tree;
    SplitPointQueue::dumpTree(tree, pc, worker, 1);
    const std::vector<std::string> lines = splitLines(tree.str());
    ASSERT_EQ(lines.size(), 4u) << tree.str();
    EXPECT_EQ(lines[1], "th:0  m: 0:e2e4 p:0.500000"); // nothing learnt: every move is needed half the time
    // Probabilities multiply on the way down: 0.5 for d2d4 times 0.5 for the filler gives 0.25.
    EXPECT_EQ(lines[2], "th:1  m: 2:d2d4 p:0.500000    m: 0:a1a1 p:0.250000 u:0");
    EXPECT_EQ(lines[3], "th:2 null u:0");

    std::ostringstream points;
    root->dump(points, 0, pc.fhInfo);
    const std::vector<std::string> pointLines = splitLines(points.str());
    ASSERT_EQ(pointLines.size(), 8u) << points.str();
    EXPECT_EQ(pointLines[3], "moves: e2e4,0.5 e2e4,0.5 d2d4,0.5");
    EXPECT_EQ(pointLines[7], "  moves: a1a1,0.5 e7e5,0.5");
}

#include "search/parallel.h"
#include "support/positions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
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

    TranspositionTable tt;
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
    std::weak_ptr<SplitPoint> watch = sp;
    {
        SplitPointGuard guard(pc, spVec, pending);
        guard.adopt(std::move(sp));
        for (int i : {0, 2})
            guard.putMove(i, move(i == 0 ? "e2e4" : "d2d4"));
        guard.enqueue();
        ASSERT_EQ(spVec.size(), 2u);
        EXPECT_EQ(pc.queue.topPriority(), 500); // the filler at 1 is free too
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
    std::optional<SplitPointGuard> guard(std::in_place, pc, spVec, pending);
    guard->adopt(makeSplitPoint());
    for (int i = 0; i < 3; i++)
        guard->putMove(i, move("e2e4"));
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
    guard.reset();
    EXPECT_TRUE(below->canceled);
    EXPECT_EQ(below->heapIndex, -1);
    EXPECT_EQ(spVec.size(), 1u);
}

TEST_F(SplitPointGuardTest, CountsAPvNodeWhenAdoptingOne) {
    SplitPointGuard guard(pc, spVec, pending);
    guard.adopt(makeSplitPoint(0, 50));
    // One PV node, at which move 0 never raised alpha.
    EXPECT_EQ(pc.fhInfo.usefulProbabilityPv(0, 3), 1);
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
    for (int tries = 0; tries < 1000000 && pending.empty(); tries++) {
        guard.reset();
        guard.emplace(pc, spVec, pending);
        guard->adopt(makeSplitPoint());
        guard->putMove(1, move("e2e4"));
        guard->enqueue();
    }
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
    EXPECT_EQ(second->number(), 2);
    for (int round = 0; round < 3; round++) { // an immediate stop: every worker leaves its wait and exits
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

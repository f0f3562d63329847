#include "split/splitPointQueue.h"
#include "split/splitPoints.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace {

class SplitPointQueueTest : public testing::Test {
protected:
    struct Job {
        std::shared_ptr<SplitPoint> sp;
        int moveNo = -1;
        int priority = 0;
        double usefulness = 0;
    };

    Job takeJob() {
        Job job;
        job.sp = queue.waitForJob(job.moveNo, fhInfo, 1, job.priority, job.usefulness);
        return job;
    }

    /// Waits for a job on another thread.
    std::future<Job> takeJobLater() {
        return std::async(std::launch::async, [this] { return takeJob(); });
    }

    void enqueue(const std::shared_ptr<SplitPoint>& sp) { queue.tryEnqueue(sp, pending); }

    FailHighStats fhInfo;
    NpsInfo npsInfo;
    SplitPointQueue queue{fhInfo, npsInfo};
    SplitPointList pending;
    SplitPointMaker maker;
};

} // namespace

TEST_F(SplitPointQueueTest, HandsOutTheMostUsefulMoveFirst) {
    // Nodes reached by a later move fail high at move 1 half the time.
    for (int i = 0; i < 4; i++)
        fhInfo.record(1, i < 2 ? 1 : 5, i < 2, false);
    const auto even = maker.make(nullptr, 0, 2); // an expected ALL node, of which nothing is known: 0.5
    const auto sure = maker.make(nullptr, 1, 4); // move 1 is needed for sure, moves 2 and 3 half the time
    enqueue(even);
    enqueue(sure);
    ASSERT_TRUE(pending.empty());
    EXPECT_EQ(queue.topPriority(), 1000);

    Job job = takeJob();
    EXPECT_EQ(job.sp, sure);
    EXPECT_EQ(job.moveNo, 1);
    EXPECT_EQ(job.priority, 1000);
    EXPECT_DOUBLE_EQ(job.usefulness, 1);
    EXPECT_TRUE(sure->spMoves[1].searching);
    EXPECT_EQ(sure->priority, 500);

    job = takeJob(); // a tie leaves the top where it is
    EXPECT_EQ(job.sp, sure);
    EXPECT_EQ(job.moveNo, 2);
    EXPECT_EQ(takeJob().moveNo, 3);
    EXPECT_EQ(sure->priority, -1); // nothing free, but its moves are open: it stays in the heap
    EXPECT_GE(sure->heapIndex, 0);

    job = takeJob();
    EXPECT_EQ(job.sp, even);
    EXPECT_EQ(job.moveNo, 1);
    EXPECT_EQ(job.priority, 500);
    EXPECT_EQ(queue.topPriority(), -1);

    for (int moveNo : {1, 2, 3})
        queue.markMoveDone(sure, moveNo, false, 10 * moveNo);
    EXPECT_EQ(sure->heapIndex, -1);
    EXPECT_TRUE(sure->inQueue);
    EXPECT_EQ(queue.ownerTakesMove(sure, 2, 0), 20);
}

TEST_F(SplitPointQueueTest, EnqueuesDirectlyAndShowsTheTopsUsefulness) {
    std::shared_ptr<SplitPoint> top;
    EXPECT_EQ(queue.topUsefulness(top), 0);
    EXPECT_FALSE(top);

    const auto sp = maker.make(nullptr, 0, 2);
    queue.enqueue(sp);
    EXPECT_TRUE(sp->inQueue);
    EXPECT_EQ(queue.topUsefulness(top), 0.5);
    EXPECT_EQ(top, sp);
    EXPECT_EQ(takeJob().sp, sp);
}

TEST_F(SplitPointQueueTest, OffersAGivenBackMoveAgain) {
    const auto sp = maker.make(nullptr, 0, 2);
    enqueue(sp);
    const Job job = takeJob();
    ASSERT_EQ(job.moveNo, 1);
    EXPECT_EQ(queue.topPriority(), -1);
    queue.giveBackMove(sp, 1);
    EXPECT_FALSE(sp->spMoves[1].searching);
    EXPECT_EQ(queue.topPriority(), 500);
    EXPECT_EQ(takeJob().moveNo, 1);
    EXPECT_DEATH(queue.giveBackMove(sp, 2),
                 "\\(moveNo >= 0\\) && \\(moveNo < \\(int\\)spMoves.size\\(\\)\\)");
}

TEST_F(SplitPointQueueTest, WaitsForWorkAndLeavesWhenHalted) {
    auto waiting = takeJobLater();
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    const auto sp = maker.make(nullptr, 0, 2);
    enqueue(sp);
    EXPECT_EQ(waiting.get().sp, sp);

    // The only split point has no free move: a waiting worker waits on.
    waiting = takeJobLater();
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    queue.setHalted(true);
    EXPECT_EQ(waiting.get().sp, nullptr);
    EXPECT_TRUE(queue.halted());

    // Halted, it hands out nothing even when there is work.
    enqueue(maker.make(nullptr, 0, 3));
    EXPECT_EQ(takeJob().sp, nullptr);
    queue.setHalted(false);
    EXPECT_NE(takeJob().sp, nullptr);
}

TEST_F(SplitPointQueueTest, ParksSplitPointsWhileTheQueueIsBusyAndQueuesThemParentFirst) {
    const auto root = maker.make(nullptr, 0, 3);
    enqueue(root);
    std::atomic<bool> done = false;
    std::thread busy([&] {
        while (!done)
            queue.topPriority();
    });
    std::shared_ptr<SplitPoint> parked;
    for (int tries = 0; tries < 1000000 && pending.empty(); tries++) {
        parked = maker.make(root, 1, 3);
        enqueue(parked);
    }
    done = true;
    busy.join();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_FALSE(parked->inQueue);

    const auto child = maker.make(parked, 1, 3);
    enqueue(child);
    EXPECT_TRUE(pending.empty());
    EXPECT_LT(parked->seqNo, child->seqNo);
    EXPECT_TRUE(parked->inQueue && child->inQueue);
    EXPECT_EQ(root->children.back().lock(), parked);
    EXPECT_EQ(parked->children.at(0).lock(), child);
}

TEST_F(SplitPointQueueTest, CancelsWholeSubtrees) {
    const auto root = maker.make(nullptr, 0, 3);
    const auto live = maker.make(root, 1, 3);
    auto expired = maker.make(root, 2, 1); // without open moves: linked, but not kept alive by the heap
    const auto below = maker.make(live, 1, 3);
    const auto aside = maker.make(root, 2, 3);
    for (const auto& sp : {root, live, expired, below, aside})
        enqueue(sp);
    expired.reset();
    queue.cancelSubtree(live);
    EXPECT_TRUE(live->canceled && below->canceled && below->spMoves[2].isCanceled());
    EXPECT_EQ(below->heapIndex, -1);
    EXPECT_FALSE(root->canceled || aside->canceled);
    queue.cancelSubtree(root);
    EXPECT_TRUE(aside->canceled);
    EXPECT_EQ(queue.topPriority(), -1);

    // A split point queued below a canceled one is canceled at once and linked nowhere.
    const auto late = maker.make(live, 2, 3);
    enqueue(late);
    EXPECT_TRUE(late->canceled);
    EXPECT_FALSE(late->inQueue);
    EXPECT_EQ(live->children.size(), 1u);
}

TEST_F(SplitPointQueueTest, LinksButNeverHeapsASplitPointWithoutOpenMoves) {
    const auto parent = maker.make(nullptr, 0, 3);
    const auto nullMove = maker.make(parent, 1, 1); // only move 0, which its owner takes at once
    enqueue(parent);
    enqueue(nullMove);
    EXPECT_FALSE(nullMove->inQueue);
    EXPECT_EQ(parent->children.size(), 1u);
    EXPECT_EQ(nullMove->ownerTakesMove(0, 0), NO_SCORE);
}

TEST(SplitDepthControl, SplitsLessWhenTheLockIsOftenContendedAndMoreWhenRarely) {
    struct Step {
        int contended, uncontended, depthAfter;
    };
    // Counted in this order; the depth is revisited when the total passes 30,000, then the counts are halved.
    const Step steps[] = {
        {20000, 10000, 10}, // 30,000 changes nothing
        {0, 1, 11},         // halved to 10,000 and 5,000: contended more than half as often
        {0, 15001, 11},     // 5,000 and 10,000: neither
        {0, 15001, 10},     // 2,500 and 12,500: under a quarter
        {0, 15001, 10},     // never below 10
    };
    SplitDepthControl control;
    for (const Step& step : steps) {
        for (int i = 0; i < step.contended; i++)
            control.countLock(true);
        for (int i = 0; i < step.uncontended; i++)
            control.countLock(false);
        EXPECT_EQ(control.minDepthToSplit(), step.depthAfter) << step.contended << " " << step.uncontended;
    }
    control.reset();
    EXPECT_EQ(control.minDepthToSplit(), 10);
}

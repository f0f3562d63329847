// Searches on several threads: worker jobs that hand their scores back, and whole searches that split, are
// stopped at any moment and find their way through changes of the thread count and of the table.

#include "searchSetup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

using namespace std::chrono_literals;

namespace {

/// Waits until a worker has finished the move, for at most a minute.
bool finishedInTime(const SpMove& m) {
    for (int waited = 0; waited < 60000 && !m.isCanceled(); waited++)
        std::this_thread::sleep_for(1ms);
    return m.isCanceled();
}

} // namespace

TEST(WorkerThread, SeesTheRepetitionsThatItsOwnerWouldSee) {
    // White is a queen up. The owner's search went 1. Nf3 Nf6 2. Ng1 and reached the split node, where
    // Black's Ng8 repeats the root position: a draw, which Black takes at once, while a7a6 loses.
    SearchTables tables;
    const Position root = TextIO::parseFen("rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    std::vector<U64> keys(210, 0);
    Position pos = root;
    int keyCount = 0;
    for (const char* move : {"g1f3", "g8f6", "f3g1"}) {
        keys[keyCount++] = pos.zobristKey();
        pos.applyMove(TextIO::uciToMove(move));
    }
    keys[keyCount++] = pos.zobristKey(); // the split node's own key comes last

    ParallelContext& pc = tables.parallel;
    pc.setHelperCount(1);
    pc.startHelpers();
    const auto sp = std::make_shared<SplitPoint>(0, nullptr, 0, pos, keys, keyCount, 0, PlyInfo{},
                                                 tables.killers, tables.history, -1000, 1000, 3, 5);
    const std::pair<const char*, int> moves[] = {{"f6g8", 1}, {"a7a6", 2}};
    for (const auto& [move, moveNo] : moves)
        sp->putMove(moveNo, SpMove(TextIO::uciToMove(move), 0, 4 * OnePly, NoSquare, false));
    SplitPointList pending;
    pc.queue.tryEnqueue(sp, pending);
    ASSERT_TRUE(sp->inQueue);

    const bool finished = finishedInTime(sp->spMoves[1]) && finishedInTime(sp->spMoves[2]);
    pc.stopHelpers();
    ASSERT_TRUE(finished);
    EXPECT_EQ(sp->ownerTakesMove(1, -1000), 0);
    EXPECT_LT(sp->ownerTakesMove(2, -1000), -600);
}

TEST(WorkerThread, FinishesFillersAtOnceAndDropsAMoveThatTheOwnerTakesOver) {
    SearchTables tables;
    ParallelContext& pc = tables.parallel;
    pc.setHelperCount(1);
    pc.startHelpers();
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    std::vector<U64> keys(210, 0);
    keys[0] = pos.zobristKey();
    const auto sp = std::make_shared<SplitPoint>(0, nullptr, 0, pos, keys, 1, 0, PlyInfo{}, tables.killers,
                                                 tables.history, -1000, 1000, 0, 31);
    // Move 1 is a filler; move 2 would take the worker far longer than the test may run.
    sp->putMove(2, SpMove(TextIO::uciToMove("e2e4"), 0, 30 * OnePly, NoSquare, false));
    SplitPointList pending;
    pc.queue.tryEnqueue(sp, pending);
    const WorkerThread& worker = *pc.threads[0];

    const SpMove& filler = sp->spMoves[1];
    const SpMove& deep = sp->spMoves[2];
    bool started = false;
    for (int waited = 0; waited < 60000 && !started; waited++) {
        std::this_thread::sleep_for(1ms);
        started = deep.searching && worker.currentUsefulness() > 0;
    }
    ASSERT_TRUE(started);
    EXPECT_TRUE(filler.isCanceled());
    EXPECT_EQ(filler.score, NO_SCORE);

    EXPECT_EQ(pc.queue.ownerTakesMove(sp, 2, -1000), NO_SCORE);
    bool stopped = false; // the worker's next stop test ends the job, and the worker waits for another
    for (int waited = 0; waited < 60000 && !stopped; waited++) {
        std::this_thread::sleep_for(1ms);
        stopped = worker.currentUsefulness() == 0;
    }
    EXPECT_FALSE(pc.queue.halted());
    pc.stopHelpers();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(deep.score, NO_SCORE); // nothing stored, and the move is not handed back
    EXPECT_TRUE(deep.searching);
}

namespace {

// Middle games in which the search splits at modest depths.
constexpr const char* BusyPositions[] = {
    "r1r3k1/2qbbp1p/p1n1p1p1/3pP3/1p1N1P2/P1N1B2R/1PPQ2PP/R6K w - - 0 19",
    "r3k2r/5pp1/p2bpn2/1p5p/2pP2P1/P3PN2/1P1BKP1P/2R3R1 w kq - 0 19",
};

/// White to move takes the queen that Black left en prise.
constexpr const char* HangingQueen = "r1b1kb1r/pppp1ppp/2n2n2/4p1q1/4P3/2N2N2/PPPP1PPP/R1BQKB1R w KQkq - 0 1";

} // namespace

class ParallelSearch : public testing::TestWithParam<int> {};

TEST_P(ParallelSearch, SplitsAndFindsWhatOneThreadFinds) {
    const int threads = GetParam();
    SearchTables tables(18);
    ParallelContext& pc = tables.parallel;
    pc.setHelperCount(threads - 1);
    for (const char* fen : BusyPositions) {
        pc.queue.resetSplitStats();
        pc.startHelpers();
        const Position pos = TextIO::parseFen(fen);
        const auto search = tables.makeSearch(pos);
        const Move best = searchToDepth(*search, pos, 13);
        pc.stopHelpers();
        pc.fhInfo.scaleDown();
        EXPECT_TRUE(MoveGenerator::legalMoves(pos).contains(best)) << fen;
        EXPECT_GT(pc.workerNodes, 0u) << "no worker had a job: " << fen;
    }
    const Position pos = TextIO::parseFen(HangingQueen);
    pc.startHelpers();
    const auto search = tables.makeSearch(pos);
    const Move best = searchToDepth(*search, pos, 12);
    pc.stopHelpers();
    EXPECT_EQ(TextIO::moveToUci(best), "f3g5");
}

INSTANTIATE_TEST_SUITE_P(Threads, ParallelSearch, testing::Values(2, 8, 64));

TEST(ParallelSearch, StopsAtAnyMomentThroughChangesOfThreadsAndTable) {
    std::mt19937 random(11);
    SearchTables tables(16);
    ParallelContext& pc = tables.parallel;
    const int threadCounts[] = {2, 8, 64, 1};
    for (int round = 0; round < 24; round++) {
        // Between searches, as the options arrive: "Threads", "Hash", "ucinewgame".
        pc.setHelperCount(threadCounts[random() % 4] - 1);
        if (random() % 4 == 0)
            tables.hashTable.setLog2Size(14 + static_cast<int>(random() % 5));
        if (random() % 4 == 0)
            tables.clear();

        const Position pos = TextIO::parseFen(BusyPositions[round % 2]);
        pc.queue.resetSplitStats();
        pc.startHelpers();
        const auto search = tables.makeSearch(pos);
        search->setTimeLimits(-1, -1);
        Move best;
        std::thread searcher([&] {
            best = search->runIterativeSearch(MoveGenerator::legalMoves(pos), -1, -1, false, 1, false, 1);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 200));
        if (random() % 2 == 0)
            search->setTimeLimits(0, 0); // "stop"
        else
            pc.stopHelpers(); // a stop that reaches the workers first
        search->setTimeLimits(0, 0);
        searcher.join();
        pc.stopHelpers();
        pc.fhInfo.scaleDown();
        EXPECT_TRUE(MoveGenerator::legalMoves(pos).contains(best)) << round;
    }
}

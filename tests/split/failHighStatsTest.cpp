#include "split/failHighStats.h"
#include "split/npsInfo.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

TEST(SumTree, SumsEveryRangeExactly) {
    SumTree<15> tree;
    std::array<int, 15> leaves{};
    std::mt19937 random(3);
    for (int step = 0; step < 200; step++) {
        const int i = static_cast<int>(random() % 15), delta = static_cast<int>(random() % 9) - 2;
        tree.add(i, delta);
        leaves[i] += delta;
    }
    for (int from = 0; from <= 15; from++)
        for (int to = 0; to <= 15; to++) {
            const int expected =
                from < to ? std::accumulate(leaves.begin() + from, leaves.begin() + to, 0) : 0;
            ASSERT_EQ(tree.sum(from, to), expected) << from << ".." << to;
        }
}

namespace {

/// Fail highs of non-PV nodes reached by a later move (type 1): at move 0 three times, at move 2 once, and
/// one node that did not fail high.
void recordSome(FailHighStats& stats) {
    for (int i = 0; i < 3; i++)
        stats.record(5, 0, true, false);
    stats.record(5, 2, true, false);
    stats.record(5, 7, false, false);
}

} // namespace

TEST(FailHighStats, WithoutRecordsEveryMoveIsAsLikelyNeededAsNot) {
    const FailHighStats stats;
    for (int parentMoveNo : {-1, 0, 3})
        for (bool allNode : {false, true}) {
            EXPECT_EQ(stats.usefulProbability(parentMoveNo, 0, 4, allNode), 0.5);
            EXPECT_EQ(stats.usefulProbability(parentMoveNo, 0, -1, allNode), 0);
        }
    EXPECT_EQ(stats.usefulProbabilityPv(0, 3), 0.5);
    EXPECT_EQ(stats.usefulProbabilityPv(0, -1), 0);
}

TEST(FailHighStats, UsefulnessIsTheShareOfNodesThatDidNotFailHighBeforeTheMove) {
    FailHighStats stats;
    recordSome(stats);
    // At move 3 with the owner on move 0: one fail low did not fail high before it, four failed high between.
    EXPECT_DOUBLE_EQ(stats.usefulProbability(5, 0, 3, false), 1.0 / 5);
    // With the owner past move 0, only the fail high at move 2 lies between.
    EXPECT_DOUBLE_EQ(stats.usefulProbability(5, 1, 3, false), 1.0 / 2);
    EXPECT_DOUBLE_EQ(stats.usefulProbability(5, 1, 2, false), 2.0 / 2);
    // A move the owner has reached is needed for sure; other node types have learnt nothing.
    EXPECT_EQ(stats.usefulProbability(5, 3, 3, false), 1);
    EXPECT_EQ(stats.usefulProbability(0, 3, 3, false), 0.5);
    EXPECT_EQ(stats.usefulProbability(0, 0, 3, true), 0.5);
    EXPECT_EQ(stats.usefulProbability(-1, 0, 3, false), 0.5);
}

TEST(FailHighStats, CountsLateMovesAsTheLastCountedOne) {
    FailHighStats stats;
    stats.record(1, 20, true, false);
    stats.record(1, -1, false, false); // no move: nothing recorded
    EXPECT_EQ(stats.usefulProbability(1, 0, 14, false), 1);
    EXPECT_EQ(stats.usefulProbability(1, 0, 13, false), 1);
    EXPECT_EQ(stats.usefulProbability(1, 0, 20, false), 1);
    stats.record(1, 3, false, false);
    EXPECT_DOUBLE_EQ(stats.usefulProbability(1, 0, 14, false), 1);
    stats.record(1, 0, true, false);
    EXPECT_DOUBLE_EQ(stats.usefulProbability(1, 0, 30, false), 2.0 / 3);
}

TEST(FailHighStats, PvUsefulnessMultipliesTheChancesThatEachEarlierMoveFailsToRaiseAlpha) {
    FailHighStats stats;
    for (int i = 0; i < 10; i++)
        stats.recordPv(-1, false);
    for (int i = 0; i < 5; i++)
        stats.recordPv(0, true);
    stats.recordPv(1, true);
    stats.recordPv(2, false); // did not raise alpha
    stats.recordPv(15, true); // beyond the counted moves
    EXPECT_DOUBLE_EQ(stats.usefulProbabilityPv(0, 1), 0.5);
    EXPECT_DOUBLE_EQ(stats.usefulProbabilityPv(0, 3), 0.5 * 0.9);
    EXPECT_DOUBLE_EQ(stats.usefulProbabilityPv(1, 30), 0.9);
    EXPECT_EQ(stats.usefulProbabilityPv(2, 2), 1);
}

TEST(FailHighStats, HalvesTheNonPvCountsAtTheMillionthRecord) {
    FailHighStats stats;
    stats.recordPv(-1, false);
    stats.recordPv(-1, false);
    stats.recordPv(0, true);
    // 999,999 records: 3 fail highs at move 0 and the rest fail lows, then one more fail high at move 1.
    for (int i = 0; i < 3; i++)
        stats.record(1, 0, true, false);
    for (int i = 3; i < 999999; i++)
        stats.record(1, 4, false, false);
    EXPECT_DOUBLE_EQ(stats.usefulProbability(1, 0, 1, false), 999996.0 / 999999);
    stats.record(1, 1, true, false);
    // Odd counts lose their halves: 499,998 fail lows and one fail high, at move 0, remain.
    EXPECT_DOUBLE_EQ(stats.usefulProbability(1, 0, 1, false), 499998.0 / 499999);
    EXPECT_DOUBLE_EQ(stats.usefulProbability(1, 1, 2, false), 1);
    EXPECT_DOUBLE_EQ(stats.usefulProbabilityPv(0, 1), 0.5);
}

TEST(FailHighStats, ScalingDownTurnsCountsBelowFourToZero) {
    FailHighStats stats;
    for (int i = 0; i < 3; i++) {
        stats.record(2, 0, true, false);
        stats.recordPv(-1, false);
    }
    for (int i = 0; i < 8; i++)
        stats.record(2, 1, true, false);
    stats.scaleDown();
    // Of the fail highs none at move 0 and 2 at move 1 are left; no PV node is.
    EXPECT_DOUBLE_EQ(stats.usefulProbability(2, 0, 1, false), 1);
    EXPECT_DOUBLE_EQ(stats.usefulProbability(2, 0, 2, false), 0);
    EXPECT_EQ(stats.usefulProbabilityPv(0, 3), 0.5);
}

TEST(NpsInfo, ComparesWorkerSpeedWithTheMainSearchShrunkTowardOne) {
    NpsInfo nps;
    EXPECT_EQ(nps.relativeSpeed(12), 1);
    nps.addJob(12, 1000, 1.0, 0);
    EXPECT_EQ(nps.relativeSpeed(12), 1); // the main search's speed is not known yet
    nps.setNps0(2000);
    // 100 jobs at half the main search's speed count as 100 of 600 jobs.
    for (int i = 1; i < 100; i++)
        nps.addJob(12, 1000, 1.0, 0);
    EXPECT_DOUBLE_EQ(nps.relativeSpeed(12), (0.5 * 100 + 500) / 600);
    EXPECT_EQ(nps.relativeSpeed(13), 1);
    // Waiting is charged to every job: two seconds each on average.
    nps.addJob(60, 1000, 0.5, 202.0);
    EXPECT_DOUBLE_EQ(nps.relativeSpeed(12), (1000.0 * 100 / (100 + 2.0 * 100) / 2000 * 100 + 500) / 600);
    EXPECT_DOUBLE_EQ(nps.relativeSpeed(47), (1000.0 / (0.5 + 2.0) / 2000 + 500) / 501);
    EXPECT_EQ(nps.relativeSpeed(60), nps.relativeSpeed(47));
    nps.reset();
    EXPECT_EQ(nps.relativeSpeed(12), 1);
}

TEST(FailHighStats, DumpsTheCountsOfEachNodeTypeAndOfThePvNodes) {
    FailHighStats stats;
    stats.record(0, 2, true, true);    // type 0, a fail high at move 2
    stats.record(3, 20, true, false);  // type 1, counted at move 14
    stats.record(-1, 0, false, false); // type 2, a fail low
    stats.recordPv(-1, false);
    stats.recordPv(1, true);
    std::ostringstream out;
    stats.dump(out);
    EXPECT_EQ(out.str(), "fhInfo: 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0\n"
                         "fhInfo: 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\n"
                         "fhInfo: 2 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                         "fhInfo: 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                         "fhInfo: 4 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
}

TEST(NpsInfo, DumpsTheSpeedOfTheJobsAtEachDepth) {
    NpsInfo nps;
    nps.setNps0(2000);
    nps.addJob(12, 1000, 1.0, 3.0);
    nps.addJob(12, 3000, 1.0, 1.0);
    std::ostringstream out;
    nps.dump(out, 20);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 39u); // a head line, then the depths 10 to 47
    EXPECT_EQ(lines[0], "npsInfo: depth:20 nps0:2000 wait:2");
    // 4000 nodes in 2 s of search and 4 s of waiting: a third of the main search's speed.
    std::ostringstream depth12;
    depth12 << "npsInfo: d:12 n:2 nodes:4000 time:2 nps:2000 ts:2000 eff:"
            << (4000.0 / 6 / 2000 * 2 + 500) / 502;
    EXPECT_EQ(lines[3], depth12.str());
    EXPECT_EQ(lines[38].rfind("npsInfo: d:47 n:0 nodes:0 time:0 nps:", 0), 0u) << lines[38];
}

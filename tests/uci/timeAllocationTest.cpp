#include "uci/timeAllocation.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

GoParams clock(int wTime, int bTime, int wInc = 0, int bInc = 0, int movesToGo = 0) {
    GoParams params;
    params.wTime = wTime;
    params.bTime = bTime;
    params.wInc = wInc;
    params.bInc = bInc;
    params.movesToGo = movesToGo;
    return params;
}

TEST(TimeAllocation, TakesTheThinkingTimesFromTheClockOfTheSideToMove) {
    constexpr int Big = std::numeric_limits<int>::max();
    const struct {
        GoParams params;
        bool whiteToMove;
        bool ponder;
        int minimum;
        int maximum;
    } cases[] = {
        // The divisor of pondering is the double just below 0.65: 1432 / 0.65 is 2203.08, not 2203.
        {clock(60000, 60000), false, true, 2204, 8816},
        {clock(5000, 0), true, false, 96, 384},
        {clock(5000, 0), true, true, 148, 592},
        // With two moves to go the factor is 2.5, and the maximum meets the time left.
        {clock(1500, 0, 100, 0, 2), true, false, 255, 500},
        // One move to go: all of the time left is the share.
        {clock(3000, 0, 0, 0, 1), true, false, 1700, 2000},
        // More than 35 moves to go count as 35.
        {clock(60000, 0, 0, 0, 80), true, false, 1432, 5728},
        // Black's increment is Black's.
        {clock(0, 10000, 5000, 1000, 10), false, false, 1530, 6120},
        // No time on the own clock, or less than nothing: 1 ms, whatever the other clock says.
        {clock(0, 60000), true, true, 1, 1},
        {clock(-500, 60000), true, true, 1, 1},
        {clock(60000, 60000, 0, 0, -3), true, false, 1, 1},
        // Clocks beyond the range of 32-bit arithmetic.
        {clock(Big, Big, Big, Big), true, true, Big - 1000, Big - 1000},
    };
    for (const auto& c : cases) {
        SearchLimits limits;
        TimeAllocation::deriveTimeLimits(c.params, c.whiteToMove, c.ponder, limits);
        EXPECT_EQ(limits.minTimeMs, c.minimum) << c.params.wTime << " " << c.params.bTime;
        EXPECT_EQ(limits.maxTimeMs, c.maximum) << c.params.wTime << " " << c.params.bTime;
    }
}

TEST(TimeAllocation, ReadsTheLimitsOfACommand) {
    const auto with = [](auto set) {
        GoParams params;
        set(params);
        return params;
    };
    const struct {
        const char* name;
        GoParams params;
        SearchLimits limits;
        bool clockDecides;
    } cases[] = {
        {"nothing", {}, {-1, -1, -1, -1}, true},
        {"clocks", clock(5000, 0, 100, 100), {-1, -1, -1, -1}, true},
        {"move time",
         with([](GoParams& p) { p = clock(60000, 60000), p.moveTime = 2000; }),
         {2000, 2000, -1, -1},
         false},
        {"depth and mate", with([](GoParams& p) { p.depth = 6, p.mate = 2; }), {-1, -1, 3, -1}, true},
        {"mate first", with([](GoParams& p) { p.depth = 2, p.mate = 3; }), {-1, -1, 2, -1}, true},
        {"mate", with([](GoParams& p) { p.mate = 3; }), {-1, -1, 5, -1}, true},
        {"huge mate",
         with([](GoParams& p) { p.mate = std::numeric_limits<int>::max(); }),
         {-1, -1, std::numeric_limits<int>::max(), -1},
         true},
        {"nodes", with([](GoParams& p) { p.nodes = 100000; }), {-1, -1, -1, 100000}, true},
        {"negative numbers",
         with([](GoParams& p) { p.depth = -4, p.nodes = -1, p.moveTime = -9; }),
         {-1, -1, -1, -1},
         true},
        {"infinite",
         with([](GoParams& p) { p = clock(1000, 1000), p.depth = 5, p.infinite = true; }),
         {-1, -1, -1, -1},
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeAllocation::commandLimits(c.params), c.limits) << c.name;
        EXPECT_EQ(TimeAllocation::clockDecides(c.params), c.clockDecides) << c.name;
    }

    // Without a clock the times stay unset, so that a command without limits is an unlimited analysis.
    SearchLimits noClock;
    TimeAllocation::deriveTimeLimits(clock(0, 0, 100, 100), true, true, noClock);
    EXPECT_TRUE(noClock.unlimited());
}

TEST(TimeAllocation, ShortensTheSearchOfASingleMove) {
    const struct {
        SearchLimits given;
        SearchLimits result;
    } cases[] = {
        {{2204, 8816, -1, -1}, {22, 88, -1, -1}},     {{50, 99, 10, -1}, {1, 1, 10, -1}},
        {{30000, 50000, -1, -1}, {100, 100, -1, -1}}, {{-1, -1, 10, -1}, {-1, -1, 2, -1}},
        {{-1, -1, -1, 5000}, {-1, -1, 2, 5000}},      {{-1, -1, 1, -1}, {-1, -1, 1, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeAllocation::forSingleMove(c.given), c.result)
            << c.given.maxTimeMs << " " << c.given.depth;

    EXPECT_EQ(TimeAllocation::singleMoveTimeAtPonderHit(2204), 1);
    EXPECT_EQ(TimeAllocation::singleMoveTimeAtPonderHit(-1), -1);
}

} // namespace

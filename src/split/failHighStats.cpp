/*
 * Estimates from fail-high and fail-low counts how likely a move is to be needed while an earlier
 * one is still being searched. Dividing the counts makes later results weigh more.
 */
#include "split/failHighStats.h"

namespace {

/// The usefulness of a move when nothing is known yet of nodes of its kind: as likely needed as not.
constexpr double Unknown = 0.5;

} // namespace

void FailHighStats::divideCounts(int factor) {
    for (auto& counts : failHighCount)
        for (int i = 0; i < CountedMoves; i++) {
            const int c = counts.leaf(i);
            // The tree takes a change, not a new value: 7 divided by 2 adds -4 and leaves 3.
            counts.add(i, c / factor - c);
        }
    for (auto& count : failLowCount)
        count = count / factor;
    totalCount = totalCount / factor;
}

void FailHighStats::dividePvCounts(int factor) {
    for (auto& count : pvFailHighCount)
        count = count / factor;
    pvNodeCount = pvNodeCount / factor;
}

double FailHighStats::usefulProbability(int parentMoveNo, int currMoveNo, int moveNo, bool allNode) const {
    if (moveNo < 0)
        return 0;
    const auto& failHighs = failHighCount[nodeType(parentMoveNo, allNode)];
    const int m = std::min(moveNo, LastCountedMove);
    // Nodes that needed this move: those that failed low, or failed high here or later. With 40
    // such and 10 cut off between, the result is 0.8.
    const int notBefore = failLowCount[nodeType(parentMoveNo, allNode)] + failHighs.sum(m, CountedMoves);
    const int between = failHighs.sum(currMoveNo, m);
    if (notBefore + between <= 0)
        return Unknown;
    return static_cast<double>(notBefore) / (notBefore + between);
}

double FailHighStats::usefulProbabilityPv(int currMoveNo, int moveNo) const {
    if (moveNo < 0)
        return 0;
    moveNo = std::min(moveNo, LastCountedMove);
    const int nodes = pvNodeCount;
    if (nodes <= 0)
        return Unknown;
    double p = 1;
    for (int j = std::max(currMoveNo, 0); j < moveNo; j++)
        p *= std::max(0.0, 1 - static_cast<double>(pvFailHighCount[j]) / nodes);
    return p;
}

#include "uci/timeAllocation.h"

#include "params/searchWeights.h"
#include "util/types.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The clock's weights (moves it is spread over, the milliseconds kept in hand against the delays of the
// interface and the system, the per cent spent when content, the per cent that pondering is expected to win)
// are the search weights' TimeMaxRemainingMoves, BufferTime, MinTimeUsage and TimePonderHitRate.

/// The safety margin is at most nine tenths of the clock.
constexpr S64 SafetyMarginTenthsAtMost = 9;
/// The divisor is the double just below 0.65; the thinking times depend on that.
constexpr double PonderDivisor = 1 - TimePonderHitRate * 0.01;
/// The maximum time is this many times the minimum: more with more moves to go.
constexpr double LeastMaximumFactor = 2.5;
constexpr double GreatestMaximumFactor = MaxTimeUsage / 100.0;

/// With at most one move to choose from, the search only has to find something to say about it: a
/// hundredth of its times, within 1 ms and this, or else this many plies.
constexpr int SingleMoveTimeDivisor = 100;
constexpr int SingleMoveTimeAtMostMs = 100;
constexpr int SingleMoveDepthAtMost = 2;

/// Within 1 ms and the time left, but never below 1 ms.
int clampedTime(S64 timeMs, S64 timeLeft) {
    return static_cast<int>(std::max<S64>(1, std::min(timeMs, timeLeft)));
}

} // namespace

namespace TimeAllocation {

SearchLimits commandLimits(const GoParams& params) {
    SearchLimits limits;
    if (params.infinite)
        return limits;

    if (params.depth > 0)
        limits.depth = params.depth;
    if (params.mate > 0) {
        // The mating move is the mate's n-th own move, with n - 1 replies before it.
        const int plies =
            static_cast<int>(std::min<S64>(2 * S64{params.mate} - 1, std::numeric_limits<int>::max()));
        limits.depth = params.depth > 0 ? std::min(plies, params.depth) : plies;
    }
    if (params.nodes > 0)
        limits.nodes = params.nodes;

    if (params.moveTime > 0)
        limits.minTimeMs = limits.maxTimeMs = params.moveTime;
    return limits;
}

void deriveTimeLimits(const GoParams& params, bool whiteToMove, bool ponderOption, SearchLimits& limits) {
    if (params.wTime == 0 && params.bTime == 0)
        return;

    // In 64 bits, so that no clock or increment, however absurd, can overflow.
    const S64 time = whiteToMove ? params.wTime : params.bTime;
    const S64 increment = whiteToMove ? params.wInc : params.bInc;
    const S64 movesToGo = params.movesToGo == 0 ? S64{TimeMaxRemainingMoves}
                                                : std::min<S64>(params.movesToGo, S64{TimeMaxRemainingMoves});

    const S64 margin = std::min(time * SafetyMarginTenthsAtMost / 10, S64{BufferTime});
    const S64 timeLeft = time - margin;
    const S64 share = (increment * (movesToGo - 1) + timeLeft) / movesToGo;

    double minimum = std::trunc(static_cast<double>(share * MinTimeUsage) * 0.01);
    if (ponderOption)
        minimum = std::ceil(minimum / PonderDivisor);
    const double factor =
        std::clamp(static_cast<double>(movesToGo) * 0.5, LeastMaximumFactor, GreatestMaximumFactor);
    const double maximum = std::trunc(factor * minimum);

    limits.minTimeMs = clampedTime(static_cast<S64>(minimum), timeLeft);
    limits.maxTimeMs = clampedTime(static_cast<S64>(maximum), timeLeft);
}

SearchLimits forSingleMove(SearchLimits limits) {
    if (limits.maxTimeMs > 0) {
        limits.maxTimeMs = std::clamp(limits.maxTimeMs / SingleMoveTimeDivisor, 1, SingleMoveTimeAtMostMs);
        limits.minTimeMs = std::clamp(limits.minTimeMs / SingleMoveTimeDivisor, 1, SingleMoveTimeAtMostMs);
    } else if (limits.depth < 0 || limits.depth > SingleMoveDepthAtMost) {
        limits.depth = SingleMoveDepthAtMost;
    }
    return limits;
}

} // namespace TimeAllocation

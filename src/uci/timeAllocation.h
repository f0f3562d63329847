// How long, how deep and how many nodes a search may go: the limits of a "go" command, the thinking times
// taken from a clock, and the shortcuts for a position with only one legal move.
#pragma once

#include "uci/goParams.h"

/// Every limit is -1 for none.
struct SearchLimits {
    int minTimeMs = -1; ///< the search stops after this while it is content with its result
    int maxTimeMs = -1; ///< and after this while it wants more time
    int depth = -1;     ///< plies
    int nodes = -1;

    /// Nothing but a command from outside ends such a search.
    bool unlimited() const { return maxTimeMs < 0 && depth < 0 && nodes < 0; }

    bool operator==(const SearchLimits&) const = default;
};

namespace TimeAllocation {

/// The limits that a command sets by itself: "infinite" overrides every other limit, and a fixed move time
/// sets both times. The times stay -1 when the clock decides them (see clockDecides).
SearchLimits commandLimits(const GoParams& params);

/// True when the thinking times are to be taken from the clock: neither "infinite" nor a move time.
inline bool clockDecides(const GoParams& params) {
    return !params.infinite && params.moveTime <= 0;
}

/// Sets the two times from the clock of the side to move, unless neither side has a clock. Both lie between
/// 1 ms and the clock less its safety margin (but at least 1 ms), so a search that gets them always stops.
/// `ponderOption` is the value of the "Ponder" option, which lengthens the minimum time.
void deriveTimeLimits(const GoParams& params, bool whiteToMove, bool ponderOption, SearchLimits& limits);

/// What a search gets when its root has at most one move to choose from: a hundredth of its times (within 1
/// to 100 ms), or else at most two plies. Called neither for an unlimited search nor while pondering.
SearchLimits forSingleMove(SearchLimits limits);

/// The times that a ponder search with a single move gets when the opponent plays the expected move.
inline int singleMoveTimeAtPonderHit(int timeMs) {
    return timeMs > 1 ? 1 : timeMs;
}

} // namespace TimeAllocation

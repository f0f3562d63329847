// The arguments of one "go" command, as the protocol handler reads them and engine control uses them.
#pragma once

#include "chess/move.h"

#include <vector>

/// 0 stands for a keyword that was not given, or whose value could not be read. "ponder" is no part of it: it
/// chooses a ponder search instead of a plain one.
struct GoParams {
    /// The only root moves to search; empty for all of them.
    std::vector<Move> searchMoves;
    int wTime = 0; ///< White's clock, ms
    int bTime = 0;
    int wInc = 0; ///< White's increment per move, ms
    int bInc = 0;
    int movesToGo = 0; ///< moves until the next time control
    int depth = 0;     ///< plies
    int nodes = 0;
    int mate = 0;     ///< a mate in this many moves is wanted
    int moveTime = 0; ///< ms, for this move exactly
    bool infinite = false;
};

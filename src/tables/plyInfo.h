// What the search keeps about each ply of the line it is on, where a node's parent and children can see it.
#pragma once

#include "chess/move.h"
#include "util/types.h"

struct PlyInfo {
    bool allowNull = true; ///< false after a null move, and while one is being verified
    Move bestMove;    ///< the move that last raised alpha, or the hash move after a cut-off from the table
    Move currentMove; ///< the move being searched from this ply
    int currentMoveNo = 0; ///< its index in the node's move list; -1 when there is none
    int lmr = 0;           ///< its late-move reduction
    S64 nodeTag = 0;       ///< names the node in a tree log
    Move excludedMove;     ///< left out while the node tests whether this move is singular
};

// Split points over the initial position, for the tests of the split-point layer. Their moves are all the
// same: the tests look at how the moves are handed out and accounted for, never at what they are.
#pragma once

#include "split/splitPoint.h"
#include "support/positions.h"

#include <memory>

struct SplitPointMaker {
    /// A split point with `moveCount` moves, e2e3 and on, each to be searched 5 plies deep.
    std::shared_ptr<SplitPoint> make(const std::shared_ptr<SplitPoint>& parent = nullptr,
                                     int parentMoveNo = 0, int moveCount = 4, int alpha = 0, int beta = 1,
                                     int threadNo = 0) {
        const Position pos = TextIO::parseFen(TextIO::initialFen);
        auto sp = std::make_shared<SplitPoint>(threadNo, parent, parentMoveNo, pos, hashList, 2, 1, PlyInfo{},
                                               killers, history, alpha, beta, 3, 12);
        for (int i = 0; i < moveCount; i++)
            sp->putMove(i, SpMove(TextIO::uciToMove("e2e3"), 0, 40, -1, false));
        return sp;
    }

    std::vector<U64> hashList = std::vector<U64>(210, 0);
    KillerTable killers;
    History history;
};

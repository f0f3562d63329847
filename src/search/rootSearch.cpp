// Iterative deepening at the root: the root moves searched one ply deeper at a time, within aspiration
// windows around their last scores, kept in order best first, until a limit is reached.

#include "chess/moveGenerator.h"
#include "params/searchWeights.h"
#include "tablebase/tbprobe.h"
#include "util/clock.h"
#include "util/output.h"

#include "search/search.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace {

constexpr int MaxSearchDepth = 100; ///< plies

/// Half the width of the window around a mate score: such scores move in big steps.
constexpr int MateAspirationWindow = 3000;

/// For its first second a search names no current move: a short search would only flood the interface.
constexpr S64 CurrentMoveSilenceMs = 999;

int aspirationDelta(int previousScore) {
    return std::abs(previousScore) <= MATE_BAND ? AspirationWindow : MateAspirationWindow;
}

} // namespace

void Search::prepareRootMoves(const MoveList& moves, std::vector<RootMoveInfo>& rootMoves, int maxDepth) {
    MoveList kept = moves;
    // In analysis without limits the user wants to see every move, not only those that keep a proven win.
    const bool unlimited = maxTimeMs < 0 && maxNodes < 0 && maxDepth < 0;
    if (!unlimited) {
        const MoveList legal = MoveGenerator::legalMoves(pos);
        std::vector<Move> winning;
        if (kept.count == legal.count && TBProbe::filterRootMoves(pos, legal, winning) && !winning.empty())
            kept.keepOnly(winning);
    }
    rootMoves.clear();
    const auto add = [&rootMoves](const Move& move) { rootMoves.emplace_back().move = move.withScore(0); };
    if (weak && strength < SeesAllRootMovesStrength) {
        for (const int i : weakRootSelection(kept.count))
            add(kept[i]);
    } else {
        for (const Move& move : kept)
            add(move);
    }
}

int Search::searchRootMove(const Move& move, int moveNo, int alpha, int beta, int depth, bool givesCheck,
                           int lmr, bool workersExist) {
    const auto searchChild = [&](int childDepth) {
        return -searchNode(workersExist, true, -beta, -alpha, 1, childDepth, NoSquare, givesCheck);
    };
    pushKey();
    UndoRecord undo;
    pos.applyMove(move, undo);
    ++totalNodes;
    plyInfo[0].currentMove = move;
    plyInfo[0].currentMoveNo = moveNo;
    plyInfo[0].lmr = lmr;
    int score = searchChild(depth - OnePly - lmr);
    if (score > alpha && lmr > 0) {
        plyInfo[0].lmr = 0;
        score = searchChild(depth - OnePly);
    }
    pos.undoMove(move, undo);
    popKey();
    return score;
}

Move Search::runIterativeSearch(const MoveList& moves, int maxDepth, S64 nodeLimit, bool verboseOutput,
                                int multiPV, bool onlyExact, int minProbeDepth) {
    tStart = nowMillis();
    totalNodes = tbHits = 0;
    nodesToGo = 0;
    if (moves.empty())
        return NO_MOVE;

    treeLog.openFile(treeLogPath, parallel, threadNo);
    killers.clearAll();
    parallel.npsInfo.reset();
    const bool workersExist = parallel.hasHelpers();
    maxNodes = nodeLimit;
    probeDepth = OnePly * (TBProbe::tablesAvailable() ? minProbeDepth : NoProbePlies);

    std::vector<RootMoveInfo> rootMoves;
    prepareRootMoves(moves, rootMoves, maxDepth);
    const Position rootPos = pos;
    const int gameKeyCount = hashListSize;
    Move bestMove = rootMoves[0].move;
    Move bestExactMove = bestMove;
    verbose = verboseOutput;
    if (maxDepth < 0 || maxDepth > MaxSearchDepth)
        maxDepth = MaxSearchDepth;
    const int moveCount = static_cast<int>(rootMoves.size());
    const int numPV = std::clamp(multiPV, 1, moveCount); // fewer than one line would leave no window

    for (PlyInfo& info : plyInfo) {
        info.allowNull = true;
        info.excludedMove = NO_MOVE;
    }
    history.scaleDown();

    int depth = OnePly;
    bool first = true;
    try {
        while (true) {
            clearNodeCounters();
            if (listener)
                listener->reportDepth(depth / OnePly);
            bool needMoreTime = false;
            int lastPvDelta = AspirationWindow;

            for (int i = 0; i < moveCount; ++i) {
                // Under several lines, a later move that only returns to the root is no draw by itself.
                firstNewIndex = gameKeyCount + (i > 0 && numPV >= 2 ? 1 : 0);

                int delta;
                int alpha;
                int beta;
                if (i < numPV) {
                    const int previous = rootMoves[i].move.score;
                    delta = lastPvDelta = aspirationDelta(previous);
                    alpha = std::max(previous - delta, -MATE_BASE_SCORE);
                    beta = std::min(previous + delta, MATE_BASE_SCORE);
                } else { // only whether the move beats the last principal line is of interest
                    delta = lastPvDelta;
                    alpha = rootMoves[numPV - 1].move.score;
                    beta = alpha + 1;
                }
                if (first) {
                    alpha = -MATE_BASE_SCORE;
                    beta = MATE_BASE_SCORE;
                }

                const Move move = rootMoves[i].move;
                extraTimeWanted = i > 0;
                if (nowMillis() - tStart > CurrentMoveSilenceMs && listener)
                    listener->reportCurrentMove(move, i + 1);
                const bool givesCheck = MoveGenerator::isCheckingMove(pos, move);
                const bool lateQuiet = i >= numPV + RootLMRMoveCount && depth >= 3 * OnePly &&
                                       pos.board(move.to) == NO_PIECE && !givesCheck &&
                                       move.promotion == NO_PIECE && !isFreePawnAdvance(move);
                const int lmr = lateQuiet ? OnePly : 0;
                const U64 nodesBefore = totalNodes;

                int score = searchRootMove(move, i, alpha, beta, depth, givesCheck, lmr, workersExist);
                setRootMoveResult(rootMoves, i, depth, alpha, beta, score);
                if ((first && verbose) || i < numPV || score > rootMoves[numPV - 1].move.score)
                    reportPv(rootMoves, i, numPV);

                // Widen the window on the side where the score fell out, more each time, until it holds.
                int deltaHigh = delta;
                int deltaLow = delta;
                while (true) {
                    if (score >= beta) {
                        if (score > MATE_BAND)
                            deltaHigh = MATE_BASE_SCORE;
                        beta = std::min(score + deltaHigh, MATE_BASE_SCORE);
                        deltaHigh = deltaHigh * 3 / 2;
                        if (i > 0)
                            needMoreTime = true;
                        bestMove = move;
                    } else if (score <= alpha && i < numPV) {
                        if (score < -MATE_BAND)
                            deltaLow = MATE_BASE_SCORE;
                        alpha = std::max(score - deltaLow, -MATE_BASE_SCORE);
                        deltaLow = deltaLow * 3 / 2;
                        needMoreTime = true; // the best move is in trouble: take time to find another
                        extraTimeWanted = true;
                    } else {
                        break;
                    }
                    score = searchRootMove(move, i, alpha, beta, depth, givesCheck, 0, workersExist);
                    setRootMoveResult(rootMoves, i, depth, alpha, beta, score);
                    reportPv(rootMoves, i, numPV);
                }
                rootMoves[i].nodes += totalNodes - nodesBefore;

                const bool movesUp =
                    i < numPV ? alpha < score && score < beta : score > rootMoves[numPV - 1].move.score;
                if (movesUp)
                    for (int j = i; j > 0 && rootMoves[j - 1].move.score < rootMoves[j].move.score; --j)
                        std::swap(rootMoves[j - 1], rootMoves[j]);
                bestMove = bestExactMove = rootMoves[0].move;

                if (!first) {
                    const S64 limit = needMoreTime ? maxTimeMs : minTimeMs;
                    if (limit >= 0 && nowMillis() - tStart >= limit)
                        break; // the remaining moves keep their results of the last iteration
                }
            }

            if (verbose)
                printIterationStats(depth);

            const S64 elapsed = nowMillis() - tStart;
            const bool allMatesResolved =
                std::all_of(rootMoves.begin(), rootMoves.begin() + numPV,
                            [depth](const RootMoveInfo& rm) { return depth >= depthToProve(rm.move.score); });
            const bool goOn =
                (maxTimeMs < 0 || elapsed < minTimeMs) && depth < OnePly * maxDepth &&
                (maxNodes < 0 || static_cast<S64>(parallel.workerNodes + totalNodes) < maxNodes) &&
                numPV > 0 && !allMatesResolved;
            if (!goOn)
                break;

            // The moves after the principal lines: by score once, then by the effort that refuting them took.
            const auto later = rootMoves.begin() + numPV;
            if (first)
                std::stable_sort(later, rootMoves.end(), [](const RootMoveInfo& a, const RootMoveInfo& b) {
                    return a.move.score > b.move.score;
                });
            else
                std::stable_sort(later, rootMoves.end(), [](const RootMoveInfo& a, const RootMoveInfo& b) {
                    return a.nodes > b.nodes;
                });
            // The workers' jobs are weighed against this search's own speed.
            if (const S64 now = nowMillis(); now > tStart)
                parallel.npsInfo.setNps0(static_cast<double>(totalNodes) * 1000 /
                                         static_cast<double>(now - tStart));
            depth += OnePly;
            first = false;
        }
    } catch (const StopSearch&) {
        pos = rootPos; // the search was left in the middle of a line
        hashListSize = gameKeyCount;
    }

    reportStats();
    return onlyExact ? bestExactMove : bestMove;
}

void Search::printIterationStats(int depth) {
    std::ostringstream text;
    for (int d = 0; d < static_cast<int>(nodesByPly.size()); ++d)
        text << std::setw(2) << d << ' ' << std::setw(7) << nodesByPly[d] << ' ' << std::setw(7)
             << nodesByDepth[d] << '\n';
    const S64 elapsed = nowMillis() - tStart;
    const U64 nodes = parallel.workerNodes + totalNodes;
    text << "Time: " << std::fixed << std::setprecision(3) << elapsed / 1000.0
         << " depth:" << std::setprecision(2) << depth / static_cast<double>(OnePly)
         << " nps:" << (elapsed > 0 ? nodes * 1000 / static_cast<U64>(elapsed) : 0) << '\n';
    writeText(std::cout, text.str());
}

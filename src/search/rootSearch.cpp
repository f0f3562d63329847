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

/// What one iterative search carries from root move to root move and from one depth to the next.
struct Search::RootIteration {
    int depth = OnePly; ///< of the iteration
    bool first = true;  ///< the first iteration: every move gets the full window
    int numPV = 1;      ///< the principal lines
    int gameKeyCount = 0;
    bool workersExist = false;
    bool needMoreTime = false;          ///< a later move failed high, or the best one low
    int lastPvDelta = AspirationWindow; ///< the window of the last principal line, for the moves after them
    Move bestMove;
    Move bestExactMove; ///< the best move whose score is settled
};

/// The window that a root move is searched with, and how far it starts to widen when the score falls out.
struct Search::RootWindow {
    int delta;
    int alpha;
    int beta;
};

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
    RootIteration it;
    it.workersExist = parallel.hasHelpers();
    maxNodes = nodeLimit;
    probeDepth = OnePly * (TBProbe::tablesAvailable() ? minProbeDepth : NoProbePlies);

    std::vector<RootMoveInfo> rootMoves;
    prepareRootMoves(moves, rootMoves, maxDepth);
    const Position rootPos = pos;
    it.gameKeyCount = hashListSize;
    it.bestMove = it.bestExactMove = rootMoves[0].move;
    verbose = verboseOutput;
    if (maxDepth < 0 || maxDepth > MaxSearchDepth)
        maxDepth = MaxSearchDepth;
    // Fewer than one line would leave no window.
    it.numPV = std::clamp(multiPV, 1, static_cast<int>(rootMoves.size()));

    for (PlyInfo& info : plyInfo) {
        info.allowNull = true;
        info.excludedMove = NO_MOVE;
    }
    history.scaleDown();

    try {
        while (true) {
            clearNodeCounters();
            if (listener)
                listener->reportDepth(it.depth / OnePly);
            searchRootMoves(rootMoves, it);
            if (verbose)
                printIterationStats(it.depth);
            if (!goOnDeepening(rootMoves, it, maxDepth))
                break;
            sortLaterMoves(rootMoves, it);
            // The workers' jobs are weighed against this search's own speed.
            if (const S64 now = nowMillis(); now > tStart)
                parallel.npsInfo.setNps0(static_cast<double>(totalNodes) * 1000 /
                                         static_cast<double>(now - tStart));
            it.depth += OnePly;
            it.first = false;
        }
    } catch (const StopSearch&) {
        pos = rootPos; // the search was left in the middle of a line
        hashListSize = it.gameKeyCount;
    }

    reportStats();
    return onlyExact ? it.bestExactMove : it.bestMove;
}

// One iteration: every root move in turn, each until its score is settled, moved up the list as far as that
// score takes it. From the second iteration on, the clock may end it early; the remaining moves keep their
// results of the last iteration.
void Search::searchRootMoves(std::vector<RootMoveInfo>& rootMoves, RootIteration& it) {
    it.needMoreTime = false;
    it.lastPvDelta = AspirationWindow;
    const int numPV = it.numPV;
    for (int i = 0; i < static_cast<int>(rootMoves.size()); ++i) {
        // Under several lines, a later move that only returns to the root is no draw by itself.
        firstNewIndex = it.gameKeyCount + (i > 0 && numPV >= 2 ? 1 : 0);
        RootWindow window = rootWindowFor(rootMoves, i, it);

        const Move move = rootMoves[i].move;
        extraTimeWanted = i > 0;
        if (nowMillis() - tStart > CurrentMoveSilenceMs && listener)
            listener->reportCurrentMove(move, i + 1);
        const bool givesCheck = MoveGenerator::isCheckingMove(pos, move);
        const int lmr = rootReductionFor(move, i, it, givesCheck);
        const U64 nodesBefore = totalNodes;

        const int score =
            searchRootMove(move, i, window.alpha, window.beta, it.depth, givesCheck, lmr, it.workersExist);
        setRootMoveResult(rootMoves, i, it.depth, window.alpha, window.beta, score);
        if ((it.first && verbose) || i < numPV || score > rootMoves[numPV - 1].move.score)
            reportPv(rootMoves, i, numPV);
        const int settled = settleRootScore(rootMoves, i, it, window, givesCheck, score);
        rootMoves[i].nodes += totalNodes - nodesBefore;

        const bool movesUp = i < numPV ? window.alpha < settled && settled < window.beta
                                       : settled > rootMoves[numPV - 1].move.score;
        if (movesUp)
            for (int j = i; j > 0 && rootMoves[j - 1].move.score < rootMoves[j].move.score; --j)
                std::swap(rootMoves[j - 1], rootMoves[j]);
        it.bestMove = it.bestExactMove = rootMoves[0].move;

        if (!it.first) {
            const S64 limit = it.needMoreTime ? maxTimeMs : minTimeMs;
            if (limit >= 0 && nowMillis() - tStart >= limit)
                break;
        }
    }
}

// A principal line is searched in an aspiration window around its last score; a later move only needs to
// show whether it beats the last principal line. The first iteration knows no scores yet.
Search::RootWindow Search::rootWindowFor(const std::vector<RootMoveInfo>& rootMoves, int i,
                                         RootIteration& it) const {
    RootWindow window{};
    if (i < it.numPV) {
        const int previous = rootMoves[i].move.score;
        window.delta = it.lastPvDelta = aspirationDelta(previous);
        window.alpha = std::max(previous - window.delta, -MATE_BASE_SCORE);
        window.beta = std::min(previous + window.delta, MATE_BASE_SCORE);
    } else {
        window.delta = it.lastPvDelta;
        window.alpha = rootMoves[it.numPV - 1].move.score;
        window.beta = window.alpha + 1;
    }
    if (it.first) {
        window.alpha = -MATE_BASE_SCORE;
        window.beta = MATE_BASE_SCORE;
    }
    return window;
}

// A late quiet root move is searched a ply less deeply first, like the late moves of the tree.
int Search::rootReductionFor(const Move& move, int i, const RootIteration& it, bool givesCheck) const {
    const bool lateQuiet = i >= it.numPV + RootLMRMoveCount && it.depth >= 3 * OnePly &&
                           pos.board(move.to) == NO_PIECE && !givesCheck && move.promotion == NO_PIECE &&
                           !isFreePawnAdvance(move);
    return lateQuiet ? OnePly : 0;
}

// Widens the window on the side where the score fell out, more each time, until the score holds. A move
// that fails high is the one to play even before its score is known; a best move that fails low wants time
// to find another.
int Search::settleRootScore(std::vector<RootMoveInfo>& rootMoves, int i, RootIteration& it,
                            RootWindow& window, bool givesCheck, int score) {
    const Move move = rootMoves[i].move;
    int deltaHigh = window.delta;
    int deltaLow = window.delta;
    while (true) {
        if (score >= window.beta) {
            if (score > MATE_BAND)
                deltaHigh = MATE_BASE_SCORE;
            window.beta = std::min(score + deltaHigh, MATE_BASE_SCORE);
            deltaHigh = deltaHigh * 3 / 2;
            if (i > 0)
                it.needMoreTime = true;
            it.bestMove = move;
        } else if (score <= window.alpha && i < it.numPV) {
            if (score < -MATE_BAND)
                deltaLow = MATE_BASE_SCORE;
            window.alpha = std::max(score - deltaLow, -MATE_BASE_SCORE);
            deltaLow = deltaLow * 3 / 2;
            it.needMoreTime = true;
            extraTimeWanted = true;
        } else {
            return score;
        }
        score = searchRootMove(move, i, window.alpha, window.beta, it.depth, givesCheck, 0, it.workersExist);
        setRootMoveResult(rootMoves, i, it.depth, window.alpha, window.beta, score);
        reportPv(rootMoves, i, it.numPV);
    }
}

// Deeper only while there is time, depth and node budget left, and some principal line is not yet a mate
// that the depth has seen through.
bool Search::goOnDeepening(const std::vector<RootMoveInfo>& rootMoves, const RootIteration& it,
                           int maxDepth) const {
    const S64 elapsed = nowMillis() - tStart;
    const bool allMatesResolved =
        std::all_of(rootMoves.begin(), rootMoves.begin() + it.numPV,
                    [&it](const RootMoveInfo& rm) { return it.depth >= depthToProve(rm.move.score); });
    return (maxTimeMs < 0 || elapsed < minTimeMs) && it.depth < OnePly * maxDepth &&
           (maxNodes < 0 || static_cast<S64>(parallel.workerNodes + totalNodes) < maxNodes) && it.numPV > 0 &&
           !allMatesResolved;
}

// The moves after the principal lines: by score once, then by the effort that refuting them took.
void Search::sortLaterMoves(std::vector<RootMoveInfo>& rootMoves, const RootIteration& it) {
    const auto later = rootMoves.begin() + it.numPV;
    if (it.first)
        std::stable_sort(later, rootMoves.end(), [](const RootMoveInfo& a, const RootMoveInfo& b) {
            return a.move.score > b.move.score;
        });
    else
        std::stable_sort(later, rootMoves.end(),
                         [](const RootMoveInfo& a, const RootMoveInfo& b) { return a.nodes > b.nodes; });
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

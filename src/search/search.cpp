// The search object: its set-up, its limits, weakened play and the reports that go to its listener.

#include "search/search.h"

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "search/numaNodes.h"
#include "tablebase/tbprobe.h"
#include "util/clock.h"
#include "util/output.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

Search::Search(const Position& startPos, const std::vector<U64>& keys, int keyCount, SearchTableRefs& tables,
               ParallelContext& parallelContext, const std::shared_ptr<SplitPoint>& rootSp,
               NullTreeLogWriter& log)
    : pos(startPos), eval(tables.evalTables), killers(tables.killers), history(tables.history),
      hashTable(tables.hashTable), parallel(parallelContext), treeLog(log) {
    stopHandler = std::make_shared<DefaultStopHandler>(*this);
    spVec.push_back(rootSp);
    prepare(startPos, keys, keyCount);
}

void Search::prepare(const Position& startPos, const std::vector<U64>& keys, int keyCount) {
    pos = startPos;
    // A line adds one key per ply, and no line goes past the last ply.
    hashList.assign(keys.begin(), keys.begin() + keyCount);
    hashList.resize(keyCount + MaxPly + 1);
    hashListSize = firstNewIndex = keyCount;
    minTimeMs = -1;
    maxTimeMs = -1;
    extraTimeWanted = false;
    maxNodes = -1;
    probeDepth = 0;
    timeCheckInterval = TimeCheckInterval;
    strength = FullStrength;
    weak = false;
    randomSeed = 0;
    totalNodes = tbHits = 0;
    lastStatsTime = nowMillis();
    nodesToGo = 0; // so that the first node asks the stop handler
    verbose = false;
}

void Search::setTimeLimits(int minTime, int maxTime) {
    minTimeMs = S64{minTime};
    maxTimeMs = S64{maxTime};
    // A search shorter than a second looks at the clock more often, so as not to overrun it.
    constexpr int ShortSearchMs = 1000;
    timeCheckInterval = maxTime >= 0 && maxTime < ShortSearchMs ? ShortTimeCheckInterval : TimeCheckInterval;
}

void Search::setPlayingStrength(int newStrength, U64 seed) {
    strength = std::clamp(newStrength, 0, FullStrength);
    weak = strength < FullStrength;
    randomSeed = seed;
}

void Search::setThreadNumber(int number) {
    threadNo = number;
    if (number > 0)
        timeCheckInterval = ShortTimeCheckInterval; // a helper's job must notice soon that it is useless
    onMainNumaNode = NumaNodes::shared().sameNodeAsMain(number);
}

bool Search::limitsExceeded() {
    const S64 now = nowMillis();
    const S64 limit = extraTimeWanted ? maxTimeMs : minTimeMs;
    if (limit >= 0 && now - tStart >= limit)
        return true;
    if (maxNodes >= 0 && static_cast<S64>(parallel.workerNodes + totalNodes) >= maxNodes)
        return true;
    constexpr S64 StatsIntervalMs = 1000;
    if (now - lastStatsTime >= StatsIntervalMs)
        reportStats();
    return false;
}

namespace {

/// The totals of the main search and its helpers, and the speed.
struct Progress {
    U64 nodes;
    U64 tbHits;
    int elapsedMs;
    int nps;
};

Progress progressOf(U64 ownNodes, U64 ownTbHits, const ParallelContext& parallel, S64 tStart) {
    const U64 nodes = parallel.workerNodes + ownNodes;
    const auto elapsed = static_cast<int>(nowMillis() - tStart);
    const int nps = elapsed > 0 ? static_cast<int>(static_cast<double>(nodes) / (elapsed / 1000.0)) : 0;
    return {nodes, parallel.workerTbHits + ownTbHits, elapsed, nps};
}

} // namespace

void Search::reportStats() {
    if (listener) {
        const Progress p = progressOf(totalNodes, tbHits, parallel, tStart);
        listener->reportStats(p.nodes, p.nps, p.tbHits, p.elapsedMs);
    }
    lastStatsTime = nowMillis();
}

void Search::reportPv(const RootMoveInfo& rm, int pvIndex) {
    if (rm.depth <= 0)
        return;
    const int score = rm.move.score;
    const bool upperBound = rm.alpha >= score;
    const bool lowerBound = score >= rm.beta;

    if (verbose) {
        Position after = pos;
        after.applyMove(rm.move);
        std::ostringstream line;
        line << std::left << std::setw(6) << TextIO::moveToText(pos, rm.move, false) << std::right << ' '
             << std::setw(6) << score << ' ' << std::setw(6) << totalNodes
             << (upperBound   ? " <="
                 : lowerBound ? " >="
                              : " ")
             << TextIO::moveToText(pos, rm.move, false) << ' ' << hashTable.pvToText(after);
        printLine(line.str());
    }

    if (listener) {
        bool isMate = false;
        int reported = score;
        if (isWinScore(score)) {
            isMate = true;
            reported = (MATE_BASE_SCORE - score) / 2;
        } else if (isLossScore(score)) {
            isMate = true;
            reported = (score + MATE_BASE_SCORE - 1) / -2;
        }
        const Progress p = progressOf(totalNodes, tbHits, parallel, tStart);
        listener->reportPv(rm.depth / OnePly, reported, p.elapsedMs, p.nodes, p.nps, isMate, upperBound,
                           lowerBound, rm.pv, pvIndex, p.tbHits);
    }
}

void Search::reportPv(std::vector<RootMoveInfo>& rootMoves, int currentIdx, int numPV) {
    const RootMoveInfo& current = rootMoves[currentIdx];
    const bool failedLow = current.alpha >= current.move.score;
    bool currentPrinted = false;
    int printed = 0;
    int lastDepth = current.depth;
    const auto print = [&](const RootMoveInfo& rm) {
        reportPv(rm, numPV == 1 ? -1 : printed);
        if (rm.depth > 0) // a move not yet searched shows nothing
            lastDepth = rm.depth;
        ++printed;
    };
    for (int j = 0; j < static_cast<int>(rootMoves.size()) && printed < numPV; ++j) {
        // The current move has a new score: it shows where that score ranks it, unless it only failed low.
        if (!currentPrinted && !failedLow && j != currentIdx &&
            rootMoves[j].move.score < current.move.score) {
            print(current);
            currentPrinted = true;
            if (printed >= numPV)
                break;
        }
        if (j == currentIdx) {
            if (!currentPrinted) {
                print(current);
                currentPrinted = true;
            }
            continue;
        }
        print(rootMoves[j]);
    }
    if (listener && current.depth != lastDepth)
        listener->reportDepth(current.depth / OnePly);
}

void Search::setRootMoveResult(std::vector<RootMoveInfo>& rootMoves, int idx, int depth, int alpha, int beta,
                               int score) {
    RootMoveInfo& rm = rootMoves[idx];
    rm.depth = depth;
    rm.alpha = alpha;
    rm.beta = beta;
    rm.move.score = score;
    rm.pv.clear();
    hashTable.collectPvMoves(pos, rm.move, rm.pv);
    if (maxTimeMs < 0 && isMateScore(score))
        TBProbe::extendPvToMate(pos, rm.pv);
}

void Search::clearNodeCounters() {
    nodesByPly.fill(0);
    nodesByDepth.fill(0);
}

namespace {

/// The step of a linear congruential generator: enough to spread the weak choices over the moves.
constexpr U64 nextRandom(U64 k) {
    return k * 6364136223846793005ULL + 1442695040888963407ULL;
}

/// A uniform number in [0, 1) from the low bits of a random word.
double unitFraction(U64 k) {
    constexpr U64 TopBit = U64{1} << 63;
    return static_cast<double>((k & ~TopBit) % 1000000000) / 1e9;
}

} // namespace

std::vector<int> Search::weakRootSelection(int count) const {
    // A very weak player sees only some of its moves; one it always sees.
    const double keepChance = strength >= SeesAllRootMovesStrength ? 1.0 : strength * strength * 0.0001;
    U64 k = pos.zobristKey() ^ randomSeed;
    std::vector<bool> kept(count);
    kept[k % static_cast<U64>(count)] = true;
    for (int i = 0; i < count; ++i) {
        k = nextRandom(k);
        if (!kept[i] && unitFraction(k) < keepChance)
            kept[i] = true;
    }
    std::vector<int> indexes;
    for (int i = 0; i < count; ++i)
        if (kept[i])
            indexes.push_back(i);
    return indexes;
}

bool Search::skipMoveWhenWeakened(const Move& move, int ply) const {
    const U64 h = pos.zobristKey() ^ randomSeed ^ Position::pieceSquareKeys[NO_PIECE][move.from] ^
                  Position::pieceSquareKeys[NO_PIECE][move.to];
    const double r = unitFraction(h);

    // The more material, and the deeper in the tree, the more a weak player overlooks. What each ply adds, in
    // hundredths, grows with the material on the board up to about half of the starting material.
    constexpr int MaterialForMostOversight = 4860;
    constexpr int LeastOversightPerPly = 30;
    constexpr int MostOversightPerPly = 100;
    const int material = pos.whiteMaterial() + pos.blackMaterial();
    int oversightPerPly = MostOversightPerPly;
    if (material < 0)
        oversightPerPly = LeastOversightPerPly;
    else if (material <= MaterialForMostOversight)
        oversightPerPly = material * (MostOversightPerPly - LeastOversightPerPly) / MaterialForMostOversight +
                          LeastOversightPerPly;
    const double x = ply * oversightPerPly * 0.01 + (17 - strength * 0.001 * 50) / 3;
    double seeChance = 1 / (1 + std::exp(x));

    // Captures, and answers to the move just before, are easier to see.
    const bool quiet = pos.board(move.to) == NO_PIECE;
    if (quiet && ply > 1 && move.from != plyInfo[ply - 2].currentMove.to)
        return r > seeChance;
    seeChance = 1 - (1 - seeChance) * (1 - seeChance);
    return r > seeChance;
}

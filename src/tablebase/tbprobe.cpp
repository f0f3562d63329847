#include "tablebase/tbprobe.h"

#include "syzygy/syzygy.h"
#include "tablebase/gaviotaProbe.h"
#include "tablebase/scoreBounds.h"

#include <cstdlib>

namespace TBProbe {
namespace {

// What the readers were last set up with.
std::string currentRtbPath;
std::string currentGtbPath;
int currentGtbCacheMB = 0;
int currentGtbWdlFraction = 0;

bool boundTablesReady = false;

/// The 128ths of the Gaviota cache for win/draw/loss data, which five-man Syzygy tables make almost needless.
int gaviotaWdlFraction() {
    return Syzygy::maxPieces >= 5 ? 8 : 96;
}

bool syzygyMayProbe(const Position& pos) {
    return BitBoard::countBits(pos.occupied()) <= Syzygy::maxPieces && pos.castleRights() == 0;
}

/// The least that the winner scores when the next capture or pawn move is at most this many plies away.
int winScore(const Position& pos, int ply, int pliesToZeroing) {
    return mateScore(ply + pliesToZeroing + maxSubgameLength(pos)) - 1;
}

bool storeExact(TranspositionEntry& entry, int score, int ply) {
    entry.setScore(score, ply);
    entry.setBound(ScoreBound::EXACT);
    return true;
}

/// The mate may come sooner than the score says, so only a draw is exact.
bool storeBound(TranspositionEntry& entry, int score, int ply) {
    entry.setScore(score, ply);
    entry.setBound(score > 0 ? ScoreBound::AT_LEAST : score < 0 ? ScoreBound::AT_MOST : ScoreBound::EXACT);
    return true;
}

/// Gaviota knows the exact distance but not the fifty-move rule, so Syzygy is asked where that may matter.
bool probeDistance(Position& pos, int ply, TranspositionEntry& entry) {
    int mate = 0;
    const bool mateKnown = probeGaviotaDtm(pos, ply, mate);
    if (mateKnown && matesInTime(pos, ply, mate))
        return storeExact(entry, mate, ply);

    if (int bound = 0; probeSyzygyDtz(pos, ply, bound))
        return storeBound(entry, bound, ply);

    return mateKnown && storeExact(entry, mate, ply);
}

bool probeOutcome(Position& pos, int ply, TranspositionEntry& entry) {
    int bound = 0;
    return (probeSyzygyWdl(pos, ply, bound) || probeGaviotaWdl(pos, ply, bound)) &&
           storeBound(entry, bound, ply);
}

} // namespace

void configure(const std::string& gaviotaPaths, int gaviotaCacheMB, const std::string& syzygyPaths) {
    if (syzygyPaths != currentRtbPath) {
        Syzygy::initTables(syzygyPaths);
        currentRtbPath = syzygyPaths;
    }

    const int wdlFraction = gaviotaWdlFraction();
    if (gaviotaPaths != currentGtbPath || gaviotaCacheMB != currentGtbCacheMB ||
        wdlFraction != currentGtbWdlFraction) {
        initGaviota(gaviotaPaths, gaviotaCacheMB, wdlFraction);
        currentGtbPath = gaviotaPaths;
        currentGtbCacheMB = gaviotaCacheMB;
        currentGtbWdlFraction = wdlFraction;
    }

    if (!boundTablesReady) {
        fillMaxMateTable();
        fillMaxDtzTable();
        fillSubgameMemo();
        boundTablesReady = true;
    }
}

bool tablesAvailable() {
    return Syzygy::maxPieces > 0 || gtbMaxPieces > 0;
}

bool probe(Position& pos, int ply, int alpha, int beta, TranspositionEntry& entry) {
    // An outcome alone cannot rank mates, and it says nothing once the half-move clock has started to run.
    const int clock = pos.reversiblePlies();
    if (isLossScore(alpha) || isWinScore(beta) || clock > 0) {
        if (probeDistance(pos, ply, entry))
            return true;
        if (clock != 0)
            return false;
    }
    return probeOutcome(pos, ply, entry);
}

bool probeSyzygyDtz(Position& pos, int ply, int& score) {
    if (!syzygyMayProbe(pos))
        return false;
    int success = Syzygy::Failed;
    const int dtz = Syzygy::lookupDtz(pos, success);
    if (success == Syzygy::Failed)
        return false;

    // A distance of 1 or 2 may be a mate that is one ply nearer, so on the very edge of the rule it is no
    // answer.
    const int distance = std::abs(dtz);
    const int latestClock = FiftyMovePlies - distance;
    if (distance > 0 && distance <= 2 && pos.reversiblePlies() == latestClock + 1)
        return false;

    if (distance == 0 || pos.reversiblePlies() > latestClock)
        score = 0;
    else
        score = (dtz > 0 ? 1 : -1) * winScore(pos, ply, distance);
    return true;
}

bool probeSyzygyWdl(Position& pos, int ply, int& score) {
    if (!syzygyMayProbe(pos))
        return false;
    int success = Syzygy::Failed;
    const int wdl = Syzygy::lookupWdl(pos, success);
    if (success == Syzygy::Failed)
        return false;

    switch (wdl) {
    case Syzygy::Win:
    case Syzygy::Loss:
        score = (wdl > 0 ? 1 : -1) * winScore(pos, ply, maxDtz(pos.materialCode()));
        return true;
    case Syzygy::SpoiltWin:
    case Syzygy::Draw:
    case Syzygy::SavedLoss: score = 0; return true;
    default: return false;
    }
}

} // namespace TBProbe

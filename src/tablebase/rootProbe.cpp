// The tablebases at the root of the search: its choice of moves, and the line that it reports.
#include "chess/moveGenerator.h"
#include "tablebase/gaviotaProbe.h"
#include "tablebase/scoreBounds.h"
#include "tablebase/tbprobe.h"

#include <optional>

namespace TBProbe {
namespace {

std::optional<TranspositionEntry> probeFullWindow(Position& pos, int ply) {
    TranspositionEntry entry;
    if (!probe(pos, ply, -MATE_BASE_SCORE, MATE_BASE_SCORE, entry))
        return std::nullopt;
    return entry;
}

/// The score, at ply 0, of a mate for either side that the fifty-move rule cannot stop.
std::optional<int> provenMate(Position& pos) {
    int score = 0;
    if (probeGaviotaDtm(pos, 0, score) && isMateScore(score) && matesInTime(pos, 0, score))
        return score;
    return std::nullopt;
}

/// The first move that keeps the score: the winner's fastest mate, the loser's longest resistance.
Move moveKeeping(const Position& pos, int ply, int score) {
    for (const Move& move : MoveGenerator::legalMoves(pos)) {
        Position child = pos;
        child.applyMove(move);
        if (int childScore = 0; probeGaviotaDtm(child, ply + 1, childScore) && -childScore == score)
            return move;
    }
    return NO_MOVE;
}

} // namespace

bool filterRootMoves(Position& pos, const MoveList& legalMoves, std::vector<Move>& kept) {
    const auto root = probeFullWindow(pos, 0);
    if (!root || root->bound() == ScoreBound::AT_MOST || !isWinScore(root->score(0)))
        return false;

    bool searchSeesTheWin = false;
    for (const Move& move : legalMoves) {
        UndoRecord undo;
        pos.applyMove(move, undo);
        const auto child = probeFullWindow(pos, 1);
        pos.undoMove(move, undo);

        if (child && -child->score(1) < root->score(0))
            continue;
        kept.push_back(move);
        if (child && child->bound() != ScoreBound::AT_LEAST)
            searchSeesTheWin = true;
    }
    return !searchSeesTheWin && !kept.empty();
}

void extendPvToMate(const Position& root, std::vector<Move>& pv) {
    Position pos = root;
    for (std::size_t length = 1; length <= pv.size(); ++length) {
        pos.applyMove(pv[length - 1]);
        if (provenMate(pos))
            pv.resize(length);
    }

    const auto mate = provenMate(pos);
    if (!mate)
        return;
    for (int ply = 0, score = *mate;; ++ply, score = -score) {
        const Move move = moveKeeping(pos, ply, score);
        if (move.isNone())
            return;
        pv.push_back(move);
        pos.applyMove(move);
    }
}

} // namespace TBProbe

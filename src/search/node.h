// What the node search knows about the node it is at, handed from one of its steps to the next. It lives on
// the stack of its node, beside the move list.
#pragma once

#include "search/search.h"

#include <cassert>

struct Search::Node {
    Node(int a, int b, int nodePly, int nodeDepth, int recapture, bool check, bool shared, bool probing)
        : alpha(a), beta(b), ply(nodePly), depth(nodeDepth), recaptureSquare(recapture), inCheck(check),
          smp(shared), tb(probing) {}

    // Given by the parent
    int alpha;
    int beta;
    const int ply;
    const int depth; ///< eighths of a ply
    const int recaptureSquare;
    const bool inCheck;
    /// The forms of the node search that the children and internal searches may take.
    const bool smp;
    const bool tb;

    U64 key = 0;           ///< clock-adjusted, for the transposition table
    bool excluded = false; ///< a singular test runs here: the table is left alone, the test's move is skipped
    bool probed = false;   ///< only a node that probed the table writes to it
    TranspositionEntry entry; ///< what the probe found; its bound is EMPTY after a miss
    Move hashMove;
    int evalScore = NO_SCORE; ///< the static evaluation, computed once when a step needs it

    bool mateWindow = false; ///< a bound of the window is a mate score: no step may guess
    bool futility = false;   ///< quiet moves cannot raise alpha here
    int futilityScore = 0;
    bool hashMoveFirst = false;
    bool singular = false;         ///< the hash move is much better than the others: extend it
    int tablebaseFloor = NO_SCORE; ///< a tablebase proves the node at least worth this

    bool isNullWindow() const { return alpha + 1 == beta; }
};

/// What the node search makes of a move before it decides whether to search it.
struct Search::MoveClass {
    bool capture = false;   ///< en passant counts as quiet
    bool reducible = false; ///< ordering puts it late, and it is quiet or a losing capture
    bool givesCheck = false;
    bool badCheck = false; ///< a check that loses the checking piece, and so is often only a delay
    bool freePawn = false;
};

/// How the child of a move is searched: its extension, reduction, depth and recapture square.
struct Search::ChildSearch {
    int ext = 0;
    int lmr = 0;
    int depth = 0;
    int recaptureSquare = NoSquare;
};

/// The bookkeeping of the move loop, from one move to the next.
struct Search::MoveLoop {
    MoveLoop(const Node& node, int matedScore, int lateMoveLimit)
        : mated(matedScore), pruningLimit(lateMoveLimit), bestScore(matedScore), alpha(node.alpha),
          nextBeta(node.beta), scored(!node.hashMoveFirst) {}

    const int mated;        ///< the score of being mated here, which also marks a move that found nothing
    const int pruningLimit; ///< from this move on, late quiet moves are skipped
    int bestScore;
    int bestIndex = -1; ///< of the move that raised alpha last; -1 for none
    int alpha;
    int nextBeta; ///< the null window above alpha, once the first move has set alpha
    bool legalFound = false;
    int reduced = 0; ///< the moves given a late-move reduction so far
    bool scored;     ///< the moves after the hash move have their ordering scores
};

/// What pruning makes of a move: search it, skip it, or count it at the futility score unsearched.
enum class Search::Pruning { Search, Skip, CountAsFutile };

/// Makes an internal search at the node's own ply see a marked parent record, and restores that record after.
/// Code that keys on the parent's move number sees -1 there.
class Search::ParentMark {
public:
    ParentMark(Search& search, int ply) : parent(recordAbove(search, ply)), saved(parent) {
        parent.currentMove = {1, 1};
        parent.currentMoveNo = -1;
        parent.nodeTag = search.plyInfo[ply].nodeTag;
    }
    ~ParentMark() {
        parent.currentMove = saved.currentMove;
        parent.currentMoveNo = saved.currentMoveNo;
        parent.nodeTag = saved.nodeTag;
    }
    ParentMark(const ParentMark&) = delete;
    ParentMark& operator=(const ParentMark&) = delete;

private:
    /// The root has no parent, and no internal search.
    static PlyInfo& recordAbove(Search& search, int ply) {
        assert(ply >= 1);
        return search.plyInfo[ply - 1];
    }

    PlyInfo& parent;
    const PlyInfo saved;
};

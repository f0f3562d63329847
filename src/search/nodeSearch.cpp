// The node search: principal-variation alpha-beta below the root, as a list of steps that each may settle the
// node. One template serves the serial, shared and tablebase forms; the forms differ only where they say so.

#include "chess/moveGenerator.h"
#include "params/searchWeights.h"
#include "search/node.h"
#include "search/orderScores.h"
#include "tablebase/tbprobe.h"

#include <cassert>
#include <cstdlib>

namespace {

constexpr int TwoPlies = 2 * OnePly;
constexpr int ThreePlies = 3 * OnePly;
constexpr int TenPlies = 10 * OnePly;

/// Half a pawn: within it a trade counts as even, and a recapture as winning back what was taken.
constexpr int EvenTradeMargin = 50;

/// What a tablebase probe takes off the countdown to the next look at the clock: a probe is slow.
constexpr int TablebaseProbeCost = 1000;
/// Below this depth a tablebase draw keeps the evaluation's view of who stands better.
constexpr int DrawNearLeavesDepth = 16 * OnePly;
/// Deeper, a drawn line is told from the others by this small score either way.
constexpr int TablebaseDrawMargin = 50;

/// How far short of the hash move's score every other move must fall for it to count as singular.
constexpr int SingularMargin = 25;
/// A node whose ply and remaining plies add up to more than this runs no singular test, so that the
/// extension does not carry lines on towards the last ply that the search keeps records for.
constexpr int SingularReachLimit = 99;

} // namespace

int Search::searchNode(bool smp, bool tb, int alpha, int beta, int ply, int depth, int recaptureSquare,
                       bool inCheck) {
    const bool probes = tb && depth >= probeDepth;
    if (smp && mayShareAt(depth))
        return probes ? searchNode<true, true>(alpha, beta, ply, depth, recaptureSquare, inCheck)
                      : searchNode<true, false>(alpha, beta, ply, depth, recaptureSquare, inCheck);
    return probes ? searchNode<false, true>(alpha, beta, ply, depth, recaptureSquare, inCheck)
                  : searchNode<false, false>(alpha, beta, ply, depth, recaptureSquare, inCheck);
}

bool Search::mayShareAt(int depth) const {
    // Sharing costs a lock and some copying: only nodes deep enough pay for it, and the main thread, which
    // has no job to go back to, splits sooner.
    const int minDepth = OnePly * parallel.minDepthToSplit();
    const int threshold = threadNo != 0 ? minDepth : (minDepth + TenPlies) / 2;
    return parallel.hasHelpers() && depth >= threshold && static_cast<int>(spVec.size()) < MaxOpenSplitPoints;
}

template <bool smp, bool tb>
int Search::searchNode(int alpha, int beta, int ply, int depth, int recaptureSquare, bool inCheck) {
    // No line from here mates sooner than on the next move.
    beta = std::min(beta, -matedAt(ply));
    if (alpha >= beta)
        return alpha;
    checkStop();
    if (verbose)
        countNode(ply, depth);

    Node node(alpha, beta, ply, depth, recaptureSquare, inCheck, smp, tb);
    node.key = pos.clockAdjustedKey();
    plyInfo[ply].currentMove = NO_MOVE;
    plyInfo[ply].currentMoveNo = -1;

    if (auto score = drawByRule(node))
        return *score;
    if (ply >= MaxPly) // the deepest ply that the search keeps records for: the line ends here
        return staticEval(node);
    if (auto score = probeTable(node))
        return *score;
    if constexpr (tb)
        if (auto score = probeTablebase(node))
            return *score;
    if (auto score = enterQuiescence(node))
        return *score;

    node.mateWindow = node.alpha < -MATE_BAND || node.beta > MATE_BAND;
    if (auto score = tryRazoring(node))
        return *score;
    if (auto score = tryStaticCutoff(node))
        return *score;
    if (auto score = tryNullMove<smp>(node))
        return *score;
    prepareFutility(node);
    deepenInternally(node);

    MoveList moves;
    generateMoves(node, moves);
    return searchMoves<smp>(node, moves);
}

template int Search::searchNode<false, false>(int, int, int, int, int, bool);
template int Search::searchNode<false, true>(int, int, int, int, int, bool);
template int Search::searchNode<true, false>(int, int, int, int, int, bool);
template int Search::searchNode<true, true>(int, int, int, int, int, bool);

void Search::checkStop() {
    if (nodesToGo > 0)
        return;
    nodesToGo = timeCheckInterval;
    if (stopHandler->stopRequested())
        throw StopSearch();
}

void Search::countNode(int ply, int depth) {
    if (ply < static_cast<int>(nodesByPly.size()))
        ++nodesByPly[ply];
    if (const int plies = depth / OnePly; plies >= 0 && plies < static_cast<int>(nodesByDepth.size()))
        ++nodesByDepth[plies];
}

int Search::staticEval(Node& node) {
    if (node.evalScore == NO_SCORE)
        node.evalScore = eval.scorePosition(pos);
    return node.evalScore;
}

void Search::store(const Node& node, const Move& move, ScoreBound bound, int score) {
    if (node.probed)
        hashTable.writeEntry(node.key, move.withScore(score), bound, node.ply, node.depth, node.evalScore);
}

bool Search::hasMaterial() const {
    // With a pawn and a piece the side is unlikely to be in zugzwang, and can afford to give a tempo.
    const Colour us = pos.sideToMove();
    return pos.pawnMaterial(us) > 0 && pos.pawnMaterial(us) < pos.material(us);
}

// Fifty reversible moves draw, unless they end in mate; a repetition draws at once, since the side that could
// avoid it would have done so the first time.
std::optional<int> Search::drawByRule(const Node& node) {
    if (pos.reversiblePlies() >= FiftyMovePlies)
        return !node.inCheck || hasLegalMove() ? 0 : matedAt(node.ply);
    if (isRepeatedPosition())
        return 0;
    return std::nullopt;
}

// Never inlined, so that its move list stays out of the frames of the recursion.
[[gnu::noinline]] bool Search::hasLegalMove() {
    MoveList moves;
    MoveGenerator::evasions(pos, moves);
    MoveGenerator::dropIllegalMoves(pos, moves);
    return !moves.empty();
}

bool Search::isRepeatedPosition() const {
    // Only positions with the same side to move, since the last capture or pawn move, can be the same.
    // A clock below zero, which a FEN may give, lets no earlier position count.
    int i = hashListSize - 4;
    const int oldest = hashListSize - std::clamp(pos.reversiblePlies(), 0, hashListSize);
    bool seenInGame = false;
    for (; i >= oldest; i -= 2) {
        if (hashList[i] != pos.zobristKey())
            continue;
        if (seenInGame || i >= firstNewIndex)
            return true;
        seenInGame = true;
    }
    return false;
}

// A stored result settles the node when it was searched deep enough and its bound is on the right side of
// the window. A node of a principal line takes it only where it has no more plies left than it lies below the
// root, so that the line near the root is searched out and can be shown in full.
std::optional<int> Search::probeTable(Node& node) {
    const Move& excluded = plyInfo[node.ply].excludedMove;
    if (!excluded.isNone()) {
        // The test of whether the move is singular must not see, nor leave, a result that counts it.
        node.excluded = true;
        node.hashMove = excluded;
        return std::nullopt;
    }
    if (!onMainNumaNode && node.depth < OnePly) // the table is remote: not worth it for the smallest subtrees
        return std::nullopt;

    node.probed = true;
    hashTable.lookup(node.key, node.entry);
    if (node.entry.isEmpty())
        return std::nullopt;
    node.evalScore = node.entry.evalScore();
    node.hashMove = node.entry.move();

    if (!node.isNullWindow() && node.depth > OnePly * node.ply)
        return std::nullopt;
    if (!node.entry.allowsCutoff(node.alpha, node.beta, node.ply, node.depth))
        return std::nullopt;
    const int score = node.entry.score(node.ply);
    const Move& move = node.hashMove;
    if (score >= node.beta && !move.isNone() && pos.board(move.to) == NO_PIECE && node.ply <= MaxPly)
        killers.recordKiller(node.ply, move);
    plyInfo[node.ply].bestMove = move;
    return score;
}

// A table's answer is exact for its material. A draw near the leaves keeps the evaluation's view of who
// stands better, so that the search still plays for the better side of it; deeper in the tree a small score
// either way is enough to tell a drawn line from the others.
std::optional<int> Search::probeTablebase(Node& node) {
    if (node.depth < probeDepth || node.excluded)
        return std::nullopt;
    TranspositionEntry answer;
    if (!TBProbe::probe(pos, node.ply, node.alpha, node.beta, answer))
        return std::nullopt;
    ++tbHits;
    nodesToGo -= TablebaseProbeCost;

    const int score = answer.score(node.ply);
    switch (answer.bound()) {
    case ScoreBound::EXACT:
        if (score != 0) {
            store(node, emptyMove, ScoreBound::EXACT, score);
            return score;
        }
        if (node.depth < DrawNearLeavesDepth) {
            const int drawScore = Evaluate::logScaleScore(staticEval(node));
            store(node, emptyMove, ScoreBound::EXACT, drawScore);
            return drawScore;
        }
        if (node.alpha >= TablebaseDrawMargin) {
            store(node, emptyMove, ScoreBound::AT_MOST, TablebaseDrawMargin);
            return TablebaseDrawMargin;
        }
        if (node.beta <= -TablebaseDrawMargin) {
            store(node, emptyMove, ScoreBound::AT_LEAST, -TablebaseDrawMargin);
            return -TablebaseDrawMargin;
        }
        return std::nullopt;
    case ScoreBound::AT_LEAST:
        if (score >= node.beta) {
            store(node, emptyMove, ScoreBound::AT_LEAST, score);
            return score;
        }
        if (score > node.alpha) { // the search need only find out whether the node is worth more
            node.alpha = score - 1;
            node.tablebaseFloor = score;
        }
        return std::nullopt;
    case ScoreBound::AT_MOST:
        if (score <= node.alpha) {
            store(node, emptyMove, ScoreBound::AT_MOST, score);
            return score;
        }
        return std::nullopt;
    default: return std::nullopt;
    }
}

// At the horizon only captures and checks can change the score; a side in check gets one more ply to escape.
std::optional<int> Search::enterQuiescence(Node& node) {
    const int ext = node.inCheck ? OnePly : 0;
    if (node.depth + ext > 0)
        return std::nullopt;
    qsearchEval = node.evalScore;
    plyInfo[node.ply].bestMove = NO_MOVE;
    const int score = quiescenceSearch(node.alpha, node.beta, node.ply, 0, node.inCheck);
    node.evalScore = qsearchEval;
    store(node, emptyMove, boundOf(score, node.alpha, node.beta), score);
    return score;
}

// Razoring: a node so far below beta near the horizon is unlikely to recover unless a capture helps; the
// quiescence search tells, on a window below alpha.
std::optional<int> Search::tryRazoring(Node& node) {
    if (node.mateWindow || node.depth >= 4 * OnePly || !node.isNullWindow() || node.excluded)
        return std::nullopt;
    const int margin = node.depth <= OnePly ? RazorMargin1 : RazorMargin2;
    if (staticEval(node) >= node.beta - margin)
        return std::nullopt;
    qsearchEval = node.evalScore;
    const int target = node.alpha - margin;
    const int score = quiescenceSearch(target, target + 1, node.ply, 0, node.inCheck);
    if (score > target)
        return std::nullopt;
    store(node, emptyMove, ScoreBound::AT_MOST, score);
    return score;
}

// A node far enough above beta near the horizon stays there: one move cannot lose that much. Only a side
// with pawns and pieces, which is rarely in zugzwang, is trusted with it.
std::optional<int> Search::tryStaticCutoff(Node& node) {
    if (node.mateWindow || node.depth >= 5 * OnePly || node.inCheck || node.excluded || !hasMaterial())
        return std::nullopt;
    const int margin = node.depth <= OnePly       ? ReverseFutilityMargin1
                       : node.depth <= TwoPlies   ? ReverseFutilityMargin2
                       : node.depth <= ThreePlies ? ReverseFutilityMargin3
                                                  : ReverseFutilityMargin4;
    const int score = staticEval(node) - margin;
    if (score < node.beta)
        return std::nullopt;
    store(node, emptyMove, ScoreBound::AT_LEAST, score);
    return score;
}

// Null move: if passing the turn still holds beta on a shallower search, a real move would too, unless the
// position is a zugzwang. Deep nodes verify it with a search of their own moves, without a null move.
template <bool smp>
std::optional<int> Search::tryNullMove(Node& node) {
    if (node.inCheck || node.depth < ThreePlies || !plyInfo[node.ply].allowNull || node.beta > MATE_BAND ||
        node.excluded || !hasMaterial())
        return std::nullopt;
    const int reduction = node.depth <= 6 * OnePly ? ThreePlies : 4 * OnePly;
    // A stored search of this node that failed below beta, deep enough, says the null move would fail too.
    const TranspositionEntry& entry = node.entry;
    if (node.probed && (entry.bound() == ScoreBound::EXACT || entry.bound() == ScoreBound::AT_MOST) &&
        entry.depth() >= node.depth - reduction && entry.score(node.ply) < node.beta)
        return std::nullopt;
    if (staticEval(node) < node.beta)
        return std::nullopt;

    int score = searchNullMove<smp>(node, reduction);
    if (score < node.beta)
        return std::nullopt;
    if (node.depth >= TenPlies)
        return verifyNullMove(node, reduction);
    if (score > MATE_BAND) // passing the turn proves no mate
        score = node.beta;
    store(node, emptyMove, ScoreBound::AT_LEAST, score);
    return score;
}

// The node's score with the turn passed, on a null window at beta.
template <bool smp>
int Search::searchNullMove(const Node& node, int reduction) {
    const int ply = node.ply;
    int score;
    {
        // In the shared form the null move is a split point of one move, which the owner takes at once: it
        // gives the split points below it a parent, so that they are canceled with this node.
        std::optional<SplitPointGuard> guard;
        if constexpr (smp) {
            guard.emplace(parallel, spVec, pending);
            guard->adopt(makeSplitPoint(node));
            guard->putMove(0, SpMove(NO_MOVE, 0, 0, NoSquare, false));
            guard->enqueue();
            guard->ownerTakesMove(0, node.alpha);
        }
        const Square forfeited = pos.applyNullMove();
        plyInfo[ply + 1].allowNull = false; // two null moves in a row would only pass the turn back
        plyInfo[ply + 1].bestMove = NO_MOVE;
        score = -searchNode(node.smp, node.tb, -node.beta, -node.beta + 1, ply + 1, node.depth - reduction,
                            NoSquare, false);
        plyInfo[ply + 1].allowNull = true;
        pos.undoNullMove(forfeited);
    }
    // Whether the side that passed found a cut-off, and at which move; read before a verification search
    // overwrites the child's record.
    if (smp && node.depth - reduction >= TenPlies)
        parallel.fhInfo.record(-1, plyInfo[ply + 1].currentMoveNo, score < node.beta, false);
    return score;
}

// The verification: the node's own moves, searched as deep as the null move was, with no null move below.
// Only a zugzwang makes it fail, and then the node is searched as if no null move had been tried.
std::optional<int> Search::verifyNullMove(Node& node, int reduction) {
    const int ply = node.ply;
    int verified;
    {
        ParentMark mark(*this, ply);
        plyInfo[ply].allowNull = false;
        verified = searchNode(node.smp, node.tb, node.beta - 1, node.beta, ply, node.depth - reduction,
                              node.recaptureSquare, false);
        plyInfo[ply].allowNull = true;
    }
    plyInfo[ply + 1].bestMove = NO_MOVE;
    if (verified < node.beta)
        return std::nullopt;
    return verified > MATE_BAND ? node.beta : verified;
}

// Futility: near the horizon, a quiet move that cannot bring the evaluation up to alpha even with a margin
// for what it changes is not worth searching.
void Search::prepareFutility(Node& node) {
    if (node.depth >= 5 * OnePly || node.inCheck || node.mateWindow || node.excluded)
        return;
    const int margin = node.depth <= OnePly       ? FutilityMargin1
                       : node.depth <= TwoPlies   ? FutilityMargin2
                       : node.depth <= ThreePlies ? FutilityMargin3
                                                  : FutilityMargin4;
    node.futilityScore = staticEval(node) + margin;
    node.futility = node.futilityScore <= node.alpha;
}

// Internal deepening: a deep node without a hash move first searches itself less deeply, to find a good
// first move, on which the whole ordering of the node depends.
void Search::deepenInternally(Node& node) {
    if (node.depth <= 4 * OnePly || !node.hashMove.isNone())
        return;
    int shallower;
    if (!node.isNullWindow())
        shallower = node.depth - TwoPlies;
    else if (node.depth > 8 * OnePly)
        shallower = node.depth * 3 / 8;
    else
        return;
    {
        ParentMark mark(*this, node.ply);
        searchNode(node.smp, node.tb, node.alpha, node.beta, node.ply, shallower, NoSquare, node.inCheck);
    }
    hashTable.lookup(node.key, node.entry);
    if (!node.entry.isEmpty())
        node.hashMove = node.entry.move();
}

void Search::generateMoves(Node& node, MoveList& moves) {
    if (node.inCheck)
        MoveGenerator::evasions(pos, moves);
    else
        MoveGenerator::allMoves(pos, moves);
    if (!node.hashMove.isNone() && putHashMoveFirst(moves, node.hashMove)) {
        node.hashMoveFirst = true; // the others are scored only if the hash move does not cut
        node.singular = isSingular(node);
    } else {
        scoreMoves(moves, node.ply, 0);
    }
}

// Singular extension: when every other move falls clearly short of the hash move's stored score, the node
// hangs on that one move, which then deserves a ply more.
bool Search::isSingular(Node& node) {
    const TranspositionEntry& entry = node.entry;
    const Move& hashMove = node.hashMove;
    if (node.inCheck || node.depth <= 6 * OnePly || node.excluded || entry.bound() == ScoreBound::AT_MOST ||
        entry.depth() < node.depth - ThreePlies || extensionForCapture(hashMove, node.recaptureSquare) != 0 ||
        node.ply + node.depth / OnePly > SingularReachLimit ||
        !MoveGenerator::isLegalMove(pos, hashMove, node.inCheck))
        return false;
    const int score = entry.score(node.ply);
    int others;
    {
        ParentMark mark(*this, node.ply);
        plyInfo[node.ply].excludedMove = hashMove;
        const int bar = score - SingularMargin;
        others = searchNode(node.smp, node.tb, bar - 1, bar, node.ply, node.depth / 2, node.recaptureSquare,
                            node.inCheck);
        plyInfo[node.ply].excludedMove = NO_MOVE;
    }
    return others < score - SingularMargin;
}

// Late-move pruning: on a null window, once enough moves have been tried near the horizon, the quiet ones
// that ordering put last are very unlikely to cut.
int Search::lateMovePruningLimit(const Node& node) const {
    constexpr int NoLimit = MoveList::CAPACITY;
    if (!node.isNullWindow() || !hasMaterial())
        return NoLimit;
    return node.depth <= OnePly       ? LMPMoveCountLimit1
           : node.depth <= TwoPlies   ? LMPMoveCountLimit2
           : node.depth <= ThreePlies ? LMPMoveCountLimit3
           : node.depth <= 4 * OnePly ? LMPMoveCountLimit4
                                      : NoLimit;
}

// Late-move reduction: moves that ordering put late are searched less deeply first, and again at full depth
// only if they beat alpha. Quiet moves late in a deep node are reduced the most.
int Search::reductionFor(const Node& node, bool capture, int reduced) const {
    if (reduced <= LMRMoveCountLimit1)
        return OnePly;
    const int twoPlies = !capture && node.depth > ThreePlies ? TwoPlies : OnePly;
    if (reduced <= LMRMoveCountLimit2)
        return twoPlies;
    return !capture && node.depth > 5 * OnePly ? ThreePlies : twoPlies;
}

// An even trade on a square lets the child extend the recapture that restores the balance.
int Search::childRecaptureSquare(const Node& node, const Move& move, bool capture, bool givesCheck, int ext) {
    if (!capture || !(givesCheck || node.depth + ext > OnePly))
        return NoSquare;
    if (std::abs(pieceWorth[pos.board(move.to)] - pieceWorth[pos.board(move.from)]) >= EvenTradeMargin)
        return NoSquare;
    if (std::abs(staticExchange(move)) >= EvenTradeMargin)
        return NoSquare;
    return move.to;
}

int Search::extensionForCapture(const Move& move, int recaptureSquare) {
    const PieceCode victim = pos.board(move.to);
    if (move.to == recaptureSquare && staticExchange(move) > pieceWorth[victim] - EvenTradeMargin)
        return OnePly;
    if (victim == NO_PIECE || pos.pawnMaterial(White) + pos.pawnMaterial(Black) <= PawnValue)
        return 0;
    // Whether a pawn ending is won is a matter of exact counting: look one ply further.
    const Colour us = pos.sideToMove();
    if (pos.nonPawnMaterial(us) == 0 && pos.nonPawnMaterial(!us) == pieceWorth[victim])
        return OnePly;
    return 0;
}

bool Search::isFreePawnAdvance(const Move& move) const {
    const Colour us = pos.sideToMove();
    if (pos.board(move.from) != pieceOf(us, Pawn))
        return false;
    const bool farAdvanced = us == White ? move.to > H5 : move.to < A4;
    return farAdvanced && (BitBoard::passMask(us, move.to) & pos.pieces(!us, Pawn)) == 0;
}

// The move loop. In the shared form the node first becomes a split point that offers all its moves to the
// worker threads; the owner then goes through them in the same order, taking each over as it comes to it,
// and uses the score of any move that a worker has finished meanwhile.
template <bool smp>
int Search::searchMoves(Node& node, MoveList& moves) {
    std::optional<SplitPointGuard> guard; // left with the node, by any way: that cancels the work below it
    if constexpr (smp) {
        guard.emplace(parallel, spVec, pending);
        guard->adopt(makeSplitPoint(node));
        orderAllMoves(node, moves);
        offerMoves(node, moves, *guard);
    }

    MoveLoop loop = startMoveLoop(node);
    for (int i = 0; i < moves.count; ++i) {
        if constexpr (!smp) // the shared form has ordered them all
            bringNextMove(node, moves, i, loop);
        Move& move = moves[i];
        const MoveClass kind = classifyMove(node, move);

        int score = node.futilityScore;
        const Pruning pruning = pruningFor(node, kind, i, loop);
        if (pruning == Pruning::Skip)
            continue;
        if (pruning == Pruning::Search) {
            const std::optional<int> searched = searchMove<smp>(node, move, i, kind, loop, guard);
            if (!searched)
                continue;
            score = *searched;
        }
        if (takeScore(node, moves, i, score, loop))
            return loop.alpha;
    }
    return endOfMoves(node, loop, moves);
}

// With a tablebase floor the node need only find out whether some move does better than the tables promise.
Search::MoveLoop Search::startMoveLoop(const Node& node) {
    MoveLoop loop(node, matedAt(node.ply), lateMovePruningLimit(node));
    if (node.tablebaseFloor != NO_SCORE) {
        loop.bestScore = node.tablebaseFloor - 1;
        plyInfo[node.ply].bestMove = NO_MOVE;
    }
    return loop;
}

// Lazy ordering: the hash move is tried alone, the others are scored only when the second move is wanted, and
// each next one is sorted to the front only while that still pays: late moves are taken as they come.
void Search::bringNextMove(const Node& node, MoveList& moves, int i, MoveLoop& loop) {
    // While so few moves are reduced, the search still hopes for a cut-off and an early one pays.
    constexpr int FewReducedMoves = 3;
    if (!loop.scored && i == 1) {
        scoreMoves(moves, node.ply, 1);
        moveBestToFront(moves, 1);
        loop.scored = true;
    } else if ((i < loop.pruningLimit || loop.reduced <= FewReducedMoves) &&
               !(i == 0 && node.hashMoveFirst)) {
        moveBestToFront(moves, i);
    }
}

// A late quiet move is skipped once a score short of mate is found (late-move pruning), and below the
// futility line it is counted at the futility score unsearched. Nothing is pruned before a legal move has
// a score, nor is a check or a free pawn advance.
Search::Pruning Search::pruningFor(const Node& node, const MoveClass& kind, int i,
                                   const MoveLoop& loop) const {
    if (!kind.reducible || !loop.legalFound || kind.givesCheck || kind.freePawn)
        return Pruning::Search;
    if (!node.mateWindow && loop.bestScore >= -MATE_BAND && i >= loop.pruningLimit)
        return Pruning::Skip;
    return node.futility ? Pruning::CountAsFutile : Pruning::Search;
}

// Makes the move and finds its score, from this search's child or, in the shared form, from a worker that
// has finished it; nothing for the move that a singular test leaves out or an illegal one.
template <bool smp>
std::optional<int> Search::searchMove(const Node& node, const Move& move, int i, const MoveClass& kind,
                                      MoveLoop& loop, std::optional<SplitPointGuard>& guard) {
    const int ply = node.ply;
    hashTable.prefetch(pos.keyAfterMove(move));
    if ((i == 0 && move == plyInfo[ply].excludedMove) || !MoveGenerator::isLegalMove(pos, move, node.inCheck))
        return std::nullopt;
    const ChildSearch child = childSearchFor(node, move, i, kind, loop.reduced);

    pushKey();
    UndoRecord undo;
    pos.applyMove(move, undo);
    ++totalNodes;
    --nodesToGo;
    plyInfo[ply].currentMove = move;
    plyInfo[ply].currentMoveNo = i;
    plyInfo[ply].lmr = child.lmr;
    int workerScore = NO_SCORE;
    if constexpr (smp)
        workerScore = guard->ownerTakesMove(i, loop.alpha);
    const bool searchHere = workerScore == NO_SCORE || workerScore == loop.mated;
    const int score =
        searchHere ? searchChild(node, child, kind.givesCheck, loop.alpha, loop.nextBeta) : workerScore;
    if constexpr (smp)
        recordFailHigh(node, guard->splitPoint(), i, score, loop.alpha, searchHere);
    pos.undoMove(move, undo);
    popKey();
    return score;
}

// Books the move's score; true when it fails high, which ends the node. A weakened player overlooks the move,
// but never the first one it finds, so that a position with legal moves never becomes a mate.
bool Search::takeScore(const Node& node, MoveList& moves, int i, int score, MoveLoop& loop) {
    Move& move = moves[i];
    if (weak && loop.legalFound && skipMoveWhenWeakened(move, node.ply))
        score = loop.mated;
    else if (score != loop.mated)
        loop.legalFound = true;

    move.score = score;
    loop.bestScore = std::max(loop.bestScore, score);
    if (score > loop.alpha) {
        loop.alpha = score;
        loop.bestIndex = i;
        plyInfo[node.ply].bestMove = move;
    }
    if (loop.alpha >= node.beta) {
        recordCutoff(node, moves, i);
        store(node, move, ScoreBound::AT_LEAST, score);
        return true;
    }
    loop.nextBeta = loop.alpha + 1;
    return false;
}

int Search::searchChild(const Node& node, const ChildSearch& child, bool givesCheck, int alpha,
                        int nextBeta) {
    const int ply = node.ply;
    const int beta = node.beta;
    int score = -searchNode(node.smp, node.tb, -nextBeta, -alpha, ply + 1, child.depth, child.recaptureSquare,
                            givesCheck);
    // A reduced move that beats alpha, or a null-window search that lands inside the window, is searched
    // again in full.
    if ((child.lmr > 0 && score > alpha) ||
        (child.lmr == 0 && alpha < score && score < beta && nextBeta != beta)) {
        plyInfo[ply].lmr = 0;
        score = -searchNode(node.smp, node.tb, -beta, -alpha, ply + 1, child.depth + child.lmr,
                            child.recaptureSquare, givesCheck);
    }
    return score;
}

// What decides a move's fate. Only moves that ordering expects least of, quiet moves and losing captures, may
// be reduced or pruned; a check that loses the checking piece is often only a delay, and gets a ply less.
Search::MoveClass Search::classifyMove(const Node& node, const Move& move) {
    MoveClass kind;
    kind.capture = pos.board(move.to) != NO_PIECE;
    // Reducible: below this ply's killers, and no promotion; a capture only when it loses material.
    kind.reducible =
        move.score < KillerBonus1 && move.promotion == NO_PIECE && (!kind.capture || move.score < 0);
    kind.givesCheck = MoveGenerator::isCheckingMove(pos, move);
    kind.badCheck = kind.givesCheck && node.depth > 4 * OnePly &&
                    pieceWorth[pos.board(move.from)] > pieceWorth[pos.board(move.to)] &&
                    staticExchange(move) < 0;
    kind.freePawn = isFreePawnAdvance(move);
    return kind;
}

// The child's depth: a ply less, plus the extension for an evasion, a recapture, a pure pawn ending or a
// singular hash move, less the late-move reduction; an extended move is never reduced.
Search::ChildSearch Search::childSearchFor(const Node& node, const Move& move, int i, const MoveClass& kind,
                                           int& reduced) {
    ChildSearch child;
    child.ext = node.inCheck ? OnePly : extensionForCapture(move, node.recaptureSquare);
    if (i == 0 && node.singular)
        child.ext = OnePly;
    if (kind.reducible && node.depth >= TwoPlies && child.ext == 0 && !kind.givesCheck && !kind.freePawn)
        child.lmr = reductionFor(node, kind.capture, ++reduced);
    child.depth = node.depth - OnePly + child.ext - child.lmr - (kind.badCheck ? OnePly : 0);
    child.recaptureSquare = childRecaptureSquare(node, move, kind.capture, kind.givesCheck, child.ext);
    return child;
}

std::shared_ptr<SplitPoint> Search::makeSplitPoint(const Node& node) {
    // A worker's job must see the key history that this search sees below the node: the node's key last.
    pushKey();
    auto sp = std::make_shared<SplitPoint>(threadNo, spVec.back(), plyInfo[node.ply - 1].currentMoveNo, pos,
                                           hashList, hashListSize, firstNewIndex, plyInfo[node.ply], killers,
                                           history, node.alpha, node.beta, node.ply, node.depth / OnePly);
    popKey();
    return sp;
}

// Workers take the moves in the order in which the owner will come to them, so that order is settled first.
void Search::orderAllMoves(const Node& node, MoveList& moves) {
    for (int i = node.hashMoveFirst ? 1 : 0; i < moves.count; ++i) {
        if (i == 1 && node.hashMoveFirst)
            scoreMoves(moves, node.ply, 1);
        moveBestToFront(moves, i);
    }
}

// Every legal move goes to the split point, under its number in the move loop, with the child search that
// the loop would give it. None can be pruned yet, since no move has a score.
void Search::offerMoves(const Node& node, const MoveList& moves, SplitPointGuard& guard) {
    int reduced = 0;
    for (int i = 0; i < moves.count; ++i) {
        const Move& move = moves[i];
        if ((i == 0 && move == plyInfo[node.ply].excludedMove) ||
            !MoveGenerator::isLegalMove(pos, move, node.inCheck))
            continue;
        const MoveClass kind = classifyMove(node, move);
        const ChildSearch child = childSearchFor(node, move, i, kind, reduced);
        guard.putMove(i, SpMove(move, child.lmr, child.depth, child.recaptureSquare, kind.givesCheck));
    }
    guard.enqueue();
}

// Teaches the statistics how soon nodes fail high. The child's own cut move is known only when this search
// searched the child itself.
void Search::recordFailHigh(const Node& node, const SplitPoint& sp, int moveNo, int score, int alpha,
                            bool searchedHere) {
    if (alpha + 1 < node.beta)
        parallel.fhInfo.recordPv(moveNo, score > alpha);
    else if (searchedHere)
        parallel.fhInfo.record(moveNo, plyInfo[node.ply + 1].currentMoveNo, score <= alpha,
                               !SplitPoint::allNodeExpected(&sp));
}

// A quiet move that cut is remembered at its ply and in the history; the quiet moves tried before it in vain
// count against theirs.
void Search::recordCutoff(const Node& node, const MoveList& moves, int cutIndex) {
    const Move& move = moves[cutIndex];
    if (pos.board(move.to) != NO_PIECE)
        return;
    const int plies = node.depth / OnePly;
    if (node.ply <= MaxPly)
        killers.recordKiller(node.ply, move);
    history.recordSuccess(pos, move, plies);
    for (int j = cutIndex - 1; j >= 0; --j)
        if (pos.board(moves[j].to) == NO_PIECE)
            history.recordFail(pos, moves[j], plies);
}

int Search::endOfMoves(Node& node, const MoveLoop& loop, const MoveList& moves) {
    if (loop.legalFound || node.inCheck) {
        if (loop.bestIndex != -1) {
            const Move& best = moves[loop.bestIndex];
            store(node, best, ScoreBound::EXACT, best.score);
            return loop.bestScore;
        }
        if (node.tablebaseFloor != NO_SCORE) { // no move did better than the tables promise
            store(node, emptyMove, ScoreBound::EXACT, node.tablebaseFloor);
            return node.tablebaseFloor;
        }
        store(node, emptyMove, ScoreBound::AT_MOST, loop.bestScore);
        return loop.bestScore;
    }
    if (node.excluded) // the only legal move was the one left out
        return loop.alpha;
    store(node, emptyMove, ScoreBound::EXACT, 0); // stalemate
    return 0;
}

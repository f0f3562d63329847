// The search of one thread: iterative deepening at the root, the alpha-beta node search below it, the
// quiescence search at its leaves, move ordering, and the limits and reports around them.
// Its owner builds one per move to find (a helper thread one per job), sets the limits and runs it once.
#pragma once

#include "chess/position.h"
#include "eval/evaluate.h"
#include "search/parallel.h"
#include "tables/history.h"
#include "tables/killerTable.h"
#include "tables/plyInfo.h"
#include "tables/transpositionTable.h"
#include "treelog/nullTreeLogWriter.h"
#include "util/relaxed.h"

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

/// The tables that a search works with. Their owner keeps them from search to search.
struct SearchTableRefs {
    TranspositionTable& hashTable;
    KillerTable& killers;
    History& history;
    Evaluate::EvalHashTables& evalTables;
};

/// A move of the root and what its latest search found.
struct RootMoveInfo {
    Move move;     ///< its score is the move's latest score
    U64 nodes = 0; ///< spent on the move, over all iterations
    int depth = 0; ///< of the latest search, in eighths of a ply; 0 until searched
    int alpha = 0; ///< the window of the latest search
    int beta = 0;
    std::vector<Move> pv; ///< starts with the move
};

class Search {
public:
    /// Where the search reports progress. Called on the search thread only.
    class Listener {
    public:
        /// A new iteration, in whole plies.
        virtual void reportDepth(int depth) = 0;
        /// The root move now searched, numbered from 1.
        virtual void reportCurrentMove(const Move& move, int moveNo) = 0;
        /// One principal variation. `score` is in centipawns, or in moves to mate when `isMate` (negative
        /// when the side to move is mated). `pvIndex` is the 0-based line, or -1 when one line is asked for.
        virtual void reportPv(int depth, int score, int elapsedMs, U64 nodes, int nps, bool isMate,
                              bool upperBound, bool lowerBound, const std::vector<Move>& pv, int pvIndex,
                              U64 tbHits) = 0;
        virtual void reportStats(U64 nodes, int nps, U64 tbHits, int elapsedMs) = 0;

    protected:
        ~Listener() = default; // the owner holds its listener by the concrete type
    };

    /// Asked every few thousand nodes whether the search must end.
    class StopHandler {
    public:
        virtual ~StopHandler() = default;
        virtual bool stopRequested() = 0;
    };

    /// Ends the search when a time or node limit is reached.
    class DefaultStopHandler final : public StopHandler {
    public:
        explicit DefaultStopHandler(Search& search) : sc(search) {}
        bool stopRequested() override { return sc.limitsExceeded(); }

    private:
        Search& sc;
    };

    /// Thrown by the node search to unwind a search that must stop; caught where the search was started.
    class StopSearch : public std::exception {};

    /// `hashList` holds the keys of the game's positions before this one, oldest first; the search copies the
    /// first `hashListSize` of them.
    Search(const Position& pos, const std::vector<U64>& hashList, int hashListSize, SearchTableRefs& tables,
           ParallelContext& parallel, const std::shared_ptr<SplitPoint>& rootSp, NullTreeLogWriter& treeLog);

    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    /// Starts afresh from this position, with no limits and full strength.
    void prepare(const Position& pos, const std::vector<U64>& hashList, int hashListSize);

    void installListener(std::shared_ptr<Listener> newListener) { listener = std::move(newListener); }
    void installStopHandler(std::shared_ptr<StopHandler> handler) { stopHandler = std::move(handler); }

    /// Milliseconds from the start of the search; -1 for none. May be called from another thread while the
    /// search runs: setting both to 0 stops it.
    void setTimeLimits(int minTimeMs, int maxTimeMs);

    /// `strength` from 0 to 1000, where 1000 is full strength. The seed varies the weak choices.
    void setPlayingStrength(int strength, U64 randomSeed);

    /// 0 for the main search, the helper's number for a helper's job.
    void setThreadNumber(int threadNo);

    /// For a worker's job: the keys of the given history from this index on were made by the search that
    /// the job helps, and so count as repetitions at once.
    void setFirstNewIndex(int index) { firstNewIndex = index; }

    /// Sets the tablebase probe depth, in eighths of a ply, for a search that does not run the root.
    void setProbeDepth(int depth) { probeDepth = depth; }

    /// Searches the given legal moves, deeper and deeper, until a limit is reached, and returns the move to
    /// play: the empty move when `moves` is empty. `maxDepth` in plies (outside 0..100 means 100),
    /// `maxNodes` below 0 for none, `multiPV` lines are reported. With `onlyExact`, a move that failed high
    /// but whose new score is not yet known is not returned. `minProbeDepth` in plies.
    Move runIterativeSearch(const MoveList& moves, int maxDepth, S64 maxNodes, bool verbose, int multiPV,
                            bool onlyExact, int minProbeDepth);

    /// Picks the serial or shared, plain or tablebase form of the node search for a node.
    int searchNode(bool smp, bool tb, int alpha, int beta, int ply, int depth, int recaptureSquare,
                   bool inCheck);

    /// One form of the node search. `depth` in eighths of a ply; `recaptureSquare` is where the parent's move
    /// made an even trade (NoSquare for none).
    template <bool smp, bool tb>
    int searchNode(int alpha, int beta, int ply, int depth, int recaptureSquare, bool inCheck);

    /// Resolves captures, and on its first ply checks, below the horizon. `depth` is 0 on the first ply.
    int quiescenceSearch(int alpha, int beta, int ply, int depth, bool inCheck);

    /// The material that the side making the move gains in the exchange it starts on the target square.
    int staticExchange(const Move& move);

    // Move ordering

    void scoreMoves(MoveList& moves, int ply, int startIdx);
    bool putHashMoveFirst(MoveList& moves, const Move& hashMove);
    static void moveBestToFront(MoveList& moves, int i);

    // Rules of the node search that others use too

    bool isRepeatedPosition() const;
    /// A pawn of the side to move that reaches its sixth rank or beyond, where no enemy pawn can stop it.
    bool isFreePawnAdvance(const Move& move) const;
    /// One ply more for a move that keeps the balance by recapturing, or that leaves a pure pawn ending.
    int extensionForCapture(const Move& move, int recaptureSquare);
    /// Whether weakened play overlooks the move here.
    bool skipMoveWhenWeakened(const Move& move, int ply) const;

    // Limits and reports

    bool limitsExceeded();
    void reportStats();
    void reportPv(const RootMoveInfo& rm, int pvIndex);
    void reportPv(std::vector<RootMoveInfo>& rootMoves, int currentIdx, int numPV);
    void setRootMoveResult(std::vector<RootMoveInfo>& rootMoves, int idx, int depth, int alpha, int beta,
                           int score);
    void clearNodeCounters();
    void prepareRootMoves(const MoveList& moves, std::vector<RootMoveInfo>& rootMoves, int maxDepth);

    U64 nodeCount() const { return totalNodes; }
    U64 tbHitCount() const { return tbHits; }

    /// The most split points that one search may have open.
    static constexpr int MaxOpenSplitPoints = 32;

    /// A tablebase probe depth, in plies, that no node of the tree reaches: without tables nothing probes.
    static constexpr int NoProbePlies = 100;

    /// The strength of unweakened play, the top of the scale.
    static constexpr int FullStrength = 1000;
    /// Below this strength a weak player overlooks some root moves too.
    static constexpr int SeesAllRootMovesStrength = 100;

    /// Nodes between two questions to the stop handler: enough that reading the clock costs nothing
    /// measurable, and fewer where a stop must be noticed soon.
    static constexpr int TimeCheckInterval = 10000;
    static constexpr int ShortTimeCheckInterval = 1000;

private:
    struct Node;
    class ParentMark;
    struct MoveClass;
    struct ChildSearch;
    struct MoveLoop;
    enum class Pruning;

    // The steps of the node search, in the order in which it runs them. Each returns the node's score when
    // it settles the node.
    std::optional<int> drawByRule(const Node& node);
    bool hasLegalMove();
    std::optional<int> probeTable(Node& node);
    std::optional<int> probeTablebase(Node& node);
    std::optional<int> enterQuiescence(Node& node);
    std::optional<int> tryRazoring(Node& node);
    std::optional<int> tryStaticCutoff(Node& node);
    template <bool smp>
    std::optional<int> tryNullMove(Node& node);
    template <bool smp>
    int searchNullMove(const Node& node, int reduction);
    std::optional<int> verifyNullMove(Node& node, int reduction);
    void prepareFutility(Node& node);
    void deepenInternally(Node& node);
    void generateMoves(Node& node, MoveList& moves);
    bool isSingular(Node& node);
    int lateMovePruningLimit(const Node& node) const;
    template <bool smp>
    int searchMoves(Node& node, MoveList& moves);
    MoveLoop startMoveLoop(const Node& node);
    void bringNextMove(const Node& node, MoveList& moves, int i, MoveLoop& loop);
    Pruning pruningFor(const Node& node, const MoveClass& kind, int i, const MoveLoop& loop) const;
    template <bool smp>
    std::optional<int> searchMove(const Node& node, const Move& move, int i, const MoveClass& kind,
                                  MoveLoop& loop, std::optional<SplitPointGuard>& guard);
    bool takeScore(const Node& node, MoveList& moves, int i, int score, MoveLoop& loop);
    MoveClass classifyMove(const Node& node, const Move& move);
    ChildSearch childSearchFor(const Node& node, const Move& move, int i, const MoveClass& kind,
                               int& reduced);
    int reductionFor(const Node& node, bool capture, int reduced) const;
    int childRecaptureSquare(const Node& node, const Move& move, bool capture, bool givesCheck, int ext);
    /// The score of the move just made, from the node's side: the child searched with the null window above
    /// alpha when there is one, and again with the full window where that does not settle it.
    int searchChild(const Node& node, const ChildSearch& child, bool givesCheck, int alpha, int nextBeta);

    // The steps of the quiescence search
    int standPat(int ply, int depth, bool inCheck);
    bool dismissInQuiescence(const Move& move, int best, int alpha, bool checksToo, int& result);
    std::optional<int> searchQuiescenceMove(const Move& move, int alpha, int beta, int ply, int depth,
                                            bool checksToo, std::optional<bool>& inCheckState);

    // The shared form of the node search
    std::shared_ptr<SplitPoint> makeSplitPoint(const Node& node);
    void orderAllMoves(const Node& node, MoveList& moves);
    void offerMoves(const Node& node, const MoveList& moves, SplitPointGuard& guard);
    void recordFailHigh(const Node& node, const SplitPoint& sp, int moveNo, int score, int alpha,
                        bool searchedHere);
    void recordCutoff(const Node& node, const MoveList& moves, int cutIndex);
    int endOfMoves(Node& node, const MoveLoop& loop, const MoveList& moves);

    bool mayShareAt(int depth) const;
    void countNode(int ply, int depth);
    int staticEval(Node& node);
    void store(const Node& node, const Move& move, ScoreBound bound, int score);
    void checkStop();
    bool hasMaterial() const;
    // The steps of iterative deepening
    struct RootIteration;
    struct RootWindow;
    void searchRootMoves(std::vector<RootMoveInfo>& rootMoves, RootIteration& it);
    RootWindow rootWindowFor(const std::vector<RootMoveInfo>& rootMoves, int i, RootIteration& it) const;
    int rootReductionFor(const Move& move, int i, const RootIteration& it, bool givesCheck) const;
    int searchRootMove(const Move& move, int moveNo, int alpha, int beta, int depth, bool givesCheck, int lmr,
                       bool workersExist);
    int settleRootScore(std::vector<RootMoveInfo>& rootMoves, int i, RootIteration& it, RootWindow& window,
                        bool givesCheck, int score);
    bool goOnDeepening(const std::vector<RootMoveInfo>& rootMoves, const RootIteration& it,
                       int maxDepth) const;
    static void sortLaterMoves(std::vector<RootMoveInfo>& rootMoves, const RootIteration& it);
    std::vector<int> weakRootSelection(int count) const;
    void printIterationStats(int depth);

    /// The key of the position is appended before a move and removed after it.
    void pushKey() { hashList[hashListSize++] = pos.zobristKey(); }
    void popKey() { --hashListSize; }

    Position pos;
    Evaluate eval;
    KillerTable& killers;
    History& history;
    TranspositionTable& hashTable;

    std::vector<U64> hashList; ///< the keys before the current position; room for a key at every ply
    int hashListSize = 0;
    int firstNewIndex = 0; ///< the keys from here on were added by the search

    ParallelContext& parallel;

public:
    /// The split points that this search has open, the root one first, and those waiting for the queue.
    std::vector<std::shared_ptr<SplitPoint>> spVec;
    std::vector<std::shared_ptr<SplitPoint>> pending;

private:
    int threadNo = 0;
    bool onMainNumaNode = true; ///< off-node searches leave the table alone at the shallowest nodes

    NullTreeLogWriter& treeLog;

    std::shared_ptr<Listener> listener;
    std::shared_ptr<StopHandler> stopHandler;

    /// Stored with entries that have no move; its score carries the score to store.
    Move emptyMove;

public:
    std::array<PlyInfo, MaxPly + 1> plyInfo;

private:
    S64 tStart = 0; ///< ms
    // Written by another thread to stop or prolong the search.
    Relaxed<S64> minTimeMs = -1;
    Relaxed<S64> maxTimeMs = -1;
    bool extraTimeWanted = false; ///< the maximum time applies instead of the minimum
    S64 maxNodes = -1;
    int probeDepth = 0; ///< eighths of a ply: nodes this deep probe the tablebases
    int nodesToGo = 0;  ///< until the stop handler is asked again
    Relaxed<int> timeCheckInterval = TimeCheckInterval;
    int strength = FullStrength;
    bool weak = false;
    U64 randomSeed = 0;

    std::array<int, 20> nodesByPly{};
    std::array<int, 20> nodesByDepth{};

    U64 totalNodes = 0;
    U64 tbHits = 0;
    S64 lastStatsTime = 0; ///< ms
    bool verbose = false;

    int qsearchEval = NO_SCORE; ///< handed from the node search to the quiescence search and back
};

// The UCI engine proper: it keeps the tables from one search to the next, runs each search on a thread of
// its own, holds the answer back while the interface ponders or analyses, and writes the "bestmove" line.
#pragma once

#include "chess/move.h"
#include "chess/position.h"
#include "search/search.h"
#include "uci/goParams.h"
#include "uci/timeAllocation.h"

#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// Every operation but the search thread's body runs on the main thread.
///
/// The search thread never outlives this object, which joins it at the latest when it is destroyed. A search
/// that ends by itself does its own clean-up (the helper threads, the deferred options) and only its
/// std::thread is joined later, at the next command that starts or ends a search.
class EngineControl {
public:
    /// Writes the reports of a search as "info" lines.
    class SearchListener final : public Search::Listener {
    public:
        explicit SearchListener(std::ostream& output) : out(output) {}

        void reportDepth(int depth) override;
        void reportCurrentMove(const Move& move, int moveNo) override;
        void reportPv(int depth, int score, int elapsedMs, U64 nodes, int nps, bool isMate, bool upperBound,
                      bool lowerBound, const std::vector<Move>& pv, int pvIndex, U64 tbHits) override;
        void reportStats(U64 nodes, int nps, U64 tbHits, int elapsedMs) override;

    private:
        std::ostream& out;
    };

    /// Allocates the transposition table at the size of the "Hash" option.
    explicit EngineControl(std::ostream& output);
    /// Ends a search that still runs, and waits for its thread.
    ~EngineControl();

    EngineControl(const EngineControl&) = delete;
    EngineControl& operator=(const EngineControl&) = delete;

    /// Ends the running search (whose "bestmove" comes first), then searches the position after the moves.
    void goSearch(const Position& pos, const std::vector<Move>& moves, const GoParams& params);

    /// The same on the opponent's time: no answer before "ponderhit" or "stop", and the time limits apply
    /// only from "ponderhit" on.
    void goPonder(const Position& pos, const std::vector<Move>& moves, const GoParams& params);

    void onPonderHit();

    /// "stop", "quit" and the end of the input: the search ends and its "bestmove" line is written before
    /// this returns. Nothing happens without a search.
    void haltSearch() { endSearchThread(); }

    /// Ends any search, and forgets what earlier games taught the tables.
    void resetForNewGame();

    /// The reply to "uci" between the identification and "uciok".
    static void writeOptionList(std::ostream& out);

    /// `name` in any letter case. While a search runs, and `deferWhileSearching` is set, the value waits for
    /// the end of the search.
    void applyOption(const std::string& name, const std::string& value, bool deferWhileSearching);

    /// Coordinate text; "0000" for no move.
    static std::string moveText(const Move& move);

    /// The largest table that a "Hash" size allows, as the exponent of its number of slots.
    static int tableLog2SizeFor(int megabytes);

private:
    /// What the search thread is given, by value, for one search.
    struct SearchOrder {
        std::shared_ptr<Search> search;
        std::shared_ptr<MoveList> rootMoves;
        bool ownBook;
        bool analyseMode;
        int depthLimit;
        int nodeLimit;
        int multiPV;
        int minProbeDepth;
    };

    /// Makes the search of rootPos and starts the helpers and the thread that runs it.
    void startThread(int minTimeMs, int maxTimeMs, int depthLimit, int nodeLimit);
    // The steps of a search's start.
    std::shared_ptr<Search> makeSearch();
    /// The legal moves, less those that "searchmoves" leaves out.
    MoveList rootMovesToSearch() const;
    /// Sets singleLegalMove. A search with at most one move to choose from gets short limits.
    SearchLimits applySingleMoveRule(const SearchLimits& limits, const MoveList& rootMoves);
    SearchOrder makeSearchOrder(const std::shared_ptr<Search>& search,
                                const std::shared_ptr<MoveList>& rootMoves, const SearchLimits& limits) const;
    /// The evaluation's terms and the "info string Eval:" line, for analysis mode.
    void writeStaticScore();

    void searchThreadMain(const SearchOrder& order);
    /// The book's move, when it may and can give one, or the search's.
    Move chooseMove(const SearchOrder& order);
    /// After "bestmove": stops the helpers, drops the search and applies the options that waited for it.
    void finishSearch();
    /// Stops the running search and waits for its thread, which writes its "bestmove" line first.
    void endSearchThread();

    // The helper threads of the parallel search are started before each search and stopped after it.
    void startHelperThreads();
    void stopHelperThreads();

    void replayToPosition(Position pos, const std::vector<Move>& moves);
    /// A legal reply to `best` that the table suggests, or the empty move.
    Move findPonderMove(Position pos, const Move& best);
    /// The four limits of a command, the times from the clock unless the command fixes them.
    void setSearchLimits(const GoParams& params);
    /// The two times from the clock of rootPos's side to move.
    void deriveTimeLimits(const GoParams& params);
    SearchLimits commandLimits() const { return {minTimeMs, maxTimeMs, depthLimit, nodeLimit}; }

    /// Listeners of the "Hash" and "Clear Hash" options.
    void resizeHashTable();
    void clearHashTable();

    std::ostream& out;
    int hashListenerId;
    int clearHashListenerId;

    /// Option assignments that arrived during a search, by lower-cased name. Guarded by searchMutex.
    std::map<std::string, std::string> deferredOptions;
    /// Touched by the main thread only.
    std::thread searchThread;
    /// Guards activeSearch, deferredOptions, the decision on detachWhenDone and the "bestmove" line. Taken
    /// before the output lock. Never held while a thread is joined.
    std::mutex searchMutex;
    /// True while nobody ends the search from outside: the search thread then scales the fail-high
    /// statistics down itself.
    std::atomic<bool> detachWhenDone = true;
    /// The running search, from its start until its thread has written "bestmove" and joined the helpers.
    std::shared_ptr<Search> activeSearch;

    TranspositionTable hashTable;
    ParallelContext parallel{hashTable};
    KillerTable killers;
    History history;
    std::shared_ptr<Evaluate::EvalHashTables> evalTables;
    NullTreeLogWriter treeLog;

    // The position of the search, and the keys of the positions before it back to the last capture or pawn
    // move, oldest first, with room for the keys that the search adds.
    Position rootPos;
    std::vector<U64> hashHistory;
    int hashHistoryCount = 0;

    // Polled by the search thread at the end of its search, which waits while either is set.
    std::atomic<bool> pondering = false;
    std::atomic<bool> infiniteMode = false;

    // The limits of the last "go", kept for "ponderhit"; -1 for none. Main thread only.
    bool singleLegalMove = false;
    int minTimeMs = -1;
    int maxTimeMs = -1;
    int depthLimit = -1;
    int nodeLimit = -1;
    std::vector<Move> restrictMoves; ///< the "searchmoves" of the last "go"

    U64 seed = 0; ///< varies the choices of weakened play from game to game
};

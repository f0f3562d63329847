#include "uci/engineControl.h"

#include "book/book.h"
#include "chess/moveGenerator.h"
#include "params/uciOptions.h"
#include "search/numaNodes.h"
#include "uci/infoLines.h"
#include "uci/optionList.h"
#include "util/output.h"
#include "util/random.h"
#include "util/strings.h"

#include <chrono>
#include <new>

namespace {

/// How often a finished search looks whether it may answer: it bounds the delay of "bestmove" after "stop"
/// or "ponderhit".
constexpr auto AnswerPollInterval = std::chrono::milliseconds(10);

/// The table before the "Hash" option sizes it, as the exponent of its number of slots.
constexpr int InitialTableLog2Size = 8;

/// The table of a "Hash" size of 0 or less, in slots.
constexpr S64 SmallestTableSlots = 1024;

} // namespace

void EngineControl::SearchListener::reportDepth(int depth) {
    writeLine(out, InfoLines::depthLine(depth));
}

void EngineControl::SearchListener::reportCurrentMove(const Move& move, int moveNo) {
    writeLine(out, InfoLines::currentMoveLine(move, moveNo));
}

void EngineControl::SearchListener::reportPv(int depth, int score, int elapsedMs, U64 nodes, int nps,
                                             bool isMate, bool upperBound, bool lowerBound,
                                             const std::vector<Move>& pv, int pvIndex, U64 tbHits) {
    writeLine(out, InfoLines::pvLine(depth, score, elapsedMs, nodes, nps, isMate, upperBound, lowerBound, pv,
                                     pvIndex, tbHits));
}

void EngineControl::SearchListener::reportStats(U64 nodes, int nps, U64 tbHits, int elapsedMs) {
    writeLine(out, InfoLines::statsLine(nodes, nps, tbHits, elapsedMs));
}

EngineControl::EngineControl(std::ostream& output) : out(output) {
    hashTable.setLog2Size(InitialTableLog2Size);
    NumaNodes::shared().bindCurrentThread(0); // the main thread, which makes the tables, works near thread 0
    hashListenerId = UciOptions::hash->subscribe([this] { resizeHashTable(); }, true);
    clearHashListenerId = UciOptions::clearHash->subscribe([this] { clearHashTable(); }, false);
    evalTables = Evaluate::makeHashTables();
}

EngineControl::~EngineControl() {
    endSearchThread();
    UciOptions::hash->unsubscribe(hashListenerId);
    UciOptions::clearHash->unsubscribe(clearHashListenerId);
}

void EngineControl::goSearch(const Position& pos, const std::vector<Move>& moves, const GoParams& params) {
    endSearchThread();
    replayToPosition(pos, moves);
    setSearchLimits(params);
    pondering = false;
    infiniteMode = commandLimits().unlimited();
    restrictMoves = params.searchMoves;
    startThread(minTimeMs, maxTimeMs, depthLimit, nodeLimit);
}

void EngineControl::goPonder(const Position& pos, const std::vector<Move>& moves, const GoParams& params) {
    endSearchThread();
    replayToPosition(pos, moves);
    setSearchLimits(params);
    pondering = true;
    infiniteMode = false;
    restrictMoves = params.searchMoves;
    // The time limits wait for "ponderhit". A depth or node limit applies at once: a search that reaches it
    // holds its answer back until "ponderhit" like any finished ponder search.
    startThread(-1, -1, depthLimit, nodeLimit);
}

void EngineControl::onPonderHit() {
    std::shared_ptr<Search> search;
    {
        const std::lock_guard lock(searchMutex);
        search = activeSearch;
    }
    if (search) {
        if (singleLegalMove) {
            minTimeMs = TimeAllocation::singleMoveTimeAtPonderHit(minTimeMs);
            maxTimeMs = TimeAllocation::singleMoveTimeAtPonderHit(maxTimeMs);
        }
        // The search counts its time from its own start, so the time spent pondering counts too.
        search->setTimeLimits(minTimeMs, maxTimeMs);
    }
    infiniteMode = commandLimits().unlimited();
    pondering = false;
}

void EngineControl::resetForNewGame() {
    bool searching = false;
    {
        const std::lock_guard lock(searchMutex);
        searching = activeSearch != nullptr;
    }
    // A search that has answered has stopped its helpers and scaled the statistics down already.
    if (searching)
        endSearchThread();
    seed = RandomGenerator().next64();
    hashTable.clearAll();
    history.clear();
}

void EngineControl::startThread(int minTime, int maxTime, int depth, int nodes) {
    const std::shared_ptr<Search> search = makeSearch();
    const auto rootMoves = std::make_shared<MoveList>(rootMovesToSearch());
    const SearchLimits limits = applySingleMoveRule({minTime, maxTime, depth, nodes}, *rootMoves);

    startHelperThreads();
    search->setTimeLimits(limits.minTimeMs, limits.maxTimeMs);
    hashTable.advanceGeneration();

    const SearchOrder order = makeSearchOrder(search, rootMoves, limits);
    if (order.analyseMode)
        writeStaticScore();

    detachWhenDone = true;
    const std::lock_guard lock(searchMutex);
    activeSearch = search;
    searchThread = std::thread(&EngineControl::searchThreadMain, this, order);
}

std::shared_ptr<Search> EngineControl::makeSearch() {
    SearchTableRefs tables{hashTable, killers, history, *evalTables};
    // Nothing is shared above the root, so the split points that this search makes have no parent.
    auto search = std::make_shared<Search>(rootPos, hashHistory, hashHistoryCount, tables, parallel,
                                           std::shared_ptr<SplitPoint>(), treeLog);
    search->installListener(std::make_shared<SearchListener>(out));
    search->setPlayingStrength(UciOptions::strength->asInt(), seed);
    return search;
}

MoveList EngineControl::rootMovesToSearch() const {
    MoveList rootMoves = MoveGenerator::legalMoves(rootPos);
    if (!restrictMoves.empty())
        rootMoves.keepOnly(restrictMoves);
    return rootMoves;
}

SearchLimits EngineControl::applySingleMoveRule(const SearchLimits& limits, const MoveList& rootMoves) {
    singleLegalMove = false;
    if (rootMoves.count >= 2 || infiniteMode)
        return limits;
    singleLegalMove = true;
    // A ponder search keeps its limits: "ponderhit" shortens its times instead.
    return pondering ? limits : TimeAllocation::forSingleMove(limits);
}

EngineControl::SearchOrder EngineControl::makeSearchOrder(const std::shared_ptr<Search>& search,
                                                          const std::shared_ptr<MoveList>& rootMoves,
                                                          const SearchLimits& limits) const {
    const bool analyseMode = UciOptions::analyseMode->asBool();
    return {
        .search = search,
        .rootMoves = rootMoves,
        .ownBook = UciOptions::ownBook->asBool(),
        .analyseMode = analyseMode,
        .depthLimit = limits.depth,
        .nodeLimit = limits.nodes,
        // Several lines are shown only to someone who analyses; a game needs only the best.
        .multiPV = infiniteMode || analyseMode ? UciOptions::multiPV->asInt() : 1,
        .minProbeDepth = UciOptions::minProbeDepth->asInt(),
    };
}

void EngineControl::writeStaticScore() {
    Evaluate eval(*evalTables);
    const int score = eval.scorePositionVerbose(rootPos); // prints the terms first
    writeLine(out, InfoLines::evalLine(rootPos.whiteToMove() ? score : -score));
}

void EngineControl::searchThreadMain(const SearchOrder& order) {
    NumaNodes::shared().bindCurrentThread(0);
    const Move best = chooseMove(order);

    // A search that ended by itself (a mate found, a limit reached) answers only when it is allowed to.
    while (pondering || infiniteMode)
        std::this_thread::sleep_for(AnswerPollInterval);

    const Move ponderMove = findPonderMove(rootPos, best);
    {
        const std::lock_guard lock(searchMutex);
        writeLine(out, InfoLines::bestMoveLine(best, ponderMove));
    }
    finishSearch();
}

Move EngineControl::chooseMove(const SearchOrder& order) {
    Move best = NO_MOVE;
    if (order.ownBook && !order.analyseMode) {
        Book(false).pickMove(rootPos, best);
        if (!order.rootMoves->contains(best)) // "searchmoves" may exclude the book's move
            best = NO_MOVE;
    }
    if (best.isNone())
        best = order.search->runIterativeSearch(*order.rootMoves, order.depthLimit, order.nodeLimit, false,
                                                order.multiPV, false, order.minProbeDepth);
    return best;
}

void EngineControl::finishSearch() {
    // The helpers have nothing left to do. They are joined with no lock held; options still wait meanwhile,
    // since the search counts as running until it is dropped, so that none changes under a helper.
    parallel.stopHelpers();
    bool scaleStatistics = false;
    {
        const std::lock_guard lock(searchMutex);
        // When the main thread ends the search, it scales the statistics down once it has joined this thread.
        scaleStatistics = detachWhenDone;
        activeSearch.reset();
        // Ascending by name, so "clear hash" precedes "hash".
        for (const auto& [name, value] : deferredOptions)
            OptionList::assign(name, value);
        deferredOptions.clear();
    }
    if (scaleStatistics) // its own lock, taken alone
        parallel.fhInfo.scaleDown();
}

void EngineControl::endSearchThread() {
    {
        const std::lock_guard lock(searchMutex);
        if (activeSearch)
            activeSearch->setTimeLimits(0, 0);
        infiniteMode = false;
        pondering = false;
        detachWhenDone = false;
    }
    if (searchThread.joinable())
        searchThread.join();
    stopHelperThreads();
}

void EngineControl::startHelperThreads() {
    parallel.setHelperCount(UciOptions::threads->asInt() - 1);
    parallel.queue.resetSplitStats();
    parallel.startHelpers();
}

void EngineControl::stopHelperThreads() {
    parallel.stopHelpers();
    parallel.fhInfo.scaleDown(); // what was learnt carries over to the next search, but weighs less
}

void EngineControl::replayToPosition(Position pos, const std::vector<Move>& moves) {
    hashHistory.assign(moves.size() + 200, 0);
    int count = 0;
    for (const Move& move : moves) {
        hashHistory[count++] = pos.zobristKey();
        pos.applyMove(move);
        if (pos.reversiblePlies() == 0) // no earlier position can come again
            count = 0;
    }
    rootPos = pos;
    hashHistoryCount = count;
}

Move EngineControl::findPonderMove(Position pos, const Move& best) {
    if (best.isNone())
        return NO_MOVE;
    pos.applyMove(best);
    TranspositionEntry entry(pos.clockAdjustedKey());
    hashTable.lookup(pos.clockAdjustedKey(), entry);
    if (entry.isEmpty())
        return NO_MOVE;
    const Move stored = entry.move();
    for (const Move& reply : MoveGenerator::legalMoves(pos))
        if (reply == stored)
            return reply;
    return NO_MOVE;
}

void EngineControl::setSearchLimits(const GoParams& params) {
    const SearchLimits limits = TimeAllocation::commandLimits(params);
    minTimeMs = limits.minTimeMs;
    maxTimeMs = limits.maxTimeMs;
    depthLimit = limits.depth;
    nodeLimit = limits.nodes;
    if (TimeAllocation::clockDecides(params))
        deriveTimeLimits(params);
}

void EngineControl::deriveTimeLimits(const GoParams& params) {
    SearchLimits limits = commandLimits();
    TimeAllocation::deriveTimeLimits(params, rootPos.whiteToMove(), UciOptions::ponder->asBool(), limits);
    minTimeMs = limits.minTimeMs;
    maxTimeMs = limits.maxTimeMs;
}

void EngineControl::writeOptionList(std::ostream& output) {
    OptionList::writeOptions(output);
}

void EngineControl::applyOption(const std::string& name, const std::string& value, bool deferWhileSearching) {
    if (deferWhileSearching) {
        const std::lock_guard lock(searchMutex);
        if (activeSearch) {
            if (OptionList::exists(name))
                deferredOptions[lowerCased(name)] = value; // a later value for the same option replaces it
            return;
        }
    }
    OptionList::assign(name, value);
}

std::string EngineControl::moveText(const Move& move) {
    return InfoLines::moveText(move);
}

int EngineControl::tableLog2SizeFor(int megabytes) {
    const S64 slots =
        megabytes <= 0 ? SmallestTableSlots : S64{megabytes} * (1 << 20) / sizeof(TranspositionSlot);
    int log2Size = 0;
    while ((S64{1} << (log2Size + 1)) <= slots)
        log2Size++;
    return log2Size;
}

void EngineControl::resizeHashTable() {
    // A table that cannot be had at all stays as it was.
    hashTable.resizeToFit(tableLog2SizeFor(UciOptions::hash->asInt()));
}

void EngineControl::clearHashTable() {
    hashTable.clearAll();
    history.clear();
}

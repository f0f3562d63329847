// The speed of the one-thread search over the positions of the search signature, in nodes per second.

#include "search/search.h"

#include "chess/moveGenerator.h"
#include "chess/textio.h"

#include <benchmark/benchmark.h>

namespace {

// The node counts of these positions go into one sum, so the reported speed can be compared only
// between runs over the same list.
constexpr const char* Positions[] = {
    "rn2k1nr/pbp1qppp/1p1pp3/8/2PPP3/2P2PP1/P5BP/R1BQK1NR w KQkq - 0 9",
    "r1r3k1/2qbbp1p/p1n1p1p1/3pP3/1p1N1P2/P1N1B2R/1PPQ2PP/R6K w - - 0 19",
    "4r1k1/2b2rp1/7p/1p1R1p2/1P6/2N3P1/5P2/2R3K1 w - - 0 31",
    "8/5Bp1/2k4p/2q5/P2n1Q2/1p4P1/5P1P/5K2 w - - 0 39",
};

// One iteration searches every position to the depth in the benchmark's argument, on tables that
// the whole run shares.
void searchToDepth(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    TranspositionTable hashTable;
    hashTable.setLog2Size(20);
    KillerTable killers;
    History history;
    const auto evalTables = Evaluate::makeHashTables();
    ParallelContext parallel(hashTable);
    NullTreeLogWriter treeLog;
    U64 nodes = 0;
    for (auto _ : state) {
        // Without this, a later iteration would find the results of the one before and search a
        // smaller tree. The clearing counts as measured time.
        hashTable.clearAll();
        history.clear();
        for (const char* fen : Positions) {
            const Position pos = TextIO::parseFen(fen);
            // Within an iteration the positions share the tables, so a search starts with what the
            // searches before it left there. Their order therefore matters to the node count.
            SearchTableRefs tables{hashTable, killers, history, *evalTables};
            Search search(pos, {}, 0, tables, parallel, nullptr, treeLog);
            search.setTimeLimits(-1, -1);
            search.runIterativeSearch(MoveGenerator::legalMoves(pos), depth, -1, false, 1, false, 1);
            // The sum runs over all iterations and is not reset, because the rate below is taken
            // over the whole run.
            nodes += search.nodeCount();
        }
    }
    // kIsRate makes the library divide the sum by the measured time: 3,000,000 nodes in 2 seconds
    // are shown as 1.5 million per second.
    state.counters["nps"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

} // namespace

// The argument reaches the function as state.range(0), the search depth.
BENCHMARK(searchToDepth)->Arg(10)->Unit(benchmark::kMillisecond);

// The speed of Syzygy lookups in tables that are already loaded, over the positions of the "values.txt" of
// the folder that ZANDOR_SYZYGY_DIR names. Such a lookup must neither allocate nor lock: the counters
// "allocations" and "locks" count what the lookups did of either, and the run fails if they are not 0.

#include "chess/textio.h"
#include "support/allocationCount.h"
#include "support/syzygyValues.h"
#include "syzygy/syzygy.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <dlfcn.h>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

std::atomic<long> locks = 0;

} // namespace

// Every lock of a mutex in the program passes through this; allocationCount.cpp counts the allocations.
extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) {
    using Lock = int (*)(pthread_mutex_t*);
    static const Lock systemLock = reinterpret_cast<Lock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    locks.fetch_add(1, std::memory_order_relaxed);
    return systemLock(mutex);
}

namespace {

struct Positions {
    std::vector<Position> all;
    std::vector<Position> withDistance; ///< Those whose distance table is in the folder.
};

/// The positions of the rows, with their tables loaded; empty when there are none.
const Positions& loadedPositions() {
    static const Positions positions = [] {
        Positions result;
        const std::string directory = syzygyDirectory();
        if (directory.empty())
            return result;
        Syzygy::initTables(directory);
        for (const SyzygyValue& row : syzygyValues(directory)) {
            Position pos = TextIO::parseFen(row.fen);
            int success = 0;
            Syzygy::lookupWdl(pos, success);
            Syzygy::lookupDtz(pos, success);
            result.all.push_back(pos);
            if (row.dtz)
                result.withDistance.push_back(pos);
        }
        return result;
    }();
    return positions;
}

void timeLookups(benchmark::State& state, std::vector<Position> positions, int (*lookup)(Position&, int&)) {
    if (positions.empty()) {
        state.SkipWithError("ZANDOR_SYZYGY_DIR names no folder with tables and values.txt");
        return;
    }

    long failures = 0, allocated = 0, locked = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const long allocationsBefore = allocationCount();
        const long locksBefore = locks.load(std::memory_order_relaxed);
        int success = 0;
        benchmark::DoNotOptimize(lookup(positions[next], success));
        allocated += allocationCount() - allocationsBefore;
        locked += locks.load(std::memory_order_relaxed) - locksBefore;
        failures += success == Syzygy::Failed;
        next = next + 1 == positions.size() ? 0 : next + 1;
    }

    state.SetItemsProcessed(static_cast<S64>(state.iterations()));
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["locks"] = static_cast<double>(locked);
    state.counters["failures"] = static_cast<double>(failures);
    if (allocated != 0 || locked != 0)
        state.SkipWithError("a lookup in a loaded table allocated or locked");
}

void syzygyWdl(benchmark::State& state) {
    timeLookups(state, loadedPositions().all, Syzygy::lookupWdl);
}

void syzygyDtz(benchmark::State& state) {
    timeLookups(state, loadedPositions().withDistance, Syzygy::lookupDtz);
}

} // namespace

BENCHMARK(syzygyWdl);
BENCHMARK(syzygyDtz);

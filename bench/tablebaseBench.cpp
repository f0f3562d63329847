// The speed of Syzygy lookups in tables that are already loaded, over the positions of the "values.txt" of
// the folder that ZANDOR_SYZYGY_DIR names. Such a lookup must neither allocate nor lock: the counters
// "allocations" and "locks" count what the lookups did of either, and the run fails if they are not 0.

#include "chess/textio.h"
#include "syzygy/syzygy.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <new>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

std::atomic<long> allocations = 0;
std::atomic<long> locks = 0;

} // namespace

// Every allocation and every lock of a mutex in the program passes through these.

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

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
        const char* directory = std::getenv("ZANDOR_SYZYGY_DIR");
        if (!directory || !*directory)
            return result;
        Syzygy::initTables(directory);
        std::ifstream rows(std::string(directory) + "/values.txt");
        for (std::string row; std::getline(rows, row);) {
            if (row.empty() || row.starts_with('#'))
                continue;
            Position pos = TextIO::parseFen(row.substr(0, row.find(';')));
            int success = 0;
            Syzygy::lookupWdl(pos, success);
            Syzygy::lookupDtz(pos, success);
            result.all.push_back(pos);
            if (!row.ends_with(";-"))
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
        const long allocationsBefore = allocations.load(std::memory_order_relaxed);
        const long locksBefore = locks.load(std::memory_order_relaxed);
        int success = 0;
        benchmark::DoNotOptimize(lookup(positions[next], success));
        allocated += allocations.load(std::memory_order_relaxed) - allocationsBefore;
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

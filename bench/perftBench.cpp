// The speed of generating, testing, making and undoing moves, with no search around it.

#include "chess/moveGenerator.h"
#include "chess/textio.h"

#include <benchmark/benchmark.h>

namespace {

void perft6(benchmark::State& state) {
    constexpr U64 Paths = 119'060'324;
    Position pos = TextIO::parseFen(TextIO::initialFen);
    for (auto _ : state) {
        if (MoveGenerator::perft(pos, 6) != Paths) {
            state.SkipWithError("wrong number of move paths");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * Paths);
}

} // namespace

BENCHMARK(perft6)->Unit(benchmark::kMillisecond);

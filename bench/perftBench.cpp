// The speed of generating, testing, making and undoing moves, with no search around it. When
// ZANDOR_REFERENCE_ENGINE names a UCI engine that counts move paths with "go perft", the same count is timed
// in that engine too, and its counter "ratio" is our time divided by its time.

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "support/environment.h"
#include "util/clock.h"
#include "util/strings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int Depth = 6;
constexpr U64 Paths = 119'060'324;

/// Seconds of our fastest run, for the ratio.
double ourBestTime = 0;

void perft6(benchmark::State& state) {
    Position pos = TextIO::parseFen(TextIO::initialFen);
    for (auto _ : state) {
        const double start = nowSeconds();
        if (MoveGenerator::perft(pos, Depth) != Paths) {
            state.SkipWithError("wrong number of move paths");
            break;
        }
        const double seconds = nowSeconds() - start;
        ourBestTime = ourBestTime == 0 ? seconds : std::min(ourBestTime, seconds);
    }
    state.SetItemsProcessed(state.iterations() * Paths);
}

/// The time from the engine's "readyok" to its total, which leaves its start-up out. Negative when the engine
/// gave no total or the wrong one.
double referenceTime(const std::string& engine) {
    const std::string command =
        concat("printf 'uci\\nisready\\nposition startpos\\ngo perft ", Depth, "\\nquit\\n' | ", engine);
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    if (!output)
        return -1;
    double start = 0;
    char line[256];
    while (std::fgets(line, sizeof line, output.get())) {
        const std::string text = trimSpaces(line);
        if (text == "readyok") {
            start = nowSeconds();
        } else if (start != 0 && text.starts_with("Nodes searched")) {
            const double seconds = nowSeconds() - start;
            const std::string total = trimSpaces(text.substr(text.find(':') + 1));
            return total == std::to_string(Paths) ? seconds : -1;
        }
    }
    return -1;
}

void referencePerft6(benchmark::State& state) {
    const std::string engine = environment("ZANDOR_REFERENCE_ENGINE");
    if (engine.empty()) {
        state.SkipWithError("ZANDOR_REFERENCE_ENGINE is not set");
        return;
    }
    double bestTime = 0;
    for (auto _ : state) {
        const double seconds = referenceTime(engine);
        if (seconds < 0) {
            state.SkipWithError("the engine gave no total, or the wrong one");
            return;
        }
        state.SetIterationTime(seconds);
        bestTime = bestTime == 0 ? seconds : std::min(bestTime, seconds);
    }
    state.SetItemsProcessed(state.iterations() * Paths);
    if (ourBestTime > 0)
        state.counters["ratio"] = ourBestTime / bestTime;
}

} // namespace

BENCHMARK(perft6)->Unit(benchmark::kMillisecond);
BENCHMARK(referencePerft6)->Unit(benchmark::kMillisecond)->UseManualTime();

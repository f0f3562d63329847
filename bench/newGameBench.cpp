// How long a chess interface waits between games: the time from "ucinewgame" to "readyok" with a table of
// 4 GB that a search has just filled. When ZANDOR_REFERENCE_ENGINE names another UCI engine, it is timed the
// same way, and its counter "ratio" is our fastest time divided by its fastest. The counters "searchedMB" and
// "clearedMB" are the engine's resident memory after the search and after the new game.

#include "support/childProcess.h"
#include "support/commandWords.h"
#include "support/environment.h"
#include "util/clock.h"
#include "util/strings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>

namespace {

constexpr int HashMegabytes = 4096;
constexpr int SearchMs = 1000;
constexpr int NewGames = 5;

/// An engine on pipes, ended when the object goes.
class UciEngine {
public:
    explicit UciEngine(const std::vector<std::string>& commandLine)
        : child(startChild(commandLine)), output(fdopen(child.fromChild, "r")) {
        std::signal(SIGPIPE, SIG_IGN); // an engine that ends early fails the benchmark, not the program
        if (!output)
            close(child.fromChild);
    }

    ~UciEngine() {
        close(child.toChild); // the end of its input ends an engine, as "quit" does
        if (output)
            std::fclose(output);
        waitpid(child.processId, nullptr, 0);
    }

    UciEngine(const UciEngine&) = delete;
    UciEngine& operator=(const UciEngine&) = delete;

    void send(std::string_view line) const {
        const std::string text = concat(line, '\n');
        if (write(child.toChild, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("The engine takes no more input");
    }

    /// Reads up to and including the first line that starts with `prefix`.
    void waitFor(std::string_view prefix) const {
        char line[4096];
        while (output && std::fgets(line, sizeof line, output))
            if (std::string_view(line).starts_with(prefix))
                return;
        throw std::runtime_error(concat("The output ended before \"", prefix, '"'));
    }

    /// Megabytes in memory, as Linux counts them.
    double residentMegabytes() const {
        std::ifstream status(concat("/proc/", child.processId, "/status"));
        for (std::string word; status >> word;) {
            double kilobytes = 0;
            if (word == "VmRSS:" && status >> kilobytes)
                return kilobytes / 1024;
        }
        return 0;
    }

private:
    ChildProcess child;
    FILE* output;
};

/// Seconds of our fastest new game, for the ratio.
double ourBestTime = 0;

/// The fastest new game, in seconds.
double timeNewGames(benchmark::State& state, const std::vector<std::string>& commandLine) {
    double bestTime = 0;
    try {
        const UciEngine engine(commandLine);
        engine.send("uci");
        engine.waitFor("uciok");
        engine.send(concat("setoption name Hash value ", HashMegabytes));
        engine.send("isready");
        engine.waitFor("readyok");
        for (auto _ : state) {
            engine.send("position startpos");
            engine.send(concat("go movetime ", SearchMs));
            engine.waitFor("bestmove");
            state.counters["searchedMB"] = engine.residentMegabytes();

            const double start = nowSeconds();
            engine.send("ucinewgame");
            engine.send("isready");
            engine.waitFor("readyok");
            const double seconds = nowSeconds() - start;

            state.counters["clearedMB"] = engine.residentMegabytes();
            state.SetIterationTime(seconds);
            bestTime = bestTime == 0 ? seconds : std::min(bestTime, seconds);
        }
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
    state.counters["fastestMs"] = bestTime * 1000;
    return bestTime;
}

void newGame(benchmark::State& state) {
    ourBestTime = timeNewGames(state, {ZANDOR_PROGRAM});
}

void referenceNewGame(benchmark::State& state) {
    std::vector<std::string> commandLine;
    try {
        commandLine = commandWords(environment("ZANDOR_REFERENCE_ENGINE"));
    } catch (const std::invalid_argument& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    if (commandLine.empty()) {
        state.SkipWithError("ZANDOR_REFERENCE_ENGINE is not set");
        return;
    }
    const double bestTime = timeNewGames(state, commandLine);
    if (ourBestTime > 0 && bestTime > 0)
        state.counters["ratio"] = ourBestTime / bestTime;
}

} // namespace

BENCHMARK(newGame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(NewGames);
BENCHMARK(referenceNewGame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(NewGames);

// The speed of the static evaluation over middle-game positions, with the caches as warm as a search keeps
// them and with every lookup a miss.

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "eval/evaluate.h"
#include "util/random.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

/// Positions from games of random moves from several openings, while both sides keep most of their pieces.
std::vector<Position> middleGamePositions() {
    constexpr std::string_view Openings[] = {
        "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
        "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R b KQkq - 2 5",
        "rnbqk2r/ppp1bppp/4pn2/3p4/2PP4/2N2N2/PP2PPPP/R1BQKB1R w KQkq - 4 5",
        "r1bqkbnr/pp1ppppp/2n5/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    };
    constexpr int MiddleGameMaterial = 2500; // each side's pieces, pawns not counted
    constexpr std::size_t Count = 4096;

    RandomGenerator random(1);
    std::vector<Position> positions;
    for (std::size_t game = 0; positions.size() < Count; game++) {
        Position pos = TextIO::parseFen(Openings[game % std::size(Openings)]);
        for (int ply = 0; ply < 60; ply++) {
            const MoveList moves = MoveGenerator::legalMoves(pos);
            if (moves.empty() || pos.nonPawnMaterial(White) < MiddleGameMaterial ||
                pos.nonPawnMaterial(Black) < MiddleGameMaterial)
                break;
            if (ply >= 6)
                positions.push_back(pos);
            pos.applyMove(moves[static_cast<int>(random.nextBelow(moves.count))]);
        }
    }
    positions.resize(Count);
    return positions;
}

const std::vector<Position>& positions() {
    static const std::vector<Position> all = middleGamePositions();
    return all;
}

void evaluateWarm(benchmark::State& state) {
    const auto tables = Evaluate::makeHashTables();
    Evaluate eval(*tables);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eval.scorePosition(positions()[next]));
        next = (next + 1) % positions().size();
    }
    state.SetItemsProcessed(state.iterations());
}

/// Every position is new to the caches: they are emptied before each pass over the positions.
void evaluateCold(benchmark::State& state) {
    std::shared_ptr<Evaluate::EvalHashTables> tables;
    std::optional<Evaluate> eval;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == 0) {
            state.PauseTiming();
            tables = Evaluate::makeHashTables();
            eval.emplace(*tables);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(eval->scorePosition(positions()[next]));
        next = (next + 1) % positions().size();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(evaluateWarm);
BENCHMARK(evaluateCold);

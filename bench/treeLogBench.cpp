// The time to complete a large search-tree log: one pass over its records, then the links patched in place.

#include "chess/textio.h"
#include "treelog/treeLogWriter.h"
#include "treelog/treeLogger.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>

/// The writer only carries the search's context.
class ParallelContext {};

namespace {

/// A log of about `records` records: positions, each with a tree of random shape up to 16 plies deep.
std::string writeLog(const std::string& path, U64 records) {
    ParallelContext context;
    TreeLogWriter writer;
    writer.openFile(path, context, 0);
    const Position pos = TextIO::parseFen(TextIO::initialFen);
    std::mt19937 random(1);
    std::vector<int> open;
    TreeLogEntry start, end;
    start.type = EntryType::NODE_START;
    start.start.move = Move{1, 1}.pack();
    end.type = EntryType::NODE_END;
    while (writer.recordCount() < records) {
        if (open.empty()) {
            const int position = static_cast<int>(writer.recordCount());
            writer.writePosition(pos, 0, 0, 0);
            start.start.parentIndex = position;
            open.push_back(writer.writeNode(start));
        } else if (open.size() < 16 && random() % 2 == 0) {
            start.start.parentIndex = open.back();
            open.push_back(writer.writeNode(start));
        } else {
            end.end.startIndex = open.back();
            open.pop_back();
            writer.writeNode(end);
        }
    }
    writer.closeFile();
    return path + ".0";
}

void completeLog(benchmark::State& state) {
    const U64 records = static_cast<U64>(state.range(0));
    const std::string base = (std::filesystem::temp_directory_path() / "zandor-treelog-bench").string();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string log = writeLog(base, records);
        state.ResumeTiming();

        std::ostringstream out;
        TreeLogReader reader(log, out);
        TreeLogEntry first;
        reader.readRecord(0, first);
        reader.closeFile();
        if (first.type != EntryType::POSITION_PART0)
            state.SkipWithError("the log was not completed");
    }
    std::filesystem::remove(base + ".0");
    state.SetItemsProcessed(state.iterations() * static_cast<S64>(records));
}

} // namespace

BENCHMARK(completeLog)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Tree logs for the tests: files that remove themselves, and a small log written by the real writer with
// two positions, a null move, a re-search marker and nodes that never ended, and the browser's lines of it.
#pragma once

#include "support/positions.h"
#include "tables/score.h"
#include "treelog/treeLogWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<U8>;

/// A file in the temporary folder, named after the running test and the suffix, that is removed with the
/// object. A writer's log of thread 0 is TempFile(".0"), written to its base().
class TempFile {
public:
    explicit TempFile(const std::string& suffix = "") {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        base_ = (std::filesystem::temp_directory_path() /
                 concat("treelog-", test->test_suite_name(), "-", test->name()))
                    .string();
        path_ = base_ + suffix;
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return path_; }
    const std::string& base() const { return base_; }

    Bytes bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void write(const Bytes& bytes) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string base_;
    std::string path_;
};

/// Record `index` of a log's bytes, as the file holds it.
inline TreeLogRecord storedRecord(const Bytes& bytes, std::size_t index) {
    TreeLogRecord record;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(index * TreeLogRecordSize), TreeLogRecordSize,
                record.begin());
    return record;
}

inline TreeLogEntry recordOf(const Bytes& bytes, std::size_t index) {
    return decodeRecord(storedRecord(bytes, index));
}

/// Sets one field of record `index` in a log's bytes.
template <typename T, typename Value>
void patch(Bytes& bytes, std::size_t index, TreeLogLayout::Field<T> field, Value value) {
    TreeLogRecord record = storedRecord(bytes, index);
    field.store(record, static_cast<T>(value));
    std::ranges::copy(record, bytes.begin() + static_cast<std::ptrdiff_t>(index * TreeLogRecordSize));
}

/// The move is in coordinate notation, "null" or "----".
inline TreeLogEntry nodeStart(int parent, std::string_view move, int ply, int depth, int alpha = -32000,
                              int beta = 32000, int extra = 0) {
    const Move made = move == "null" ? NO_MOVE : move == "----" ? Move{1, 1} : TextIO::uciToMove(move);
    TreeLogEntry entry;
    entry.type = EntryType::NODE_START;
    entry.start = {NoRecord,
                   parent,
                   made.pack(),
                   static_cast<S16>(alpha),
                   static_cast<S16>(beta),
                   static_cast<U8>(ply),
                   static_cast<U16>(depth),
                   extra};
    return entry;
}

inline TreeLogEntry nodeEnd(int start, int score, ScoreBound bound, int eval, const Position& pos,
                            int extra = 0) {
    TreeLogEntry entry;
    entry.type = EntryType::NODE_END;
    entry.end = {start,
                 static_cast<S16>(score),
                 static_cast<U8>(bound),
                 static_cast<S16>(eval),
                 pos.clockAdjustedKey(),
                 extra};
    return entry;
}

inline constexpr std::string_view SecondPositionFen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";

/// Writes the sample log to path.0 and returns that file's name. Its records:
///   0-2   the start position
///   3     e2e4, depth 20          4-5 e7e5, exact    6-7 null, at least    8 end of 3, exact
///   9     ----, a re-search       10-11 d2d4, at most                      12 end of 9, exact
///   13-14 e2e4 again, at most     15-16 e2e4 once more, at least
///   17-19 the second position, requested by thread 1 at its record 13
///   20    e2e4, never ended       21 e8d7 below it, never ended
inline std::string writeSampleLog(const std::string& path, ParallelContext& context) {
    TreeLogWriter writer;
    writer.openFile(path, context, 0);

    const Position start = positionAfter("");
    const Position e4 = positionAfter("e4");
    Position e4Null = e4;
    e4Null.applyNullMove();

    writer.writePosition(start, 0, 0, 0);
    const int e2e4 = writer.writeNode(nodeStart(0, "e2e4", 1, 20, -32000, 32000, 7));
    const int e7e5 = writer.writeNode(nodeStart(e2e4, "e7e5", 2, 12));
    writer.writeNode(nodeEnd(e7e5, -25, ScoreBound::EXACT, 3, positionAfter("e4 e5"), 9));
    const int null = writer.writeNode(nodeStart(e2e4, "null", 2, 4));
    writer.writeNode(nodeEnd(null, 40, ScoreBound::AT_LEAST, 0, e4Null));
    writer.writeNode(nodeEnd(e2e4, 25, ScoreBound::EXACT, 5, e4));

    const int marker = writer.writeNode(nodeStart(0, "----", 1, 28));
    const int d2d4 = writer.writeNode(nodeStart(marker, "d2d4", 2, 20));
    writer.writeNode(nodeEnd(d2d4, -10, ScoreBound::AT_MOST, 0, positionAfter("d4")));
    writer.writeNode(nodeEnd(marker, 15, ScoreBound::EXACT, 0, start));

    for (const ScoreBound bound : {ScoreBound::AT_MOST, ScoreBound::AT_LEAST}) {
        const int again = writer.writeNode(nodeStart(0, "e2e4", 1, 28));
        writer.writeNode(nodeEnd(again, bound == ScoreBound::AT_MOST ? 20 : 50, bound, 0, e4));
    }

    const Position second = TextIO::parseFen(SecondPositionFen);
    const int secondIndex = static_cast<int>(writer.recordCount());
    writer.writePosition(second, 1, 13, 7);
    const int unfinished = writer.writeNode(nodeStart(secondIndex, "e2e4", 1, 8));
    writer.writeNode(nodeStart(unfinished, "e8d7", 2, 0));
    writer.closeFile();
    return path + ".0";
}

// The browser's lines of the sample log's records, and its screen of the root.
inline constexpr std::string_view StartLine =
    "  0        0 0        0  0        0 rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n";
inline constexpr std::string_view SecondLine =
    "  1       17 1       13  7        0 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\n";
inline constexpr std::string_view E2e4Line =
    "  0        3        7        0 e2e4 a:-32000 b: 32000 p: 1 d: 2.4 s:=     25 e:     5 sub:2\n";
inline constexpr std::string_view E7e5Line =
    "  0        4        0        9 e7e5 a:-32000 b: 32000 p: 2 d: 1.4 s:=    -25 e:     3 sub:0\n";
inline constexpr std::string_view NullLine =
    "  1        6        0        0 null a:-32000 b: 32000 p: 2 d: 0.4 s:>=    40 e:     0 sub:0\n";
inline constexpr std::string_view MarkerLine =
    "  1        9        0        0 ---- a:-32000 b: 32000 p: 1 d: 3.4 s:=     15 e:     0 sub:1\n";
inline constexpr std::string_view D2d4Line =
    "  0       10        0        0 d2d4 a:-32000 b: 32000 p: 2 d: 2.4 s:<=   -10 e:     0 sub:0\n";
inline constexpr std::string_view FailLowLine =
    "  2       13        0        0 e2e4 a:-32000 b: 32000 p: 1 d: 3.4 s:<=    20 e:     0 sub:0\n";
inline constexpr std::string_view FailHighLine =
    "  3       15        0        0 e2e4 a:-32000 b: 32000 p: 1 d: 3.4 s:>=    50 e:     0 sub:0\n";
inline constexpr std::string_view UnfinishedLine =
    "  0       20        0        0 e2e4 a:-32000 b: 32000 p: 1 d: 1.0\n";
inline constexpr std::string_view BelowUnfinishedLine =
    "  0       21        0        0 e8d7 a:-32000 b: 32000 p: 2 d: 0.0\n";
inline constexpr std::string_view RootScreen = "      -1 entries:22\n";

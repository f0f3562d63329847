// Lookups in real table files. ZANDOR_SYZYGY_DIR names a folder with all tables of three and four men, some
// larger ones, and "values.txt": rows of a FEN, its value and its distance, from another prober.

#include "syzygy/syzygy.h"

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "support/syzygyValues.h"
#include "syzygy/probing.h"

#include <gtest/gtest.h>

#include <bit>
#include <latch>
#include <thread>

namespace {

using Row = SyzygyValue;

class RealTables : public testing::Test {
protected:
    void SetUp() override {
        directory = syzygyDirectory();
        if (directory.empty())
            GTEST_SKIP() << "ZANDOR_SYZYGY_DIR is not set";
        Syzygy::initTables(directory);
    }
    void TearDown() override { Syzygy::initTables(""); }

    std::vector<Row> referenceRows() const {
        std::vector<Row> rows = syzygyValues(directory);
        EXPECT_FALSE(rows.empty()) << "no values.txt in " << directory;
        return rows;
    }

    /// The 32-bit programs leave the six-man tables out: they do not fit the address space.
    static void expectAnswers(const Row& row) {
        constexpr int LargestTable = sizeof(void*) >= 8 ? 6 : 5;
        if (std::popcount(TextIO::parseFen(row.fen).occupied()) > LargestTable) {
            EXPECT_EQ(wdlOf(row.fen), std::nullopt) << row.fen;
            EXPECT_EQ(dtzOf(row.fen), std::nullopt) << row.fen;
            return;
        }
        EXPECT_EQ(wdlOf(row.fen), row.wdl) << row.fen;
        if (row.dtz) {
            EXPECT_EQ(dtzOf(row.fen), row.dtz) << row.fen;
        }
    }

    std::string directory;
};

TEST_F(RealTables, AgreeWithTheReferenceValues) {
    for (const Row& row : referenceRows())
        expectAnswers(row);
}

TEST_F(RealTables, PawnStepThatEnPassantRefutesIsNoQuickWin) {
    // a2-a4 would keep the win if the tables, which know no en passant, had the last word; but bxa3 leaves
    // a bare king. The king wins the pawn instead, at the fifth ply.
    const Row rows[] = {
        {"8/8/8/8/1p6/8/P7/K3k3 w - - 0 1", Syzygy::Win, 5},
        {"k3K3/p7/8/1P6/8/8/8/8 b - - 0 1", Syzygy::Win, 5},
    };
    for (const Row& row : rows)
        expectAnswers(row);
}

TEST_F(RealTables, LoadSafelyWhileEightThreadsAskForThem) {
    constexpr int Threads = 8;
    const std::vector<Row> rows = referenceRows();
    std::latch start(Threads);
    std::vector<std::jthread> threads;
    threads.reserve(Threads);
    for (int number = 0; number < Threads; ++number) {
        // The rows are grouped by table, so all threads come to each new table at about the same time.
        threads.emplace_back([&, number] {
            start.arrive_and_wait();
            for (std::size_t i = number; i < rows.size(); i += Threads)
                expectAnswers(rows[i]);
        });
    }
}

} // namespace

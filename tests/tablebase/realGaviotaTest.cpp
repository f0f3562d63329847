// The Gaviota tables as the engine reads them: the distances of Debian's three-man files, and the check
// that keeps damaged files away from the library. ZANDOR_GAVIOTA_DIR names a folder of ".gtb.cp4" files
// (Debian's by default); ZANDOR_GAVIOTA_VALUES a file of rows "FEN;plies to mate for the side to move".

#include "tablebase/gaviotaProbe.h"
#include "tablebase/tbprobe.h"

#include "chess/textio.h"
#include "support/environment.h"
#include "support/scratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class RealGaviota : public testing::Test {
protected:
    void SetUp() override {
        directory = environment("ZANDOR_GAVIOTA_DIR", "/usr/share/gaviotatb/gtb4");
        if (!std::filesystem::exists(directory + "/kqk.gtb.cp4"))
            GTEST_SKIP() << "no Gaviota files in " << directory;
    }
    void TearDown() override { TBProbe::configure("", 1, ""); }

    /// The output of configuring these paths.
    static std::string configure(const std::string& paths) {
        testing::internal::CaptureStdout();
        TBProbe::configure(paths, 1, "");
        return testing::internal::GetCapturedStdout();
    }

    static std::optional<int> mateScoreOf(const std::string& fen, int ply = 0) {
        Position pos = TextIO::parseFen(fen);
        int score = 0;
        return TBProbe::probeGaviotaDtm(pos, ply, score) ? std::optional(score) : std::nullopt;
    }

    std::string directory;
};

TEST_F(RealGaviota, AgreesWithTheReferenceDistances) {
    const std::string values = environment("ZANDOR_GAVIOTA_VALUES");
    if (values.empty())
        GTEST_SKIP() << "ZANDOR_GAVIOTA_VALUES is not set";
    configure(directory);
    ASSERT_EQ(TBProbe::gtbMaxPieces, 3);

    std::istringstream rows(readFile(values));
    int count = 0;
    for (std::string row; std::getline(rows, row);) {
        if (row.empty() || row.starts_with('#'))
            continue;
        const std::size_t cut = row.find(';');
        const int plies = std::stoi(row.substr(cut + 1));
        const int expected = plies > 0 ? 31999 - plies : plies < 0 ? -(31999 + plies) : 0;
        EXPECT_EQ(mateScoreOf(row.substr(0, cut)), expected) << row;
        ++count;
    }
    EXPECT_GT(count, 0) << "no rows in " << values;
}

TEST_F(RealGaviota, ScoresAtThePlyOfTheNode) {
    configure(directory);
    // White mates in 9 plies (KQvK); with Black to move in the same kind of position, Black is mated.
    EXPECT_EQ(mateScoreOf("8/8/8/k7/2Q5/4K3/8/8 w - - 0 1", 3), 31999 - 9 - 3);
    EXPECT_EQ(mateScoreOf("8/8/8/6k1/5Q2/4K3/8/8 b - - 0 1", 3), -(31999 - 10 - 3));

    Position pos = TextIO::parseFen("8/8/8/k7/2Q5/4K3/8/8 w - - 0 1");
    int score = 0;
    ASSERT_TRUE(TBProbe::probeGaviotaWdl(pos, 3, score));
    EXPECT_EQ(score, 31979 - 3);

    // Four men are beyond these files, and a castle right beyond any.
    EXPECT_EQ(mateScoreOf("8/8/8/k7/2Q5/4K3/7P/8 w - - 0 1"), std::nullopt);
    EXPECT_EQ(mateScoreOf("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1"), std::nullopt);
}

TEST_F(RealGaviota, DirectoryWithADamagedFileIsLeftOut) {
    const std::string sound = readFile(directory + "/kqk.gtb.cp4");
    std::string descending = sound;
    std::swap_ranges(&descending[40], &descending[44], &descending[44]); // the first two block offsets
    const struct {
        const char* what;
        std::string bytes;
    } damages[] = {
        {"empty", ""},
        {"shorter than its header", sound.substr(0, 30)},
        {"cut short", sound.substr(0, sound.size() / 2)},
        {"garbage", std::string(4096, '\x5a')},
        {"blocks out of order", descending},
    };

    for (const auto& damage : damages) {
        const ScratchDirectory damaged;
        damaged.write("kqk.gtb.cp4", damage.bytes);
        const std::string output = configure(damaged.path() + ";" + directory);
        EXPECT_EQ(output, "info string Corrupted table kqk.gtb.cp4\n") << damage.what;
        // The good directory is still used, and the damaged one's file is not.
        EXPECT_EQ(TBProbe::gtbMaxPieces, 3) << damage.what;
        EXPECT_EQ(mateScoreOf("8/8/8/k7/2Q5/4K3/8/8 w - - 0 1"), 31999 - 9) << damage.what;

        EXPECT_EQ(configure(damaged.path()), "info string Corrupted table kqk.gtb.cp4\n") << damage.what;
        EXPECT_EQ(TBProbe::gtbMaxPieces, 0) << damage.what;
        EXPECT_FALSE(TBProbe::tablesAvailable()) << damage.what;
    }

    const ScratchDirectory copy;
    copy.write("kqk.gtb.cp4", sound);
    EXPECT_EQ(configure(copy.path()), "");
    EXPECT_EQ(TBProbe::gtbMaxPieces, 3);
}

TEST_F(RealGaviota, EveryChangeOfPathTakesEffect) {
    for (int round = 0; round < 20; ++round) {
        configure(round % 2 ? "" : directory);
        const bool on = round % 2 == 0;
        EXPECT_EQ(TBProbe::tablesAvailable(), on);
        EXPECT_EQ(mateScoreOf("8/8/8/k7/2Q5/4K3/8/8 w - - 0 1").has_value(), on);
    }
    // A cache size of its own starts the library again with the same tables.
    TBProbe::configure(directory, 4, "");
    EXPECT_EQ(mateScoreOf("8/8/8/k7/2Q5/4K3/8/8 w - - 0 1"), 31999 - 9);
}

} // namespace

// The tablebases at the root: the moves that the search may keep, and the line that it reports. Over real
// Gaviota files (ZANDOR_GAVIOTA_DIR, Debian's by default) and Syzygy files (ZANDOR_SYZYGY_DIR).

#include "tablebase/gaviotaProbe.h"
#include "tablebase/tbprobe.h"

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "support/environment.h"
#include "support/positions.h"
#include "support/scratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

void configure(const std::string& gaviota, const std::string& syzygy) {
    testing::internal::CaptureStdout();
    TBProbe::configure(gaviota, 1, syzygy);
    testing::internal::GetCapturedStdout();
}

class GaviotaLine : public testing::Test {
protected:
    void SetUp() override {
        const std::string directory = environment("ZANDOR_GAVIOTA_DIR", "/usr/share/gaviotatb/gtb4");
        if (!std::filesystem::exists(directory + "/kqk.gtb.cp4"))
            GTEST_SKIP() << "no Gaviota files in " << directory;
        configure(directory, "");
    }
    void TearDown() override { configure("", ""); }
};

bool isMate(Position pos) {
    return MoveGenerator::legalMoves(pos).count == 0 && MoveGenerator::kingInCheck(pos);
}

TEST_F(GaviotaLine, IsCutAtAProvenMateAndCompleted) {
    // White mates in 9 plies. The line goes on after its first move with moves that the tables do not need.
    const Position root = TextIO::parseFen("8/8/8/k7/2Q5/4K3/8/8 w - - 0 1");
    std::vector<Move> pv = {TextIO::uciToMove("c4c3"), TextIO::uciToMove("a5a4"), TextIO::uciToMove("e3d2")};
    TBProbe::extendPvToMate(root, pv);

    ASSERT_FALSE(pv.empty());
    EXPECT_EQ(pv[0], TextIO::uciToMove("c4c3"));
    Position end = root;
    for (const Move& move : pv) {
        ASSERT_TRUE(MoveGenerator::isLegalMove(end, move, MoveGenerator::kingInCheck(end))) << movesToUci(pv);
        end.applyMove(move);
    }
    EXPECT_TRUE(isMate(end)) << movesToUci(pv);

    // As long as the defence lasts, and the attack is no slower than the tables say.
    Position afterFirst = root;
    afterFirst.applyMove(pv[0]);
    int score = 0;
    ASSERT_TRUE(TBProbe::probeGaviotaDtm(afterFirst, 0, score));
    EXPECT_EQ(int(pv.size()) - 1, 31999 + score) << movesToUci(pv);
}

TEST_F(GaviotaLine, IsKeptWhenTheFiftyMoveRuleComesFirst) {
    const Position root = TextIO::parseFen("8/8/8/k7/2Q5/4K3/8/8 w - - 95 80");
    const std::vector<Move> line = {TextIO::uciToMove("c4c3"), TextIO::uciToMove("a5a4")};
    std::vector<Move> pv = line;
    TBProbe::extendPvToMate(root, pv);
    EXPECT_EQ(pv, line);
}

class SyzygyRoot : public testing::Test {
protected:
    void SetUp() override {
        directory = environment("ZANDOR_SYZYGY_DIR");
        if (directory.empty())
            GTEST_SKIP() << "ZANDOR_SYZYGY_DIR is not set";
    }
    void TearDown() override { configure("", ""); }

    static std::optional<std::vector<Move>> filter(const std::string& fen) {
        Position pos = TextIO::parseFen(fen);
        const Position before = pos;
        std::vector<Move> kept;
        const bool filtered = TBProbe::filterRootMoves(pos, MoveGenerator::legalMoves(pos), kept);
        EXPECT_TRUE(pos == before);
        return filtered ? std::optional(kept) : std::nullopt;
    }

    std::string directory;
};

// The queen is attacked and may take the rook, which the king defends.
const std::string QueenOrRook = "8/8/4k3/3r4/3Q4/8/8/K7 w - - 0 1";

TEST_F(SyzygyRoot, WithoutDistancesTheMovesThatLoseTheWinAreDropped) {
    const ScratchDirectory outcomes;
    for (const char* name : {"KQvKR", "KQvK", "KRvK"})
        std::filesystem::copy_file(directory + "/" + name + ".rtbw", outcomes.path() + "/" + name + ".rtbw");
    configure("", outcomes.path());

    // After a quiet move the clock runs, so that only a reply that takes the queen, or the rook, proves a
    // result: the moves that leave the queen to be taken are dropped, and so is the exchange. The rest stay.
    const std::optional<std::vector<Move>> kept = filter(QueenOrRook);
    ASSERT_TRUE(kept);
    EXPECT_EQ(movesToUci(*kept),
              "d4g1 d4b2 d4f2 d4c3 d4e3 d4a4 d4b4 d4c4 d4e4 d4f4 d4g4 d4h4 d4b6 d4a7 d4g7 d4h8");
    configure("", "");
}

TEST_F(SyzygyRoot, DistancesLeaveTheChoiceToTheSearch) {
    configure("", directory);
    // Every child has a distance, so the search itself sees which moves keep the win.
    EXPECT_EQ(filter(QueenOrRook), std::nullopt);
    // Not a win: nothing to keep.
    EXPECT_EQ(filter("8/8/4k3/8/3r4/8/8/K2Q4 b - - 0 1"), std::nullopt);
}

} // namespace

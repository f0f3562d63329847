// How the node search uses tablebase answers, against a tablebase library whose answers the test scripts.

#include "searchSetup.h"
#include "support/scratchDirectory.h"
#include "tablebase/scriptedGaviota.h"
#include "tablebase/tbprobe.h"

#include <gtest/gtest.h>

namespace {

using ScriptedGaviota::Answer;
using ScriptedGaviota::state;

class TablebaseUse : public testing::Test {
protected:
    void SetUp() override {
        state().availability = 0b1111; // three and four men
        configure(directory.path());
    }
    void TearDown() override {
        state().script = ScriptedGaviota::State().script;
        state().availability = 0;
        configure("");
    }

    static void configure(const std::string& gaviota) {
        testing::internal::CaptureStdout();
        TBProbe::configure(gaviota, 1, "");
        testing::internal::GetCapturedStdout();
    }

    static void answerAlways(Answer answer) {
        state().script = [=](const GaviotaPosition&, bool) { return std::optional(answer); };
    }

    /// One node of the tablebase form at ply 1, probing from one ply of depth on.
    int searchNode(const Position& pos, int alpha, int beta, int depth) {
        search = tables.makeSearch(pos);
        search->setTimeLimits(-1, -1);
        search->setProbeDepth(OnePly);
        return search->searchNode(false, true, alpha, beta, 1, depth, NoSquare,
                                  MoveGenerator::kingInCheck(pos));
    }

    ScratchDirectory directory;
    SearchTables tables;
    std::unique_ptr<Search> search;
    // Rook against rook: the tables call it drawn.
    const Position drawn = TextIO::parseFen("4k3/8/8/8/8/8/r7/R3K3 w - - 0 1");
};

TEST_F(TablebaseUse, ADrawNearTheLeavesKeepsTheEvaluationsPreference) {
    answerAlways({GaviotaInfo::Draw});
    Evaluate eval(*tables.evalTables);
    const int expected = Evaluate::logScaleScore(eval.scorePosition(drawn));
    EXPECT_EQ(searchNode(drawn, -100, 100, 2 * OnePly), expected);
    EXPECT_EQ(search->tbHitCount(), 1u);
    EXPECT_EQ(search->nodeCount(), 0u); // settled without a move
}

TEST_F(TablebaseUse, ADrawDeepInTheTreeOnlyTellsWhichSideOfTheWindowItIs) {
    answerAlways({GaviotaInfo::Draw});
    EXPECT_EQ(searchNode(drawn, 60, 61, 128), 50);
    EXPECT_EQ(tables.hashTable.pvToText(drawn), ""); // stored without a move
    EXPECT_EQ(searchNode(drawn, -70, -69, 128), -50);
    EXPECT_EQ(search->nodeCount(), 0u);

    const int searched = searchNode(drawn, -10, 10, 128);
    EXPECT_GT(search->nodeCount(), 0u);
    EXPECT_GT(search->tbHitCount(), 1u); // the children probe as well
    EXPECT_LT(std::abs(searched), 50);
}

TEST_F(TablebaseUse, AProvedWinIsAFloorForTheNode) {
    // Queen against rook, White to move: the tables only tell that White wins.
    const Position pos = TextIO::parseFen("4k3/8/8/8/8/8/r7/Q3K3 w - - 0 1");
    state().script = [](const GaviotaPosition&, bool wdl) {
        return wdl ? std::optional(Answer{GaviotaInfo::WhiteMates}) : std::nullopt;
    };
    TranspositionEntry entry;
    Position probed = pos;
    ASSERT_TRUE(TBProbe::probe(probed, 1, 100, 30000, entry));
    ASSERT_EQ(entry.bound(), ScoreBound::AT_LEAST);
    const int floor = entry.score(1);
    ASSERT_GT(floor, MATE_BAND);

    EXPECT_EQ(searchNode(pos, 100, floor, 3 * OnePly), floor); // at beta already
    EXPECT_GE(searchNode(pos, 100, 30000, 3 * OnePly), floor);
}

TEST(NoTablebases, NoProbeHappens) {
    SearchTables tables;
    const Position pos = TextIO::parseFen("4k3/8/8/8/8/8/r7/Q3K3 w - - 0 1");
    const auto search = tables.makeSearch(pos);
    searchToDepth(*search, pos, 6);
    EXPECT_EQ(search->tbHitCount(), 0u);
}

} // namespace

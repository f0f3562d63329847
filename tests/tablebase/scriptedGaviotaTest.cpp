// The engine's side of the Gaviota library, against a library whose answers the test scripts: how it is set
// up, how its answers become scores, and the positions in which only an en-passant capture is legal, which
// the library does not see.

#include "scriptedGaviota.h"
#include "tablebase/gaviotaProbe.h"
#include "tablebase/tbprobe.h"

#include "chess/textio.h"
#include "support/scratchDirectory.h"

#include <gtest/gtest.h>

namespace {

using ScriptedGaviota::Answer;
using ScriptedGaviota::state;

constexpr unsigned ThreeMen = 0b11, FourMen = 0b1100, FiveMen = 0b110000;

class Scripted : public testing::Test {
protected:
    void SetUp() override {
        state().availability = ThreeMen | FourMen | FiveMen;
        configure(directory.path(), 1, "");
        state().probes = 0;
    }
    void TearDown() override {
        state().script = ScriptedGaviota::State().script;
        state().availability = 0;
        configure("", 1, "");
    }

    static void configure(const std::string& gaviota, int cacheMB, const std::string& syzygy) {
        testing::internal::CaptureStdout();
        TBProbe::configure(gaviota, cacheMB, syzygy);
        testing::internal::GetCapturedStdout();
    }

    /// The script answers by the number of men.
    static void answerBy(std::optional<Answer> fiveMen, std::optional<Answer> fewer) {
        state().script = [=](const GaviotaPosition& pos, bool) {
            return ScriptedGaviota::menOf(pos) == 5 ? fiveMen : fewer;
        };
    }

    static std::optional<int> dtm(const std::string& fen, int ply) {
        Position pos = TextIO::parseFen(fen);
        const Position before = pos;
        int score = 0;
        const bool found = TBProbe::probeGaviotaDtm(pos, ply, score);
        EXPECT_TRUE(pos == before);
        return found ? std::optional(score) : std::nullopt;
    }

    static std::optional<int> wdl(const std::string& fen, int ply) {
        Position pos = TextIO::parseFen(fen);
        int score = 0;
        return TBProbe::probeGaviotaWdl(pos, ply, score) ? std::optional(score) : std::nullopt;
    }

    ScratchDirectory directory;
};

// White's king is stalemated, its pawn blocked; capturing en passant is all that it can do.
const std::string OnlyEnPassant = "8/8/4k3/3pP3/8/8/2q5/K7 w - d6 0 1";
// The same with a king move to spare.
const std::string AlsoKingMoves = "8/7q/4k3/3pP3/8/8/8/K7 w - d6 0 1";

TEST_F(Scripted, OnlyLegalEnPassantCaptureReplacesADraw) {
    const Answer draw{GaviotaInfo::Draw}, blackMatesIn3{GaviotaInfo::BlackMates, 3};
    answerBy(draw, blackMatesIn3);
    // After the capture Black mates in 3 plies, at the child's ply 3.
    EXPECT_EQ(dtm(OnlyEnPassant, 2), -(31999 - 3 - 3));
    EXPECT_EQ(state().probes, 2);
    // Black queen against White's pawn: the slowest such mate.
    EXPECT_EQ(wdl(OnlyEnPassant, 2), -(31942 - 3));

    // With another legal move the library's draw stands, and the capture is not probed.
    state().probes = 0;
    EXPECT_EQ(dtm(AlsoKingMoves, 2), 0);
    EXPECT_EQ(wdl(AlsoKingMoves, 2), 0);
    EXPECT_EQ(state().probes, 2);

    // A win is never questioned.
    answerBy(Answer{GaviotaInfo::WhiteMates, 7}, std::nullopt);
    EXPECT_EQ(dtm(OnlyEnPassant, 0), 31999 - 7);

    // If the position after the capture cannot be probed, neither can this one.
    answerBy(draw, std::nullopt);
    EXPECT_EQ(dtm(OnlyEnPassant, 2), std::nullopt);
    EXPECT_EQ(wdl(OnlyEnPassant, 2), std::nullopt);
}

TEST_F(Scripted, AnswersBecomeScoresForTheSideToMove) {
    const struct {
        const char* fen;
        std::optional<Answer> answer;
        int ply;
        std::optional<int> dtm, wdl;
    } cases[] = {
        {"8/8/8/k7/2Q5/4K3/8/8 w - - 0 1", Answer{GaviotaInfo::WhiteMates, 9}, 3, 31999 - 9 - 3, 31979 - 3},
        {"8/8/8/k7/2Q5/4K3/8/8 b - - 0 1", Answer{GaviotaInfo::WhiteMates, 9}, 3, -(31999 - 9 - 3),
         -(31979 - 3)},
        {"8/8/8/k7/2q5/4K3/8/8 w - - 0 1", Answer{GaviotaInfo::BlackMates, 8}, 1, -(31999 - 8 - 1),
         -(31979 - 1)},
        {"8/8/8/k7/8/4K3/8/8 w - - 0 1", Answer{GaviotaInfo::Draw}, 5, 0, 0},
        {"8/8/8/k7/2Q5/4K3/8/8 w - - 0 1", Answer{GaviotaInfo(3)}, 0, std::nullopt, std::nullopt},
        {"8/8/8/k7/2Q5/4K3/8/8 w - - 0 1", std::nullopt, 0, std::nullopt, std::nullopt},
        // A castle right: the library finds nothing.
        {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", Answer{GaviotaInfo::WhiteMates, 9}, 0, std::nullopt, std::nullopt},
        // Six men: not asked at all.
        {"4k3/8/8/8/8/8/PPP5/R3K3 w - - 0 1", Answer{GaviotaInfo::WhiteMates, 9}, 0, std::nullopt,
         std::nullopt},
    };
    for (const auto& each : cases) {
        state().script = [&](const GaviotaPosition&, bool) { return each.answer; };
        EXPECT_EQ(dtm(each.fen, each.ply), each.dtm) << each.fen;
        EXPECT_EQ(wdl(each.fen, each.ply), each.wdl) << each.fen;
    }
}

TEST_F(Scripted, ProbeTriesDistancesWhereTheyMatter) {
    const struct {
        const char* what;
        Answer answer;
        int clock, ply, alpha, beta;
        int stored; ///< as the entry holds it
        ScoreBound bound;
        int probes;
    } cases[] = {
        {"a mate in 1", {GaviotaInfo::WhiteMates, 1}, 0, 0, -20000, 20000, 31998, ScoreBound::EXACT, 1},
        {"the same two plies deeper",
         {GaviotaInfo::WhiteMates, 1},
         0,
         2,
         -20000,
         20000,
         31998,
         ScoreBound::EXACT,
         1},
        {"a mate beyond the clock, and no Syzygy table",
         {GaviotaInfo::WhiteMates, 7},
         95,
         0,
         -100,
         100,
         31992,
         ScoreBound::EXACT,
         1},
        {"a draw with the clock running", {GaviotaInfo::Draw}, 5, 0, -100, 100, 0, ScoreBound::EXACT, 1},
        // A narrow window and the clock at 0: only the outcome, as a bound.
        {"an outcome", {GaviotaInfo::WhiteMates, 7}, 0, 3, -100, 100, 31979, ScoreBound::AT_LEAST, 1},
        {"a lost outcome", {GaviotaInfo::BlackMates, 7}, 0, 3, -100, 100, -31979, ScoreBound::AT_MOST, 1},
        {"a drawn outcome", {GaviotaInfo::Draw}, 0, 3, -100, 100, 0, ScoreBound::EXACT, 1},
        // Mate scores in the window: the distance first, then the outcome when the distance is no answer.
        {"a win in the window", {GaviotaInfo::WhiteMates, 7}, 0, 3, 100, 20000, 31992, ScoreBound::EXACT, 1},
    };
    for (const auto& each : cases) {
        state().script = [&](const GaviotaPosition&, bool) { return std::optional(each.answer); };
        state().probes = 0;
        Position pos = TextIO::parseFen("8/8/8/k7/2Q5/4K3/8/8 w - - 0 1");
        pos.setReversiblePlies(each.clock);
        TranspositionEntry entry;
        ASSERT_TRUE(TBProbe::probe(pos, each.ply, each.alpha, each.beta, entry)) << each.what;
        EXPECT_EQ(entry.score(0), each.stored) << each.what;
        EXPECT_EQ(entry.bound(), each.bound) << each.what;
        EXPECT_EQ(state().probes, each.probes) << each.what;
    }

    // The distance is no answer and the clock runs: nothing is stored.
    state().script = [](const GaviotaPosition&, bool wdl) {
        return wdl ? std::optional(Answer{GaviotaInfo::WhiteMates}) : std::nullopt;
    };
    Position pos = TextIO::parseFen("8/8/8/k7/2Q5/4K3/8/8 w - - 7 1");
    TranspositionEntry entry;
    EXPECT_FALSE(TBProbe::probe(pos, 0, -100, 100, entry));
    EXPECT_TRUE(entry.isEmpty());
}

TEST_F(Scripted, PieceCountsFromAvailability) {
    const struct {
        unsigned availability;
        int men;
    } cases[] = {{0, 0}, {0b01, 3}, {0b10, 3}, {0b0111, 4}, {0b1000, 4}, {0b100000, 5}, {0b111111, 5}};
    for (int round = 0; const auto& each : cases) {
        state().availability = each.availability;
        configure(directory.path(), 10 + round++, "");
        EXPECT_EQ(TBProbe::gtbMaxPieces, each.men) << each.availability;
        EXPECT_EQ(TBProbe::tablesAvailable(), each.men > 0);
    }
}

TEST_F(Scripted, SetUpAgainOnlyWhenSomethingChanged) {
    const ScratchDirectory other, fiveManSyzygy;
    fiveManSyzygy.write("KQQvKQ.rtbw", "");
    const int starts = state().starts, restarts = state().restarts;

    configure(directory.path() + ";;" + other.path() + ";" + other.path() + "-missing", 16, "");
    EXPECT_EQ(state().restarts, restarts + 1);
    EXPECT_EQ(state().starts, starts); // the library was started once, by the first set-up
    EXPECT_EQ(state().directories, (std::vector{directory.path(), other.path()}));
    EXPECT_EQ(state().cacheBytes, 16u << 20);
    EXPECT_EQ(state().wdlShare, 96);

    configure(directory.path() + ";;" + other.path() + ";" + other.path() + "-missing", 16, "");
    EXPECT_EQ(state().restarts, restarts + 1);

    // Five-man Syzygy tables leave the Gaviota cache to distances.
    configure(directory.path() + ";;" + other.path() + ";" + other.path() + "-missing", 16,
              fiveManSyzygy.path());
    EXPECT_EQ(state().restarts, restarts + 2);
    EXPECT_EQ(state().wdlShare, 8);

    // However often the paths change, one directory list is kept: the library's.
    for (int round = 0; round < 10; ++round)
        configure(round % 2 ? other.path() : "", 1 + round % 3, round % 3 ? fiveManSyzygy.path() : "");
    EXPECT_EQ(state().liveLists, 1);
    EXPECT_EQ(state().directories, std::vector{other.path()});
}

} // namespace

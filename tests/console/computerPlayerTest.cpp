#include "console/computerPlayer.h"

#include "support/positions.h"

#include "params/uciOptions.h"
#include "tablebase/tbprobe.h"
#include "util/clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The tablebases follow their options only if the set-up has tied them together. An empty file is enough:
// tables are found by their names and read only when probed.
TEST(EngineSetUp, TheTablebasesFollowTheirOptionsAfterEveryRun) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("Zandor-Tables-" + std::to_string(nowMillis()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "KQvK.rtbw").put('\0');

    for (int run = 1; run <= 2; run++) {
        ComputerPlayer::initEngine();
        UciOptions::syzygyPath->assignText(folder.string());
        EXPECT_TRUE(TBProbe::tablesAvailable()) << "run " << run;
        UciOptions::syzygyPath->assignText("");
        EXPECT_FALSE(TBProbe::tablesAvailable()) << "run " << run;
    }
    std::filesystem::remove_all(folder);
}

/// A game from a FEN: the positions before the current one, as the console game hands them over.
struct GameSoFar {
    GameSoFar(std::string_view fen, std::string_view moves) : pos(TextIO::parseFen(fen)) {
        for (const std::string& text : splitWords(moves)) {
            history.push_back(pos);
            pos.applyMove(TextIO::textToMove(pos, text));
        }
    }

    std::vector<U64> keys() const {
        std::vector<U64> list(history.size() + 200, 0);
        for (std::size_t i = 0; i < history.size(); ++i)
            list[i] = history[i].zobristKey();
        return list;
    }

    Position pos;
    std::vector<Position> history;
};

const std::string Start(TextIO::initialFen);
const std::string Shuffle = "Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1";
const std::string NearFifty = "4k3/8/8/8/8/8/4P3/R3K3 w - - 98 80";

TEST(ComputerPlayer, ClaimsTheDrawsThatTheRulesAllow) {
    const struct {
        std::string fen, moves, move, claim;
    } cases[] = {
        {Start, Shuffle, "Ng8", "draw rep Ng8"},      // the move repeats the position for the third time
        {Start, Shuffle + " Ng8", "Nf3", "draw rep"}, // the position itself is the third occurrence
        {Start, Shuffle, "Nc6", ""},
        {Start, "Nf3 Nf6 Ng1 Ng8 Nf3", "Nf6", ""}, // the second occurrence only
        {NearFifty, "Ra2 Kd8", "Ra1", "draw 50"},
        {NearFifty, "Ra2", "Kd8", "draw 50 Kd8"},
        {NearFifty, "", "Ra2", ""},
        {NearFifty, "", "e4", ""},
        // A clock below zero, as a set-up position may have: no earlier position counts.
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -2147483648 1", Shuffle, "Ng8", ""},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -2147483648 1", Shuffle + " Ng8", "Nf3", ""},
    };
    for (const auto& [fen, moves, move, claim] : cases) {
        GameSoFar game(fen, moves);
        std::vector<U64> keys = game.keys();
        const std::string before = TextIO::formatFen(game.pos);
        EXPECT_EQ(ComputerPlayer::drawClaimText(game.pos, keys, static_cast<int>(game.history.size()),
                                                TextIO::textToMove(game.pos, move)),
                  claim)
            << moves << ' ' << move;
        EXPECT_EQ(TextIO::formatFen(game.pos), before);
    }
}

TEST(ComputerPlayer, AnswersWithoutSearchWhereItCan) {
    ComputerPlayer player;
    const struct {
        std::string fen, answer, printed;
    } cases[] = {
        {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "swap", ""}, // mated
        {"7k/8/6QK/8/8/8/8/8 b - - 0 1", "swap", ""},   // stalemated
        {"k7/2K5/7R/8/8/8/8/8 b - - 0 1", "Ka7", ""},   // one legal move
        {Start, "", "Book moves: e4(175) Nf3(17) d4(62) c4(21) \n"},
    };
    for (const auto& [fen, answer, printed] : cases) {
        testing::internal::CaptureStdout();
        const std::string command = player.nextCommand(TextIO::parseFen(fen), false, {});
        EXPECT_EQ(testing::internal::GetCapturedStdout(), printed) << fen;
        if (!answer.empty())
            EXPECT_EQ(command, answer) << fen;
        else
            EXPECT_TRUE(command == "e4" || command == "Nf3" || command == "d4" || command == "c4") << command;
    }
}

/// A player that thinks briefly and quietly.
std::shared_ptr<ComputerPlayer> quickPlayer() {
    auto player = std::make_shared<ComputerPlayer>();
    player->verbose = false;
    player->setBookEnabled(false);
    player->setTimeLimits(100, 100);
    return player;
}

TEST(ComputerPlayer, ClaimsADrawWhenItCannotWin) {
    const auto player = quickPlayer();
    const struct {
        std::string fen, moves, answer;
    } cases[] = {
        // The lone king, with one legal move at every turn: the claim comes before the move or with it.
        {"k7/2K5/7R/8/8/8/8/8 b - - 0 1", "Ka7 Rg6 Ka8 Rh6 Ka7 Rg6 Ka8 Rh6", "draw rep"},
        {"k7/2K5/7R/8/8/8/8/8 w - - 0 1", "Rg6 Ka7 Rh6 Ka8 Rg6 Ka7 Rh6", "draw rep Ka8"},
        {"k7/8/8/8/8/8/8/1R5K b - - 100 120", "", "draw 50"},
        {"k7/8/8/8/8/8/8/1R5K b - - 99 120", "", "draw 50 Ka7"},
        // The side that wins plays on.
        {"k7/8/8/8/8/8/8/1R5K w - - 90 120", "", ""},
    };
    for (const auto& [fen, moves, answer] : cases) {
        const GameSoFar game(fen, moves);
        const std::string command = player->nextCommand(game.pos, false, game.history);
        if (answer.empty())
            EXPECT_FALSE(TextIO::textToMove(game.pos, command).isNone()) << fen << ": " << command;
        else
            EXPECT_EQ(command, answer) << fen << ' ' << moves;
    }
}

TEST(ComputerPlayer, SearchesWithTheBookOff) {
    const auto player = quickPlayer();
    player->verbose = true;
    const Position start = TextIO::parseFen(TextIO::initialFen);
    testing::internal::CaptureStdout();
    const std::string command = player->nextCommand(start, false, {});
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(TextIO::textToMove(start, command).isNone()) << command;
    EXPECT_EQ(printed.find("Book moves"), std::string::npos);
    EXPECT_FALSE(printed.empty());
}

TEST(ComputerPlayer, AnalysesForTheWholeTime) {
    const auto player = quickPlayer();
    Position mate = TextIO::parseFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    const AnalysisResult found = player->analyzePosition(mate, 100);
    EXPECT_EQ(found.best, (Move{A1, A8}));
    EXPECT_GT(found.best.score, MATE_BAND);
    EXPECT_TRUE(found.text.starts_with("Ra8# ")) << found.text;
    EXPECT_EQ(TextIO::formatFen(mate), "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");

    Position forced = positionAfter("e4 f6 Qh5+"); // g6 is the only answer, and nothing is mate soon
    const S64 start = nowMillis();
    EXPECT_EQ(player->analyzePosition(forced, 300).best, (Move{G7, G6}));
    EXPECT_GE(nowMillis() - start, 250);
}

} // namespace

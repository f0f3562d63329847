// The engine on many threads, told to stop, to take the ponder hit, to start a new game, to change its
// threads and table, and to quit, at moments chosen at random: every "go" gets exactly one legal answer, and
// the program ends cleanly. Under the sanitizers this is also a hunt for races.
#include "e2e/engineProcess.h"

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "util/strings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

struct Opening {
    const char* moves; ///< after "position startpos moves "
    const char* fen;   ///< of the position they reach
};

const Opening Openings[] = {
    {"e2e4 e7e5 g1f3 b8c6 f1b5 a7a6", "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4"},
    {"d2d4 g8f6 c2c4 e7e6 b1c3 f8b4", "rnbqk2r/pppp1ppp/4pn2/8/1bPP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4"},
    {"e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6",
     "rnbqkb1r/1p2pppp/p2p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 6"},
};

class RandomSession {
public:
    explicit RandomSession(unsigned seed) : random(seed) {}

    /// Plays the rounds, of which the last may end the program with "quit" in the middle of a search.
    void play(int rounds) {
        EngineProcess engine;
        engine.send("uci");
        engine.waitFor("uciok");
        for (int round = 1; round < rounds; round++)
            playRound(engine, false);
        if (!playRound(engine, below(2) == 0))
            return;
        engine.send("quit");
        engine.waitForExit();
    }

private:
    int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(below(150))); }

    std::string optionChange() {
        static const int threadCounts[] = {1, 2, 8, 64};
        if (below(2) == 0)
            return "setoption name Threads value " + numberToString(threadCounts[below(4)]);
        return "setoption name Hash value " + numberToString(1 + below(64));
    }

    /// False when the round ended the program.
    bool playRound(EngineProcess& engine, bool quitWhileSearching) {
        if (below(3) == 0)
            engine.send(optionChange());
        if (below(5) == 0)
            engine.send("ucinewgame");
        const Opening& opening = Openings[below(3)];
        engine.send(std::string("position startpos moves ") + opening.moves);
        const Position pos = TextIO::parseFen(opening.fen);

        switch (below(4)) {
        case 0: engine.send("go infinite"); break;
        case 1: engine.send("go ponder wtime 2000 btime 2000 winc 20 binc 20"); break;
        case 2: engine.send("go depth " + numberToString(4 + below(12))); break;
        default: engine.send("go movetime " + numberToString(10 + below(200))); break;
        }
        pause();
        if (below(3) == 0) // deferred to the end of the search
            engine.send(optionChange());
        if (below(2) == 0) {
            engine.send("ponderhit");
            pause();
        }
        if (quitWhileSearching) {
            engine.send("quit");
            const Lines rest = engine.waitForExit();
            EXPECT_LE(linesStartingWith(rest, "bestmove").size(), 1u);
            return false;
        }
        engine.send("stop");
        expectLegalAnswer(engine.waitFor("bestmove"), pos);
        engine.send("isready");
        const Lines upToReady = engine.readThrough("readyok");
        EXPECT_TRUE(linesStartingWith(upToReady, "bestmove").empty()) << "a second answer to one go";
        return true;
    }

    static void expectLegalAnswer(const std::string& line, const Position& pos) {
        const std::vector<std::string> words = splitWords(line);
        ASSERT_GE(words.size(), 2u) << line;
        EXPECT_TRUE(MoveGenerator::legalMoves(pos).contains(TextIO::uciToMove(words[1]))) << line;
    }

    std::mt19937 random;
};

} // namespace

TEST(Threads, AnswerEveryGoOnceWhateverArrivesMeanwhile) {
    for (unsigned seed = 1; seed <= 3; seed++) {
        SCOPED_TRACE(seed);
        RandomSession(seed).play(30);
    }
}

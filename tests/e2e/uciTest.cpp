// The UCI protocol as an interface speaks it: every test starts the program, talks to it over pipes and
// waits for replies, never for a time.
#include "e2e/engineProcess.h"

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "util/clock.h"
#include "util/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Asks the move generator linked into the test, so the verdict does not depend on what the running
// program claims.
bool isLegal(const Position& pos, const std::string& text) {
    const MoveList legal = MoveGenerator::legalMoves(pos);
    return std::ranges::find(legal, TextIO::uciToMove(text)) != legal.end();
}

/// Fails unless the "bestmove" line names a legal move and, if any, a legal reply to it.
void expectLegalAnswer(const std::string& line, Position pos) {
    const std::vector<std::string> words = splitWords(line);
    ASSERT_GE(words.size(), 2u) << line;
    ASSERT_EQ(words[0], "bestmove") << line;
    ASSERT_TRUE(isLegal(pos, words[1])) << line;
    // "bestmove e2e4" has two words and "bestmove e2e4 ponder e7e5" has four; a line of three
    // words fails below.
    if (words.size() == 2)
        return;
    ASSERT_EQ(words.size(), 4u) << line;
    ASSERT_EQ(words[2], "ponder") << line;
    // The ponder move answers the best move, so it is judged in the position after it. pos is the
    // function's own copy, and the caller's position stays as it was.
    pos.applyMove(TextIO::uciToMove(words[1]));
    EXPECT_TRUE(isLegal(pos, words[3])) << line;
}

/// The lines up to "readyok", which the engine writes only once it has read all earlier commands.
Lines sync(EngineProcess& engine) {
    // The result also holds whatever was written before "readyok", which lets a test prove that
    // something did not appear without waiting for a time.
    engine.send("isready");
    return engine.readThrough("readyok");
}

std::size_t countStartingWith(const Lines& lines, std::string_view prefix) {
    return linesStartingWith(lines, prefix).size();
}

/// A folder in the working directory, given by a relative name that every program understands, under Wine
/// too. Its name has capitals, which a case-sensitive file system keeps apart.
class TableFolder {
public:
    explicit TableFolder(const std::string& name) : path(name) {
        std::filesystem::create_directories(path);
        // The temporary stream closes at the end of the statement, so the file is on disk before a
        // program looks for it.
        std::ofstream(path / "KQvK.rtbw").put('\0'); // tables are found by name and read only when probed
    }
    ~TableFolder() { std::filesystem::remove_all(path); }

    // Constant, so the destructor removes the very folder that the constructor made.
    const std::filesystem::path path;
};

TEST(Uci, AnswersUciWithItsNameAuthorAndOptions) {
    EngineProcess engine;
    engine.send("uci");
    const Lines lines = engine.readThrough("uciok");
    // The name, the author and the first option make three lines; the twelve other options and
    // "uciok" make thirteen.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_TRUE(lines[0] == "id name Zandor 1.05 64-bit" || lines[0] == "id name Zandor 1.05 32-bit")
        << lines[0];
    EXPECT_EQ(lines[1], "id author Brannick");
    // Cuts off "id name ", 8 characters, so this option must repeat exactly the name that the
    // first line gave, 32-bit or 64-bit.
    EXPECT_TRUE(lines[2].starts_with("option name UCI_EngineAbout type string default " + lines[0].substr(8) +
                                     " by Brannick, see "))
        << lines[2];
    const Lines rest(lines.begin() + 3, lines.end());
    EXPECT_EQ(rest, (Lines{"option name Hash type spin default 16 min 1 max 524288",
                           "option name OwnBook type check default false",
                           "option name Ponder type check default true",
                           "option name UCI_AnalyseMode type check default false",
                           "option name Strength type spin default 1000 min 0 max 1000",
                           "option name Threads type spin default 1 min 1 max 64",
                           "option name MultiPV type spin default 1 min 1 max 256",
                           "option name GaviotaTbPath type string default ",
                           "option name GaviotaTbCache type spin default 1 min 1 max 2047",
                           "option name SyzygyPath type string default ",
                           "option name MinProbeDepth type spin default 1 min 0 max 100",
                           "option name Clear Hash type button", "uciok"}));

    // The listing shows the defaults, whatever the values are now.
    engine.send("setoption name Hash value 2");
    // Name and value are written in another letter case than in the listing. That this one is
    // accepted is not checked, only that it changes nothing in the listing.
    engine.send("setoption name ownbook value TRUE");
    engine.send("uci");
    const Lines again = engine.readThrough("uciok");
    EXPECT_EQ(again, lines);
    // Only "readyok" is left, so neither the two options nor the second listing caused a further
    // line.
    EXPECT_EQ(sync(engine), Lines{"readyok"});
}

TEST(Uci, SaysNothingUntilAskedAndIgnoresWhatItDoesNotKnow) {
    EngineProcess engine;
    engine.send("");
    engine.send("   \t ");
    engine.send("hello world");
    engine.send("UCI");
    engine.send("Isready");
    engine.send("stop");
    engine.send("ponderhit");
    engine.send("ucinewgame");
    engine.send("position fen this is no fen moves e2e4");
    // One check covers the commands above: a reply to one of them would stand before "readyok" and
    // make the list longer.
    EXPECT_EQ(sync(engine), Lines{"readyok"});
}

TEST(Uci, SearchesToADepthAndAnswersWithALegalMoveAndAPonderMoveThatIsLegalToo) {
    EngineProcess engine;
    // The engine plays the moves from the UCI text in position, while the test plays them itself
    // from moves, in the notation of a score sheet. Both must describe the same game, or the
    // legality check judges another position.
    const struct {
        const char* position;
        const char* moves;
    } cases[] = {
        {"position startpos", ""},
        {"position startpos moves e2e4 e7e5 g1f3", "e4 e5 Nf3"},
        {"position fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3 moves f1b5 a7a6",
         "Bb5 a6"},
    };
    for (const auto& c : cases) {
        engine.send(c.position);
        engine.send("go depth 4");
        const Lines lines = engine.readThrough("bestmove");
        EXPECT_GT(countStartingWith(lines, "info depth "), 0u) << c.position;
        // "position fen " has 13 characters, and the count stops just before " moves". The other
        // cases begin at the initial position.
        const std::string fen =
            std::string(c.position).starts_with("position fen")
                ? std::string(c.position).substr(13, std::string(c.position).find(" moves") - 13)
                : std::string(TextIO::initialFen);
        Position pos = TextIO::parseFen(fen);
        // A word such as "Nf3" has a meaning only on a board, so each is read in the position that
        // the words before it have reached.
        for (const std::string& word : splitWords(c.moves))
            pos.applyMove(TextIO::textToMove(pos, word));
        expectLegalAnswer(lines.back(), pos);
    }
    // Shows that no second answer follows the last search.
    EXPECT_EQ(countStartingWith(sync(engine), "bestmove"), 0u);
}

TEST(Uci, MovesThatAreNotLegalEndTheListOfThePosition) {
    EngineProcess engine;
    // After e2e4 the move e2e4 cannot be played again; the search starts after the first move.
    engine.send("position startpos moves e2e4 e2e4 e7e5");
    engine.send("go depth 2");
    // Black is to move here and e7e5 would be legal, yet it must not have been played: the first
    // refused move also drops those after it. Had the engine merely skipped the bad move, it would
    // answer for White and fail.
    expectLegalAnswer(engine.waitFor("bestmove"),
                      TextIO::parseFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"));
}

TEST(Uci, StopsAnUnlimitedSearchAndAnswersOnceForEveryGo) {
    EngineProcess engine;
    // A bare "go", clocks of zero, and "infinite" beside other limits must each search until
    // "stop".
    for (const char* go : {"go infinite", "go", "go wtime 0 btime 0", "go infinite depth 1 movetime 1"}) {
        engine.send("position startpos");
        engine.send(go);
        // Waits until the search has reported something, so that the checks below meet a search
        // that has begun.
        engine.waitFor("info depth");
        // An unlimited search that is done holds its answer back too.
        EXPECT_EQ(countStartingWith(sync(engine), "bestmove"), 0u) << go;
        engine.send("stop");
        expectLegalAnswer(engine.waitFor("bestmove"), TextIO::parseFen(TextIO::initialFen));
    }
    // A new "go" ends the running search, whose answer comes first.
    engine.send("go infinite");
    engine.waitFor("info depth");
    // Sent without a "stop" before it, so the engine itself has to end the infinite search and
    // answer for it.
    engine.send("go depth 1");
    engine.send("stop");
    const Lines lines = sync(engine);
    // One answer belongs to the infinite search and one to "go depth 1". Sync comes after "stop",
    // so both stand before "readyok".
    EXPECT_EQ(countStartingWith(lines, "bestmove"), 2u);
    engine.send("stop");
    // A "stop" with no search running must not bring out another answer.
    EXPECT_EQ(countStartingWith(sync(engine), "bestmove"), 0u);
}

TEST(Uci, AnswersAPonderSearchOnlyAfterPonderhitWhateverItsLimits) {
    EngineProcess engine;
    // Several of these limits, such as mate 1 or depth 2, are soon reached. The answer must still
    // wait for "ponderhit".
    for (const char* go :
         {"go ponder wtime 2000 btime 2000", "go ponder depth 2", "go ponder nodes 3000", "go ponder mate 1",
          "go ponder movetime 30", "go ponder wtime 100 btime 100 depth 3"}) {
        engine.send("position startpos moves d2d4 d7d5");
        engine.send(go);
        // The engine answers "isready" while it ponders, so a premature "bestmove" would show up
        // here.
        EXPECT_EQ(countStartingWith(sync(engine), "bestmove"), 0u) << go;
        engine.send("ponderhit");
        const Lines lines = engine.readThrough("bestmove");
        expectLegalAnswer(lines.back(),
                          TextIO::parseFen("rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 0 1"));
        // The answer has been read above, so another one here would be the second to the same
        // "go".
        EXPECT_EQ(countStartingWith(sync(engine), "bestmove"), 0u) << go;
    }

    // Without any limit the search goes on after "ponderhit", until "stop".
    engine.send("go ponder");
    engine.send("ponderhit");
    EXPECT_EQ(countStartingWith(sync(engine), "bestmove"), 0u);
    engine.send("stop");
    engine.waitFor("bestmove");

    // Stopped while pondering.
    engine.send("go ponder wtime 60000 btime 60000");
    engine.waitFor("info depth");
    // "stop" alone must bring the answer, although no "ponderhit" came and the clocks still have a
    // minute each.
    engine.send("stop");
    engine.waitFor("bestmove");
}

TEST(Uci, SearchesOnlyTheSearchMovesAlsoWhenTheBookKnowsOthers) {
    EngineProcess engine;
    engine.send("position startpos");
    engine.send("go depth 3 searchmoves a2a3 h2h4");
    // Takes just the move, as a ponder move may follow it on the line.
    const std::string answer = splitWords(engine.waitFor("bestmove"))[1];
    EXPECT_TRUE(answer == "a2a3" || answer == "h2h4") << answer;

    // A ponder search honours its own search moves.
    engine.send("position startpos moves e2e4");
    engine.send("go ponder depth 2 searchmoves g8h6");
    // The depth limit holds the answer back until now, so the move that is read next belongs to
    // the ponder search.
    engine.send("ponderhit");
    EXPECT_EQ(splitWords(engine.waitFor("bestmove"))[1], "g8h6");

    // The book answers at once, without a search; but not with a move that "searchmoves" excludes.
    engine.send("setoption name OwnBook value true");
    engine.send("position startpos");
    engine.send("go depth 3");
    const Lines bookAnswer = engine.readThrough("bestmove");
    // A single line means that "bestmove" came without any search information before it, which
    // tells a book answer from a searched one.
    EXPECT_EQ(bookAnswer.size(), 1u) << bookAnswer.back();
    // The book is still on and the position is the same, so only the search moves make the
    // difference.
    engine.send("go depth 3 searchmoves h2h3");
    EXPECT_EQ(splitWords(engine.waitFor("bestmove"))[1], "h2h3");
}

TEST(Uci, AnswersTheNullMoveWhenThereIsNoMove) {
    EngineProcess engine;
    // In the first position the queen on g7, guarded by its king, gives mate. In the second the
    // queen on f7 gives no check, but Black's king has no square left: stalemate.
    for (const char* fen : {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"}) {
        engine.send(std::string("position fen ") + fen);
        engine.send("go depth 5");
        EXPECT_EQ(engine.waitFor("bestmove"), "bestmove 0000") << fen;
    }
    // A search move that is not legal leaves nothing to search.
    engine.send("position startpos");
    // A pawn cannot go three squares, so the list of moves to search becomes empty.
    engine.send("go depth 5 searchmoves e2e5");
    EXPECT_EQ(engine.waitFor("bestmove"), "bestmove 0000");
}

TEST(Uci, ShortensTheSearchOfASingleMoveOnlyWhenALimitAppliesAtOnce) {
    const std::string fen = "k7/8/8/8/8/8/1q5P/K7 w - - 0 1"; // the king must take the queen
    // Guards the premise of the test: the king is in check, and the queen covers its other
    // squares. With a second legal move the expectations below would mean nothing.
    ASSERT_EQ(MoveGenerator::legalMoves(TextIO::parseFen(fen)).count, 1);
    EngineProcess engine;
    engine.send("position fen " + fen);

    // A depth limit becomes two plies.
    engine.send("go depth 10");
    const Lines shortened = engine.readThrough("bestmove");
    EXPECT_TRUE(shortened.back().starts_with("bestmove a1b2")) << shortened.back();
    // The search must have reached depth 2 but not depth 3, although 10 was asked for.
    EXPECT_FALSE(linesStartingWith(shortened, "info depth 2").empty());
    EXPECT_TRUE(linesStartingWith(shortened, "info depth 3").empty());

    // Analysis without limits goes on until it is stopped, and so does a ponder search until "ponderhit".
    engine.send("go infinite");
    // Depth 4 lies beyond the two plies of a shortened search, so reaching it proves that this one
    // was not cut.
    engine.waitFor("info depth 4");
    engine.send("stop");
    EXPECT_TRUE(engine.waitFor("bestmove").starts_with("bestmove a1b2"));
    engine.send("go ponder depth 5");
    // Here the full depth of 5 has to be reached before "ponderhit" is sent, so the single legal
    // move has not shortened the search.
    engine.waitFor("info depth 5");
    engine.send("ponderhit");
    EXPECT_TRUE(engine.waitFor("bestmove").starts_with("bestmove a1b2"));
}

TEST(Uci, KeepsTheLetterCaseOfAStringOptionAndDefersOptionsDuringASearch) {
    // The time in milliseconds keeps the folder apart from one that an earlier run left behind.
    const TableFolder tables("Zandor-Tables-" + std::to_string(nowMillis()));
    EngineProcess engine;
    engine.send("setoption name SyzygyPath value " + tables.path.string());
    // The one file of the folder is found only if the path arrives with its capitals, at least
    // where the file system tells letter cases apart.
    EXPECT_EQ(engine.waitFor("info string Found"), "info string Found 1 syzygy tablebases");
    // "<EMPTY>" takes the path away again. It must do so without a word, as the next line checks.
    engine.send("setoption name syzygypath value <EMPTY>");
    EXPECT_EQ(sync(engine), Lines{"readyok"});

    // During a search the option waits for its end, and only the last value of it counts.
    engine.send("go infinite");
    engine.waitFor("info depth");
    // Both values arrive while the search runs. Applying each in turn would write a line per value
    // or the wrong count, but exactly one "Found" line is accepted below.
    engine.send("setoption name SyzygyPath value nowhere");
    engine.send("setoption name SyzygyPath value " + tables.path.string());
    // An unknown option among the deferred ones must not disturb them or write a line of its own.
    engine.send("setoption name No Such Option value 3");
    engine.send("stop");
    const Lines lines = sync(engine);
    const auto found = linesStartingWith(lines, "info string Found");
    ASSERT_EQ(found, Lines{"info string Found 1 syzygy tablebases"});
    const auto bestMove =
        std::ranges::find_if(lines, [](const std::string& line) { return line.starts_with("bestmove"); });
    // Compares places in the output: the answer must come first and the option take effect after
    // it. If there were no "bestmove" line, its place would be the end of the list and the check
    // would fail.
    EXPECT_LT(bestMove - lines.begin(), std::ranges::find(lines, found[0]) - lines.begin());
}

TEST(Uci, WritesTheStaticScoreFirstInAnalysisMode) {
    EngineProcess engine;
    engine.send("setoption name UCI_AnalyseMode value true");
    engine.send("setoption name OwnBook value true"); // not used in analysis mode
    engine.send("position startpos moves e2e4");
    engine.send("go depth 2");
    const Lines lines = engine.readThrough("bestmove");
    const Lines eval = linesStartingWith(lines, "info string Eval: ");
    ASSERT_EQ(eval.size(), 1u);
    // Pawns with two decimals, and a sign only when below zero.
    const std::string score = eval[0].substr(std::string_view("info string Eval: ").size());
    const std::size_t point = score.find('.');
    ASSERT_NE(point, std::string::npos) << eval[0];
    // The point and two decimals make three characters: in "-0.35" the point is at 2 and the size
    // is 5.
    EXPECT_EQ(score.size() - point, 3u) << eval[0];
    // The search starts behind a minus sign, and the first character that is no digit must be the
    // point. A plus sign or a blank in front would fail.
    EXPECT_EQ(score.find_first_not_of("0123456789", score.starts_with('-') ? 1 : 0), point) << eval[0];
    // The static score must precede the first depth report, not merely appear somewhere before the
    // answer.
    EXPECT_LT(std::ranges::find(lines, eval[0]) - lines.begin(),
              std::ranges::find_if(lines, [](const std::string& line) {
                  return line.starts_with("info depth");
              }) - lines.begin());
}

TEST(Uci, ReportsSeveralLinesOnlyInUnlimitedAndAnalysisSearches) {
    EngineProcess engine;
    engine.send("setoption name MultiPV value 3");
    engine.send("position startpos");
    engine.send("go depth 5");
    EXPECT_EQ(
        countStartingWith(linesStartingWith(engine.readThrough("bestmove"), "info depth 5 score"), "multipv"),
        0u);
    // Unlimited, then in analysis mode: every line of the finished iteration is reported.
    for (const bool analysis : {false, true}) {
        // The first pass starts an infinite search. The second turns analysis mode on and searches
        // to depth 5. MultiPV stays at 3 and the position stays the initial one for both.
        engine.send(analysis ? "setoption name UCI_AnalyseMode value true" : "go infinite");
        // In the first pass this is an empty line, which the engine ignores.
        engine.send(analysis ? "go depth 5" : "");
        // An infinite search gives no answer to wait for. The first report of depth 6 shows
        // instead that iteration 5 is finished and its lines are complete.
        Lines lines = engine.readThrough(analysis ? "bestmove" : "info depth 6");
        if (!analysis) {
            // The search has to end before the second pass, since an option that arrives during a
            // search is deferred.
            engine.send("stop");
            engine.waitFor("bestmove");
        }
        std::vector<std::string> numbers;
        for (const std::string& line : linesStartingWith(lines, "info depth 5 score"))
            numbers.push_back(wordAfter(line, "multipv"));
        for (const char* number : {"1", "2", "3"})
            EXPECT_NE(std::ranges::find(numbers, number), numbers.end()) << analysis << ", line " << number;
        // wordAfter returns "" for a line without "multipv", so this demands a number on each of
        // the collected lines.
        EXPECT_EQ(std::ranges::find(numbers, ""), numbers.end()) << analysis;
    }
}

TEST(Uci, SurvivesJunkHugeLinesAbsurdNumbersAndCommandsInAnyOrder) {
    EngineProcess engine;
    // Every byte but 26, which on Windows ends text input as the end of a file does.
    std::string junk;
    // 7919 is odd, so i * 7919 runs through all 256 remainders in each 256 steps, here 16 times.
    // The largest product, 4095 * 7919, is about 32 million and fits an int.
    for (int i = 0; i < 4096; i++)
        if (const char byte = static_cast<char>(i * 7919 % 256); byte != 26)
            junk += byte;
    // The junk holds line ends of its own and so arrives as many lines. The last one added here
    // keeps its tail from joining the next command.
    engine.sendBytes(junk + "\n");
    // About a million characters, far more than a pipe usually holds, so the program has to read
    // the line piece by piece.
    engine.send(std::string(1 << 20, 'x'));
    engine.send("position startpos moves " + std::string(200000, 'e') + " e2e4");
    std::string manyMoves = "position startpos moves";
    for (int i = 0; i < 5000; i++)
        manyMoves += i % 2 ? " g8f6 f6g8" : " g1f3 f3g1";
    engine.send(manyMoves);

    int goes = 0;
    // Counts while it sends, so the number of answers expected at the end follows from the list of
    // commands. A "go" sent past this helper would break the sum.
    const auto go = [&](const std::string& command) {
        engine.send(command);
        goes++;
    };
    go("go depth 2147483647 nodes 2147483647");
    go("go wtime -1 btime -1 winc -100000 binc -1 movestogo -1");
    go("go wtime 2147483647 btime 2147483647 winc 2147483647 movestogo 2147483647 depth 3");
    go("go movetime 1");
    go("go nodes 1");
    go("go mate 2147483647 movetime 5");
    go("go depth -5 nodes -5 movetime -5 mate -5 wtime 1");
    go("go searchmoves");
    // Pondering holds the answer back, so a "ponderhit" has to follow. The second one below finds
    // nothing left to release and must do no harm.
    go("go ponder ponder ponder");
    engine.send("ponderhit");
    engine.send("ponderhit");
    go("go infinite infinite wtime");
    // The search started just above has no limit, so these out-of-range, empty and incomplete
    // options can arrive while it runs.
    engine.send("setoption name Threads value 0");
    engine.send("setoption name MultiPV value 99999999999");
    engine.send("setoption name Strength value -1");
    engine.send("setoption name Hash value ");
    engine.send("setoption name");
    engine.send("setoption value 3");
    engine.send("ucinewgame");
    // A board without kings, which no search could use. The next command sets a playable position
    // again before the next "go".
    engine.send("position fen 8/8/8/8/8/8/8/8 w - - 0 1");
    engine.send("position fen 4k3/8/8/8/8/8/8/4K3 w - - 999999999 999999999");
    go("go depth 3");
    engine.send("position fen 4k3/8/8/8/8/8/8/4K3 w - - -5 -7 moves e1e2 e8e7 e2e1 e7e8 e1e2");
    go("go depth 3");
    go("go ponder depth 1");
    engine.send("ucinewgame");
    engine.send("setoption name Clear Hash");
    engine.send("position startpos");
    go("go nodes 1000");
    // The engine answers "isready" during a search, so without this "stop" the "readyok" could
    // come before the last answer and the count would be one short.
    engine.send("stop");
    const Lines lines = sync(engine);
    EXPECT_EQ(countStartingWith(lines, "bestmove"), static_cast<std::size_t>(goes));
    engine.send("quit");
    // Throws unless the program ends with status 0, so a crash on the way out fails the test too.
    engine.waitForExit();
}

TEST(Uci, EndsARunningSearchAtQuitAndAtTheEndOfTheInput) {
    {
        EngineProcess engine;
        engine.send("go infinite");
        engine.waitFor("info depth");
        engine.send("quit");
        engine.send("isready"); // after "quit": never read
        // "quit" must still bring out the answer of the running search, exactly once.
        EXPECT_EQ(countStartingWith(engine.waitForExit(), "bestmove"), 1u);
    }
    {
        EngineProcess engine;
        engine.send("go ponder");
        engine.waitFor("info depth");
        // finish closes the input. The engine has to take that as "quit" even while it ponders
        // without a limit, or this would wait in vain.
        EXPECT_EQ(countStartingWith(engine.finish(), "bestmove"), 1u);
    }
    // A last line without a line end is not a command.
    EXPECT_EQ(runEngine({}, "isready"), Lines{});
}

TEST(Uci, SpeaksUciUnlessTheCommandLineNamesAnotherMode) {
    // "tree" names its mode only in this spelling and with exactly one file name: "Tree" with a
    // file, or "tree" with none or two, leads to UCI.
    for (const Lines& arguments : std::vector<Lines>{{},
                                                     {"TXT"},
                                                     {"txt", "again"},
                                                     {"-nonuma"},
                                                     {"-nonuma", "x"},
                                                     {"tree"},
                                                     {"tree", "a", "b"},
                                                     {"Tree", "file"},
                                                     {"uci"}}) {
        const Lines lines = runEngine(arguments, "uci\nquit\n");
        ASSERT_FALSE(lines.empty());
        // "quit" follows "uci" in the input, so "uciok" as the last line also shows that quitting
        // writes nothing. The message names the first argument, if there is one.
        EXPECT_EQ(lines.back(), "uciok") << (arguments.empty() ? "" : arguments[0]);
    }
}

} // namespace

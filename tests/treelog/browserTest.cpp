// The browser of tree logs, driven through streams over the sample log: moving about, listing children,
// paths, keys and requested positions, and reading commands.
#include "treelog/searchContext.h"
#include "treelog/treeLogFixture.h"
#include "treelog/treeLogger.h"

#include <sstream>

namespace {

/// The board, the FEN and the key of a screen.
std::string boardOf(const Position& pos, std::string_view key) {
    // Key and FEN each end their own line, so a caller can append the lines of the children
    // straight after it.
    return concat(TextIO::boardToText(pos), TextIO::formatFen(pos), '\n', key, '\n');
}

// The key is spelled out and not computed from the position, so a change to the hashing shows up
// as a failure here.
const std::string StartScreen = concat(StartLine, boardOf(positionAfter(""), "ba38bfa584ee2a76"));

class Browser : public ::testing::Test {
protected:
    // The order of the three members matters: they are initialized as declared, and the log is
    // written from the file's name and the context.
    TempFile file{".0"};
    ParallelContext context;
    std::string log = writeSampleLog(file.base(), context);

    /// What the browser writes before its first prompt, then after each command.
    std::vector<std::string> replies(const std::string& commands) {
        // End of input ends the browsing as well, so a script needs no q at its end.
        std::istringstream in(commands);
        std::ostringstream out, errors;
        TreeLogReader::browse(log, in, out, errors);
        EXPECT_EQ(errors.str(), "");
        std::vector<std::string> parts;
        std::string text = out.str();
        // Each round cuts off the text up to and including the 8 characters of the prompt, so the
        // search can start from the front again. Part 0 is what came before the first prompt, and
        // part i is the answer to command i.
        for (auto prompt = text.find("Command:"); prompt != text.npos; prompt = text.find("Command:")) {
            parts.push_back(text.substr(0, prompt));
            text.erase(0, prompt + 8);
        }
        EXPECT_EQ(text, "") << "every reply ends with a prompt";
        return parts;
    }
};

// The stops are the root, record 0, record 3 (e2e4), its second child 6 (the null move), then 3, 0
// and the root again, before 17, 22 and -1 are tried as record numbers. Nine commands thus give
// ten replies.
TEST_F(Browser, WalksDownAndUpFromTheRoot) {
    const auto reply = replies("d\nd\nd 1\nu\nu\nu\n17\n22\n-1\n");
    // The log has just been written, so this opening also has to complete it, and the two progress
    // lines precede the first screen.
    EXPECT_EQ(reply[0],
              concat("Computing forward pointers...\nComputing forward pointers... done\n", RootScreen));
    EXPECT_EQ(reply[1], StartScreen);
    EXPECT_EQ(reply[2], concat(StartLine, " e2e4\n", E2e4Line,
                               boardOf(positionAfter("e4"), "f598bb9d37af5315"), E7e5Line, NullLine));
    Position e4Null = positionAfter("e4");
    e4Null.applyNullMove();
    EXPECT_EQ(reply[3], concat(StartLine, " e2e4 null\n", NullLine, boardOf(e4Null, "3c19f83ab135f106")));
    EXPECT_EQ(reply[4], reply[2]);
    EXPECT_EQ(reply[5], StartScreen);
    EXPECT_EQ(reply[6], RootScreen);
    EXPECT_EQ(reply[7].substr(0, SecondLine.size()), SecondLine);
    EXPECT_EQ(reply[8], reply[7]) << "a record beyond the last leaves the screen as it was";
    EXPECT_EQ(reply[9], RootScreen);
    EXPECT_EQ(reply.size(), 10U);
}

// Records 20 and 21 are starts without an end. Their lines, moves and boards must still appear,
// built from the start alone.
TEST_F(Browser, ShowsNodesThatNeverEnded) {
    const auto reply = replies("20\n21\n");
    EXPECT_EQ(reply[1], concat(SecondLine, " e2e4\n", UnfinishedLine,
                               boardOf(positionAfter("e4", SecondPositionFen), "428b2c0c54484c55"),
                               BelowUnfinishedLine));
    // The board begins with its upper edge, so cutting at the first "    +" leaves the position's
    // line, the moves and the node's own line.
    EXPECT_EQ(reply[2].substr(0, reply[2].find("    +")),
              concat(SecondLine, " e2e4 e8d7\n", BelowUnfinishedLine));
}

// Record 5 is the end of the node that starts at 4. The line shows the number asked for, 5, but
// the move, bounds and depth of the start along with the score of the end.
TEST_F(Browser, ShowsANodeThroughItsEnd) {
    const auto reply = replies("5\n");
    const std::string endLine =
        "  0        5        0        9 e7e5 a:-32000 b: 32000 p: 2 d: 1.4 s:=    -25 e:     3 sub:0\n";
    EXPECT_EQ(reply[1], concat(StartLine, " e2e4 e7e5\n", endLine,
                               boardOf(positionAfter("e4 e5"), "724054549652733f")));
}

TEST_F(Browser, ListsChildrenAllFilteredOrBest) {
    // After l at the root, the next six commands work on the position at record 0 and the last on
    // the marker at record 9. Replies 2 and 8 are the screens of those two jumps and are not
    // checked.
    const auto reply = replies("l\n0\nl\nl e2e4\nlb\nlb ----\nl d2d4\n9\nlb\n");
    EXPECT_EQ(reply[1], concat(StartLine, SecondLine));
    EXPECT_EQ(reply[3], concat(E2e4Line, MarkerLine, FailLowLine, FailHighLine));
    EXPECT_EQ(reply[4], concat(E2e4Line, FailLowLine, FailHighLine));
    // The deeper fail low of e2e4 is overturned by the fail high that follows it, and the marker is no move.
    EXPECT_EQ(reply[5], E2e4Line);
    EXPECT_EQ(reply[6], "");
    // The log does hold a d2d4, but as a child of the marker at record 9; a listing covers direct
    // children and does not look further down.
    EXPECT_EQ(reply[7], "");
    EXPECT_EQ(reply[9], D2d4Line) << "a fail low that nothing overturns";
}

/// Only the squares make the marker of a re-search and the null move: the promotion bits do not count.
TEST(BrowserMoves, KnowsTheMarkerAndTheNullMoveByTheirSquaresAlone) {
    TempFile file(".0");
    ParallelContext context;
    {
        // The inner block destroys the writer before the browser opens the same file.
        TreeLogWriter writer;
        writer.openFile(file.base(), context, 0);
        writer.writePosition(positionAfter(""), 0, 0, 0);
        // From and to are the same square: 1 (b1b1) makes the marker and 0 (a1a1) the null move.
        // The position fills records 0 to 2 and each node a start and an end, so the nodes start
        // at 3, 5 and 7, the numbers in the expected lines.
        for (const int from : {1, 0}) {
            TreeLogEntry node = nodeStart(0, "e2e4", 1, 40);
            // The knight sets promotion bits that a comparison of the whole packed move would
            // stumble over.
            node.start.move = Move{from, from, WHITE_KNIGHT}.pack();
            const int index = writer.writeNode(node);
            writer.writeNode(nodeEnd(index, -30, ScoreBound::EXACT, 0, positionAfter("")));
        }
        const int e2e4 = writer.writeNode(nodeStart(0, "e2e4", 1, 8));
        writer.writeNode(nodeEnd(e2e4, 0, ScoreBound::EXACT, 0, positionAfter("e4")));
    }
    // Record 0 is opened, its children are listed in full and then by best line, and record 3, the
    // marker, is shown.
    std::istringstream in("0\nl\nlb\n3\n");
    std::ostringstream out, errors;
    TreeLogReader::browse(file.path(), in, out, errors);
    EXPECT_EQ(errors.str(), "");
    const std::string marker =
        "  0        3        0        0 ---- a:-32000 b: 32000 p: 1 d: 5.0 s:=    -30 e:     0 sub:0\n";
    const std::string null =
        "  1        5        0        0 null a:-32000 b: 32000 p: 1 d: 5.0 s:=    -30 e:     0 sub:0\n";
    // With a prompt at both ends the text must be the entire reply, so an extra or missing child
    // fails the search. Depths are in eighths of a ply: 40 prints as 5.0 and 8 as 1.0.
    const std::string listing =
        concat("Command:", marker, null,
               "  2        7        0        0 e2e4 a:-32000 b: 32000 p: 1 d: 1.0 s:= "
               "     0 e:     0 sub:0\nCommand:");
    EXPECT_NE(out.str().find(listing), std::string::npos) << out.str();
    // The null move ended with -30 and e2e4 with 0, and the null move alone is listed although
    // e2e4 comes later in the log.
    EXPECT_NE(out.str().find(concat("Command:", null, "Command:")), std::string::npos)
        << "the marker is no move of the best line";
    EXPECT_NE(out.str().find(concat(" ----\n", marker, TextIO::boardToText(positionAfter("")))),
              std::string::npos)
        << "the marker makes no move";
}

// A move typed as a command is looked up among the children of the current record. Three children
// of record 0 are e2e4, so that one is ambiguous and they are listed; upper case is accepted.
TEST_F(Browser, GoesToTheChildOfAMove) {
    const auto reply = replies("e2e4\n0\ne2e4\nd2d4\n9\nD2D4\n");
    EXPECT_EQ(reply[1], "") << "the root has no moves";
    EXPECT_EQ(reply[3], concat("Ambiguous move\n", E2e4Line, FailLowLine, FailHighLine));
    EXPECT_EQ(reply[4], "No such move\n");
    EXPECT_EQ(reply[6].substr(0, reply[6].find("    +")), concat(StartLine, " ---- d2d4\n", D2d4Line));
}

// The n command prints the line of every record from the position down to the current one, and p
// just the moves between them.
TEST_F(Browser, PrintsPathsAndMoveSequences) {
    const auto reply = replies("n\np\n5\nn\np\n11\np\n1\nn\np\n");
    EXPECT_EQ(reply[1], "");
    EXPECT_EQ(reply[2], "");
    EXPECT_EQ(reply[4],
              concat(StartLine, E2e4Line,
                     "  0        5        0        9 e7e5 a:-32000 b: 32000 p: 2 d: 1.4 s:=    -25 e:     3 "
                     "sub:0\n"));
    EXPECT_EQ(reply[5], " e2e4 e7e5\n");
    EXPECT_EQ(reply[7], " ---- d2d4\n");
    EXPECT_EQ(
        reply[9],
        "  0        1 0        0  0        0 rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n");
    // A position has an empty move sequence but still ends its line, whereas the root above prints
    // nothing at all.
    EXPECT_EQ(reply[10], "\n");
}

TEST_F(Browser, FindsRecordsByKey) {
    // Without a key, h takes that of the current record: the start position at 0, and the one
    // after e2e4 at 13. The prefix 0x and upper case are both allowed.
    const auto reply = replies(
        "h\nh f598bb9d37af5315\nh 0xF598BB9D37AF5315\n0\nh\nh kd7\n13\nhp\nh 428b2c0c54484c55\nhelp\n");
    EXPECT_EQ(reply[1], "") << "at the root the key is all ones";
    EXPECT_EQ(reply[2], concat(E2e4Line, FailLowLine, FailHighLine));
    EXPECT_EQ(reply[3], reply[2]);
    EXPECT_EQ(reply[5], concat(StartLine, MarkerLine));
    EXPECT_EQ(reply[6], reply[5]) << "a key that is not hexadecimal counts as not given";
    // A node's key is stored with its end, and the end of 13 is record 14, so neither 13 nor 15 is
    // found from here, only 3.
    EXPECT_EQ(reply[8], E2e4Line) << "only the records up to the current one";
    EXPECT_EQ(reply[9], "") << "no node below the second position ended";
    EXPECT_EQ(reply[10], reply[2]) << "a word that begins with h searches";
}

// The arguments are the thread and the record number in its log that asked for the position. The
// reply has the matching position followed by its direct children, so the node below the
// unfinished one is absent.
TEST_F(Browser, ListsThePositionsThatAThreadRequested) {
    const auto reply = replies("lp 1 13\nlp 0 0\nlp 1\nlp 1 13 0\nlp 1 x\n");
    EXPECT_EQ(reply[1], concat(SecondLine, UnfinishedLine));
    EXPECT_EQ(reply[2], concat(StartLine, E2e4Line, MarkerLine, FailLowLine, FailHighLine));
    // One number, three numbers or a word in place of a number all list nothing.
    for (int i = 3; i <= 5; ++i)
        EXPECT_EQ(reply[i], "");
}

TEST_F(Browser, RepeatsAnEmptyLineAndReadsCommandsByTheirFirstLetters) {
    // Several numbers after d are taken one level at a time: "d 1 0" goes from record 0 to its
    // child 1, the marker at 9, and on to that one's child 0, d2d4 at 10. "d 0 7" stops at record
    // 3, which has no child 7.
    const auto reply = replies("d\n\nu 5\nd x\nd 1 0\nu 2\nd 0 7\n?\nquite\nd\n");
    const auto opening = [](const std::string& screen) { return screen.substr(0, screen.find("    +")); };
    EXPECT_EQ(reply[1], StartScreen);
    EXPECT_EQ(opening(reply[2]), concat(StartLine, " e2e4\n", E2e4Line)) << "the empty line went down again";
    EXPECT_EQ(reply[3], RootScreen) << "up stops at the root";
    EXPECT_EQ(reply[4], StartScreen) << "a word that is no number reads as child 0";
    EXPECT_EQ(opening(reply[5]), concat(StartLine, " ---- d2d4\n", D2d4Line));
    EXPECT_EQ(reply[6], StartScreen);
    EXPECT_EQ(opening(reply[7]), concat(StartLine, " e2e4\n", E2e4Line))
        << "down as far as the children reach";
    EXPECT_EQ(std::ranges::count(reply[8], '\n'), 13);
    EXPECT_EQ(reply[8].substr(0, 40), "  p              - Print move sequence\n ");
    // Part 0 and eight answers; the d after "quite" is never read.
    EXPECT_EQ(reply.size(), 9U) << "a line that begins with q quits";
}

} // namespace

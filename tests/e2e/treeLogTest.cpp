// The "tree" mode of the program: a log written by the real writer, browsed through the program's own input
// and output with every command.
#include "e2e/engineProcess.h"

#include "search/parallel.h"
#include "treelog/treeLogFixture.h"

#include <gtest/gtest.h>

namespace {

// Writes the log under the base name of the file and returns the result of writeSampleLog, which
// the tests pass on as the file argument. The table and context live only as long as the writing.
std::string sampleLog(const TempFile& file) {
    TranspositionTable table;
    table.setLog2Size(10);
    ParallelContext context(table);
    return writeSampleLog(file.base(), context);
}

TEST(TreeMode, BrowsesALogWithEveryCommand) {
    TempFile file(".0");
    EngineProcess engine({"tree", sampleLog(file)});
    // Sends one command and returns its screen without the prompt, whose 8 characters are cut off
    // the end. Reading through the prompt keeps replies and commands in step.
    const auto reply = [&](std::string_view command) {
        engine.send(command);
        const std::string text = engine.readThroughText("Command:");
        return text.substr(0, text.size() - 8);
    };
    // Keeps the text before the first "    +". Without one, find returns npos and the whole screen
    // remains.
    const auto opening = [](const std::string& screen) { return screen.substr(0, screen.find("    +")); };

    // This prompt comes unasked and must be consumed first, or the first reply would be the start
    // screen.
    EXPECT_EQ(engine.readThroughText("Command:"),
              concat("Computing forward pointers...\nComputing forward pointers... done\n", RootScreen,
                     "Command:"));
    EXPECT_EQ(reply("l"), concat(StartLine, SecondLine));
    EXPECT_EQ(opening(reply("d")), StartLine);
    EXPECT_EQ(reply("e2e4").substr(0, 15), "Ambiguous move\n");
    const std::string node = reply("d 0");
    EXPECT_EQ(opening(node), concat(StartLine, " e2e4\n", E2e4Line));
    // Compares just the end of the screen, where the lines of the node's two successors stand.
    EXPECT_EQ(node.substr(node.size() - E7e5Line.size() - NullLine.size()), concat(E7e5Line, NullLine));
    EXPECT_EQ(reply("lb"), E7e5Line);
    EXPECT_EQ(reply("l null"), NullLine);
    EXPECT_EQ(opening(reply("E7E5")), concat(StartLine, " e2e4 e7e5\n", E7e5Line));
    EXPECT_EQ(reply("n"), concat(StartLine, E2e4Line, E7e5Line));
    EXPECT_EQ(reply("p"), " e2e4 e7e5\n");
    EXPECT_EQ(reply("h"), E7e5Line);
    EXPECT_EQ(reply("hp"), "") << "the node's key is in its end, which comes after it";
    EXPECT_EQ(reply("u 2").substr(0, StartLine.size()), StartLine);
    EXPECT_EQ(reply("lp 1 13"), concat(SecondLine, UnfinishedLine));
    EXPECT_EQ(opening(reply("20")), concat(SecondLine, " e2e4\n", UnfinishedLine));
    EXPECT_EQ(opening(reply("")), concat(SecondLine, " e2e4\n", UnfinishedLine)) << "the empty line repeats";
    EXPECT_EQ(reply("99"), reply("20")) << "no record 99: the screen stays";
    EXPECT_EQ(std::ranges::count(reply("?"), '\n'), 13);
    EXPECT_EQ(reply("-1"), RootScreen);
    engine.send("q");
    // Each reply was read through its prompt, so any text left here was written after "q".
    EXPECT_EQ(engine.waitForExit(), Lines{});
}

TEST(TreeMode, EndsQuietlyOnAFileThatCannotBeOpened) {
    TempFile missing(".0");
    EngineProcess engine({"tree", missing.path()});
    // No log was written to this path. The program must end without a command and with status 0,
    // since waitForExit throws on any other.
    EXPECT_EQ(engine.waitForExit(), Lines{}) << "the reason goes to standard error";
}

TEST(TreeMode, NeedsExactlyAFileName) {
    TempFile file(".0");
    const std::string log = sampleLog(file);
    // One word too few and one too many: neither opens the log, and the program speaks UCI
    // instead, which the reply "uciok" proves.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"tree"}, {"tree", log, log}}) {
        EngineProcess engine(arguments);
        engine.send("uci");
        engine.waitFor("uciok");
    }
    EXPECT_EQ(file.bytes()[0], 0) << "the log was left incomplete, as no browser opened it";
}

} // namespace

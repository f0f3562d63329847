// A real chess client drives the engine: Debian's polyglot runs mate problems through it.
#include "e2e/engineProcess.h"

#include "support/environment.h"
#include "util/clock.h"
#include "util/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// Each has a single solution, which the engine finds within a few plies.
constexpr const char* MateProblems = R"(6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - bm Rd8#; id "mate in 1, back rank";
r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - bm Qxf7#; id "mate in 1";
r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - bm Nf6+; id "mate in 2";
2bqkbn1/2pppp2/np2N3/r3P1p1/p2N2B1/5Q2/PPPPKPP1/RNB2r2 w - - bm Qxf7+; id "mate in 2, queen sacrifice";
r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - bm Bc5+; id "mate in 3, king hunt";
)";

std::optional<std::filesystem::path> findPolyglot() {
    std::vector<std::string> folders;
    const std::string path = environment("PATH");
    for (std::string_view rest = path; !rest.empty();) {
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        folders.emplace_back(rest.substr(0, colon));
        rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    folders.emplace_back("/usr/games"); // where Debian puts it, outside the usual path
    for (const std::string& folder : folders)
        if (std::filesystem::exists(std::filesystem::path(folder) / "polyglot"))
            return std::filesystem::path(folder) / "polyglot";
    return std::nullopt;
}

/// How polyglot is to start the engine. It splits its engine command at blanks, so the program's folder,
/// which may hold some, goes apart as the folder to start the engine in, and the command names the program
/// there.
struct PolyglotEngine {
    std::string folder; ///< empty for a program found on the search path
    std::string command;
};

PolyglotEngine polyglotEngine() {
    std::vector<std::string> words = EngineProcess::engineCommand();
    const std::filesystem::path program = words.back(); // what runs it, such as wine, comes before it
    PolyglotEngine engine;
    if (program.has_parent_path()) {
        engine.folder = std::filesystem::absolute(program).parent_path().string();
        words.back() = (std::filesystem::path(".") / program.filename()).string();
    }
    for (const std::string& word : words) {
        if (word.find_first_of(" \t") != word.npos)
            throw std::invalid_argument("polyglot cannot start a program through a word with a blank: " +
                                        word);
        engine.command += (engine.command.empty() ? "" : " ") + word;
    }
    return engine;
}

TEST(Client, PolyglotSolvesMateProblemsWithTheEngine) {
    const std::optional<std::filesystem::path> polyglot = findPolyglot();
    if (!polyglot)
        GTEST_SKIP() << "polyglot is not installed (Debian: polyglot)";

    const std::string problems = "mates-" + std::to_string(nowMillis()) + ".epd";
    std::ofstream(problems) << MateProblems;
    const PolyglotEngine engine = polyglotEngine();
    std::vector<std::string> commandLine{polyglot->string(), "-noini", "-ec", engine.command};
    if (!engine.folder.empty())
        commandLine.insert(commandLine.end(), {"-ed", engine.folder});
    commandLine.insert(commandLine.end(), {"epd-test", "-epd", problems, "-max-time", "60", "-min-time", "0",
                                           "-min-depth", "1", "-depth-delta", "2"});

    EngineProcess client(EngineProcess::OtherProgram{commandLine});
    const std::string summary = client.waitFor("score=");
    std::filesystem::remove(problems);
    EXPECT_TRUE(summary.starts_with("score=5/5 ")) << summary; // then the averages of depth, time and nodes
}

} // namespace

// A real chess client drives the engine: Debian's polyglot runs mate problems through it.
#include "e2e/engineProcess.h"

#include "support/environment.h"
#include "util/clock.h"
#include "util/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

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

TEST(Client, PolyglotSolvesMateProblemsWithTheEngine) {
    const std::optional<std::filesystem::path> polyglot = findPolyglot();
    if (!polyglot)
        GTEST_SKIP() << "polyglot is not installed (Debian: polyglot)";

    const std::string problems = "mates-" + std::to_string(nowMillis()) + ".epd";
    std::ofstream(problems) << MateProblems;
    std::string engine;
    for (const std::string& word : EngineProcess::engineCommand())
        engine += (engine.empty() ? "" : " ") + word;

    EngineProcess client(EngineProcess::OtherProgram{{polyglot->string(), "-noini", "-ec", engine, "epd-test",
                                                      "-epd", problems, "-max-time", "60", "-min-time", "0",
                                                      "-min-depth", "1", "-depth-delta", "2"}});
    const std::string summary = client.waitFor("score=");
    std::filesystem::remove(problems);
    EXPECT_TRUE(summary.starts_with("score=5/5 ")) << summary; // then the averages of depth, time and nodes
}

} // namespace

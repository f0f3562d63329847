// The search signature through the program: every program that is built from these sources searches the same
// tree as the search that this test is linked with.
#include "e2e/engineProcess.h"

#include "search/signature.h"

#include <gtest/gtest.h>

namespace {

TEST(Signature, IsThatOfTheSearchInEveryProgram) {
    SearchTables tables(SearchSignature::TableBits);
    const U64 expected = SearchSignature::nodeTotal(tables);

    // A new engine has the default table of 16 MB, empty, and one thread.
    EngineProcess engine;
    U64 total = 0;
    for (const char* fen : SearchSignature::Positions) {
        engine.send(std::string("position fen ") + fen);
        engine.send("go depth " + std::to_string(SearchSignature::Depth));
        const Lines stats = linesStartingWith(engine.readThrough("bestmove"), "info nodes ");
        ASSERT_FALSE(stats.empty()) << fen;
        total += std::stoull(wordAfter(stats.back(), "nodes"));
    }
    EXPECT_EQ(total, expected);
}

} // namespace

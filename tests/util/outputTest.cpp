/*
 * Two threads write different lines to one stream through writeLine, and each must come back
 * whole, 2000 times.
 */
#include "util/output.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

TEST(Output, LinesOfSeveralThreadsNeverMix) {
    constexpr int LinesEach = 2000;
    std::stringstream stream;
    const auto writeMany = [&](std::string_view line) {
        for (int i = 0; i < LinesEach; i++)
            writeLine(stream, line);
    };
    {
        const std::jthread first(writeMany, "info depth 1");
        const std::jthread second(writeMany, "readyok");
    }

    // Both threads have joined at the end of the block above, so nothing writes during this read.
    std::map<std::string, int> counts;
    for (std::string line; std::getline(stream, line);)
        counts[line]++;
    const std::map<std::string, int> expected = {{"info depth 1", LinesEach}, {"readyok", LinesEach}};
    EXPECT_EQ(counts, expected);
}

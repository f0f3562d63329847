#include "console/computerPlayer.h"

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

} // namespace

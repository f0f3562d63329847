// Lookups by FEN for the tests. A failed lookup gives nothing, and each checks that it left the position as
// it was.
#pragma once

#include "chess/position.h"
#include "chess/textio.h"
#include "syzygy/syzygy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

inline std::optional<int> lookUp(int (*lookup)(Position&, int&), const std::string& fen) {
    const Position original = TextIO::parseFen(fen);
    Position pos = original;
    int success = Syzygy::Failed;
    const int value = lookup(pos, success);
    EXPECT_TRUE(pos == original) << fen;
    return success == Syzygy::Failed ? std::nullopt : std::optional(value);
}

inline std::optional<int> wdlOf(const std::string& fen) {
    return lookUp(Syzygy::lookupWdl, fen);
}

inline std::optional<int> dtzOf(const std::string& fen) {
    return lookUp(Syzygy::lookupDtz, fen);
}

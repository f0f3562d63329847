// A stand-in for the Gaviota library whose answers a test scripts, and which notes how it was set up. Linked
// into a test program, it takes the place of the platform's operations.
#pragma once

#include "platform/gaviota.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ScriptedGaviota {

struct Answer {
    GaviotaInfo info;
    int plies = 0;
};

/// Nothing: the position is not in the tables.
using Script = std::function<std::optional<Answer>(const GaviotaPosition&, bool wdl)>;

struct State {
    Script script = [](const GaviotaPosition&, bool) { return std::nullopt; };
    unsigned availability = 0;
    int probes = 0;

    // How it was set up.
    int starts = 0, restarts = 0;
    std::size_t cacheBytes = 0;
    int wdlShare = 0;
    std::vector<std::string> directories; ///< Of the list that it was last started with.
    int liveLists = 0;
};

State& state();

/// The number of men in the position.
int menOf(const GaviotaPosition& pos);

} // namespace ScriptedGaviota

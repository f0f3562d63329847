// The options that a chess interface can set, with their ranges and defaults.
// Readers use these objects directly; the registry serves only those who know an option by its name.
#pragma once

#include "params/parameters.h"

#include <memory>

namespace UciOptions {

/// The size of the transposition table in megabytes.
inline const auto hash = std::make_shared<Parameters::SpinParam>("Hash", 1, 524288, 16);
inline const auto ownBook = std::make_shared<Parameters::CheckParam>("OwnBook", false);
inline const auto ponder = std::make_shared<Parameters::CheckParam>("Ponder", true);
inline const auto analyseMode = std::make_shared<Parameters::CheckParam>("UCI_AnalyseMode", false);
inline const auto strength = std::make_shared<Parameters::SpinParam>("Strength", 0, 1000, 1000);
inline const auto threads = std::make_shared<Parameters::SpinParam>("Threads", 1, 64, 1);
inline const auto multiPV = std::make_shared<Parameters::SpinParam>("MultiPV", 1, 256, 1);

inline const auto gaviotaTbPath = std::make_shared<Parameters::StringParam>("GaviotaTbPath", "");
/// In megabytes.
inline const auto gaviotaTbCache = std::make_shared<Parameters::SpinParam>("GaviotaTbCache", 1, 2047, 1);
inline const auto syzygyPath = std::make_shared<Parameters::StringParam>("SyzygyPath", "");
/// The least remaining depth, in plies, at which the search asks the tablebases.
inline const auto minProbeDepth = std::make_shared<Parameters::SpinParam>("MinProbeDepth", 0, 100, 1);

inline const auto clearHash = std::make_shared<Parameters::ButtonParam>("Clear Hash");

} // namespace UciOptions

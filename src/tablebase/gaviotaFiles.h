// Keeps damaged table files away from the Gaviota library, which crashes on the empty or half-written file
// that a failed download leaves.
#pragma once

#include <string>

namespace TBProbe {

/// Those of the ';'-separated directories in which every ".gtb.cp4" file has a sound block index, in the same
/// form. Each file that has not is named in an "info string" line.
std::string soundGaviotaDirectories(const std::string& paths);

} // namespace TBProbe

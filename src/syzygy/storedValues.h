// The values that the tables store for a position. They are not yet its true values: the tables know no en
// passant, and where a capture is best they hold whatever compresses well.
#pragma once

#include "chess/position.h"

#include <optional>

namespace Syzygy {

/// A Wdl value; nothing when the table is missing or damaged.
std::optional<int> wdlFromTable(const Position& pos);

struct StoredDistance {
    enum Status { Unavailable, Stored, OtherSideToMove };

    Status status = Unavailable;
    int plies = 0; ///< Before the zeroing move, without sign and without the 100 of a spoilt win.
};

/// `wdl` is the position's true value, which must not be a draw.
StoredDistance dtzFromTable(const Position& pos, int wdl);

} // namespace Syzygy

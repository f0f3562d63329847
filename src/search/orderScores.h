// The scores by which the node search orders its moves, as far as more than the ordering reads them. Captures
// score by hundreds, from their order and their exchange; quiet moves below, by killer or history.
#pragma once

#include "tables/history.h"

inline constexpr int HashMoveScore = 10000;

// What a killer adds to a move's score: this ply's are surer than those of the ply two above.
inline constexpr int KillerBonus0 = 54;
inline constexpr int KillerBonus1 = 53;
inline constexpr int OlderKillerBonus0 = 52;
inline constexpr int OlderKillerBonus1 = 51;

static_assert(History::MaxScore < OlderKillerBonus1, "a quiet move's history ranks it below every killer");

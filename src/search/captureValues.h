// How the search ranks pieces as victims and attackers of captures, coarser than their worth so that the
// victim always counts before the attacker.
#pragma once

#include "chess/piece.h"

#include <array>

/// By piece code; both colours alike, and nothing for the empty square.
inline constexpr std::array<int, PieceCodeCount> captureValue = {0, 5, 4, 3, 2, 2, 1, 5, 4, 3, 2, 2, 1};

/// Most valuable victim first, then least valuable attacker.
constexpr int captureOrder(PieceCode victim, PieceCode attacker) {
    return 8 * captureValue[victim] - captureValue[attacker];
}

// Most tables say that a side wins, but not how soon. These are the longest that a win can take, by material,
// so that such an answer becomes a mate score that never promises too much.
#pragma once

#include "chess/position.h"
#include "tables/score.h"

#include <array>
#include <cstdlib>
#include <optional>

namespace TBProbe {

/// The score of the side that gives mate at this ply.
constexpr int mateScore(int ply) {
    return -matedAt(ply);
}

/// Whether the mate that an exact score stands for comes before the fifty-move rule can stop it.
inline bool matesInTime(const Position& pos, int ply, int score) {
    const int pliesToMate = mateScore(ply) - std::abs(score);
    return pos.reversiblePlies() <= FiftyMovePlies - pliesToMate;
}

// Called once, in this order, before any probe. Afterwards everything here is only read.
void fillMaxMateTable();
void fillMaxDtzTable();
void fillSubgameMemo();

/// The least that a won position of up to five men scores at ply 0; nothing if the material cannot win.
std::optional<int> maxMateScore(MaterialCode material);

/// The most plies that a won position of the material needs to its next capture or pawn move.
int maxDtz(MaterialCode material);

/// How many there are of each PieceCode, the kings left out.
using PieceCounts = std::array<int, PieceCodeCount>;

/// The most plies that a win can take after its next capture or pawn move, whatever their order.
/// `pawnMoves` is the number of steps that the pawns can still make without promoting.
int maxSubgameLength(const PieceCounts& counts, int pawnMoves);
int maxSubgameLength(const Position& pos);

} // namespace TBProbe

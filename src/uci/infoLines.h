// The lines in which the engine tells the interface what it is doing: search progress, the chosen move, and
// the static score in analysis mode.
#pragma once

#include "chess/move.h"
#include "util/types.h"

#include <string>
#include <vector>

namespace InfoLines {

/// Coordinate text, as in "e7e8q"; "0000" for no move.
std::string moveText(const Move& move);

std::string depthLine(int depth);

/// `moveNo` counts from 1.
std::string currentMoveLine(const Move& move, int moveNo);

/// A mate score is in moves, negative when the engine is mated. `pvIndex` is -1 when only one line is
/// reported, and otherwise counts from 0.
std::string pvLine(int depth, int score, int elapsedMs, U64 nodes, int nps, bool isMate, bool upperBound,
                   bool lowerBound, const std::vector<Move>& pv, int pvIndex, U64 tbHits);

std::string statsLine(U64 nodes, int nps, U64 tbHits, int elapsedMs);

/// Without a ponder move when `ponder` is empty.
std::string bestMoveLine(const Move& best, const Move& ponder);

/// The static score from White's view, in pawns with two decimals.
std::string evalLine(int whiteScore);

} // namespace InfoLines

// The one entrance to the endgame tablebases: it sets the Syzygy and Gaviota readers up, and turns their
// answers into search scores.
#pragma once

#include "chess/position.h"
#include "tables/transpositionEntry.h"

#include <string>
#include <vector>

/// Only `configure` changes anything, and no search may run meanwhile. The rest is for any number of threads,
/// each with its own Position, which is the same on return.
namespace TBProbe {

/// Takes the ';'-separated directory lists and the cache size, and sets up again what they change.
void configure(const std::string& gaviotaPaths, int gaviotaCacheMB, const std::string& syzygyPaths);

bool tablesAvailable();

/// If a table answers, sets the entry's score and bound and leaves the rest of it alone. The window tells
/// whether a distance is worth its slower probe.
bool probe(Position& pos, int ply, int alpha, int beta, TranspositionEntry& entry);

/// Collects the moves that may keep a proven win. True when the root should search only those: the tables
/// prove the win, but cannot tell the search which move achieves it.
bool filterRootMoves(Position& pos, const MoveList& legalMoves, std::vector<Move>& kept);

/// Cuts the line where it reaches a mate of known distance, and completes it with the best moves.
void extendPvToMate(const Position& root, std::vector<Move>& pv);

/// A bound for a win or a loss, from the distance to the next capture or pawn move. Heeds the half-move
/// clock.
bool probeSyzygyDtz(Position& pos, int ply, int& score);

/// A looser bound, which holds only when the half-move clock is 0.
bool probeSyzygyWdl(Position& pos, int ply, int& score);

} // namespace TBProbe

// What the Syzygy endgame tables know of a position: whether it is won, and how far off the next capture or
// pawn move is. This is the only header of the layer that the rest of the engine needs.
#pragma once

#include <string>

class Position;

namespace Syzygy {

/// Win/draw/loss values, for the side to move. Negating one gives the opponent's.
enum Wdl : int {
    Loss = -2,
    SavedLoss = -1, ///< A loss that the fifty-move rule turns into a draw.
    Draw = 0,
    SpoiltWin = 1, ///< A win that the fifty-move rule turns into a draw.
    Win = 2,
};

/// What a lookup leaves in its `success` argument.
enum Success : int {
    Failed = 0, ///< A table is missing or damaged; the value returned means nothing.
    Found = 1,
    FoundByCapture = 2, ///< Found, and it is a win that a capture achieves.
};

/// The most men, kings included, of any registered table; 0 when there is none. Set by `initTables`.
extern int maxPieces;

/// Releases all tables, then registers those in the ';'-separated directories and prints their number.
/// An empty text only releases. No lookup may run meanwhile.
void initTables(const std::string& paths);

// Any number of threads may look positions up at once, each on its own Position, which is the same on return.
// Castle rights and the half-move clock are ignored. A table is loaded when it is first needed; from then on
// its lookups neither allocate nor lock.

/// One of the Wdl values.
int lookupWdl(Position& pos, int& success);

/// The distance to zeroing: the plies to the next capture or pawn move on the best line, 100 more when the
/// fifty-move rule spoils the win. Negative for a loss, 0 for a draw. Tables that count in whole moves can
/// make it one ply short, and a mate in one can come out as 2.
int lookupDtz(Position& pos, int& success);

} // namespace Syzygy

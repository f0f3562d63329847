// Test suites: files of positions, each with the moves that solve it, which the engine is asked to find. The
// runner reads the file and prints one line per position with the running total of solved positions.
#pragma once

#include "chess/move.h"
#include "chess/position.h"

#include <functional>
#include <iostream>
#include <string>

/// What an analysis found: the best move, whose score field holds the search score, and the move with the
/// continuation that the search expects.
struct AnalysisResult {
    Move best;
    std::string text;
};

namespace TestSuite {

/// Analyses one position, which it may use as scratch but must leave as it was.
using Analyser = std::function<AnalysisResult(Position& pos)>;

/// Each line of the file is a comment that begins with "#", or a FEN, " bm ", the solving moves separated by
/// white space, ";" and anything. The first line that is none of these, or names a position without a legal
/// move or a solving move that is not legal, ends the run with a message that gives its number; lines are
/// numbered from 1, comments included. So does a read error of the file.
void run(std::istream& file, const Analyser& analyse, std::ostream& out);

} // namespace TestSuite

/*
 * Formats engine output as text and returns it without writing anything, so output and its locking
 * stay with the caller. The functions keep no state and can be called in any order. Moves in every
 * line go through moveText, which gives them one spelling.
 */
#include "uci/infoLines.h"

#include "chess/textio.h"
#include "util/strings.h"

#include <iomanip>

namespace InfoLines {

std::string moveText(const Move& move) {
    // Both squares must be 0, since a single 0 is an ordinary square of a real move.
    if (move.from == 0 && move.to == 0)
        return "0000";
    return TextIO::moveToUci(move);
}

std::string depthLine(int depth) {
    return concat("info depth ", depth);
}

std::string currentMoveLine(const Move& move, int moveNo) {
    return concat("info currmove ", moveText(move), " currmovenumber ", moveNo);
}

std::string pvLine(int depth, int score, int elapsedMs, U64 nodes, int nps, bool isMate, bool upperBound,
                   bool lowerBound, const std::vector<Move>& pv, int pvIndex, U64 tbHits) {
    std::string line = concat("info depth ", depth, " score ", isMate ? "mate " : "cp ", score);
    // The upper bound wins if both flags are set.
    if (upperBound)
        line += " upperbound";
    else if (lowerBound)
        line += " lowerbound";
    line += concat(" time ", elapsedMs, " nodes ", nodes, " nps ", nps);
    if (tbHits != 0)
        line += concat(" tbhits ", tbHits);
    // Index 0 becomes "multipv 1"; -1 leaves the field out.
    if (pvIndex >= 0)
        line += concat(" multipv ", pvIndex + 1);
    // The moves come last because their number varies.
    line += " pv";
    for (const Move& move : pv)
        line.append(" ").append(moveText(move));
    return line;
}

std::string statsLine(U64 nodes, int nps, U64 tbHits, int elapsedMs) {
    std::string line = concat("info nodes ", nodes, " nps ", nps);
    if (tbHits != 0)
        line += concat(" tbhits ", tbHits);
    return line + concat(" time ", elapsedMs);
}

std::string bestMoveLine(const Move& best, const Move& ponder) {
    std::string line = concat("bestmove ", moveText(best));
    if (!ponder.isNone())
        line.append(" ponder ").append(moveText(ponder));
    return line;
}

std::string evalLine(int whiteScore) {
    // Dividing by 100.0 keeps the fraction: -35 gives -0.35.
    return concat("info string Eval: ", std::fixed, std::setprecision(2), whiteScore / 100.0);
}

} // namespace InfoLines

// The units of the search. Scores are centipawns for the side to move, depths are eighths of a ply, and plies
// count from the root, which is ply 0.
#pragma once

#include "util/types.h"

inline constexpr int OnePly = 8;

/// The deepest ply that a line can reach.
inline constexpr int MaxPly = 199;

/// Beyond every real score: the full window is [-MATE_BASE_SCORE, MATE_BASE_SCORE].
inline constexpr int MATE_BASE_SCORE = 32000;

/// Scores beyond this are mates or tablebase wins, and count the plies from the root.
inline constexpr int MATE_BAND = 16000;

inline constexpr int NO_SCORE = -32767;

/// The score of the side that stands checkmated at this ply.
constexpr int matedAt(int ply) {
    return ply + 1 - MATE_BASE_SCORE;
}

constexpr bool isWinScore(int score) {
    return score > MATE_BAND;
}

constexpr bool isLossScore(int score) {
    return score < -MATE_BAND;
}

constexpr bool isMateScore(int score) {
    return isWinScore(score) || isLossScore(score);
}

/// The depth at which a search has seen the whole line to the mate; out of reach for any other score.
constexpr int depthToProve(int score) {
    return OnePly * (MATE_BASE_SCORE - (score < 0 ? -score : score));
}

/// What a score says about the true value of its position.
enum class ScoreBound : U8 { EMPTY, EXACT, AT_LEAST, AT_MOST };

constexpr ScoreBound boundOf(int score, int alpha, int beta) {
    return score <= alpha ? ScoreBound::AT_MOST : score >= beta ? ScoreBound::AT_LEAST : ScoreBound::EXACT;
}
